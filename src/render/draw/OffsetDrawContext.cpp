/*
 * Forwards drawing calls to another context after adding a fixed offset to their coordinates.
 * Rectangles, points and paths go through the Moved overloads, while colours, pens, brushes, fonts
 * and text pass on unchanged. Queries differ: the clip box comes back with the offset taken off,
 * and a text extent needs no change. Glyph painting calls back into the caller, so the offset is
 * applied again inside that callback.
 */
#include "render/draw/OffsetDrawContext.h"

CRect COffsetDrawContext::GetClipBox() const {
    // The target's clip box is in target coordinates, so the offset is subtracted here, not added.
    // With dx_ = 10, a target clip from 0 to 100 becomes -10 to 90, and a shape drawn at -10 lands
    // on the target's 0.
    const CRect clip = target_.GetClipBox();
    return {clip.left - dx_, clip.top - dy_, clip.right - dx_, clip.bottom - dy_};
}

void COffsetDrawContext::Rectangle(const CRect& rect, const CPen& pen, const CBrush& brush) {
    target_.Rectangle(Moved(rect), pen, brush);
}

void COffsetDrawContext::FillRect(const CRect& rect, const CBrush& brush) {
    target_.FillRect(Moved(rect), brush);
}

void COffsetDrawContext::Draw3dRect(const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    target_.Draw3dRect(Moved(rect), topLeft, bottomRight);
}

void COffsetDrawContext::InvertRect(const CRect& rect, InvertPattern pattern) {
    target_.InvertRect(Moved(rect), pattern);
}

void COffsetDrawContext::Ellipse(const CRect& bounds, const CPen& pen, const CBrush& brush) {
    target_.Ellipse(Moved(bounds), pen, brush);
}

void COffsetDrawContext::Pie(const CRect& bounds, CPoint start, CPoint end, const CPen& pen,
                             const CBrush& brush) {
    // The start and end points move with the bounds; shifting the bounds alone would change the
    // slice.
    target_.Pie(Moved(bounds), Moved(start), Moved(end), pen, brush);
}

void COffsetDrawContext::FillEllipse(const CRect& bounds, const CBrush& brush) {
    target_.FillEllipse(Moved(bounds), brush);
}

void COffsetDrawContext::Line(CPoint from, CPoint to, const CPen& pen) {
    target_.Line(Moved(from), Moved(to), pen);
}

void COffsetDrawContext::Polyline(const std::vector<CPoint>& points, const CPen& pen) {
    // The caller's points are const, so the shifted ones go into a copy.
    std::vector<CPoint> moved;
    moved.reserve(points.size());
    for (const CPoint& p : points) {
        moved.push_back(Moved(p));
    }
    target_.Polyline(moved, pen);
}

void COffsetDrawContext::StrokePath(const CDrawPath& path, const CPen& pen) {
    target_.StrokePath(Moved(path), pen);
}

void COffsetDrawContext::FillPath(const CDrawPath& path, const CBrush& brush) {
    target_.FillPath(Moved(path), brush);
}

void COffsetDrawContext::TextOut(int x, int y, const std::string& text, const CFont& font,
                                 COLORREF color, CTextAlign align) {
    target_.TextOut(x + dx_, y + dy_, text, font, color, align);
}

void COffsetDrawContext::DrawText(const CRect& rect, const std::string& text, const CFont& font,
                                  COLORREF color, HAlign align) {
    target_.DrawText(Moved(rect), text, font, color, align);
}

CSize COffsetDrawContext::GetTextExtent(const std::string& text, const CFont& font) {
    // An extent is a size, not a position, so the offset plays no part.
    return target_.GetTextExtent(text, font);
}

void COffsetDrawContext::DrawGlyph(const CRect& rect, const CGlyphKey& key,
                                   const GlyphPainter& paint) {
    // The glyph paints in this context's coordinates, so its painter gets the same offset.
    target_.DrawGlyph(Moved(rect), key, [&](CDrawContext& inner) {
        // The wrapper lives only for this call, and the lambda holds paint by reference, so
        // neither may be kept after DrawGlyph returns.
        COffsetDrawContext moved(inner, dx_, dy_);
        paint(moved);
    });
}

CDrawPath COffsetDrawContext::Moved(const CDrawPath& path) const {
    CDrawPath result;
    for (const CDrawPath::Step& step : path.Steps()) {
        // Steps are copied in their order. A kind without a case here would be dropped silently
        // from the result, so a new kind needs its own case.
        switch (step.kind) {
            case CDrawPath::Kind::MoveTo:
                result.MoveTo(Moved(step.point));
                break;
            case CDrawPath::Kind::LineTo:
                result.LineTo(Moved(step.point));
                break;
            case CDrawPath::Kind::ArcTo:
                // An arc carries three positions, and all must shift together to keep its shape.
                result.ArcTo(Moved(step.bounds), Moved(step.point), Moved(step.end));
                break;
            case CDrawPath::Kind::Close:
                result.Close();
                break;
        }
    }
    return result;
}
