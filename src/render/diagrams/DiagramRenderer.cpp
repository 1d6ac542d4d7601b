#include "render/diagrams/DiagramRenderer.h"

#include "render/diagrams/FanRenderer.h"
#include "render/diagrams/VennRenderer.h"

void CDiagramRenderer::DrawView(CDrawContext& dc, const CDiagram& diagram) const {
    dc.FillSolidRect({0, 0, diagram.Model().width, diagram.Model().height}, kWhite);
    Draw(dc, diagram);
}

void CDiagramRenderer::Draw(CDrawContext& dc, const CDiagram& diagram) const {
    if (diagram.Model().kind == kVennDiagram) {
        CVennRenderer(collection_).Draw(dc, diagram);
    } else {
        CFanRenderer(collection_).Draw(dc, diagram);
    }
}
