#pragma once

#include "core/diagrams/DiagramModel.h"
#include "core/diagrams/FanGeometry.h"
#include "core/diagrams/VennGeometry.h"

// One Fan or Venn diagram of two or three sets: the model and both geometries, kept up to
// date with the view's size whatever the kind, so that switching the kind needs no
// recomputation.
class CDiagram {
public:
    // Takes the sets (third = -1 for two) and the kind; the highlight starts at none.
    void SetDiagram(const CSetCollection& collection, DiagramKind kind, int first, int second,
                    int third);
    // The view's client size; refits both geometries.
    void SetSize(int width, int height);
    void SetHighlight(int region) { model_.highlight = region; }

    // The region under a client point, by the diagram's kind.
    DiagramRegion HitTest(int x, int y) const;

    const CDiagramModel& Model() const { return model_; }
    const CFanGeometry& Fan() const { return fan_; }
    const CVennGeometry& Venn() const { return venn_; }
    // The common scale of a row of diagrams adjusts the geometries in place.
    CFanGeometry& Fan() { return fan_; }
    CVennGeometry& Venn() { return venn_; }

    CFanFigure DescribeFan() const { return ::DescribeFan(fan_, model_); }
    CVennFigure DescribeVenn() const { return ::DescribeVenn(venn_, model_); }

private:
    void ComputeGeometries();

    CDiagramModel model_;
    CFanGeometry fan_;
    CVennGeometry venn_;
};
