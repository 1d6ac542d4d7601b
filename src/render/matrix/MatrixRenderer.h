#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/model/Workspace.h"
#include "render/draw/DrawContext.h"
#include "render/draw/TextExtentCache.h"
#include "render/matrix/AttributeBand.h"
#include "render/matrix/MatrixHover.h"
#include "render/matrix/MatrixLayout.h"
#include "render/treemap/SetRenderer.h"

// The part of the matrix's picture on show, in the picture's own coordinates: a view
// scrolled by (left, top) that is width by height pixels.
struct CMatrixWindow {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const CMatrixWindow&, const CMatrixWindow&) = default;
};

// Paints the permutation matrix of a workspace: the counts, slanted column labels, the
// header rows of glyphs, aggregation bars with their sizes and (comparing clusterings)
// concordance, the set rows with their labels, and the hover and diagram highlights.
// It draws at the cell size of its layout and, while drawing, records there the label band
// and the set-label width that the cell sizing and hit testing depend on, so the first draw
// after a rebuild (or Measure) must come before ComputeCellSize.
//
// The picture is laid out once for the whole matrix; a draw paints the part a window
// shows, on a context in picture coordinates (the caller translates by the window's
// corner). What must stay readable is pinned to the window: when it is scrolled down, the
// counts, column labels and header rows stay at its top; when the matrix is wider than it,
// the row titles and set labels stay at its right edge on a white band. A window that
// holds the whole picture (WholeWindow) pins nothing: that is the figure of the matrix.
//
// Only what intersects the draw context's clip box is drawn, but every label is measured
// on every draw; the extents are cached per text and font, and each column label is made
// and measured again only when its element or count changed, so a renderer serves one kind
// of target (call ClearTextCache when it changes).
class CMatrixRenderer {
public:
    CMatrixRenderer(CWorkspace& workspace, CMatrixLayout& layout);

    // Nothing is drawn and no measurement changes while no set is visible. The hover is
    // the pointer's (a figure has none).
    void Draw(CDrawContext& dc, const CMatrixWindow& window, const CMatrixHover& hover = {});
    // Measures as a draw does, draws nothing, and returns the size of the whole picture.
    CSize Measure(CDrawContext& dc);
    // The window that shows the whole picture as measured by the last draw or Measure.
    CMatrixWindow WholeWindow() const { return {0, 0, contentSize_.cx, contentSize_.cy}; }
    // Measure, then draw the whole picture on a context of at least that size.
    CSize DrawWhole(CDrawContext& dc);
    // Per marked query, how many of the elements the column's count counts match: the
    // shares its bar shows, brought up to date first; empty while no query is marked.
    const std::vector<int>& QueryCountsOf(int column);
    void ClearTextCache() {
        extents_.Clear();
        columnLabelSources_.clear();
    }
    // The size of the whole picture at the last draw or measure.
    CSize ContentSize() const { return contentSize_; }

    // Where a point of the window (relative to its top left corner) falls in the picture,
    // for hit testing: points on the pinned header or on the pinned labels land on the
    // header or right of the columns, wherever the window is scrolled.
    CPoint ToPicture(CPoint windowPoint, const CMatrixWindow& window) const;
    // Where the titles and set labels start in the picture: right of the columns, or
    // pinned to the window's right edge when the columns reach under them.
    int TextsLeft(const CMatrixWindow& window) const;
    bool TextsPinned(const CMatrixWindow& window) const {
        return TextsLeft(window) < matrix_.GetVisibleColumnCount() * layout_.CellSize() + kTextGap;
    }
    // Space between the columns and the texts right of them.
    static constexpr int kTextGap = 5;

    // The font of the column labels, of the bar sizes, and that of every other text.
    static CFont ColumnLabelFont(int cellSize);
    static CFont BarSizeFont();
    static CFont TextFont();
    // The font of the axes' tick labels and of counts written across their bars.
    static CFont AxisFont();

    // The band of the workspace's band attribute over the shown columns as the last draw or
    // measure drew it; null without one.
    const CAttributeBand* Band() const;
    // The chosen enrichment category's p and q of every column (by index among all), as the
    // last draw or measure drew them; empty while none is chosen.
    const std::vector<CSelectionSignificance>& CategorySignificance() const {
        return categorySignificance_;
    }
    // The title of the row of the columns enriched for the chosen category, before it is cut
    // to the room it has.
    static std::string CategoryRowTitle(const std::string& category);

private:
    struct Frame;

    Frame Prepare(CDrawContext& dc, const CMatrixWindow& window, const CMatrixHover& hover);
    void MeasureColumnLabels(CDrawContext& dc, Frame& f);
    void MeasureTexts(CDrawContext& dc, Frame& f);
    void Place(Frame& f);
    void DrawRowShading(CDrawContext& dc, const Frame& f) const;
    void DrawHoverBand(CDrawContext& dc, const Frame& f) const;
    void DrawBodyGrid(CDrawContext& dc, const Frame& f) const;
    void DrawCells(CDrawContext& dc, const Frame& f) const;
    void DrawDiagramRegion(CDrawContext& dc, const Frame& f) const;
    void DrawColumnLabels(CDrawContext& dc, const Frame& f) const;
    void DrawHeaderCells(CDrawContext& dc, const Frame& f) const;
    void DrawBarSize(CDrawContext& dc, const Frame& f, int v, int column, int barTop) const;
    void DrawDeviation(CDrawContext& dc, const Frame& f, int column, int v, int bandTop) const;
    void DrawDotColumn(CDrawContext& dc, const Frame& f, int column, int v) const;
    void DrawSizeAxis(CDrawContext& dc, const Frame& f);
    void DrawSetSizeBars(CDrawContext& dc, const Frame& f);
    std::string SizeTitle() const;
    // Counts the marked queries' elements per column for the bars' shares.
    void CountQueryMatches();
    bool QueryCountsAreCurrent() const;
    const std::vector<int>& InclusiveQueryCounts(int column) const;
    const std::vector<int>& CountedQueryMatches(int column) const;
    void DrawQueryShares(CDrawContext& dc, int column, const CRect& bar) const;
    // The band and the category's significance, computed again only when the matrix, the
    // attributes or the choices they follow changed since the last draw.
    void UpdateBand();
    std::tuple<std::string, std::uint64_t, std::uint64_t> BandKey() const;
    void UpdateCategory();
    void DrawCategoryMark(CDrawContext& dc, const Frame& f, int column, int v) const;
    void DrawCategoryShare(CDrawContext& dc, int column, const CRect& bar) const;
    std::string CategoryTitle(CDrawContext& dc) const;
    void DrawHeaderGrid(CDrawContext& dc, const Frame& f) const;
    void DrawRowTitles(CDrawContext& dc, const Frame& f) const;
    void DrawSetLabels(CDrawContext& dc, const Frame& f) const;
    void DrawUnderlines(CDrawContext& dc, const Frame& f);
    void DrawUnderline(CDrawContext& dc, const Frame& f, int set, COLORREF color);
    void DrawCounts(CDrawContext& dc, const Frame& f);

    bool IsGreyed(int column) const;
    COLORREF SetColour(int set) const;
    std::string SetLabel(CDrawContext& dc, int set, int maxWidth, const CFont& font) const;
    // The text font, or a smaller size where a full line of it would not fit the row.
    CFont RowFont(CDrawContext& dc, int rowHeight);
    // A text that takes the full line of a font: capitals, descenders and an underscore.
    static constexpr const char* kRowProbe = "[0] Ag_";

    CWorkspace& workspace_;
    CPermMatrix& matrix_;
    CMatrixLayout& layout_;
    CSetRenderer glyphs_;
    CTextExtentCache extents_;
    CSize contentSize_;
    int titlesWidth_ = 0;
    int axisWidth_ = 0;                      // the size axis with its tick labels
    int textWidth_ = 0;                      // of the titles and set rows right of the columns
    std::vector<std::string> setLabels_;     // per set, as the last draw writes it
    std::vector<std::string> columnLabels_;  // display labels of the last draw, per column
    // Per column, what its label was made of and its extent in columnLabelFont_.
    struct CColumnLabelSource {
        std::string element;
        int count = 0;
        CSize size;
    };
    std::vector<CColumnLabelSource> columnLabelSources_;
    CFont columnLabelFont_;
    std::vector<std::vector<int>> queryCounts_;  // per column, per marked query
    // What the query counts were made of: the matrix's revision, the attributes' generation,
    // the visible sets and each mark's matches.
    struct CQueryCountKey {
        std::uint64_t revision = 0;
        std::uint64_t attributes = 0;
        MembershipBits visibleSets;
        std::vector<std::vector<std::uint8_t>> matches;
    };
    std::optional<CQueryCountKey> queryCountKey_;
    mutable std::vector<std::vector<int>> inclusiveQueryCounts_;  // made as columns are drawn
    std::optional<CAttributeBand> band_;
    // What the band was computed from: the attribute, the attributes' generation and the
    // matrix's revision.
    std::optional<std::tuple<std::string, std::uint64_t, std::uint64_t>> bandKey_;
    std::vector<CSelectionSignificance> categorySignificance_;
    std::vector<int> markedCounts_;  // per column, its elements the chosen category marks
    std::optional<std::tuple<const CGeneSetEnrichment*, int, std::uint64_t>> categoryKey_;
};
