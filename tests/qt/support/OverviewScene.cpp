/*
 * Computes a tile for each set of the workspace at construction, then paints any number of times
 * from those stored rectangles. The constructor also writes cell rectangles into the sets
 * themselves, where they stay after the scene is gone. Paint pairs views with sets by index, so
 * the workspace must outlive the scene and keep its sets in the same order.
 */
#include "qt/support/OverviewScene.h"

#include <algorithm>
#include <cmath>

#include "qt/QtDrawContext.h"
#include "render/frames/FadingFrame.h"
#include "render/treemap/SetRenderer.h"

COverviewScene::COverviewScene(CWorkspace& workspace, int width, int height, int columns)
    : workspace_(workspace), width_(width), height_(height) {
    const int count = workspace.collection.GetCount();
    // Rounds up, so 7 sets in 3 columns take 3 rows. The minimum of 1 keeps the tile height
    // division valid for an empty collection; columns must be positive.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int tileWidth = width / columns;
    const int tileHeight = height / rows;
    for (int k = 0; k < count; ++k) {
        const int left = (k % columns) * tileWidth;
        const int top = (k / columns) * tileHeight;
        const CRect view{left + kMargin, top + kMargin, left + tileWidth - kMargin,
                         top + tileHeight - kMargin};
        views_.push_back(view);
        LayOutCells(*workspace.collection.GetSet(k), view);
    }
}

void COverviewScene::LayOutCells(CSet& set, const CRect& view) const {
    const int k = set.GetElementCount();
    const double w = view.Width();
    const double h = view.Height() - set.headerHeight;
    const int columns = static_cast<int>(std::sqrt(k * w / h)) + 1;
    const int rows = (k + columns - 1) / columns;
    const double cellWidth = std::max(w / columns, 30.0);
    const double cellHeight = std::max(h / std::max(rows, 1), 30.0);
    // Counted again because widening to 30 pixels leaves room for fewer cells: 25 elements in 100
    // x 100 give 6 columns of 16.7 pixels, but only 3 of 30. The extra rows then run below the
    // view, where Paint clips them.
    const int perRow = std::max(1, static_cast<int>(w / cellWidth));
    set.cellRects.resize(static_cast<std::size_t>(k));
    for (int p = 0; p < k; ++p) {
        const int c = p % perRow;
        const int r = p / perRow;
        // Neighbouring cells truncate the same product for their common edge, so fractional sizes
        // leave no gap or overlap.
        set.cellRects[p] = {static_cast<int>(c * cellWidth),
                            set.headerHeight + static_cast<int>(r * cellHeight),
                            static_cast<int>((c + 1) * cellWidth),
                            set.headerHeight + static_cast<int>((r + 1) * cellHeight)};
    }
}

void COverviewScene::Paint(QPainter& painter, const ContextFactory& makeContext) const {
    const ContextFactory make =
        makeContext ? makeContext : [](QPainter& p) -> std::unique_ptr<CDrawContext> {
        return std::make_unique<CQtDrawContext>(p);
    };
    const CSetRenderer renderer(workspace_);
    {
        const std::unique_ptr<CDrawContext> context = make(painter);
        CDrawContext& dc = *context;
        dc.FillSolidRect({0, 0, width_, height_}, kWhite);
        for (std::size_t k = 0; k < views_.size(); ++k) {
            const CRect& v = views_[k];
            const CRect framed{v.left - kMargin, v.top - kMargin, v.right + kMargin,
                               v.bottom + kMargin};
            DrawFadingFrame(dc, framed, kMargin,
                            workspace_.collection.GetSet(static_cast<int>(k))->color);
        }
    }
    for (std::size_t k = 0; k < views_.size(); ++k) {
        const CRect& v = views_[k];
        // Without the save and restore, each view's translation and clip would add to those of the
        // views before it.
        painter.save();
        painter.translate(v.left, v.top);
        painter.setClipRect(0, 0, v.Width(), v.Height());
        renderer.DrawView(*make(painter), workspace_.collection.GetSet(static_cast<int>(k)),
                          {0, 0, v.Width(), v.Height()});
        painter.restore();
    }
}
