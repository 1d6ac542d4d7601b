#pragma once

#include <optional>
#include <string_view>

// A picture's or a window's size in pixels, as --size gives it to both programs.
struct CPixelSize {
    static constexpr int kMaxSide = 16384;
    int width = 0;
    int height = 0;
    friend bool operator==(const CPixelSize&, const CPixelSize&) = default;
};

// "WIDTHxHEIGHT", each side a whole number from 1 to kMaxSide; nothing for any other text.
std::optional<CPixelSize> ParsePixelSize(std::string_view text);
