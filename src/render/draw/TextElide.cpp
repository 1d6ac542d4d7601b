#include "render/draw/TextElide.h"

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

// The longest prefix of text no longer than bytes that ends on a character boundary.
std::size_t CharacterBoundary(const std::string& text, std::size_t bytes) {
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) {
        --bytes;
    }
    return bytes;
}

}  // namespace

std::string ElideMiddlePart(CDrawContext& dc, const std::string& head, const std::string& middle,
                            const std::string& tail, const CFont& font, int width) {
    const std::string whole = head + middle + tail;
    if (dc.GetTextExtent(whole, font).cx <= width) {
        return whole;
    }
    auto cut = [&](std::size_t bytes) {
        return head + middle.substr(0, CharacterBoundary(middle, bytes)) + kEllipsis + tail;
    };
    // The longest cut that fits: widths grow with the bytes kept.
    std::size_t fits = 0;
    std::size_t tooLong = middle.size();
    while (tooLong - fits > 1) {
        const std::size_t mid = (fits + tooLong) / 2;
        if (dc.GetTextExtent(cut(mid), font).cx <= width) {
            fits = mid;
        } else {
            tooLong = mid;
        }
    }
    return cut(fits);
}
