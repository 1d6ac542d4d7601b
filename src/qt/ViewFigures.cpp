/*
 * Paints diagrams, the ranked strip, the overview and the matrix through a QPainter, and works out
 * the sizes they need. Sizes are measured on one-pixel scratch pictures with the same fonts and
 * layout helpers that the painting uses, so a caller asks for a size first and then paints with
 * the same arguments. Views inside a larger figure are drawn in their own shifted and clipped
 * coordinates. The overview functions work on the live collection: they change hover marks,
 * minimum cell sizes and cell rectangles, and scope guards put back the first two but not the
 * layout. Captions are added by wrapping a finished figure's paint function.
 */
#include "qt/ViewFigures.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <set>

#include "core/diagrams/StripScale.h"
#include "core/model/ParallelFor.h"
#include "core/ranking/FigureCaptions.h"
#include "core/treemap/OverviewLayout.h"
#include "qt/QtDrawContext.h"
#include "render/diagrams/DiagramRenderer.h"
#include "render/diagrams/StripRenderer.h"
#include "render/draw/OffsetDrawContext.h"
#include "render/draw/TextElide.h"
#include "render/frames/SetLegend.h"
#include "render/matrix/MatrixFigure.h"
#include "render/treemap/OverviewRenderer.h"
#include "render/treemap/SetRenderer.h"

namespace {

// A context of the figure's painter: texts in the figure's face.
struct CFigureContext : CQtDrawContext {
    explicit CFigureContext(QPainter& painter) : CQtDrawContext(painter) { SetFigureFonts(true); }
};

// The legend's size, measured on a scratch picture in the figure's face.
CSize MeasureLegend(const CSetLegend& legend, int maxHeight) {
    // One pixel is enough, since the painter only supplies font metrics and nothing is drawn.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CFigureContext dc(painter);
    return legend.Measure(dc, maxHeight);
}

// A single set needs no key to its colour: with labels, {0, 2} gets a legend and {3} does not.
bool WantsLegend(bool labels, const std::vector<int>& sets) {
    return labels && sets.size() > 1;
}

// Paints as a child window does: in its own client coordinates, clipped to its rectangle.
template <typename PaintChild>
void PaintChildWindow(QPainter& painter, const CRect& rect, PaintChild paint) {
    // Save and restore keep the shift and the clip from reaching the next child. The clip is set
    // after the shift, so it is in the child's coordinates: for {150, 22, 300, 172} the child
    // paints from 0, 0 in a clip of 150 by 150.
    painter.save();
    painter.translate(rect.left, rect.top);
    painter.setClipRect(0, 0, rect.Width(), rect.Height());
    {
        CFigureContext dc(painter);
        paint(dc);
    }
    painter.restore();
}

// The line above a labelled strip figure that names what was ranked and by what.
int StripTitleBand(bool labels) {
    // Both the size calculation and the painting take the band from here, so the row of diagrams
    // starts where the size allowed for it.
    return labels ? 22 : 0;
}

// The sets that the strip's diagrams show, in collection order.
std::vector<int> StripSets(const CStripFigure& strip) {
    // The ordered set sorts and drops repeats: records (2, 0, -1) and (0, 1, -1) give {0, 1, 2}. A
    // negative index marks a place without a set, as the third one of a pair.
    std::set<int> sets;
    for (const RankingRecord& record : strip.records) {
        for (const int set : {record.first, record.second, record.third}) {
            if (set >= 0) {
                sets.insert(set);
            }
        }
    }
    return {sets.begin(), sets.end()};
}

// The window keeps one tab per set, and its first tab even without sets.
std::vector<COverviewTile> LayoutTiles(CSetCollection& collection, const CRect& area) {
    return LayoutOverview(collection, area, std::max(1, collection.GetCount()));
}

// Whether every element of every shown set lies inside its tile.
bool EveryElementShown(const CSetCollection& collection, const std::vector<COverviewTile>& tiles) {
    // Tile i belongs to set i. Cell rectangles are relative to their tile, hence the comparison
    // with its width and height: in a tile 300 wide, a cell whose right edge is 301 fails wherever
    // the tile stands. Hidden tiles and the tile without a set do not count against the result.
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

// The element under the pointer is no part of a figure; the sets get it back afterwards.
class CElementHoverPause {
public:
    // Saves each set's hover index by position, so no set may be added, removed or moved while the
    // pause lives.
    explicit CElementHoverPause(CSetCollection& collection) : collection_(collection) {
        for (int i = 0; i < collection_.GetCount(); ++i) {
            CSet& set = *collection_.GetSet(i);
            hovered_.push_back(set.hoverIndex);
            set.hoverIndex = -1;
        }
    }
    ~CElementHoverPause() {
        for (int i = 0; i < collection_.GetCount(); ++i) {
            collection_.GetSet(i)->hoverIndex = hovered_[static_cast<std::size_t>(i)];
        }
    }
    // A copy would write the saved indices back a second time.
    CElementHoverPause(const CElementHoverPause&) = delete;
    CElementHoverPause& operator=(const CElementHoverPause&) = delete;

private:
    CSetCollection& collection_;
    std::vector<int> hovered_;
};

}  // namespace

void PaintDiagramFigure(QPainter& painter, const CSetCollection& collection, DiagramKind kind,
                        int a, int b, int c, int width, int height, bool labels,
                        const CWorkspace* queries) {
    CDiagram diagram;
    diagram.SetSize(width, height);
    // The region counts and the fitting below read the diagram's model, so the sets must be in
    // place first.
    diagram.SetDiagram(collection, kind, a, b, c);
    CFigureContext dc(painter);
    // The renderer gets a pointer to the value held here, so this is declared before it and
    // outlives it. Without query marks it stays empty and the renderer gets null.
    std::optional<RegionQueryCounts> queryCounts;
    if (queries != nullptr && !queries->queryMarks.empty()) {
        queryCounts = QueryCountsPerRegion(collection, diagram.Model(), queries->attributes,
                                           queries->queryMarks);
    }
    const CDiagramRenderer renderer(collection, queryCounts ? &*queryCounts : nullptr);
    if (labels) {
        CDiagramRenderer::FitLabelled(diagram, width, height);
        renderer.DrawLabelledView(dc, diagram, width, height);
    } else {
        renderer.DrawView(dc, diagram);
    }
}

CSize NaturalStripFigureSize(const CSetCollection& collection, const CStripFigure& strip,
                             bool labels) {
    const std::vector<int> shownSets = StripSets(strip);
    const int height =
        StripTitleBand(labels) + kNaturalStripCell + CStripRenderer::LabelBand(labels);
    const CSize legend = WantsLegend(labels, shownSets)
                             ? MeasureLegend(CSetLegend(collection, shownSets), height)
                             : CSize{};
    // An empty strip still takes one cell. Four records take 4 * 150 = 600 pixels, plus the
    // legend's width.
    const int cells = std::max<int>(1, static_cast<int>(strip.records.size()));
    // A legend taller than the row raises the height of the whole figure.
    return {cells * kNaturalStripCell + legend.cx, std::max(height, legend.cy)};
}

void PaintStripFigure(QPainter& painter, const CSetCollection& collection,
                      const CStripFigure& strip, int width, int height, int cells, bool labels) {
    const std::vector<int> shownSets = StripSets(strip);
    const CSetLegend legend(collection, shownSets);
    const bool withLegend = WantsLegend(labels, shownSets);
    const int title = StripTitleBand(labels);
    const int bandHeight = std::max(1, height - title);
    const int legendWidth = withLegend ? MeasureLegend(legend, bandHeight).cx : 0;
    // The cell is square, so the tighter of height and width decides. With 1600 pixels, a legend
    // of 100 and 10 cells, the width allows 150. The lower bounds keep the division from a zero
    // count and from a legend wider than the figure.
    const int cell = std::min(CStripRenderer::CellSize(bandHeight, labels),
                              std::max(1, width - legendWidth) / std::max(1, cells));
    // Held by pointer, so that the addresses in row stay valid while this vector grows.
    std::vector<std::unique_ptr<CDiagram>> diagrams;
    std::vector<CDiagram*> row;
    std::vector<CStripCaption> captions;
    for (const RankingRecord& record : strip.records) {
        diagrams.push_back(std::make_unique<CDiagram>());
        diagrams.back()->SetSize(cell, cell);
        diagrams.back()->SetDiagram(collection, strip.kind, record.first, record.second,
                                    record.third);
        row.push_back(diagrams.back().get());
        if (labels) {
            captions.push_back(CStripRenderer::Caption(collection, diagrams.back()->Model(),
                                                       strip.criterion, record.value));
        }
    }
    // Works on the row as a whole, so it runs after the last diagram is set and before the first
    // is drawn.
    ApplyCommonScale(row);
    {
        CFigureContext dc(painter);
        // The background covers the title, the band and the legend's place, so it has to come
        // first.
        dc.FillSolidRect({0, 0, width, height}, kWhite);
        if (labels && !strip.records.empty()) {
            // The first record alone decides between pairs and triples for the title.
            const bool triples = strip.records.front().third >= 0;
            dc.TextOut(4, 3, "Ranked " + CStripRenderer::CriterionTitle(strip.criterion, triples),
                       CFont{"Arial", 14, kFontBold, 0}, kBlack,
                       CTextAlign{HAlign::Left, VAlign::Top});
        }
        // Moves the label band below the title without changing its own coordinates.
        COffsetDrawContext band(dc, 0, title);
        CStripRenderer().DrawLabelBand(band, strip.ranks, cell, bandHeight, -1, captions);
        if (withLegend) {
            legend.Draw(dc, width - legendWidth, title, bandHeight);
        }
    }
    const CDiagramRenderer renderer(collection);
    for (std::size_t i = 0; i < row.size(); ++i) {
        // With cells of 150 and a title of 22, the third diagram gets {300, 22, 450, 172}.
        const int left = static_cast<int>(i) * cell;
        PaintChildWindow(painter, {left, title, left + cell, title + cell},
                         [&](CDrawContext& dc) { renderer.DrawView(dc, *row[i]); });
    }
}

namespace {

// The glyph tiles the threads that paint overview tiles share.
constexpr qsizetype kFigureGlyphBytes = 128 * 1024 * 1024;

// Lays the overview out for a figure: cells down to kFigureMinCellSide; the window's own
// minimum comes back when the figure is done.
class CFigureCells {
public:
    // Must exist before the layout is made, because the minimum side steers how the cells are laid
    // out.
    explicit CFigureCells(CSetCollection& collection) : collection_(collection) {
        for (int i = 0; i < collection_.GetCount(); ++i) {
            collection_.GetSet(i)->minCellSide = kFigureMinCellSide;
        }
    }
    ~CFigureCells() {
        for (int i = 0; i < collection_.GetCount(); ++i) {
            // Writes the window's constant instead of a remembered value, so a set that had
            // another minimum before loses it.
            collection_.GetSet(i)->minCellSide = kOverviewMinCellSide;
        }
    }
    CFigureCells(const CFigureCells&) = delete;
    CFigureCells& operator=(const CFigureCells&) = delete;

private:
    CSetCollection& collection_;
};

// Each tile painted on a picture of its own, side by side, then copied into place: the view
// fills its whole tile, so the copy gives the very pixels that painting in place would.
void PaintTilesSideBySide(QPainter& painter, const CSetCollection& collection,
                          const CSetRenderer& renderer, const std::vector<int>& placed,
                          const std::vector<COverviewTile>& tiles,
                          const COverviewProgress& progress) {
    // Shared by the contexts of all painting threads. It is declared before the pool, as are the
    // pictures and the counter, because the tasks hold references to them.
    CQtDrawContext::SharedGlyphCache glyphs(kFigureGlyphBytes);
    // Sized up front, so each task writes its own element without a lock and the vector never
    // reallocates under a running task.
    std::vector<QImage> pictures(placed.size());
    std::atomic<int> done{0};
    // Threads of Qt's own, so that the font caches each painting thread builds end with it.
    QThreadPool pool;
    pool.setMaxThreadCount(ParallelThreads());
    for (std::size_t p = 0; p < placed.size(); ++p) {
        // The index is captured by value, since the loop changes it while tasks are running; the
        // rest is shared by reference.
        pool.start([&, p] {
            const CRect& rect = tiles[static_cast<std::size_t>(placed[p])].rect;
            QImage picture(std::max(1, rect.Width()), std::max(1, rect.Height()),
                           QImage::Format_RGB32);
            {
                // The painter must end before the picture is moved out, which is why it has a
                // block of its own.
                QPainter tilePainter(&picture);
                CQtDrawContext dc(tilePainter, glyphs);
                dc.SetFigureFonts(true);
                renderer.DrawView(dc, collection.GetSet(placed[p]),
                                  {0, 0, rect.Width(), rect.Height()});
            }
            pictures[p] = std::move(picture);
            // Serves only the progress report; that the pictures are finished is known from
            // waitForDone.
            ++done;
        });
    }
    constexpr int kProgressMilliseconds = 100;
    // Returns false after each timeout, so the calling thread reports about ten times a second,
    // for example 3 of 12 tiles as 0.25. With no tiles it returns true at once and nothing is
    // divided by zero.
    while (!pool.waitForDone(kProgressMilliseconds)) {
        if (progress) {
            progress(static_cast<double>(done) / static_cast<double>(placed.size()));
        }
    }
    // The wait can end between two reports, so the full share is reported here.
    if (progress) {
        progress(1.0);
    }
    // The target painter is used by the calling thread alone, after all tasks have ended.
    for (std::size_t p = 0; p < placed.size(); ++p) {
        const CRect& rect = tiles[static_cast<std::size_t>(placed[p])].rect;
        painter.drawImage(QPoint(rect.left, rect.top), pictures[p],
                          QRect(0, 0, rect.Width(), rect.Height()));
        // Frees each picture once it is copied, so that memory falls as the figure fills.
        pictures[p] = QImage();
    }
}

}  // namespace

void PaintOverviewFigure(QPainter& painter, CWorkspace& workspace, int width, int height,
                         bool labels, const COverviewProgress& progress) {
    CSetCollection& collection = workspace.collection;
    // Both guards last until the function returns, by either path, and so cover the layout and the
    // painting.
    const CElementHoverPause pause(collection);
    const CFigureCells cells(collection);
    const CSetLegend legend(collection, CSetLegend::VisibleSets(collection));
    const bool withLegend = WantsLegend(labels, CSetLegend::VisibleSets(collection));
    // The legend's width is settled before the layout, as the tiles share only what it leaves.
    const int legendWidth = withLegend ? MeasureLegend(legend, height).cx : 0;
    const CRect client{0, 0, std::max(1, width - legendWidth), height};
    const std::vector<COverviewTile> tiles = LayoutTiles(collection, client);
    {
        CFigureContext dc(painter);
        // The frames go down first, and the views are then painted over them into their tiles.
        COverviewRenderer(collection).DrawFrames(dc, client, tiles);
        if (withLegend) {
            legend.Draw(dc, client.right, 0, height);
        }
    }
    const CSetRenderer renderer(workspace);
    std::vector<int> placed;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].shown && tiles[i].placed &&
            collection.GetSet(static_cast<int>(i)) != nullptr && !tiles[i].rect.IsEmpty()) {
            placed.push_back(static_cast<int>(i));
        }
    }
    // Vector pictures (SVG, PDF) get every glyph as a figure of their own.
    const QPaintEngine* engine = painter.paintEngine();
    // Copied pictures match direct painting only when one figure unit is one device pixel. Under a
    // scale of 2 they would be enlarged as pixels instead of drawn finer, so such painters take
    // the loop below.
    if (engine != nullptr && engine->type() == QPaintEngine::Raster &&
        painter.deviceTransform().type() == QTransform::TxNone) {
        PaintTilesSideBySide(painter, collection, renderer, placed, tiles, progress);
        return;
    }
    for (std::size_t p = 0; p < placed.size(); ++p) {
        const int i = placed[p];
        PaintChildWindow(painter, tiles[static_cast<std::size_t>(i)].rect, [&](CDrawContext& dc) {
            renderer.DrawView(dc, collection.GetSet(i),
                              {0, 0, tiles[static_cast<std::size_t>(i)].rect.Width(),
                               tiles[static_cast<std::size_t>(i)].rect.Height()});
        });
        if (progress) {
            progress(static_cast<double>(p + 1) / static_cast<double>(placed.size()));
        }
    }
}

// Grows a 3 : 2 figure until the tiles hold every element, then narrows the search down to
// the smallest such height; at most maxSide a side and below kMaxNaturalOverviewPixels.
CSize NaturalOverviewFigureSize(CWorkspace& workspace, bool labels, int maxSide, bool& capped) {
    // Each trial height lays the collection out anew, and the last trial need not be the height
    // returned. The cell rectangles left behind are therefore not those of the result, and
    // painting needs its own layout.
    CSetCollection& collection = workspace.collection;
    const CFigureCells cells(collection);
    const std::vector<int> visible = CSetLegend::VisibleSets(collection);
    const bool withLegend = WantsLegend(labels, visible);
    // The legend flows into as many columns as the height needs.
    const auto legendWidthFor = [&](int height) {
        return withLegend ? MeasureLegend(CSetLegend(collection, visible), height).cx : 0;
    };
    // Gives the tiles' width without the legend, cut so that both together stay within maxSide.
    // With maxSide 16000 and a legend of 200, height 800 gives 1200, while height 12000 gives
    // 15800 instead of 18000.
    const auto widthFor = [&](int height) {
        return std::min(maxSide - legendWidthFor(height), height * 3 / 2);
    };
    const auto allowed = [&](int height) {
        return height <= maxSide &&
               static_cast<long long>(widthFor(height) + legendWidthFor(height)) * height <
                   kMaxNaturalOverviewPixels;
    };
    // Climbs by halving steps to a height where one more pixel is no longer allowed. With maxSide
    // 16000 and no legend it goes 100, 8100, 8162, 8165: 12247 * 8165 is just below the pixel
    // limit, and 12249 * 8166 is above it.
    int tallest = std::min(100, maxSide);
    for (int step = maxSide; step > 0; step /= 2) {
        while (tallest + step <= maxSide && allowed(tallest + step)) {
            tallest += step;
        }
    }
    const auto fits = [&](int height) {
        return EveryElementShown(collection,
                                 LayoutTiles(collection, {0, 0, widthFor(height), height}));
    };
    // Doubles from 800 until the elements fit or tallest is reached, for example 800, 1600, 3200,
    // 6400, 8165. Afterwards low is the last height that failed, or the untested floor of 100 if
    // the first one fitted.
    int high = std::min(800, tallest);
    int low = std::min(100, high);
    while (!fits(high) && high < tallest) {
        low = high;
        high = std::min(tallest, high * 2);
    }
    // The loop also ends at tallest without a fit, so the last height is tested again. When
    // capped, the search is skipped and the largest allowed figure is returned.
    capped = !fits(high);
    if (!capped) {
        // Here high always fits, so it is the one returned, within 8 pixels of low. From 800 and
        // 1600 this takes seven layouts instead of the ten that an exact height would need.
        while (high - low > 8) {
            const int middle = (low + high) / 2;
            (fits(middle) ? high : low) = middle;
        }
    }
    return {widthFor(high) + legendWidthFor(high), high};
}

CSize MatrixFigureSize(CWorkspace& workspace, int cellSize, bool labels, const CMatrixLook& look,
                       const std::string& caption) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CFigureContext dc(painter);
    CMatrixFigure figure(workspace, cellSize, labels);
    // The look and the caption are set before measuring, so that the size takes them into account.
    figure.SetLook(look);
    figure.SetCaption(caption);
    return figure.Measure(dc);
}

void PaintMatrixFigure(QPainter& painter, CWorkspace& workspace, int cellSize, bool labels,
                       const CMatrixLook& look, const std::string& caption) {
    CFigureContext dc(painter);
    CMatrixFigure figure(workspace, cellSize, labels);
    figure.SetLook(look);
    figure.SetCaption(caption);
    // The figure object is new and carries nothing over from MatrixFigureSize, so it is measured
    // again before it is drawn, although the size itself is not used.
    figure.Measure(dc);
    figure.Draw(dc);
}

namespace {

constexpr int kCaptionMargin = 8;

CFont CaptionFont() {
    return {"Arial", 12, kFontNormal, 0};
}

// The caption's words in lines no wider than width, the last word of a line moved to the
// next while the line is too wide; a single word wider than the whole is cut in its middle.
std::vector<std::string> CaptionLines(CDrawContext& dc, const std::string& caption, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < caption.size()) {
        // Without a further space the word runs to the end of the text, and at then moves to the
        // end and stops the loop.
        const std::size_t space = caption.find(' ', at);
        const std::string word =
            caption.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? caption.size() : space + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // The first word of a line is taken whatever its width; otherwise a wide word would push
        // an empty line before it. It is shortened at the end instead.
        if (!line.empty() && dc.GetTextExtent(longer, CaptionFont()).cx > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // The last line is still pending when the words run out. An empty caption gives no lines at
    // all.
    if (!line.empty()) {
        lines.push_back(line);
    }
    for (std::string& l : lines) {
        l = ElideInMiddle(dc, "", l, "", CaptionFont(), width);
    }
    return lines;
}

int CaptionRoom(int width) {
    // Leaves a margin on both sides: a width of 300 gives 284 for text, and 16 or less gives 1.
    return std::max(1, width - 2 * kCaptionMargin);
}

}  // namespace

int CaptionBandHeight(const std::string& caption, int width) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CFigureContext dc(painter);
    const auto lines = static_cast<int>(CaptionLines(dc, caption, CaptionRoom(width)).size());
    // "Ag" reaches above and below the line, so all lines share one height whatever letters they
    // hold. Two lines of 15 pixels give 2 * 15 + 16 = 46, and an empty caption still takes one
    // line.
    return std::max(1, lines) * dc.GetTextExtent("Ag", CaptionFont()).cy + 2 * kCaptionMargin;
}

void PaintCaptionBand(QPainter& painter, int top, int width, const std::string& caption) {
    CFigureContext dc(painter);
    const int lineHeight = dc.GetTextExtent("Ag", CaptionFont()).cy;
    // Wraps the same text to the same room as the lines below, so the white band ends one margin
    // under the last line.
    dc.FillSolidRect({0, top, width, top + CaptionBandHeight(caption, width)}, kWhite);
    int y = top + kCaptionMargin;
    for (const std::string& line : CaptionLines(dc, caption, CaptionRoom(width))) {
        dc.TextOut(kCaptionMargin, y, line, CaptionFont(), kBlack, CTextAlign{});
        y += lineHeight;
    }
}

CFigure WithCaptionBand(const CFigure& figure, const std::string& caption) {
    // Without a caption or a paint function there is nothing to wrap, and the figure goes back
    // unchanged.
    if (caption.empty() || !figure.paint) {
        return figure;
    }
    CFigure captioned = figure;
    // The band starts where the old figure ends: 600 by 400 with a band of 46 becomes 600 by 446,
    // with the caption from y 400.
    const int top = figure.height;
    captioned.height = figure.height + CaptionBandHeight(caption, figure.width);
    // Everything is captured by value, because the function may run after the figure and the
    // caption passed in are gone.
    captioned.paint = [paint = figure.paint, top, width = figure.width, caption](
                          QPainter& painter, std::string& error) {
        // The inner figure may leave a shift, clip or pen behind; restoring puts the caption in
        // the coordinates the painter came with.
        painter.save();
        const bool painted = paint(painter, error);
        painter.restore();
        PaintCaptionBand(painter, top, width, caption);
        // The caption is painted even if the figure failed, but the figure's own result and error
        // are what the caller gets.
        return painted;
    };
    return captioned;
}

std::string StripFigureCaption(const CStripFigure& strip) {
    const bool triples = !strip.records.empty() && strip.records.front().third >= 0;
    return StripCaption(triples, strip.criterion, static_cast<int>(strip.records.size()),
                        std::max(strip.ranked, static_cast<int>(strip.records.size())),
                        strip.background);
}
