#include "cli/DiagramRenderViews.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <set>

#include "cli/DiagramCommand.h"
#include "core/diagrams/StripScale.h"
#include "core/ranking/Ranking.h"
#include "qt/QtDrawContext.h"
#include "render/diagrams/DiagramRenderer.h"
#include "render/diagrams/StripRenderer.h"
#include "render/frames/SetLegend.h"
#include "render/treemap/OverviewRenderer.h"
#include "render/treemap/SetRenderer.h"

namespace {

constexpr int kNaturalStripCell = 150;

// A context of the figure's painter: texts in the figure's font.
struct CFigureContext : CQtDrawContext {
    explicit CFigureContext(QPainter& painter) : CQtDrawContext(painter) { SetFigureFonts(true); }
};

// The legend's size, measured on a scratch picture in the figure's fonts.
CSize MeasureLegend(const CSetLegend& legend) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CFigureContext dc(painter);
    return legend.Measure(dc);
}

// Whether every element of every shown set lies inside its tile of the overview.
bool EveryElementShown(const CSetCollection& collection, const std::vector<COverviewTile>& tiles) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const CSet* set = collection.GetSet(static_cast<int>(i));
        if (!tiles[i].shown || set == nullptr) {
            continue;
        }
        for (const CRect& cell : set->cellRects) {
            if (cell.right > tiles[i].rect.Width() || cell.bottom > tiles[i].rect.Height()) {
                return false;
            }
        }
    }
    return true;
}

// The overview's tiles in the area, with one tab per set (and the first even without).
std::vector<COverviewTile> LayoutTiles(CSetCollection& collection, const CRect& area) {
    return LayoutOverview(collection, area, std::max(1, collection.GetCount()));
}

// The legend beside a figure: the sets listed when more than one is shown.
bool WantsLegend(const CRenderRequest& request, const std::vector<int>& sets) {
    return request.labels && sets.size() > 1;
}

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
        CFigureContext dc(painter);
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
    CFigureContext dc(painter);
    const CDiagramRenderer renderer(collection);
    if (request.labels) {
        CDiagramRenderer::FitLabelled(diagram, request.width, request.height);
        renderer.DrawLabelledView(dc, diagram, request.width, request.height);
    } else {
        renderer.DrawView(dc, diagram);
    }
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
    const CSetLegend legend(collection, CSetLegend::VisibleSets(collection));
    const bool withLegend = WantsLegend(request, CSetLegend::VisibleSets(collection));
    const int legendWidth = withLegend ? MeasureLegend(legend).cx : 0;
    const CRect client{0, 0, std::max(1, request.width - legendWidth), request.height};
    // The window keeps one tab per set, and its first tab even without sets.
    const std::vector<COverviewTile> tiles = LayoutTiles(collection, client);
    {
        CFigureContext dc(painter);
        COverviewRenderer(collection).DrawFrames(dc, client, tiles);
        if (withLegend) {
            legend.Draw(dc, client.right, 0);
        }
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

namespace {

// The best ten triples by intersection size, as the ranking panel starts.
std::vector<RankingRecord> StripRecords(const CSetCollection& collection) {
    CRanking ranking(collection);
    ranking.RankTriples(kIntersectionSize);
    std::vector<RankingRecord> records = ranking.Records();
    records.resize(std::min<std::size_t>(records.size(), CStripRenderer::kMaxDiagrams));
    return records;
}

// The sets that the strip's diagrams show, in collection order.
std::vector<int> StripSets(const std::vector<RankingRecord>& records) {
    std::set<int> sets;
    for (const RankingRecord& record : records) {
        for (const int set : {record.first, record.second, record.third}) {
            if (set >= 0) {
                sets.insert(set);
            }
        }
    }
    return {sets.begin(), sets.end()};
}

}  // namespace

// The strip as the ranking panel starts: the best ten triples by intersection size as Fan
// diagrams on one scale, with their rank labels. All ten cells fit the picture's width.
bool PaintStripView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                    std::string& error) {
    if (!TakesNoSets(request, "strip", error)) {
        return false;
    }
    const CSetCollection& collection = context.workspace.collection;
    const std::vector<RankingRecord> records = StripRecords(collection);
    const std::vector<int> shownSets = StripSets(records);
    const CSetLegend legend(collection, shownSets);
    const bool withLegend = WantsLegend(request, shownSets);
    const int legendWidth = withLegend ? MeasureLegend(legend).cx : 0;
    const int cells = request.sized ? CStripRenderer::kMaxDiagrams
                                    : std::max<int>(1, static_cast<int>(records.size()));
    const int cell = std::min(CStripRenderer::CellSize(request.height, request.labels),
                              std::max(1, request.width - legendWidth) / cells);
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
    std::vector<long> counts;
    if (request.labels) {
        for (const CDiagram* diagram : row) {
            counts.push_back(CStripRenderer::RankedCount(diagram->Model()));
        }
    }
    {
        CFigureContext dc(painter);
        dc.FillSolidRect({0, 0, request.width, request.height}, kWhite);
        CStripRenderer().DrawLabelBand(dc, RankLabels(records), cell, request.height, -1, counts);
        if (withLegend) {
            legend.Draw(dc, request.width - legendWidth, 0);
        }
    }
    const CDiagramRenderer renderer(collection);
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int left = static_cast<int>(i) * cell;
        PaintChildWindow(painter, {left, 0, left + cell, cell},
                         [&](CDrawContext& dc) { renderer.DrawView(dc, *row[i]); });
    }
    return true;
}

bool NaturalStripSize(CCliContext& context, CRenderRequest& request, std::string& /*note*/,
                      std::string& /*error*/) {
    const CSetCollection& collection = context.workspace.collection;
    const std::vector<RankingRecord> records = StripRecords(collection);
    const std::vector<int> shownSets = StripSets(records);
    const CSetLegend legend(collection, shownSets);
    const CSize legendSize = WantsLegend(request, shownSets) ? MeasureLegend(legend) : CSize{};
    const int cells = std::max<int>(1, static_cast<int>(records.size()));
    request.width = cells * kNaturalStripCell + legendSize.cx;
    request.height =
        std::max(kNaturalStripCell + CStripRenderer::LabelBand(request.labels), legendSize.cy);
    return true;
}

// Grows a 3 : 2 picture until the tiles hold every element, then narrows the search down
// to the smallest such height.
bool NaturalOverviewSize(CCliContext& context, CRenderRequest& request, std::string& note,
                         std::string& /*error*/) {
    CSetCollection& collection = context.workspace.collection;
    const CSetLegend legend(collection, CSetLegend::VisibleSets(collection));
    const CSize legendSize =
        WantsLegend(request, CSetLegend::VisibleSets(collection)) ? MeasureLegend(legend) : CSize{};
    const int maxTileWidth = kMaxFigureSide - legendSize.cx;
    const auto fits = [&](int height) {
        const int width = std::min(maxTileWidth, height * 3 / 2);
        return EveryElementShown(collection, LayoutTiles(collection, {0, 0, width, height}));
    };
    int low = 100;
    int high = 800;
    while (!fits(high) && high < kMaxFigureSide) {
        low = high;
        high = std::min(kMaxFigureSide, high * 2);
    }
    if (!fits(high)) {
        note = "the overview does not fit in " + std::to_string(kMaxFigureSide) + " x " +
               std::to_string(kMaxFigureSide) +
               " pixels at a size that shows every element; the picture is cut to that size";
    } else {
        while (high - low > 8) {
            const int middle = (low + high) / 2;
            (fits(middle) ? high : low) = middle;
        }
    }
    request.height = std::max(high, legendSize.cy);
    request.width = std::min(maxTileWidth, high * 3 / 2) + legendSize.cx;
    return true;
}
