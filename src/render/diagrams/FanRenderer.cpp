/*
 * Paints the fan from back to front, from the figure the diagram describes: outlines, highlighted
 * sector, disc, disc hatch. Each later step may cover an earlier one, so the order must stay.
 */
#include "render/diagrams/FanRenderer.h"

#include "render/diagrams/DiagramPainter.h"

namespace {

constexpr COLORREF kDiscOutline = Rgb(50, 50, 50);

}  // namespace

void CFanRenderer::Draw(CDrawContext& dc, const CDiagram& diagram) const {
    const CFanFigure figure = diagram.DescribeFan();
    const CDiagramPainter painter(collection_, diagram.Model());
    for (const CFanOutline& outline : figure.outlines) {
        const CPen pen = painter.OutlinePen(outline.slot);
        if (outline.fullCircle) {
            dc.Ellipse(CDiagramPainter::Bounds(outline.circle), pen, CBrush::Hollow());
        } else {
            const CDiagramArc& arc = outline.arc;
            dc.Pie(CDiagramPainter::Bounds(arc.centre, arc.radius), {arc.from.x, arc.from.y},
                   {arc.to.x, arc.to.y}, pen, CBrush::Hollow());
        }
    }
    if (figure.highlightSector) {
        painter.FillHatched(dc, *figure.highlightSector);
    }
    if (figure.disc) {
        // The solid white brush hides the outlines and sector hatching under the disc; the disc's
        // own hatch must therefore come after it.
        dc.Ellipse(CDiagramPainter::Bounds(*figure.disc), CPen::Dotted(kDiscOutline),
                   CBrush::Solid(kWhite));
    }
    if (figure.discHatch) {
        painter.FillHatched(dc, *figure.discHatch);
    }
}
