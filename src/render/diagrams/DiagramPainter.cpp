/*
 * Turns a diagram's slots and shapes into colours, brushes and draw calls. A slot leads through
 * the model to a position in the collection and so to a set's colour, which Hatch puts into a
 * brush; FillHatched paints a circle or a converted path with one such brush per slot.
 */
#include "render/diagrams/DiagramPainter.h"

namespace {

CPoint ToPoint(CDiagramPoint p) {
    return {p.x, p.y};
}

}  // namespace

COLORREF CDiagramPainter::SetColor(DiagramSlot slot) const {
    const int index = slot == kSlotA ? model_.a : slot == kSlotB ? model_.b : model_.c;
    const CSet* set = collection_.GetSet(index);
    return set != nullptr ? set->color : kBlack;
}

CBrush CDiagramPainter::Hatch(DiagramSlot slot) const {
    const BrushStyle style = slot == kSlotA   ? BrushStyle::HatchRising
                             : slot == kSlotB ? BrushStyle::HatchFalling
                                              : BrushStyle::HatchVertical;
    return CBrush::Hatch(style, SetColor(slot));
}

void CDiagramPainter::FillHatched(CDrawContext& dc, const CDiagramFill& fill) const {
    const bool circle = fill.shape.kind == CDiagramShape::Kind::kCircle;
    const CRect bounds = Bounds(fill.shape.circle);
    const CDrawPath path = circle ? CDrawPath() : ToDrawPath(fill.shape.path);
    // Hatched brushes leave the pixels between their lines untouched, so a second slot's lines
    // cross the first's instead of hiding them.
    for (const DiagramSlot slot : fill.hatches) {
        if (circle) {
            dc.FillEllipse(bounds, Hatch(slot));
        } else {
            dc.FillPath(path, Hatch(slot));
        }
    }
}

CRect CDiagramPainter::Bounds(CDiagramPoint centre, int radius) {
    return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

CDrawPath CDiagramPainter::ToDrawPath(const CDiagramPath& path) {
    CDrawPath result;
    result.MoveTo(ToPoint(path.start));
    for (const CDiagramSegment& segment : path.segments) {
        if (segment.kind == CDiagramSegment::Kind::kLine) {
            result.LineTo(ToPoint(segment.to));
        } else {
            const CDiagramArc& arc = segment.arc;
            // ArcTo first draws a line from the current point to the arc's start, so no LineTo is
            // needed before it.
            result.ArcTo(Bounds(arc.centre, arc.radius), ToPoint(arc.from), ToPoint(arc.to));
        }
    }
    return result.Close();
}
