/*
 * Declares a draw context that stands in front of another one and can be passed wherever a
 * CDrawContext is expected. Target and offset are set once in the constructor, and the overrides
 * share them through the private Moved helpers. Because the target may itself be an offset
 * context, nested offsets add up.
 */
#pragma once

#include "render/draw/DrawContext.h"

// Draws through another context with every coordinate moved by (dx, dy): a part of a
// figure is drawn in its own coordinates and lands at its place in the whole.
class COffsetDrawContext : public CDrawContext {
public:
    // Keeps a reference to target and does not own it, so target must outlive this object.
    COffsetDrawContext(CDrawContext& target, int dx, int dy) : target_(target), dx_(dx), dy_(dy) {}

    CRect GetClipBox() const override;
    void Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) override;
    void FillRect(const CRect& rect, const CBrush& brush) override;
    void Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) override;
    void InvertRect(const CRect& rect, InvertPattern pattern) override;
    void Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) override;
    void Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
             const CBrush& brush) override;
    void FillEllipse(const CRect& bounds, const CBrush& brush) override;
    void Line(CPoint from, CPoint to, const CPen& pen) override;
    void Polyline(const std::vector<CPoint>& points, const CPen& pen) override;
    void StrokePath(const CDrawPath& path, const CPen& pen) override;
    void FillPath(const CDrawPath& path, const CBrush& brush) override;
    void TextOut(int x, int y, const std::string& text, const CFont& font, COLORREF color,
                 CTextAlign align) override;
    void DrawText(const CRect& rect, const std::string& text, const CFont& font, COLORREF color,
                  HAlign align) override;
    CSize GetTextExtent(const std::string& text, const CFont& font) override;
    void DrawGlyph(const CRect& rect, const CGlyphKey& key, const GlyphPainter& paint) override;

private:
    // Both edges of each axis shift equally, so width and height stay the same: with dx_ = 10,
    // left 5 and right 25 become 15 and 35.
    CRect Moved(const CRect& r) const {
        return {r.left + dx_, r.top + dy_, r.right + dx_, r.bottom + dy_};
    }
    CPoint Moved(CPoint p) const { return {p.x + dx_, p.y + dy_}; }
    // Returns a new path; the one passed in is left as it was.
    CDrawPath Moved(const CDrawPath& path) const;

    CDrawContext& target_;
    int dx_;
    int dy_;
};
