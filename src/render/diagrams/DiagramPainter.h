#pragma once

#include "core/diagrams/DiagramModel.h"
#include "core/diagrams/DiagramShapes.h"
#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// What the Fan and Venn drawings share: the shown sets' colours and hatch brushes, and the
// turning of a diagram's circles and paths into draw calls.
class CDiagramPainter {
public:
    CDiagramPainter(const CSetCollection& collection, const CDiagramModel& model)
        : collection_(collection), model_(model) {}

    // The colour of the set in a slot; black when the slot holds no set.
    COLORREF SetColor(DiagramSlot slot) const;
    // A rising, falling or vertical hatch for A, B or C, in the set's colour.
    CBrush Hatch(DiagramSlot slot) const;
    // The outline pen of a set: 2 pixels wide, in the set's colour; solid, unless its colour
    // reads alike with that of an earlier slot (closer than the palette keeps its colours
    // apart, or both nearly black), which gives it the first of dashed and dotted that no
    // such slot has.
    CPen OutlinePen(DiagramSlot slot) const;
    // Whether any outline of the diagram is not solid (its legend then shows the lines).
    bool HasStyledOutlines() const;

    // The region of a fill, hatched once per slot in the fill's order.
    void FillHatched(CDrawContext& dc, const CDiagramFill& fill) const;

    // The square bounding the circle of radius r around centre.
    static CRect Bounds(CDiagramPoint centre, int radius);
    static CRect Bounds(const CDiagramCircle& circle) {
        return Bounds(circle.centre, circle.radius);
    }
    // The closed path as lines and counter-clockwise arcs.
    static CDrawPath ToDrawPath(const CDiagramPath& path);

private:
    const CSetCollection& collection_;
    const CDiagramModel& model_;
};
