/*
 * Turns the shown sets' colours into pens and hatch brushes, and a diagram's circles and paths
 * into draw calls. Pens and brushes both start from the slot's colour, looked up through the model
 * on each call, so no state is cached here. A pen also depends on the pens of the earlier slots,
 * which keeps outlines of similar colour apart by their dashes.
 */
#include "render/diagrams/DiagramPainter.h"

#include <algorithm>
#include <vector>

#include "core/model/Palette.h"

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

namespace {

// Thin outlines of two colours read alike when the colours are closer than the palette
// keeps its colours apart, and also when both are nearly black, whatever their hue: there
// the colour distance overstates what a 2-pixel line shows.
bool OutlinesReadAlike(COLORREF one, COLORREF two) {
    constexpr double kNearlyBlack = 30.0;  // CIELAB lightness
    return CPalette::DeltaE2000(one, two) < CPalette::kMinDistance ||
           (CPalette::ToLab(one).L < kNearlyBlack && CPalette::ToLab(two).L < kNearlyBlack);
}

}  // namespace

CPen CDiagramPainter::OutlinePen(DiagramSlot slot) const {
    const COLORREF color = SetColor(slot);
    std::vector<PenStyle> taken;
    // The recursion ends because each call asks only about lower slots, and slot A has none. The
    // earlier pen's actual style counts, not its position: if B is dashed because of A, and C
    // reads alike with B alone, C finds only dashed taken and stays solid.
    for (DiagramSlot earlier = kSlotA; earlier < slot;
         earlier = static_cast<DiagramSlot>(earlier + 1)) {
        if (OutlinesReadAlike(SetColor(earlier), color)) {
            taken.push_back(OutlinePen(earlier).style);
        }
    }
    // The order matters, as solid is preferred. At most two earlier slots can take a style, so
    // three styles are enough.
    for (const PenStyle style : {PenStyle::Solid, PenStyle::Dashed, PenStyle::Dotted}) {
        if (std::find(taken.begin(), taken.end(), style) == taken.end()) {
            return CPen::Styled(style, 2, color);
        }
    }
    return CPen::Solid(2, color);
}

bool CDiagramPainter::HasStyledOutlines() const {
    // Slot A is left out because, with no earlier slot, its pen is solid.
    for (const DiagramSlot slot : {kSlotB, kSlotC}) {
        if ((slot == kSlotB || model_.HasC()) && OutlinePen(slot).style != PenStyle::Solid) {
            return true;
        }
    }
    return false;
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
    // Built once, since every hatch of the fill covers the same region.
    const CDrawPath path = circle ? CDrawPath() : ToDrawPath(fill.shape.path);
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
            // The arc is given by its circle's bounding square and two end points; centre (100,
            // 80) with radius 30 gives the square 70, 50, 130, 110.
            result.ArcTo(Bounds(arc.centre, arc.radius), ToPoint(arc.from), ToPoint(arc.to));
        }
    }
    return result.Close();
}
