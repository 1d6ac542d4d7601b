#include "render/matrix/MatrixRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "core/attributes/ColumnAttributeStats.h"
#include "core/attributes/QueryMarks.h"
#include "core/matrix/ClusterConcordance.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/stats/CategoryChoice.h"
#include "core/stats/EnrichmentSelections.h"
#include "render/draw/TextElide.h"
#include "render/matrix/SizeAxis.h"

namespace {

constexpr COLORREF kDarkText = Rgb(50, 50, 50);
constexpr COLORREF kRed = Rgb(255, 0, 0);
constexpr COLORREF kPaleRed = Rgb(255, 165, 165);
constexpr COLORREF kBarBlue = Rgb(0, 0, 255);
constexpr COLORREF kGridGrey = Rgb(200, 200, 200);
constexpr COLORREF kBandGrey = Rgb(100, 100, 100);
constexpr double kPaleTint = 0.8;
constexpr double kBandTint = 0.9;
constexpr int kCellInset = 2;
constexpr int kOutlineInset = 1;

// The margin of a square or glyph inside its cell: less in the few-pixel cells of a page
// figure, so that the square still shows.
int CellInset(int cellSize) {
    return cellSize >= 10 ? kCellInset : cellSize >= 4 ? 1 : 0;
}
int OutlineInset(int cellSize) {
    return cellSize >= 6 ? kOutlineInset : 0;
}
// Pens up to 3 pixels wide reach this far beyond the shape they outline.
constexpr int kPenReach = 2;
// Space right of the texts.
constexpr int kMargin = 10;
static_assert(CMatrixLayout::kTextMargins == CMatrixRenderer::kTextGap + kMargin,
              "the cell sizing keeps room for the texts' gap and margin");
// Space between the two counts on their line.
constexpr int kCountsGap = 20;
// Space between a bar and its size above it.
constexpr int kBarSizeGap = 3;
// The axes' tick marks, and the gap between a mark and its label.
constexpr int kTickLength = 4;
constexpr int kTickGap = 2;
// The dots of the dot style and the line joining a column's dark dots.
constexpr COLORREF kDarkDot = Rgb(50, 50, 50);
constexpr COLORREF kLightDot = Rgb(215, 215, 215);
constexpr COLORREF kRowShade = Rgb(244, 244, 244);
// The deviations above and below their band's middle.
constexpr COLORREF kOverRepresented = Rgb(178, 24, 43);
constexpr COLORREF kUnderRepresented = Rgb(33, 102, 172);
constexpr COLORREF kSetBarGrey = Rgb(90, 90, 90);

std::string Printf(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

enum class HoverKind { None, Column, Label, Cell };

// What one draw works with: the sizes, where each column and set lands, the hover
// situation, which columns and rows the clip box reaches and where the pinned parts go.
struct CMatrixRenderer::Frame {
    CRect clip;
    CMatrixWindow window;
    int s = 0;                    // cell size
    int V = 0;                    // shown columns
    int S = 0;                    // visible sets
    bool cluster = false;         // a concordance row under the bars
    int barBand = 0;              // height of the aggregation bars' row
    int barFull = 0;              // height of the tallest bar
    bool barSizes = false;        // the bars carry their sizes
    bool sizesAcross = false;     // written across rather than upright
    int barSizeHeight = 0;        // height of a line of their font
    int largest = 0;              // the largest count of a shown column
    bool log = false;             // the bars on the log10(1 + n) scale
    int devBand = 0;              // height of the deviations' band, 0 without it
    int categoryRow = 0;          // height of the chosen category's row, 0 without it
    int attributeBand = 0;        // height of the attribute band, 0 without it
    double largestDeviation = 0;  // the largest size of a shown column's deviation
    bool dots = false;            // the dot style
    int largestSet = 0;           // the largest visible set
    int x0 = 0;                   // left edge of the titles and set labels in the picture
    int textX = 0;                // where they are drawn: x0, or pinned to the window's right
    int headerY = 0;              // how far the counts, labels and header rows move down
    int labelStep = 1;            // every labelStep-th column label is drawn
    int lineHeight = 0;           // of the text font
    CFont rowFont;                // of the set labels and the titles of cell-high rows
    std::vector<int> screen;      // per column its shown position, -1 when hidden
    std::vector<int> rows;        // per row the set drawn in it
    std::vector<int> rowOf;       // per set its row, -1 when hidden
    HoverKind hover = HoverKind::None;
    int hoverColumn = -1;
    int hoverV = -1;
    int hoverRow = -1;
    int hoverSet = -1;
    MembershipBits hoverBits;
    int E = 0;  // elements in the shown columns
    int Q = 0;  // top margin of a line of the row font within a row

    bool ColumnInClip(int v) const {
        return v * s < clip.right + kPenReach && (v + 1) * s > clip.left - kPenReach;
    }
    bool SpanInClip(int top, int bottom) const {
        return top < clip.bottom + kPenReach && bottom > clip.top - kPenReach;
    }
    bool TextsPinned() const { return textX < x0; }
    // Where the header rows under the size bars start, below the top of the glyph row.
    int DeviationTop() const { return s + barBand; }
    int CategoryTop() const { return DeviationTop() + devBand; }
    int BandTop() const { return CategoryTop() + categoryRow; }
    int ConcordanceTop() const { return BandTop() + attributeBand; }
    CSizeAxis Axis() const { return {largest, barFull, log}; }
};

CMatrixRenderer::CMatrixRenderer(CWorkspace& workspace, CMatrixLayout& layout)
    : workspace_(workspace), matrix_(workspace.matrix), layout_(layout), glyphs_(workspace) {}

CFont CMatrixRenderer::ColumnLabelFont(int cellSize) {
    return {"Arial", cellSize < 20 ? 8 : 12, kFontBold, 300};
}

// Upright, reading from the foot of the band upward.
CFont CMatrixRenderer::BarSizeFont() {
    return {"Arial", 8, kFontNormal, 900};
}

CFont CMatrixRenderer::AxisFont() {
    return {"Arial", 8, kFontNormal, 0};
}

std::string CMatrixRenderer::SizeTitle() const {
    const bool inclusive = matrix_.GetCountMode() == CountMode::Inclusive;
    std::string title = inclusive ? "Intersection size (inclusive" : "Intersection size (exclusive";
    return title + (matrix_.GetLogScale() ? ", log10(1 + n))" : ")");
}

CFont CMatrixRenderer::TextFont() {
    return {"Arial", 12, kFontBold, 0};
}

// Rows lower than a full line of the text font (its descenders and underscores too) take
// the largest size whose line fits, so that no label reaches into the next row.
CFont CMatrixRenderer::RowFont(CDrawContext& dc, int rowHeight) {
    constexpr int kSmallestRowFont = 3;  // the rows of a 1-mm figure cell
    CFont font = TextFont();
    while (font.pixelHeight > kSmallestRowFont &&
           extents_.Measure(dc, kRowProbe, font).cy > rowHeight) {
        --font.pixelHeight;
    }
    return font;
}

void CMatrixRenderer::Draw(CDrawContext& dc, const CMatrixWindow& window,
                           const CMatrixHover& hover) {
    if (workspace_.collection.visibleSets.None()) {
        return;
    }
    const Frame f = Prepare(dc, window, hover);
    CountQueryMatches();
    // The scrolled body first; the pinned header and texts cover what scrolls under them.
    DrawRowShading(dc, f);
    DrawHoverBand(dc, f);
    DrawBodyGrid(dc, f);
    DrawCells(dc, f);
    DrawDiagramRegion(dc, f);
    if (f.headerY > 0) {
        dc.FillSolidRect(
            {window.left, f.headerY, window.left + window.width, f.headerY + layout_.GridTop()},
            kWhite);
    }
    DrawColumnLabels(dc, f);
    DrawHeaderCells(dc, f);
    DrawHeaderGrid(dc, f);
    const int bandTop = f.headerY + layout_.LabelBand() + f.BandTop();
    if (band_ && f.SpanInClip(bandTop, bandTop + f.attributeBand)) {
        const int first = std::max(0, f.clip.left / f.s - 1);
        band_->DrawPlots(dc, f.s, bandTop, first, f.clip.right / f.s + 1);
    }
    if (f.TextsPinned()) {
        dc.FillSolidRect({f.textX - kTextGap, window.top, window.left + window.width,
                          window.top + window.height},
                         kWhite);
    }
    DrawRowTitles(dc, f);
    DrawSizeAxis(dc, f);
    if (band_) {
        band_->DrawLabels(dc, bandTop, f.textX);
    }
    DrawSetLabels(dc, f);
    DrawSetSizeBars(dc, f);
    DrawUnderlines(dc, f);
    DrawCounts(dc, f);
}

CSize CMatrixRenderer::Measure(CDrawContext& dc) {
    if (!workspace_.collection.visibleSets.None()) {
        Prepare(dc, {}, {});
    }
    return contentSize_;
}

CSize CMatrixRenderer::DrawWhole(CDrawContext& dc) {
    Measure(dc);
    Draw(dc, WholeWindow());
    return contentSize_;
}

CPoint CMatrixRenderer::ToPicture(CPoint windowPoint, const CMatrixWindow& window) const {
    const CMatrixLayout& l = layout_;
    CPoint p{window.left + windowPoint.x, window.top + windowPoint.y};
    if (window.top > 0 && windowPoint.y < l.GridTop()) {
        p.y = windowPoint.y;
    }
    const int x0 = matrix_.GetVisibleColumnCount() * l.CellSize() + kTextGap;
    const int textX = TextsLeft(window);
    if (textX < x0 && p.x >= textX - kTextGap) {
        p.x = x0;
    }
    return p;
}

int CMatrixRenderer::TextsLeft(const CMatrixWindow& window) const {
    const int x0 = matrix_.GetVisibleColumnCount() * layout_.CellSize() + kTextGap;
    return std::min(x0, window.left + window.width - textWidth_ - kTextGap);
}

CMatrixRenderer::Frame CMatrixRenderer::Prepare(CDrawContext& dc, const CMatrixWindow& window,
                                                const CMatrixHover& hover) {
    const CPermMatrix& m = matrix_;
    const MembershipBits& visible = workspace_.collection.visibleSets;
    Frame f;
    f.clip = dc.GetClipBox();
    f.window = window;
    f.s = layout_.CellSize();
    f.cluster = workspace_.clusterComparisonMode != ComparisonMode::kNone;
    f.barBand = layout_.BarBandHeight();
    f.devBand = layout_.DeviationBandHeight();
    f.log = m.GetLogScale();
    f.dots = layout_.Look().cells == MatrixCellStyle::kDotsAndLines;
    const int n = m.GetColumnCount();
    f.screen.assign(static_cast<std::size_t>(n), -1);
    for (int c = 0; c < n; ++c) {
        if (m.IsColumnShown(c)) {
            f.screen[static_cast<std::size_t>(c)] = f.V++;
        }
    }
    f.rowOf.assign(kMaxSets, -1);
    for (int k = 0; k < kMaxSets; ++k) {
        if (visible.Test(static_cast<std::size_t>(k))) {
            f.rowOf[static_cast<std::size_t>(k)] = static_cast<int>(f.rows.size());
            f.rows.push_back(k);
        }
    }
    f.S = static_cast<int>(f.rows.size());
    f.x0 = f.V * f.s + kTextGap;
    for (int c = 0; c < n; ++c) {
        if (f.screen[static_cast<std::size_t>(c)] >= 0) {
            f.largest = std::max(f.largest, m.ShownCount(c));
            f.largestDeviation = std::max(f.largestDeviation, std::abs(m.ShownDeviation(c)));
        }
    }
    for (int k : f.rows) {
        const CSet* set = workspace_.collection.GetSet(k);
        f.largestSet = std::max(f.largestSet, set != nullptr ? set->GetElementCount() : 0);
    }

    const bool realColumn = hover.column >= 0 && hover.column < n;
    const bool realSet = hover.set >= 0 && hover.set < m.GetSetCount();
    f.hoverSet = hover.set;
    if (realColumn) {
        f.hoverColumn = hover.column;
        f.hoverV = f.screen[static_cast<std::size_t>(hover.column)];
        f.hoverBits = m.Membership()[static_cast<std::size_t>(hover.column)];
    }
    // A focused set that is hidden has no row to highlight.
    if (realSet) {
        f.hoverRow = f.rowOf[static_cast<std::size_t>(hover.set)];
    }
    if (realColumn && hover.set == -1) {
        f.hover = HoverKind::Column;
    } else if (hover.column == n && realSet && f.hoverRow >= 0) {
        f.hover = HoverKind::Label;
    } else if (realColumn && realSet && f.hoverBits.Test(static_cast<std::size_t>(hover.set))) {
        f.hover = HoverKind::Cell;
    }
    UpdateBand();
    UpdateCategory();
    layout_.SetAttributeBandHeight(band_ ? CAttributeBand::kHeight : 0);
    layout_.SetCategoryRowShown(!categorySignificance_.empty());
    f.attributeBand = layout_.AttributeBandHeight();
    f.categoryRow = layout_.CategoryRowHeight();
    MeasureTexts(dc, f);
    MeasureColumnLabels(dc, f);
    Place(f);
    return f;
}

// Every column is measured, shown or not, so that the band does not change height when a
// filter hides the longest label. The band starts below the line of the counts, so that
// no label rises into them. A hover repaints the whole matrix, so a label is made and
// measured again only when what it is made of changed; comparing that costs a fraction
// of looking up tens of thousands of labels on every repaint.
void CMatrixRenderer::MeasureColumnLabels(CDrawContext& dc, Frame& f) {
    const CPermMatrix& m = matrix_;
    const CFont font = ColumnLabelFont(f.s);
    const int n = m.GetColumnCount();
    if (!(font == columnLabelFont_)) {
        columnLabelSources_.clear();
        columnLabelFont_ = font;
    }
    columnLabels_.resize(static_cast<std::size_t>(n));
    columnLabelSources_.resize(static_cast<std::size_t>(n), {std::string(), -1, {}});
    int w = 0;
    int h = 0;
    char suffix[32];
    // A label carries the count its bar shows: in inclusive mode that of the elements in
    // at least the column's sets, not only of those the column merges.
    const bool inclusive = m.GetCountMode() == CountMode::Inclusive;
    for (int c = 0; c < n; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int extra = m.ColumnGroups()[i].extra;
        const int count = inclusive ? m.ShownCount(c) : extra + 1;
        const int shownCount = count >= 2 ? count : 0;
        CColumnLabelSource& source = columnLabelSources_[i];
        if (source.count != shownCount || source.element != m.Elements()[i]) {
            std::string& label = columnLabels_[i];
            label = m.Elements()[i];
            if (shownCount != 0) {
                std::snprintf(suffix, sizeof suffix, ",...(%d)", shownCount);
                label += suffix;
            }
            source = {m.Elements()[i], shownCount, extents_.Measure(dc, label, font)};
        }
        w = std::max(w, source.size.cx);
        h = std::max(h, source.size.cy);
        if (f.screen[i] >= 0) {
            f.E += extra + 1;
        }
    }
    const int countsLine = kTextGap + f.lineHeight + kTextGap;
    layout_.SetLabelBand(countsLine + static_cast<int>(0.9 * h + 0.5 * w));
    // Labels rising at 30 degrees from neighbouring columns lie s / 2 apart across their
    // lines; closer than a line of text they would run into each other.
    f.labelStep = std::max(1, (2 * h + f.s - 1) / std::max(1, f.s));

    // The counts stand across above the bars when the largest fits the column, upright
    // when a line of their font does.
    const CSize largest = extents_.Measure(dc, std::to_string(f.largest), AxisFont());
    f.sizesAcross = largest.cx <= f.s;
    f.barSizes = f.sizesAcross || largest.cy <= f.s;
    f.barSizeHeight = largest.cy;
    const int above = f.sizesAcross ? largest.cy : largest.cx;
    f.barFull = f.barBand - kBarSizeGap - (f.barSizes ? above + kBarSizeGap : 0);
}

// The set labels are measured on every draw except under column hover, which keeps the
// width of the last other draw.
void CMatrixRenderer::MeasureTexts(CDrawContext& dc, Frame& f) {
    const CFont font = TextFont();
    const CSet* first = workspace_.collection.GetSet(0);
    f.lineHeight = extents_.Measure(dc, first != nullptr ? first->name : std::string(), font).cy;
    f.rowFont = RowFont(dc, f.s);
    f.Q = std::max(0, (f.s - extents_.Measure(dc, kRowProbe, f.rowFont).cy) / 2);
    axisWidth_ = 0;
    for (int tick : CSizeAxis(f.largest, 1, f.log).Ticks()) {
        axisWidth_ =
            std::max(axisWidth_, extents_.Measure(dc, std::to_string(tick), AxisFont()).cx);
    }
    axisWidth_ += kTickLength + kTickGap;
    titlesWidth_ = axisWidth_ + kTextGap + extents_.Measure(dc, SizeTitle(), font).cx;
    for (const char* title :
         {"Set Membership", "Deviation from independence", "Cluster Concordance"}) {
        titlesWidth_ = std::max(titlesWidth_, extents_.Measure(dc, title, font).cx);
    }
    // With the set-size bars the category's title is cut to the labels' width (see
    // CategoryTitle); without them it may take its whole width.
    if (!categorySignificance_.empty() && !layout_.Look().setSizeBars) {
        titlesWidth_ = std::max(
            titlesWidth_,
            extents_.Measure(dc, CategoryRowTitle(workspace_.chosenCategory.Name()), font).cx);
    }
    if (band_) {
        titlesWidth_ = std::max(titlesWidth_, band_->LabelsWidth(dc));
    }
    setLabels_.assign(kMaxSets, std::string());
    const int maxWidth = layout_.Look().maxSetLabelWidth;
    int widest = 0;
    for (int k : f.rows) {
        std::string& label = setLabels_[static_cast<std::size_t>(k)];
        label = SetLabel(dc, k, maxWidth, f.rowFont);
        widest = std::max(widest, extents_.Measure(dc, label, f.rowFont).cx);
    }
    if (f.hover != HoverKind::Column) {
        layout_.SetSetLabelWidth(widest);
    }
}

void CMatrixRenderer::Place(Frame& f) {
    const int textWidth = std::max(titlesWidth_, layout_.SetLabelWidth() + layout_.SetBarsWidth());
    textWidth_ = textWidth;
    contentSize_ = {f.x0 + textWidth + kMargin, layout_.GridTop() + f.S * f.s};
    const CMatrixWindow& w = f.window;
    f.textX = std::min(f.x0, w.left + w.width - textWidth - kTextGap);
    f.headerY = std::max(0, w.top);
}

// The dot style shades every other row, so a row reads across the columns.
void CMatrixRenderer::DrawRowShading(CDrawContext& dc, const Frame& f) const {
    if (!f.dots) {
        return;
    }
    for (int r = 1; r < f.S; r += 2) {
        const int top = layout_.GridTop() + r * f.s;
        if (f.SpanInClip(top, top + f.s)) {
            dc.FillRect({0, top, f.V * f.s, top + f.s}, CBrush::Solid(kRowShade));
        }
    }
}

void CMatrixRenderer::DrawHoverBand(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const int s = f.s;
    if (f.hover == HoverKind::Column && f.hoverV >= 0) {
        dc.Rectangle({f.hoverV * s, l.GridTop(), (f.hoverV + 1) * s, l.GridTop() + f.S * s},
                     CPen::Solid(2, kBandGrey), CBrush::Solid(LightenColor(kBandGrey, kBandTint)));
    } else if (f.hover == HoverKind::Label) {
        const COLORREF colour = SetColour(f.hoverSet);
        const int top = l.GridTop() + f.hoverRow * s;
        dc.Rectangle({0, top, f.V * s, top + s}, CPen::Solid(2, colour),
                     CBrush::Solid(LightenColor(colour, kPaleTint)));
    }
}

void CMatrixRenderer::DrawBodyGrid(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const int s = f.s;
    const CPen grid = CPen::Solid(1, kGridGrey);
    const int bottom = l.GridTop() + f.S * s;
    if (f.SpanInClip(l.GridTop(), bottom)) {
        for (int i = 0; i <= f.V; ++i) {
            if (i * s >= f.clip.left - kPenReach && i * s < f.clip.right + kPenReach) {
                dc.Line({i * s, l.GridTop()}, {i * s, bottom}, grid);
            }
        }
    }
    for (int i = 1; i < f.S; ++i) {
        const int y = l.GridTop() + i * s;
        if (f.SpanInClip(y, y + 1)) {
            dc.Line({0, y}, {f.V * s, y}, grid);
        }
    }
    dc.Rectangle({0, l.GridTop(), f.V * s, bottom}, CPen::Solid(1, kBlack), CBrush::Hollow());
    if (!f.cluster) {
        return;
    }
    const CSetCollection& collection = workspace_.collection;
    int g = 0;
    for (const int size : collection.GetGroupSizes()) {
        g += size;
        const int y = l.GridTop() + g * s;
        dc.Line({0, y}, {f.V * s, y}, CPen::Solid(1, kBlack));
    }
}

void CMatrixRenderer::DrawCells(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CPermMatrix& m = matrix_;
    const int s = f.s;
    const bool cellHover = f.hover == HoverKind::Cell;
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int v = f.screen[i];
        if (v < 0 || !f.ColumnInClip(v)) {
            continue;
        }
        int grey = 170;
        if (m.GetMaxExtra() != 0) {
            grey = static_cast<int>(170 - m.ColumnGroups()[i].extra * 120.0 / m.GetMaxExtra());
        }
        COLORREF colour = Rgb(grey, grey, grey);
        if (IsGreyed(c)) {
            colour = LightenColor(colour, kPaleTint);
        }
        const MembershipBits& bits = m.Membership()[i];
        const bool outlined = cellHover && bits == f.hoverBits;
        const COLORREF outline = c == f.hoverColumn ? kRed : kBlack;
        if (f.dots) {
            DrawDotColumn(dc, f, c, v);
        }
        for (int r = 0; r < f.S; ++r) {
            const int k = f.rows[static_cast<std::size_t>(r)];
            const int top = l.GridTop() + r * s;
            if (!bits.Test(static_cast<std::size_t>(k)) || !f.SpanInClip(top, top + s)) {
                continue;
            }
            const CRect cell{v * s, top, (v + 1) * s, top + s};
            if (!f.dots) {
                dc.Rectangle(cell.Shrunk(CellInset(s)), CPen::Solid(1, colour),
                             CBrush::Solid(colour));
            }
            if (outlined) {
                dc.Rectangle(cell.Shrunk(OutlineInset(s)), CPen::Solid(2, outline),
                             CBrush::Hollow());
            }
        }
    }
}

void CMatrixRenderer::DrawDiagramRegion(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CPermMatrix& m = matrix_;
    if (f.hover == HoverKind::Cell ||
        (m.GetDiagramSets()[1] == -1 && m.GetDiagramSets()[2] == -1)) {
        return;
    }
    const MembershipBits& group = workspace_.collection.groupMask;
    const int s = f.s;
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int v = f.screen[i];
        if (v < 0 || !f.ColumnInClip(v) || (m.Membership()[i] & group) != group) {
            continue;
        }
        for (int set : m.GetDiagramSets()) {
            // A hidden set has no row to outline.
            const int r = set >= 0 && set < kMaxSets ? f.rowOf[static_cast<std::size_t>(set)] : -1;
            if (r < 0) {
                continue;
            }
            const CRect cell{v * s, l.GridTop() + r * s, (v + 1) * s, l.GridTop() + (r + 1) * s};
            dc.Rectangle(cell.Shrunk(OutlineInset(s)), CPen::Solid(2, kRed), CBrush::Hollow());
        }
    }
}

// Thinned to every labelStep-th column when the cells are too narrow for every label;
// the hovered column's label is always drawn, in red, over the others.
void CMatrixRenderer::DrawColumnLabels(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CPermMatrix& m = matrix_;
    const int baseline = f.headerY + l.LabelBand();
    if (f.clip.top >= baseline) {
        return;
    }
    const CFont font = ColumnLabelFont(f.s);
    const CTextAlign align{HAlign::Left, VAlign::Bottom};
    // A label rises to the right of its column; its box turned by 30 degrees reaches left
    // by at most its height and right by at most its width plus its height.
    const int reachLeft = l.LabelBand() + f.s;
    auto draw = [&](int c, COLORREF colour) {
        const int x = f.screen[static_cast<std::size_t>(c)] * f.s + f.s / 2;
        if (x - reachLeft >= f.clip.right || x + 2 * l.LabelBand() < f.clip.left) {
            return;
        }
        dc.TextOut(x, baseline, columnLabels_[static_cast<std::size_t>(c)], font, colour, align);
    };
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        const int v = f.screen[static_cast<std::size_t>(c)];
        if (v < 0 || v % f.labelStep != 0) {
            continue;
        }
        bool dark = !IsGreyed(c);
        if (f.hover == HoverKind::Label) {
            dark = m.Membership()[static_cast<std::size_t>(c)].Test(
                static_cast<std::size_t>(f.hoverSet));
        }
        draw(c, dark ? kDarkText : LightenColor(kDarkText, kPaleTint));
    }
    if ((f.hover == HoverKind::Cell || f.hover == HoverKind::Column) && f.hoverV >= 0) {
        draw(f.hoverColumn, kRed);
    }
}

void CMatrixRenderer::DrawHeaderCells(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CPermMatrix& m = matrix_;
    const int s = f.s;
    const int top = f.headerY + l.LabelBand();
    if (!f.SpanInClip(top, top + l.HeaderHeight())) {
        return;
    }
    const int barsBottom = top + s + f.barBand;
    const CSizeAxis axis = f.Axis();
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        const int v = f.screen[static_cast<std::size_t>(c)];
        if (v < 0 || !f.ColumnInClip(v)) {
            continue;
        }
        const bool grey = IsGreyed(c);
        const CRect glyph = CRect{v * s, top, (v + 1) * s, top + s}.Shrunk(CellInset(s));
        // Only the visible sets' colours: no legend lists the hidden ones.
        const MembershipBits shownSets =
            m.Membership()[static_cast<std::size_t>(c)] & workspace_.collection.visibleSets;
        glyphs_.DrawElementGlyph(dc, shownSets, shownSets.Count(), glyph, grey);

        const int barTop = barsBottom - axis.HeightOf(m.ShownCount(c));
        const CRect bar{static_cast<int>(v * s + 0.35 * s), barTop,
                        static_cast<int>((v + 1) * s - 0.35 * s), barsBottom};
        const COLORREF blue = grey ? LightenColor(kBarBlue, kPaleTint) : kBarBlue;
        dc.Rectangle(bar, CPen::Solid(1, blue), CBrush::Solid(blue));
        DrawQueryShares(dc, c, bar);
        DrawCategoryShare(dc, c, bar);
        if (f.barSizes) {
            DrawBarSize(dc, f, v, c, barTop);
        }

        if (f.devBand > 0) {
            DrawDeviation(dc, f, c, v, barsBottom);
        }
        if (f.categoryRow > 0) {
            DrawCategoryMark(dc, f, c, v);
        }
        if (f.cluster) {
            const int rowTop = top + f.ConcordanceTop();
            const COLORREF tint = ConcordanceTint(m, workspace_.collection, c).colour;
            dc.Rectangle({v * s, rowTop, (v + 1) * s, rowTop + s}, CPen::Solid(1, tint),
                         CBrush::Solid(tint));
        }
    }
}

namespace {
constexpr const char* kCategoryRowMark = " q \u2264 0.05";
}

std::string CMatrixRenderer::CategoryRowTitle(const std::string& category) {
    return category + kCategoryRowMark;
}

// The axis of the set-size bars stands right above the first set row, beside the row's
// title: the category's name is cut in its middle to stay left of it.
std::string CMatrixRenderer::CategoryTitle(CDrawContext& dc) const {
    const std::string& name = workspace_.chosenCategory.Name();
    if (!layout_.Look().setSizeBars) {
        return CategoryRowTitle(name);
    }
    const int room = std::max(layout_.SetLabelWidth(), 1) + CMatrixLayout::kSetBarGap - kTextGap;
    return ElideInMiddle(dc, "", name, kCategoryRowMark, TextFont(), room);
}

std::tuple<std::string, std::uint64_t, std::uint64_t> CMatrixRenderer::BandKey() const {
    return {workspace_.bandAttribute, workspace_.attributes.Generation(), matrix_.Revision()};
}

void CMatrixRenderer::UpdateBand() {
    if (bandKey_ == BandKey()) {
        return;
    }
    bandKey_ = BandKey();
    band_ = MatrixAttributeBand(workspace_);
}

const CAttributeBand* CMatrixRenderer::Band() const {
    // A band of attributes since reloaded would point at values that are gone.
    return band_ && bandKey_ == BandKey() ? &*band_ : nullptr;
}

void CMatrixRenderer::UpdateCategory() {
    const CCategoryChoice& choice = workspace_.chosenCategory;
    if (!choice.Chosen()) {
        categoryKey_.reset();
        categorySignificance_.clear();
        markedCounts_.clear();
        return;
    }
    const auto key = std::tuple{choice.enrichment.get(), choice.category, matrix_.Revision()};
    if (categoryKey_ == key) {
        return;
    }
    categoryKey_ = key;
    categorySignificance_ = ColumnSignificance(choice, matrix_, workspace_.collection.visibleSets);
    markedCounts_.assign(static_cast<std::size_t>(matrix_.GetColumnCount()), 0);
    for (int c = 0; c < matrix_.GetColumnCount(); ++c) {
        for (const std::string& name : ColumnElementNames(matrix_, c)) {
            markedCounts_[static_cast<std::size_t>(c)] += choice.Marks(name) ? 1 : 0;
        }
    }
}

// The marked share of the column as a narrower bar inside its bar, from its foot, so that
// it reads beside the queries' shares.
void CMatrixRenderer::DrawCategoryShare(CDrawContext& dc, int column, const CRect& bar) const {
    if (markedCounts_.empty() || markedCounts_[static_cast<std::size_t>(column)] == 0) {
        return;
    }
    const int size = matrix_.ColumnGroups()[static_cast<std::size_t>(column)].extra + 1;
    const int marked = std::min(size, markedCounts_[static_cast<std::size_t>(column)]);
    const int top =
        bar.bottom -
        std::max(1,
                 static_cast<int>(std::lround(static_cast<double>(marked) * bar.Height() / size)));
    const int inset = std::max(1, bar.Width() / 4);
    dc.FillRect(
        {bar.left + inset, top, std::max(bar.left + inset + 1, bar.right - inset), bar.bottom},
        CBrush::Solid(CCategoryChoice::kMarkColour));
}

// A dot in the category's row where the column's own elements are enriched for it.
void CMatrixRenderer::DrawCategoryMark(CDrawContext& dc, const Frame& f, int column, int v) const {
    const CSelectionSignificance& significance =
        categorySignificance_[static_cast<std::size_t>(column)];
    if (significance.selected == 0 || significance.logQ > std::log(CCategoryChoice::kMarkedQ)) {
        return;
    }
    const int top = f.headerY + layout_.LabelBand() + f.CategoryTop();
    const int r = std::max(2, f.s / 3);
    const CPoint centre{v * f.s + f.s / 2, top + f.s / 2};
    dc.FillEllipse({centre.x - r, centre.y - r, centre.x + r + 1, centre.y + r + 1},
                   CBrush::Solid(CCategoryChoice::kMarkColour));
}

// Gathering every column's elements is most of a large matrix's repaint, so the counts are
// kept until the columns, the attributes, the visible sets or a mark's matches change.
void CMatrixRenderer::CountQueryMatches() {
    if (QueryCountsAreCurrent()) {
        return;
    }
    CQueryCountKey key{matrix_.Revision(),
                       workspace_.attributes.Generation(),
                       workspace_.collection.visibleSets,
                       {}};
    for (const CQueryMark& mark : workspace_.queryMarks) {
        key.matches.push_back(mark.matches);
    }
    queryCounts_.clear();
    if (!workspace_.queryMarks.empty()) {
        queryCounts_ = QueryCountsPerColumn(
            MatrixColumnElements(matrix_, workspace_.collection.visibleSets, workspace_.attributes),
            workspace_.queryMarks);
    }
    inclusiveQueryCounts_.assign(queryCounts_.size(), {});
    queryCountKey_ = std::move(key);
}

// Compared in place: copying every mark's matches to compare them would cost each repaint.
bool CMatrixRenderer::QueryCountsAreCurrent() const {
    if (!queryCountKey_ || queryCountKey_->revision != matrix_.Revision() ||
        queryCountKey_->attributes != workspace_.attributes.Generation() ||
        queryCountKey_->visibleSets != workspace_.collection.visibleSets ||
        queryCountKey_->matches.size() != workspace_.queryMarks.size()) {
        return false;
    }
    return std::equal(workspace_.queryMarks.begin(), workspace_.queryMarks.end(),
                      queryCountKey_->matches.begin(),
                      [](const CQueryMark& mark, const std::vector<std::uint8_t>& matches) {
                          return mark.matches == matches;
                      });
}

// The query counts over the column's inclusive elements: summed over every column whose
// visible sets hold this one's, for the columns drawn, and kept with the counts so that a
// repaint does not scan every column again for each one it draws.
const std::vector<int>& CMatrixRenderer::InclusiveQueryCounts(int column) const {
    std::vector<int>& counts = inclusiveQueryCounts_[static_cast<std::size_t>(column)];
    if (counts.empty()) {
        counts.assign(workspace_.queryMarks.size(), 0);
        for (const int holding : ColumnsHoldingPattern(matrix_.Membership(),
                                                       workspace_.collection.visibleSets, column)) {
            const std::vector<int>& more = queryCounts_[static_cast<std::size_t>(holding)];
            std::transform(counts.begin(), counts.end(), more.begin(), counts.begin(),
                           std::plus<>());
        }
    }
    return counts;
}

// A share is of the bar it is drawn in: in inclusive mode of the elements of every column
// whose sets hold this column's.
const std::vector<int>& CMatrixRenderer::CountedQueryMatches(int column) const {
    return matrix_.GetCountMode() == CountMode::Inclusive
               ? InclusiveQueryCounts(column)
               : queryCounts_[static_cast<std::size_t>(column)];
}

const std::vector<int>& CMatrixRenderer::QueryCountsOf(int column) {
    static const std::vector<int> kNone;
    CountQueryMatches();
    return queryCounts_.empty() ? kNone : CountedQueryMatches(column);
}

// The share of each query's elements in the column, from the foot of its bar, stacked in
// query order and cut at the bar's top.
void CMatrixRenderer::DrawQueryShares(CDrawContext& dc, int column, const CRect& bar) const {
    if (queryCounts_.empty()) {
        return;
    }
    const int size = matrix_.ShownCount(column);
    const std::vector<int>& counts = CountedQueryMatches(column);
    int matched = 0;
    int top = bar.bottom;
    for (std::size_t q = 0; q < counts.size(); ++q) {
        matched = std::min(size, matched + counts[q]);
        const int edge =
            bar.bottom -
            static_cast<int>(std::lround(static_cast<double>(matched) * bar.Height() / size));
        if (edge < top) {
            dc.FillRect({bar.left, edge, bar.right, top},
                        CBrush::Solid(workspace_.queryMarks[q].colour));
        }
        top = edge;
    }
}

// The column's count just above its bar, across and centred on the column when the largest
// count fits it, otherwise upright.
void CMatrixRenderer::DrawBarSize(CDrawContext& dc, const Frame& f, int v, int column,
                                  int barTop) const {
    const std::string size = std::to_string(matrix_.ShownCount(column));
    const COLORREF colour = IsGreyed(column) ? LightenColor(kDarkText, kPaleTint) : kDarkText;
    if (f.sizesAcross) {
        dc.TextOut(v * f.s + f.s / 2, barTop - kBarSizeGap, size, AxisFont(), colour,
                   CTextAlign{HAlign::Center, VAlign::Bottom});
        return;
    }
    // Turned upright, the text's foot faces right: the reference point is its lower right.
    dc.TextOut(v * f.s + (f.s + f.barSizeHeight) / 2, barTop - kBarSizeGap, size, BarSizeFont(),
               colour, CTextAlign{HAlign::Left, VAlign::Bottom});
}

// Observed minus expected, up from the band's middle when the sets share more elements than
// independence gives, down when fewer, scaled to the largest deviation shown.
void CMatrixRenderer::DrawDeviation(CDrawContext& dc, const Frame& f, int column, int v,
                                    int bandTop) const {
    const double deviation = matrix_.ShownDeviation(column);
    const int middle = bandTop + f.devBand / 2;
    const int reach = f.devBand / 2 - 2;
    const int length =
        f.largestDeviation > 0
            ? static_cast<int>(std::lround(std::abs(deviation) * reach / f.largestDeviation))
            : 0;
    if (length == 0) {
        return;
    }
    const int left = static_cast<int>(v * f.s + 0.25 * f.s);
    const int right = std::max(left + 1, static_cast<int>((v + 1) * f.s - 0.25 * f.s));
    const CRect bar = deviation > 0 ? CRect{left, middle - length, right, middle}
                                    : CRect{left, middle, right, middle + length};
    dc.FillRect(bar, CBrush::Solid(deviation > 0 ? kOverRepresented : kUnderRepresented));
}

// A dot in every visible row: dark (or the set's colour) where the column's sets hold its
// element, light elsewhere, and a line joining the dark ones. Dots of one look are one
// glyph, painted once and copied.
void CMatrixRenderer::DrawDotColumn(CDrawContext& dc, const Frame& f, int column, int v) const {
    const CMatrixLayout& l = layout_;
    const MembershipBits& bits = matrix_.Membership()[static_cast<std::size_t>(column)];
    const bool grey = IsGreyed(column);
    const bool setColours = l.Look().dotsInSetColours;
    const int s = f.s;
    const int side = std::max(3, s * 11 / 20);
    const int centreX = v * s + s / 2;
    int firstRow = -1;
    int lastRow = -1;
    for (int r = 0; r < f.S; ++r) {
        if (bits.Test(static_cast<std::size_t>(f.rows[static_cast<std::size_t>(r)]))) {
            firstRow = firstRow < 0 ? r : firstRow;
            lastRow = r;
        }
    }
    const auto tint = [grey](COLORREF c) { return grey ? LightenColor(c, kPaleTint) : c; };
    // The light dots first, then the line over them, then the dark dots on the line.
    const auto drawDots = [&](bool members) {
        for (int r = 0; r < f.S; ++r) {
            const int k = f.rows[static_cast<std::size_t>(r)];
            const int centreY = l.GridTop() + r * s + s / 2;
            const bool member = bits.Test(static_cast<std::size_t>(k));
            if (member != members || !f.SpanInClip(centreY - side, centreY + side)) {
                continue;
            }
            const COLORREF colour =
                tint(member ? (setColours ? SetColour(k) : kDarkDot) : kLightDot);
            const CRect dot{centreX - side / 2, centreY - side / 2, centreX - side / 2 + side,
                            centreY - side / 2 + side};
            dc.DrawGlyph(dot, CGlyphKey{GlyphTag("MDOT"), colour}, [&](CDrawContext& target) {
                target.FillEllipse(dot, CBrush::Solid(colour));
            });
        }
    };
    drawDots(false);
    if (firstRow >= 0 && lastRow > firstRow) {
        const int top = l.GridTop() + firstRow * s + s / 2;
        const int bottom = l.GridTop() + lastRow * s + s / 2;
        if (f.SpanInClip(top, bottom)) {
            dc.Line({centreX, top}, {centreX, bottom},
                    CPen::Solid(std::max(2, s / 8), tint(kDarkDot)));
        }
    }
    drawDots(true);
}

void CMatrixRenderer::DrawHeaderGrid(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const int s = f.s;
    const CPen grid = CPen::Solid(1, kGridGrey);
    const int top = f.headerY + l.LabelBand();
    const int bottom = f.headerY + l.GridTop();
    if (!f.SpanInClip(top, bottom)) {
        return;
    }
    for (int i = 0; i <= f.V; ++i) {
        if (i * s >= f.clip.left - kPenReach && i * s < f.clip.right + kPenReach) {
            dc.Line({i * s, top}, {i * s, bottom}, grid);
        }
    }
    std::vector<int> ys = {top, top + s};
    for (const auto& [height, rowTop] :
         {std::pair{f.devBand, f.DeviationTop()}, std::pair{f.categoryRow, f.CategoryTop()},
          std::pair{f.attributeBand, f.BandTop()},
          std::pair{f.cluster ? s : 0, f.ConcordanceTop()}}) {
        if (height > 0) {
            ys.push_back(top + rowTop);
        }
    }
    for (int y : ys) {
        dc.Line({0, y}, {f.V * s, y}, grid);
    }
    dc.Line({0, bottom}, {f.V * s, bottom}, CPen::Solid(1, kBlack));
}

void CMatrixRenderer::DrawRowTitles(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CFont font = TextFont();
    const int top = f.headerY + l.LabelBand();
    const int barsTitle = top + f.s + (f.barBand - f.lineHeight) / 2;
    dc.TextOut(f.textX, top + f.Q, "Set Membership", f.rowFont, kDarkText, CTextAlign{});
    dc.TextOut(f.textX + axisWidth_ + kTextGap, barsTitle, SizeTitle(), font, kDarkText,
               CTextAlign{});
    if (f.devBand > 0) {
        dc.TextOut(f.textX, top + f.s + f.barBand + (f.devBand - f.lineHeight) / 2,
                   "Deviation from independence", font, kDarkText, CTextAlign{});
    }
    if (f.categoryRow > 0) {
        dc.TextOut(f.textX, top + f.CategoryTop() + f.Q, CategoryTitle(dc), font, kDarkText,
                   CTextAlign{});
    }
    if (f.cluster) {
        dc.TextOut(f.textX, top + f.ConcordanceTop() + f.Q, "Cluster Concordance", f.rowFont,
                   kDarkText, CTextAlign{});
    }
}

void CMatrixRenderer::DrawSetLabels(CDrawContext& dc, const Frame& f) const {
    const CMatrixLayout& l = layout_;
    const CFont& font = f.rowFont;
    const bool columnHover = f.hover == HoverKind::Column;
    if (f.textX >= f.clip.right) {
        return;
    }
    for (int r = 0; r < f.S; ++r) {
        const int rowTop = l.GridTop() + r * f.s;
        const int y = rowTop + f.Q;
        // Rows scrolled under the pinned header keep their labels out of it.
        if (rowTop < f.headerY + l.GridTop() || !f.SpanInClip(y, y + f.s)) {
            continue;
        }
        const int k = f.rows[static_cast<std::size_t>(r)];
        COLORREF colour = SetColour(k);
        if (columnHover && !f.hoverBits.Test(static_cast<std::size_t>(k))) {
            colour = LightenColor(colour, kPaleTint);
        }
        dc.TextOut(f.textX, y, setLabels_[static_cast<std::size_t>(k)], font, colour, CTextAlign{});
    }
}

// The ticks of the intersection sizes' scale at the left of the bars' title, from the
// bars' foot up.
void CMatrixRenderer::DrawSizeAxis(CDrawContext& dc, const Frame& f) {
    const int foot = f.headerY + layout_.LabelBand() + f.s + f.barBand;
    const CSizeAxis axis = f.Axis();
    const CPen pen = CPen::Solid(1, kDarkText);
    dc.Line({f.textX, foot}, {f.textX, foot - f.barFull}, pen);
    const CFont font = AxisFont();
    const int line = extents_.Measure(dc, "0", font).cy;
    for (int tick : axis.Ticks()) {
        const int y = foot - axis.HeightOf(tick);
        dc.Line({f.textX, y}, {f.textX + kTickLength, y}, pen);
        // Centred on its tick, but never below the foot, where the next row's title stands.
        const int top = std::min(y - line / 2, foot - line);
        dc.TextOut(f.textX + kTickLength + kTickGap, top, std::to_string(tick), font, kDarkText,
                   CTextAlign{});
    }
}

// Right of the labels: a bar per set as long as its share of the largest visible set,
// whatever the filter shows, with a small axis over the first row.
void CMatrixRenderer::DrawSetSizeBars(CDrawContext& dc, const Frame& f) {
    const CMatrixLayout& l = layout_;
    if (!l.Look().setSizeBars || f.largestSet <= 0) {
        return;
    }
    const int left = f.textX + l.SetLabelWidth() + CMatrixLayout::kSetBarGap;
    const int full = CMatrixLayout::kSetBarLength;
    for (int r = 0; r < f.S; ++r) {
        const int rowTop = l.GridTop() + r * f.s;
        if (rowTop < f.headerY + l.GridTop() || !f.SpanInClip(rowTop, rowTop + f.s)) {
            continue;
        }
        const CSet* set = workspace_.collection.GetSet(f.rows[static_cast<std::size_t>(r)]);
        const int size = set != nullptr ? set->GetElementCount() : 0;
        const int length = size > 0
                               ? std::max(1, static_cast<int>(std::lround(
                                                 static_cast<double>(size) * full / f.largestSet)))
                               : 0;
        const int inset = std::max(1, f.s / 5);
        dc.FillRect({left, rowTop + inset, left + length, rowTop + f.s - inset},
                    CBrush::Solid(kSetBarGrey));
    }
    const int y = f.headerY + l.GridTop() - kTickGap;
    const CPen pen = CPen::Solid(1, kDarkText);
    dc.Line({left, y}, {left + full, y}, pen);
    const CFont font = AxisFont();
    for (const auto& [x, value] : {std::pair{left, 0}, std::pair{left + full, f.largestSet}}) {
        dc.Line({x, y}, {x, y - kTickLength}, pen);
        dc.TextOut(x, y - kTickLength - kTickGap, std::to_string(value), font, kDarkText,
                   CTextAlign{HAlign::Center, VAlign::Bottom});
    }
}

void CMatrixRenderer::DrawUnderlines(CDrawContext& dc, const Frame& f) {
    if (f.hover != HoverKind::Label && f.hover != HoverKind::Cell) {
        return;
    }
    const int hovered = f.hoverSet;
    DrawUnderline(dc, f, hovered, kRed);
    if (f.hover != HoverKind::Cell) {
        return;
    }
    for (int k : f.rows) {
        if (k != hovered && f.hoverBits.Test(static_cast<std::size_t>(k))) {
            DrawUnderline(dc, f, k, kPaleRed);
        }
    }
}

void CMatrixRenderer::DrawUnderline(CDrawContext& dc, const Frame& f, int set, COLORREF color) {
    const CSet* s = workspace_.collection.GetSet(set);
    CSize size = extents_.Measure(dc, "[ 00 ] " + (s != nullptr ? s->name : ""), f.rowFont);
    // An elided label is underlined as far as it is drawn.
    if (layout_.Look().maxSetLabelWidth > 0) {
        size.cx = std::min(size.cx, layout_.SetLabelWidth());
    }
    const int rowTop = layout_.GridTop() + f.rowOf[static_cast<std::size_t>(set)] * f.s;
    if (rowTop < f.headerY + layout_.GridTop()) {
        return;
    }
    // At the foot of the text, but inside the set's own row: in rows lower than the text the
    // 3-pixel line would otherwise strike the next row's label.
    constexpr int kHalfWidth = 1;
    const int y = std::min(rowTop + f.Q + size.cy, rowTop + f.s - 1 - kHalfWidth);
    dc.Line({f.textX, y}, {f.textX + size.cx, y}, CPen::Solid(2 * kHalfWidth + 1, color));
}

// On their own line above the column labels, ending at the window's right edge.
void CMatrixRenderer::DrawCounts(CDrawContext& dc, const Frame& f) {
    if (!layout_.Look().counts) {
        return;
    }
    const CPermMatrix& m = matrix_;
    const CFont font = TextFont();
    const std::string sets = Printf("[ %d ] of [ %d ] sets", f.S, m.GetSetCount());
    // Narrowed to some intersections, the line says how many are left out, and of which
    // elements.
    const std::string elements =
        m.GetNarrowing().NarrowsAnything()
            ? FormatIntersectionSummary(m.Summary())
            : Printf("{ %d } of { %d } elements", f.E, static_cast<int>(m.UniverseNames().size()));
    const int elementsWidth = extents_.Measure(dc, elements, font).cx;
    const int setsWidth = extents_.Measure(dc, sets, font).cx;
    const int right = f.window.left + f.window.width - kMargin;
    const int y = f.headerY + kTextGap;
    dc.TextOut(right - elementsWidth, y, elements, font, kBlack, CTextAlign{});
    dc.TextOut(right - elementsWidth - kCountsGap - setsWidth, y, sets, font, kBlack, CTextAlign{});
}

bool CMatrixRenderer::IsGreyed(int column) const {
    const CPermMatrix& m = matrix_;
    return m.GetFilterMode() == FilterMode::Grey && m.GetFilterThreshold() != 0 &&
           m.MembershipCounts()[static_cast<std::size_t>(column)] < m.GetFilterThreshold();
}

COLORREF CMatrixRenderer::SetColour(int set) const {
    const std::vector<COLORREF>& colours = matrix_.SetColours();
    if (set >= 0 && set < static_cast<int>(colours.size())) {
        return colours[static_cast<std::size_t>(set)];
    }
    const CSet* s = workspace_.collection.GetSet(set);
    return s != nullptr ? s->color : kBlack;
}

// "[size] name", the name cut in its middle when the whole would be wider than maxWidth
// (0: no limit).
std::string CMatrixRenderer::SetLabel(CDrawContext& dc, int set, int maxWidth,
                                      const CFont& font) const {
    const CSet* s = workspace_.collection.GetSet(set);
    if (s == nullptr) {
        return {};
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%2d] ", s->GetElementCount());
    if (maxWidth <= 0) {
        return prefix + s->name;
    }
    return ElideInMiddle(dc, prefix, s->name, "", font, maxWidth);
}
