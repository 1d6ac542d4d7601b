#pragma once

#include "core/diagrams/Diagram.h"
#include "core/model/SetCollection.h"
#include "render/draw/DrawContext.h"

// Draws a Fan diagram onto a white target: each set's sector outline (a pie, or a full
// circle), the hatched sector of a highlighted set or pair, then the central disc of the
// elements common to all three sets, hatched for any highlight. Nothing without sets.
class CFanRenderer {
public:
    explicit CFanRenderer(const CSetCollection& collection) : collection_(collection) {}

    void Draw(CDrawContext& dc, const CDiagram& diagram) const;

private:
    const CSetCollection& collection_;
};
