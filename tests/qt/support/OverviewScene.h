#pragma once

#include <QPainter>
#include <functional>
#include <memory>
#include <vector>

#include "render/draw/DrawContext.h"

#include "core/model/Rect.h"
#include "core/model/Workspace.h"

// A stand-in for the overview window in tests and benchmarks: the visible sets as a plain
// grid of equal tiles, each with a 10-pixel fading frame around its view and its elements
// in cells of at least 30 pixels, as the overview lays them out.
class COverviewScene {
public:
    COverviewScene(CWorkspace& workspace, int width, int height, int columns);

    // The view rectangle of each set, in set order.
    const std::vector<CRect>& Views() const { return views_; }
    // Makes the draw context of each painting step; the default is a CQtDrawContext.
    using ContextFactory = std::function<std::unique_ptr<CDrawContext>(QPainter&)>;

    // White background, the frames, then every set's view clipped to its rectangle.
    void Paint(QPainter& painter, const ContextFactory& makeContext = {}) const;

    static constexpr int kMargin = 10;

private:
    void LayOutCells(CSet& set, const CRect& view) const;

    CWorkspace& workspace_;
    int width_;
    int height_;
    std::vector<CRect> views_;
};
