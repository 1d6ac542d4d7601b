#include "cli/DiagramRenderViews.h"

#include <QPainter>
#include <algorithm>
#include <memory>

#include "cli/DiagramCommand.h"
#include "core/diagrams/StripScale.h"
#include "core/ranking/Ranking.h"
#include "qt/QtDrawContext.h"
#include "render/diagrams/DiagramRenderer.h"
#include "render/diagrams/StripRenderer.h"
#include "render/treemap/OverviewRenderer.h"
#include "render/treemap/SetRenderer.h"

namespace {

bool TakesNoSets(const CRenderRequest& request, const char* view, std::string& error) {
    if (!request.sets.empty()) {
        error = "render: " + std::string(view) + " takes no sets, got " + request.sets.front();
        return false;
    }
    return true;
}

// Paints as a child window does: in its own client coordinates, clipped to its rectangle.
template <typename PaintChild>
void PaintChildWindow(QPainter& painter, const CRect& rect, PaintChild paint) {
    painter.save();
    painter.translate(rect.left, rect.top);
    painter.setClipRect(0, 0, rect.Width(), rect.Height());
    {
        CQtDrawContext dc(painter);
        paint(dc);
    }
    painter.restore();
}

bool PaintDiagramView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                      std::string& error, int kind, const char* view) {
    const CSetCollection& collection = context.workspace.collection;
    if (request.sets.size() != 2 && request.sets.size() != 3) {
        error = "render: " + std::string(view) + " takes two or three sets";
        return false;
    }
    int sets[3] = {-1, -1, -1};
    for (std::size_t i = 0; i < request.sets.size(); ++i) {
        sets[i] = FindCliSet(collection, request.sets[i]);
        if (sets[i] < 0) {
            error = "render: no set " + request.sets[i];
            return false;
        }
    }
    CDiagram diagram;
    diagram.SetSize(request.width, request.height);
    diagram.SetDiagram(collection, kind, sets[0], sets[1], sets[2]);
    CQtDrawContext dc(painter);
    CDiagramRenderer(collection).DrawView(dc, diagram);
    return true;
}

}  // namespace

// The tab window after an import: the visible sets tiled in set order, each view in its
// fading frame.
bool PaintOverviewView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                       std::string& error) {
    if (!TakesNoSets(request, "overview", error)) {
        return false;
    }
    CWorkspace& workspace = context.workspace;
    CSetCollection& collection = workspace.collection;
    const CRect client{0, 0, request.width, request.height};
    // The window keeps one tab per set, and its first tab even without sets.
    const std::vector<COverviewTile> tiles =
        LayoutOverview(collection, client, std::max(1, collection.GetCount()));
    {
        CQtDrawContext dc(painter);
        COverviewRenderer(collection).DrawFrames(dc, client, tiles);
    }
    const CSetRenderer renderer(workspace);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const COverviewTile& tile = tiles[i];
        const CSet* set = collection.GetSet(static_cast<int>(i));
        if (!tile.shown || !tile.placed || set == nullptr) {
            continue;
        }
        PaintChildWindow(painter, tile.rect, [&](CDrawContext& dc) {
            renderer.DrawView(dc, set, {0, 0, tile.rect.Width(), tile.rect.Height()});
        });
    }
    return true;
}

bool PaintFanView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                  std::string& error) {
    return PaintDiagramView(context, request, painter, error, kFanDiagram, "fan");
}

bool PaintVennView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                   std::string& error) {
    return PaintDiagramView(context, request, painter, error, kVennDiagram, "venn");
}

// The strip as the ranking panel starts: the best ten triples by intersection size as Fan
// diagrams on one scale, with their rank labels. All ten cells fit the picture's width.
bool PaintStripView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                    std::string& error) {
    if (!TakesNoSets(request, "strip", error)) {
        return false;
    }
    const CSetCollection& collection = context.workspace.collection;
    CRanking ranking(collection);
    ranking.RankTriples(kIntersectionSize);
    std::vector<RankingRecord> records = ranking.Records();
    records.resize(std::min<std::size_t>(records.size(), CStripRenderer::kMaxDiagrams));
    const int cell = std::min(CStripRenderer::CellSize(request.height),
                              request.width / CStripRenderer::kMaxDiagrams);
    std::vector<std::unique_ptr<CDiagram>> diagrams;
    std::vector<CDiagram*> row;
    for (const RankingRecord& record : records) {
        diagrams.push_back(std::make_unique<CDiagram>());
        diagrams.back()->SetSize(cell, cell);
        diagrams.back()->SetDiagram(collection, kFanDiagram, record.first, record.second,
                                    record.third);
        row.push_back(diagrams.back().get());
    }
    ApplyCommonScale(row);
    {
        CQtDrawContext dc(painter);
        dc.FillSolidRect({0, 0, request.width, request.height}, kWhite);
        CStripRenderer().DrawLabelBand(dc, RankLabels(records), cell, request.height, -1);
    }
    const CDiagramRenderer renderer(collection);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = static_cast<int>(i) * cell;
        PaintChildWindow(painter, {left, 0, left + cell, cell},
                         [&](CDrawContext& dc) { renderer.DrawView(dc, *row[i]); });
    }
    return true;
}
