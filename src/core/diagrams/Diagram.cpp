/*
 * Rebuilds the model when the sets change and both geometries when sets or size change, so a hit
 * test only reads finished results.
 */
#include "core/diagrams/Diagram.h"

void CDiagram::SetDiagram(const CSetCollection& collection, DiagramKind kind, int first, int second,
                          int third) {
    // The new model starts with size 0, so the view's size is carried over before the geometries
    // are fitted to it.
    const int width = model_.width;
    const int height = model_.height;
    model_ = ComputeDiagramModel(collection, kind, first, second, third);
    model_.width = width;
    model_.height = height;
    ComputeGeometries();
}

void CDiagram::SetSize(int width, int height) {
    model_.width = width;
    model_.height = height;
    ComputeGeometries();
}

void CDiagram::ComputeGeometries() {
    fan_ = ComputeFanGeometry(model_);
    venn_ = ComputeVennGeometry(model_);
}

DiagramRegion CDiagram::HitTest(int x, int y) const {
    return model_.kind == DiagramKind::kVenn ? VennHitTest(venn_, x, y)
                                             : FanHitTest(fan_, model_, x, y);
}
