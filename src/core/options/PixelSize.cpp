/*
 * Splits the text at its first lowercase x and reads a bounded whole number from each side, so
 * "800x600" gives 800 by 600.
 */
#include "core/options/PixelSize.h"

#include "core/import/CLocaleNumbers.h"

std::optional<CPixelSize> ParsePixelSize(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) {
        return std::nullopt;
    }
    const auto width = ParseWholeNumber<int>(text.substr(0, x), 1, CPixelSize::kMaxSide);
    const auto height = ParseWholeNumber<int>(text.substr(x + 1), 1, CPixelSize::kMaxSide);
    if (!width || !height) {
        return std::nullopt;
    }
    return CPixelSize{*width, *height};
}
