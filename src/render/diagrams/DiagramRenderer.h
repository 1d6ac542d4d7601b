#pragma once

#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"
#include "render/diagrams/DiagramLabels.h"
#include "render/draw/DrawContext.h"

// Paints a diagram view: its client area white, then the Fan or the Venn drawing by the
// diagram's kind.
class CDiagramRenderer {
public:
    // With query counts, the labelled view writes them before each region's count.
    explicit CDiagramRenderer(const CSetCollection& collection,
                              const RegionQueryCounts* queryCounts = nullptr)
        : collection_(collection), queryCounts_(queryCounts) {}

    // The whole client area (the diagram's width and height).
    void DrawView(CDrawContext& dc, const CDiagram& diagram) const;
    // The drawing alone, onto a target that is already white.
    void Draw(CDrawContext& dc, const CDiagram& diagram) const;
    // A labelled picture of width x height: white, the diagram in the layout's diagram
    // area (the diagram must have that area's size, see FitLabelled), the names and
    // counts, and the legend.
    void DrawLabelledView(CDrawContext& dc, const CDiagram& diagram, int width, int height) const;

    // Sizes the diagram to the diagram area of a labelled picture of width x height.
    static CDiagramFigureLayout FitLabelled(CDiagram& diagram, int width, int height);
    static int ShownSetCount(const CDiagramModel& model);

private:
    const CSetCollection& collection_;
    const RegionQueryCounts* queryCounts_;
};
