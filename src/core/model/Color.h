#pragma once

#include <cstdint>

// A 24-bit RGB colour laid out as 0x00BBGGRR, red in the lowest byte.
using COLORREF = std::uint32_t;

constexpr COLORREF Rgb(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int RedOf(COLORREF c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(COLORREF c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(COLORREF c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr COLORREF kWhite = Rgb(255, 255, 255);
inline constexpr COLORREF kBlack = Rgb(0, 0, 0);

// Moves a colour toward white by the fraction t: c + t * (255 - c) per channel, with
// halves rounded up (add 0.5, truncate).
COLORREF LightenColor(COLORREF color, double t);
