#pragma once

#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// Paints a diagram view: its client area white, then the Fan or the Venn drawing by the
// diagram's kind.
class CDiagramRenderer {
public:
    explicit CDiagramRenderer(const CSetCollection& collection) : collection_(collection) {}

    // The whole client area (the diagram's width and height).
    void DrawView(CDrawContext& dc, const CDiagram& diagram) const;
    // The drawing alone, onto a target that is already white.
    void Draw(CDrawContext& dc, const CDiagram& diagram) const;

private:
    const CSetCollection& collection_;
};
