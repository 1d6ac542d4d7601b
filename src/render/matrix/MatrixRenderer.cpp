#include "render/matrix/MatrixRenderer.h"

#include <algorithm>
#include <cstdio>

#include "core/matrix/ClusterConcordance.h"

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
// Pens up to 3 pixels wide reach this far beyond the shape they outline.
constexpr int kPenReach = 2;

std::string Printf(const char* format, int a, int b) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

enum class HoverKind { None, Column, Label, Cell };

// What one draw works with: the sizes, where each column and set lands, the hover
// situation and which columns and rows the clip box reaches.
struct CMatrixRenderer::Frame {
    CRect clip;
    int viewWidth = 0;
    int s = 0;                // cell size
    int V = 0;                // shown columns
    int S = 0;                // visible sets
    int b = 2;                // header rows
    int x0 = 0;               // left edge of the titles and set labels
    std::vector<int> screen;  // per column its shown position, -1 when hidden
    std::vector<int> rows;    // per row the set drawn in it
    std::vector<int> rowOf;   // per set its row, -1 when hidden
    HoverKind hover = HoverKind::None;
    int hoverColumn = -1;
    int hoverV = -1;
    int hoverRow = -1;
    MembershipBits hoverBits;
    int E = 0;  // elements in the shown columns
    int Q = 0;  // top margin of a text line within a row

    bool ColumnInClip(int v) const {
        return v * s < clip.right + kPenReach && (v + 1) * s > clip.left - kPenReach;
    }
    bool SpanInClip(int top, int bottom) const {
        return top < clip.bottom + kPenReach && bottom > clip.top - kPenReach;
    }
};

CMatrixRenderer::CMatrixRenderer(CWorkspace& workspace)
    : workspace_(workspace), matrix_(workspace.matrix), glyphs_(workspace) {}

CFont CMatrixRenderer::ColumnLabelFont(int cellSize) {
    return {"Arial", cellSize < 20 ? 8 : 12, kFontBold, 300};
}

CFont CMatrixRenderer::TextFont() {
    return {"Arial", 12, kFontBold, 0};
}

void CMatrixRenderer::Draw(CDrawContext& dc, int viewWidth) {
    if (workspace_.collection.visibleSets.None()) {
        return;
    }
    Frame f = Prepare(dc, viewWidth);
    MeasureColumnLabels(dc, f);
    DrawColumnLabels(dc, f);
    DrawHeaderCells(dc, f);
    DrawRowTitles(dc, f);
    DrawSetLabels(dc, f);
    contentWidth_ = f.x0 + std::max(titlesWidth_, matrix_.setLabelWidth);
    DrawUnderlines(dc, f);
    DrawCounts(dc, f);
    DrawHoverBand(dc, f);
    DrawGrid(dc, f);
    DrawCells(dc, f);
    DrawDiagramRegion(dc, f);
}

CMatrixRenderer::Frame CMatrixRenderer::Prepare(const CDrawContext& dc, int viewWidth) const {
    const CPermMatrix& m = matrix_;
    const MembershipBits& visible = workspace_.collection.visibleSets;
    Frame f;
    f.clip = dc.GetClipBox();
    f.viewWidth = viewWidth;
    f.s = m.cellSize;
    f.b = workspace_.clusterComparisonMode != 0 ? 3 : 2;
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
    f.x0 = f.V * f.s + 5;

    const bool realColumn = m.HoveredColumn() >= 0 && m.HoveredColumn() < n;
    const bool realSet = m.HoveredSet() >= 0 && m.HoveredSet() < m.setCount;
    if (realColumn) {
        f.hoverColumn = m.HoveredColumn();
        f.hoverV = f.screen[static_cast<std::size_t>(m.HoveredColumn())];
        f.hoverBits = m.membership[static_cast<std::size_t>(m.HoveredColumn())];
    }
    // A focused set that is hidden has no row to highlight.
    if (realSet) {
        f.hoverRow = f.rowOf[static_cast<std::size_t>(m.HoveredSet())];
    }
    if (realColumn && m.HoveredSet() == -1) {
        f.hover = HoverKind::Column;
    } else if (m.HoveredColumn() == n && realSet && f.hoverRow >= 0) {
        f.hover = HoverKind::Label;
    } else if (realColumn && realSet &&
               f.hoverBits.Test(static_cast<std::size_t>(m.HoveredSet()))) {
        f.hover = HoverKind::Cell;
    }
    return f;
}

// Every column is measured, shown or not, so that the band does not change height when a
// filter hides the longest label.
void CMatrixRenderer::MeasureColumnLabels(CDrawContext& dc, Frame& f) {
    CPermMatrix& m = matrix_;
    const CFont font = ColumnLabelFont(f.s);
    const int n = m.GetColumnCount();
    columnLabels_.resize(static_cast<std::size_t>(n));
    int w = 0;
    int h = 0;
    char suffix[32];
    for (int c = 0; c < n; ++c) {
        const auto i = static_cast<std::size_t>(c);
        const int extra = m.columnGroups[i].extra;
        std::string& label = columnLabels_[i];
        label = m.elements[i];
        if (extra >= 1) {
            std::snprintf(suffix, sizeof suffix, ",...(%d)", extra + 1);
            label += suffix;
        }
        const CSize size = extents_.Measure(dc, label, font);
        w = std::max(w, size.cx);
        h = std::max(h, size.cy);
        if (f.screen[i] >= 0) {
            f.E += extra + 1;
        }
    }
    m.labelBand = static_cast<int>(0.9 * h + 0.5 * w);
    m.gridTop = m.labelBand + f.b * f.s;
}

void CMatrixRenderer::DrawColumnLabels(CDrawContext& dc, const Frame& f) const {
    const CPermMatrix& m = matrix_;
    if (f.clip.top >= m.labelBand) {
        return;
    }
    const CFont font = ColumnLabelFont(f.s);
    const CTextAlign align{HAlign::Left, VAlign::Bottom};
    // A label rises to the right of its column; its box turned by 30 degrees reaches left
    // by at most its height and right by at most its width plus its height.
    const int reachLeft = m.labelBand + f.s;
    auto draw = [&](int c, COLORREF colour) {
        const int x = f.screen[static_cast<std::size_t>(c)] * f.s + f.s / 2;
        if (x - reachLeft >= f.clip.right || x + 2 * m.labelBand < f.clip.left) {
            return;
        }
        dc.TextOut(x, m.labelBand, columnLabels_[static_cast<std::size_t>(c)], font, colour, align);
    };
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        if (f.screen[static_cast<std::size_t>(c)] < 0) {
            continue;
        }
        bool dark = !IsGreyed(c);
        if (f.hover == HoverKind::Label) {
            dark = m.membership[static_cast<std::size_t>(c)].Test(
                static_cast<std::size_t>(m.HoveredSet()));
        }
        draw(c, dark ? kDarkText : LightenColor(kDarkText, kPaleTint));
    }
    if ((f.hover == HoverKind::Cell || f.hover == HoverKind::Column) && f.hoverV >= 0) {
        draw(f.hoverColumn, kRed);
    }
}

void CMatrixRenderer::DrawHeaderCells(CDrawContext& dc, const Frame& f) const {
    const CPermMatrix& m = matrix_;
    const int s = f.s;
    const int top = m.labelBand;
    if (!f.SpanInClip(top, top + f.b * s)) {
        return;
    }
    const bool cluster = f.b == 3;
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        const int v = f.screen[static_cast<std::size_t>(c)];
        if (v < 0 || !f.ColumnInClip(v)) {
            continue;
        }
        const bool grey = IsGreyed(c);
        const CRect glyph = CRect{v * s, top, (v + 1) * s, top + s}.Shrunk(kCellInset);
        glyphs_.DrawElementGlyph(dc, m.membership[static_cast<std::size_t>(c)],
                                 m.membershipCount[static_cast<std::size_t>(c)], glyph, grey);

        const int bottom = top + 2 * s;
        const CRect bar{static_cast<int>(v * s + 0.35 * s), bottom - AggregationBarHeight(m, c),
                        static_cast<int>((v + 1) * s - 0.35 * s), bottom};
        const COLORREF blue = grey ? LightenColor(kBarBlue, kPaleTint) : kBarBlue;
        dc.Rectangle(bar, CPen::Solid(1, blue), CBrush::Solid(blue));

        if (cluster) {
            const COLORREF tint = ConcordanceTint(m, workspace_.collection, c).colour;
            dc.Rectangle({v * s, top + 2 * s, (v + 1) * s, top + 3 * s}, CPen::Solid(1, tint),
                         CBrush::Solid(tint));
        }
    }
}

void CMatrixRenderer::DrawRowTitles(CDrawContext& dc, Frame& f) {
    const CPermMatrix& m = matrix_;
    const CFont font = TextFont();
    const CSet* first = workspace_.collection.GetSet(0);
    const int h = extents_.Measure(dc, first != nullptr ? first->name : std::string(), font).cy;
    f.Q = (f.s - h) / 2;
    std::vector<std::string> titles = {"Set Membership", m.GetLogScale()
                                                             ? "Degree of Aggregation (log10)"
                                                             : "Degree of Aggregation"};
    if (f.b == 3) {
        titles.push_back("Cluster Concordance");
    }
    titlesWidth_ = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const int y = m.labelBand + static_cast<int>(i) * f.s + f.Q;
        dc.TextOut(f.x0, y, titles[i], font, kDarkText, CTextAlign{});
        titlesWidth_ = std::max(titlesWidth_, extents_.Measure(dc, titles[i], font).cx);
    }
}

void CMatrixRenderer::DrawSetLabels(CDrawContext& dc, const Frame& f) {
    CPermMatrix& m = matrix_;
    const CFont font = TextFont();
    const bool columnHover = f.hover == HoverKind::Column;
    const bool inClip = f.x0 < f.clip.right;
    int widest = 0;
    for (int r = 0; r < f.S; ++r) {
        const int k = f.rows[static_cast<std::size_t>(r)];
        const std::string text = SetLabel(k);
        COLORREF colour = SetColour(k);
        if (columnHover) {
            if (!f.hoverBits.Test(static_cast<std::size_t>(k))) {
                colour = LightenColor(colour, kPaleTint);
            }
        } else {
            widest = std::max(widest, extents_.Measure(dc, text, font).cx);
        }
        const int y = m.gridTop + r * f.s + f.Q;
        if (inClip && f.SpanInClip(y, y + f.s)) {
            dc.TextOut(f.x0, y, text, font, colour, CTextAlign{});
        }
    }
    // Under column hover the labels keep the width of the last other draw.
    if (!columnHover) {
        m.setLabelWidth = widest;
    }
}

void CMatrixRenderer::DrawUnderlines(CDrawContext& dc, const Frame& f) {
    if (f.hover != HoverKind::Label && f.hover != HoverKind::Cell) {
        return;
    }
    const int hovered = matrix_.HoveredSet();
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
    const CSize size = extents_.Measure(dc, "[ 00 ] " + (s != nullptr ? s->name : ""), TextFont());
    const int y = matrix_.gridTop + f.rowOf[static_cast<std::size_t>(set)] * f.s + f.Q + size.cy;
    dc.Line({f.x0, y}, {f.x0 + size.cx, y}, CPen::Solid(3, color));
}

void CMatrixRenderer::DrawCounts(CDrawContext& dc, const Frame& f) {
    const CPermMatrix& m = matrix_;
    const CFont font = TextFont();
    const std::string sets = Printf("[ %d ] of [ %d ] sets", f.S, m.setCount);
    const std::string elements =
        Printf("{ %d } of { %d } elements", f.E, static_cast<int>(m.universeNames.size()));
    const CSize size = extents_.Measure(dc, elements, font);
    const int x = f.viewWidth - size.cx - 10;
    dc.TextOut(x, 5, sets, font, kBlack, CTextAlign{});
    dc.TextOut(x, 5 + size.cy, elements, font, kBlack, CTextAlign{});
}

void CMatrixRenderer::DrawHoverBand(CDrawContext& dc, const Frame& f) const {
    const CPermMatrix& m = matrix_;
    const int s = f.s;
    if (f.hover == HoverKind::Column && f.hoverV >= 0) {
        dc.Rectangle({f.hoverV * s, m.gridTop, (f.hoverV + 1) * s, m.gridTop + f.S * s},
                     CPen::Solid(2, kBandGrey), CBrush::Solid(LightenColor(kBandGrey, kBandTint)));
    } else if (f.hover == HoverKind::Label) {
        const COLORREF colour = SetColour(m.HoveredSet());
        const int top = m.gridTop + f.hoverRow * s;
        dc.Rectangle({0, top, f.V * s, top + s}, CPen::Solid(2, colour),
                     CBrush::Solid(LightenColor(colour, kPaleTint)));
    }
}

void CMatrixRenderer::DrawGrid(CDrawContext& dc, const Frame& f) const {
    const CPermMatrix& m = matrix_;
    const int s = f.s;
    const CPen grid = CPen::Solid(1, kGridGrey);
    const int bottom = m.labelBand + (f.S + f.b) * s;
    if (f.SpanInClip(m.labelBand, bottom)) {
        for (int i = 0; i <= f.V; ++i) {
            if (i * s >= f.clip.left - kPenReach && i * s < f.clip.right + kPenReach) {
                dc.Line({i * s, m.labelBand}, {i * s, bottom}, grid);
            }
        }
    }
    for (int i = 0; i <= f.S + f.b; ++i) {
        const int y = m.labelBand + i * s;
        if (f.SpanInClip(y, y + 1)) {
            dc.Line({0, y}, {f.V * s, y}, grid);
        }
    }
    dc.Rectangle({0, m.gridTop, f.V * s, m.gridTop + f.S * s}, CPen::Solid(1, kBlack),
                 CBrush::Hollow());
    if (f.b != 3) {
        return;
    }
    const CSetCollection& collection = workspace_.collection;
    int g = 0;
    for (const int size : collection.GetGroupSizes()) {
        g += size;
        const int y = m.labelBand + (f.b + g) * s;
        dc.Line({0, y}, {f.V * s, y}, CPen::Solid(1, kBlack));
    }
}

void CMatrixRenderer::DrawCells(CDrawContext& dc, const Frame& f) const {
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
        if (m.maxExtra != 0) {
            grey = static_cast<int>(170 - m.columnGroups[i].extra * 120.0 / m.maxExtra);
        }
        COLORREF colour = Rgb(grey, grey, grey);
        if (IsGreyed(c)) {
            colour = LightenColor(colour, kPaleTint);
        }
        const MembershipBits& bits = m.membership[i];
        const bool outlined = cellHover && bits == f.hoverBits;
        const COLORREF outline = c == f.hoverColumn ? kRed : kBlack;
        for (int r = 0; r < f.S; ++r) {
            const int k = f.rows[static_cast<std::size_t>(r)];
            const int top = m.gridTop + r * s;
            if (!bits.Test(static_cast<std::size_t>(k)) || !f.SpanInClip(top, top + s)) {
                continue;
            }
            const CRect cell{v * s, top, (v + 1) * s, top + s};
            dc.Rectangle(cell.Shrunk(kCellInset), CPen::Solid(1, colour), CBrush::Solid(colour));
            if (outlined) {
                dc.Rectangle(cell.Shrunk(kOutlineInset), CPen::Solid(2, outline), CBrush::Hollow());
            }
        }
    }
}

void CMatrixRenderer::DrawDiagramRegion(CDrawContext& dc, const Frame& f) const {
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
        if (v < 0 || !f.ColumnInClip(v) || (m.membership[i] & group) != group) {
            continue;
        }
        for (int set : m.GetDiagramSets()) {
            // A hidden set has no row to outline.
            const int r = set >= 0 && set < kMaxSets ? f.rowOf[static_cast<std::size_t>(set)] : -1;
            if (r < 0) {
                continue;
            }
            const CRect cell{v * s, m.gridTop + r * s, (v + 1) * s, m.gridTop + (r + 1) * s};
            dc.Rectangle(cell.Shrunk(kOutlineInset), CPen::Solid(2, kRed), CBrush::Hollow());
        }
    }
}

bool CMatrixRenderer::IsGreyed(int column) const {
    const CPermMatrix& m = matrix_;
    return m.GetFilterMode() == FilterMode::Grey && m.GetFilterThreshold() != 0 &&
           m.membershipCount[static_cast<std::size_t>(column)] < m.GetFilterThreshold();
}

COLORREF CMatrixRenderer::SetColour(int set) const {
    const std::vector<COLORREF>& colours = matrix_.setColours;
    if (set >= 0 && set < static_cast<int>(colours.size())) {
        return colours[static_cast<std::size_t>(set)];
    }
    const CSet* s = workspace_.collection.GetSet(set);
    return s != nullptr ? s->color : kBlack;
}

std::string CMatrixRenderer::SetLabel(int set) const {
    const CSet* s = workspace_.collection.GetSet(set);
    if (s == nullptr) {
        return {};
    }
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%2d] ", s->GetElementCount());
    return prefix + s->name;
}
