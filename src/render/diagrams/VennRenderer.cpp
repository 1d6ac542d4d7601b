/*
 * Strokes the circles of the diagram's Venn figure with a hollow brush, so that overlapping
 * outlines all stay visible, then hatches the highlight over them.
 */
#include "render/diagrams/VennRenderer.h"

#include "render/diagrams/DiagramPainter.h"

void CVennRenderer::Draw(CDrawContext& dc, const CDiagram& diagram) const {
    const CVennFigure figure = diagram.DescribeVenn();
    const CDiagramPainter painter(collection_, diagram.Model());
    for (const auto& [slot, circle] : figure.outlines) {
        dc.Ellipse(CDiagramPainter::Bounds(circle), painter.OutlinePen(slot), CBrush::Hollow());
    }
    if (figure.highlight) {
        painter.FillHatched(dc, *figure.highlight);
    }
}
