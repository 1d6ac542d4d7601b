#pragma once

#include <string>

#include "core/model/Color.h"

// Value types that every drawing call carries with it, so that a draw context keeps no
// selected objects between calls.

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

enum class PenStyle { Solid, Dashed, Dotted, Null };

// A pen draws outlines and lines; its width is in pixels. Dashes and dots scale with it.
struct CPen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    COLORREF color = kBlack;

    static CPen Solid(int width, COLORREF color) { return {PenStyle::Solid, width, color}; }
    static CPen Dotted(COLORREF color) { return {PenStyle::Dotted, 1, color}; }
    static CPen Styled(PenStyle style, int width, COLORREF color) { return {style, width, color}; }
    static CPen Null() { return {PenStyle::Null, 0, kBlack}; }
    friend bool operator==(const CPen&, const CPen&) = default;
};

// Hatched brushes paint only their lines; the pixels between them are left untouched (the
// views draw hatches with a transparent background).
enum class BrushStyle {
    Solid,
    HatchRising,   // 45-degree lines rising from left to right
    HatchFalling,  // 45-degree lines falling from left to right
    HatchVertical,
    Hollow,
};

struct CBrush {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = kWhite;

    static CBrush Solid(COLORREF color) { return {BrushStyle::Solid, color}; }
    static CBrush Hatch(BrushStyle style, COLORREF color) { return {style, color}; }
    static CBrush Hollow() { return {BrushStyle::Hollow, kBlack}; }
    friend bool operator==(const CBrush&, const CBrush&) = default;
};

inline constexpr int kFontNormal = 400;
inline constexpr int kFontBold = 700;

// A font by face, character height in pixels (the em size: a GDI height of -14 is 14
// here), weight and escapement (the angle at which the text rises, in tenths of a degree,
// counter-clockwise). An empty face or a height of 0 selects the platform's default.
struct CFont {
    std::string face;
    int pixelHeight = 0;
    int weight = kFontNormal;
    int escapement = 0;
    friend bool operator==(const CFont&, const CFont&) = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Baseline, Bottom };

// Where the reference point of TextOut lies on the text: the text is placed so that this
// point of its (unrotated) box is at (x, y), then rotated about it by the escapement.
struct CTextAlign {
    HAlign horizontal = HAlign::Left;
    VAlign vertical = VAlign::Top;
    friend bool operator==(const CTextAlign&, const CTextAlign&) = default;
};

enum class InvertPattern { Full, Halftone };
