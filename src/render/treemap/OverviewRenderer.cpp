/*
 * Clears the client area, then frames the tiles that are shown, placed and matched by index to an
 * existing set.
 */
#include "render/treemap/OverviewRenderer.h"

#include "render/frames/FadingFrame.h"

void COverviewRenderer::DrawFrames(CDrawContext& dc, const CRect& client,
                                   const std::vector<COverviewTile>& tiles) const {
    // Comes first, since it would paint over frames already drawn.
    dc.FillSolidRect(client, kWhite);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const COverviewTile& tile = tiles[i];
        const CSet* set = collection_.GetSet(static_cast<int>(i));
        if (!tile.shown || !tile.placed || set == nullptr) {
            continue;
        }
        const CRect& v = tile.rect;
        // The rect grows by the margin on all four sides, leaving the view's own area inside the
        // frame.
        DrawFadingFrame(dc,
                        {v.left - kOverviewMargin, v.top - kOverviewMargin,
                         v.right + kOverviewMargin, v.bottom + kOverviewMargin},
                        kOverviewMargin, set->color);
    }
}
