#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/model/Color.h"
#include "core/model/Rect.h"
#include "render/draw/DrawPath.h"
#include "render/draw/DrawStyles.h"
#include "render/draw/GlyphKey.h"

// The drawing surface every view paints on. Calls are stateless: each one carries its pen,
// brush, font and colour, so nothing is selected, restored or deleted. Coordinates are
// pixels, x to the right, y downward. Rectangles follow the GDI convention: a shape drawn
// in (left, top, right, bottom) covers the pixels from left to right - 1 and from top to
// bottom - 1. All text is drawn with a transparent background.
class CDrawContext {
public:
    virtual ~CDrawContext() = default;

    // The part of the target that can change; renderers skip what lies outside it.
    virtual CRect GetClipBox() const = 0;

    // Outline with the pen, interior with the brush.
    virtual void Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) = 0;
    // The interior only, no outline.
    virtual void FillRect(const CRect& rect, const CBrush& brush) = 0;
    void FillSolidRect(const CRect& rect, COLORREF color) { FillRect(rect, CBrush::Solid(color)); }
    // A one-pixel frame: top and left edges in one colour, bottom and right in the other.
    virtual void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) = 0;
    // Inverts the colours of the rectangle's pixels, all of them or a checkerboard
    // (the halftone pattern of tracking frames). Applying it twice restores the pixels.
    virtual void InvertRect(const CRect& rect, InvertPattern pattern) = 0;

    // The ellipse inscribed in bounds.
    virtual void Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) = 0;
    // A wedge of the ellipse inscribed in bounds: from the radial through start
    // counter-clockwise to the radial through end; the same points give the full ellipse.
    virtual void Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
                     const CBrush& brush) = 0;
    // The interior of the ellipse inscribed in bounds (an elliptic region), no outline.
    virtual void FillEllipse(const CRect& bounds, const CBrush& brush) = 0;

    // A line from `from` up to, but not including, `to`.
    virtual void Line(CPoint from, CPoint to, const CPen& pen) = 0;
    // Consecutive lines through the points, each excluding its last pixel.
    virtual void Polyline(const std::vector<CPoint>& points, const CPen& pen) = 0;
    virtual void StrokePath(const CDrawPath& path, const CPen& pen) = 0;
    // The path's interior as a region, no outline.
    virtual void FillPath(const CDrawPath& path, const CBrush& brush) = 0;

    // One line of text placed by its reference point (x, y), see CTextAlign.
    virtual void TextOut(int x, int y, const std::string& text, const CFont& font, COLORREF color,
                         CTextAlign align) = 0;
    // One line of text at the top of rect, aligned horizontally within it and clipped to it.
    virtual void DrawText(const CRect& rect, const std::string& text, const CFont& font,
                          COLORREF color, HAlign align) = 0;
    // Width and line height of the text in the font, unrotated (texts are UTF-8).
    virtual CSize GetTextExtent(const std::string& text, const CFont& font) = 0;

    // Paints a small figure that repeats across the picture: paint draws it through the
    // context it is given, in this context's coordinates and inside rect only, and its
    // pixels depend on nothing but key and the size of rect. A context may keep the
    // picture and copy it the next time the same key and size come; this one always paints.
    using GlyphPainter = std::function<void(CDrawContext&)>;
    virtual void DrawGlyph(const CRect& /*rect*/, const CGlyphKey& /*key*/,
                           const GlyphPainter& paint) {
        paint(*this);
    }
};
