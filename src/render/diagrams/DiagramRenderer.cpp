/*
 * Paints a diagram plain or with its names, counts and legend, handing the drawing to the Venn or
 * Fan renderer by the model's kind. For a labelled picture, FitLabelled comes first and
 * DrawLabelledView follows with the same width and height, so that both compute the same layout.
 */
#include "render/diagrams/DiagramRenderer.h"

#include "render/diagrams/FanRenderer.h"
#include "render/diagrams/VennRenderer.h"
#include "render/draw/OffsetDrawContext.h"

void CDiagramRenderer::DrawView(CDrawContext& dc, const CDiagram& diagram) const {
    dc.FillSolidRect({0, 0, diagram.Model().width, diagram.Model().height}, kWhite);
    Draw(dc, diagram);
}

void CDiagramRenderer::Draw(CDrawContext& dc, const CDiagram& diagram) const {
    if (diagram.Model().kind == DiagramKind::kVenn) {
        CVennRenderer(collection_).Draw(dc, diagram);
    } else {
        CFanRenderer(collection_).Draw(dc, diagram);
    }
}

int CDiagramRenderer::ShownSetCount(const CDiagramModel& model) {
    return !model.HasSets() ? 0 : model.HasC() ? 3 : 2;
}

CDiagramFigureLayout CDiagramRenderer::FitLabelled(CDiagram& diagram, int width, int height) {
    const CDiagramFigureLayout layout =
        CDiagramLabels::Layout(width, height, ShownSetCount(diagram.Model()));
    const CDiagramModel& model = diagram.Model();
    // Resizes only when the size differs, so repeated calls with the same picture size leave the
    // diagram alone.
    if (model.width != layout.diagram.Width() || model.height != layout.diagram.Height()) {
        diagram.SetSize(layout.diagram.Width(), layout.diagram.Height());
    }
    return layout;
}

void CDiagramRenderer::DrawLabelledView(CDrawContext& dc, const CDiagram& diagram, int width,
                                        int height) const {
    dc.FillSolidRect({0, 0, width, height}, kWhite);
    const CDiagramFigureLayout layout =
        CDiagramLabels::Layout(width, height, ShownSetCount(diagram.Model()));
    const CRect& inner = layout.diagram;
    COffsetDrawContext shifted(dc, inner.left, inner.top);
    Draw(shifted, diagram);
    const CDiagramLabels labels(collection_, queryCounts_);
    // Names and outside counts keep clear of the legend's band.
    const int textBottom = layout.legend.IsEmpty() ? height : layout.legend.top;
    // The picture's bounds in the diagram's coordinates: with three sets in 700 x 480 the diagram
    // starts at (100, 24) and the legend at 424, giving -100, -24, 600, 400.
    labels.Draw(shifted, diagram,
                {-inner.left, -inner.top, width - inner.left, textBottom - inner.top});
    // The legend's box is in picture coordinates, hence dc and not the shifted context.
    labels.DrawLegend(dc, diagram.Model(), layout.legend, layout.fontHeight);
}
