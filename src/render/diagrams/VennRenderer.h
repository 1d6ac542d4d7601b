#pragma once

#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// Draws a Venn diagram onto a white target: the circles of A, B and C, then the hatched
// circle, lens or curved triangle of the highlight on top. Nothing without sets.
class CVennRenderer {
public:
    explicit CVennRenderer(const CSetCollection& collection) : collection_(collection) {}

    void Draw(CDrawContext& dc, const CDiagram& diagram) const;

private:
    const CSetCollection& collection_;
};
