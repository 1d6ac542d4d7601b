#include "render/treemap/SetRenderer.h"

#include "render/draw/TextElide.h"

#include "core/attributes/QueryMarks.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr COLORREF kRed = Rgb(255, 0, 0);
constexpr COLORREF kLabelShadow = Rgb(0, 0, 41);
// The label's line in the 14-pixel bold font; its shadow lies one pixel lower. Overview
// cells are at least 30 pixels, so their glyphs start 4 pixels below the 15-pixel header,
// clear of the text.
constexpr int kLabelTextHeight = 17;
constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.57079632675;
// Colours of greyed glyphs and of the grey-out base colour under a filter of 2 or more.
constexpr double kGrayGlyphTint = 0.8;
constexpr double kGrayBaseTint = 0.9;
constexpr std::uint32_t kSingleTag = GlyphTag("SET1");
constexpr std::uint32_t kPieTag = GlyphTag("PIES");
constexpr std::uint32_t kBandTag = GlyphTag("BAND");

int Px(double v) {
    return static_cast<int>(v + 0.5);
}

bool Intersects(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The circle of a pie glyph: centred in rect, as wide as its shorter side allows.
CRect PieCircle(const CRect& rect) {
    const int r = std::min(rect.Width() / 2, rect.Height() / 2);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    return {cx - r, cy - r, cx + r, cy + r};
}

CGlyphKey PiecesKey(bool pie, const CRect& rect, const std::vector<COLORREF>& colors, int pieces) {
    CGlyphKey key;
    key.Reserve(colors.size() + 4);
    key.Add(pie ? kPieTag : kBandTag).Add(static_cast<std::uint32_t>(pieces));
    if (pie) {
        // Centres are rounded toward zero, so where the circle sits in rect can depend on
        // the rect's position, not only on its size.
        const CRect circle = PieCircle(rect);
        key.Add(static_cast<std::uint32_t>(circle.left - rect.left))
            .Add(static_cast<std::uint32_t>(circle.top - rect.top));
    }
    for (const COLORREF c : colors) {
        key.Add(c);
    }
    return key;
}

bool FailsFilter(const CSet& set, int i) {
    return set.filterThreshold != 0 && set.membershipCount[i] < set.filterThreshold;
}

}  // namespace

// Which elements get a highlight frame and in which colour.
struct CSetRenderer::Highlight {
    std::optional<MembershipBits> group;  // set while the group highlight is on
    int hoverIndex = -1;
    MembershipBits hoverBits;
    COLORREF hoveredColor = kRed;
    COLORREF namesakeColor = kBlack;  // elements whose membership equals the hovered one's

    std::optional<COLORREF> ColorOf(const CSet& set, int i) const {
        const MembershipBits& bits = set.membership[i];
        if (group && (bits & *group) == *group) {
            return kRed;
        }
        if (hoverIndex == -1) {
            return std::nullopt;
        }
        if (i == hoverIndex) {
            return hoveredColor;
        }
        if (bits == hoverBits) {
            return namesakeColor;
        }
        return std::nullopt;
    }
};

struct CSetRenderer::CellStyle {
    CPen pen;
    CBrush brush;
    int outlineInset = 2;  // how far the highlight frame lies inside the cell
    bool grayOut = false;
};

void CSetRenderer::DrawView(CDrawContext& dc, const CSet* set, const CRect& client) const {
    dc.FillSolidRect(client, kWhite);
    if (set != nullptr) {
        DrawSet(dc, *set, GridArea(*set, client));
        DrawLabel(dc, *set, client);
    }
}

void CSetRenderer::DrawSet(CDrawContext& dc, const CSet& set,
                           const std::optional<CRect>& gridArea) const {
    const CSetCollection& collection = workspace_.collection;
    const int count = std::min<int>(set.GetElementCount(), static_cast<int>(set.cellRects.size()));
    const bool grayOut = set.filterMode == FilterMode::Grey;

    Highlight highlight;
    if (set.groupHighlight && collection.groupMask.Any()) {
        highlight.group = collection.groupMask;
    }
    if (set.hoverIndex >= 0 && set.hoverIndex < count) {
        highlight.hoverIndex = set.hoverIndex;
        highlight.hoverBits = set.membership[set.hoverIndex];
    }
    if (grayOut) {
        std::swap(highlight.hoveredColor, highlight.namesakeColor);
    }

    CellStyle style;
    style.grayOut = grayOut;
    if (grayOut) {
        const bool pale = set.filterThreshold != 0 && set.filterThreshold != 1;
        const COLORREF base = pale ? LightenColor(set.color, kGrayBaseTint) : set.color;
        style.pen = CPen::Solid(1, base);
        style.brush = CBrush::Solid(base);
        style.outlineInset = 0;
    } else {
        style.pen = CPen::Solid(2, set.color);
        style.brush = CBrush::Solid(set.color);
    }

    // The widest outline (3 pixels on the cell itself) reaches 2 pixels beyond the cell.
    const CRect clip = dc.GetClipBox().Shrunk(-2);
    for (int i = 0; i < count; ++i) {
        if (!grayOut && FailsFilter(set, i)) {
            continue;
        }
        if (gridArea && !GlyphFits(set.cellRects[i], *gridArea)) {
            continue;
        }
        if (Intersects(set.cellRects[i], clip)) {
            DrawCell(dc, set, i, style, highlight);
            // Looked up only for the cells drawn: a tile shows few of a large set's elements.
            const std::uint8_t matches =
                QueryMaskOfElement(set.elements[i], workspace_.attributes, workspace_.queryMarks);
            const bool marked = workspace_.chosenCategory.Marks(set.elements[i]);
            if (matches != 0 || marked) {
                DrawQueryOutlines(dc, set.cellRects[i], matches, marked);
            }
        }
    }
}

// A ring around the glyph in the colour of each query the element matches, the first query
// innermost, each ring 2 pixels wide and outside the one before; a pixel of white between
// the glyph and its first ring keeps a ring of the glyph's own colour visible. Rings stay
// inside the cell so that neighbouring elements keep theirs apart. An element of the chosen
// enrichment category gets a ring of its own outside those.
void CSetRenderer::DrawQueryOutlines(CDrawContext& dc, const CRect& cell, std::uint8_t matches,
                                     bool categoryMarked) const {
    const CRect glyph = GlyphRect(cell);
    if (glyph.IsEmpty()) {
        return;
    }
    const bool circle = workspace_.GetElementShape() == ElementShape::kCircles;
    const int room = std::max(1, glyph.left - cell.left - 1);
    int ring = 0;
    const auto drawRing = [&](COLORREF colour) {
        const int offset = std::min(room, 2 + 2 * ring++);
        const CRect around = glyph.Shrunk(-offset);
        const CPen pen = CPen::Solid(2, colour);
        if (circle) {
            dc.Ellipse(around, pen, CBrush::Hollow());
        } else {
            dc.Rectangle(around, pen, CBrush::Hollow());
        }
    };
    for (std::size_t q = 0; q < workspace_.queryMarks.size(); ++q) {
        if (((matches >> q) & 1u) == 0) {
            continue;
        }
        drawRing(workspace_.queryMarks[q].colour);
    }
    // The chosen enrichment category's ring comes outside the queries'.
    if (categoryMarked) {
        drawRing(CCategoryChoice::kMarkColour);
    }
}

void CSetRenderer::DrawCell(CDrawContext& dc, const CSet& set, int i, const CellStyle& style,
                            const Highlight& highlight) const {
    const CRect& cell = set.cellRects[i];
    if (const std::optional<COLORREF> frame = highlight.ColorOf(set, i)) {
        dc.Rectangle(cell.Shrunk(style.outlineInset), CPen::Solid(3, *frame), CBrush::Hollow());
    }
    const CRect glyph = GlyphRect(cell);
    // Cells too small for a glyph show only their highlight frame.
    if (glyph.IsEmpty()) {
        return;
    }
    if (set.membershipCount[i] == 1) {
        DrawSingleGlyph(dc, glyph, style);
        return;
    }
    DrawElementGlyph(dc, set, glyph, i, style.grayOut && FailsFilter(set, i));
}

void CSetRenderer::DrawSingleGlyph(CDrawContext& dc, const CRect& glyph,
                                   const CellStyle& style) const {
    const bool circle = workspace_.GetElementShape() == ElementShape::kCircles;
    const CGlyphKey key{kSingleTag,
                        circle ? 1u : 0u,
                        static_cast<std::uint32_t>(style.pen.style),
                        static_cast<std::uint32_t>(style.pen.width),
                        style.pen.color,
                        static_cast<std::uint32_t>(style.brush.style),
                        style.brush.color};
    // Wide pens straddle the outline and reach beyond the glyph's rectangle.
    dc.DrawGlyph(glyph.Shrunk(-style.pen.width), key, [&](CDrawContext& target) {
        if (circle) {
            target.Ellipse(glyph, style.pen, style.brush);
        } else {
            target.Rectangle(glyph, style.pen, style.brush);
        }
    });
}

// A glyph keeps 4 pixels from its cell's edges; cells under 20 pixels (a large set shown
// alone) keep a fifth of their side, and at least one pixel so that neighbouring elements
// stay apart: even 4-pixel cells show their element.
CRect CSetRenderer::GlyphSquare(const CRect& cell) {
    const int side = std::min(cell.Width(), cell.Height());
    return cell.Shrunk(std::clamp(side / 5, 1, 4));
}

// A circle is the largest square centred in the glyph's square.
CRect CSetRenderer::GlyphRect(const CRect& cell) const {
    const CRect glyph = GlyphSquare(cell);
    if (workspace_.GetElementShape() != ElementShape::kCircles) {
        return glyph;
    }
    const int h = std::min(glyph.Width() / 2, glyph.Height() / 2);
    const int cx = (glyph.left + glyph.right) / 2;
    const int cy = (glyph.top + glyph.bottom) / 2;
    return {cx - h, cy - h, cx + h, cy + h};
}

COLORREF CSetRenderer::SetColor(int j) const {
    const CSetCollection& collection = workspace_.collection;
    const CSet* holder = j < collection.GetCount() ? collection.GetSet(j) : nullptr;
    return holder != nullptr ? holder->color : collection.palette[j];
}

void CSetRenderer::DrawElementGlyph(CDrawContext& dc, const CSet& set, const CRect& rect, int i,
                                    bool gray) const {
    DrawElementGlyph(dc, set.membership[i], set.membershipCount[i], rect, gray);
}

void CSetRenderer::DrawElementGlyph(CDrawContext& dc, const MembershipBits& bits, int count,
                                    const CRect& rect, bool gray) const {
    const int k = count;
    std::vector<COLORREF> colors;
    colors.reserve(k);
    // Visits only the set bits, lowest first: a glyph is drawn on every repaint.
    for (int w = 0; w < 2; ++w) {
        for (std::uint64_t rest = bits.Word(w); rest != 0 && static_cast<int>(colors.size()) < k;
             rest &= rest - 1) {
            const COLORREF c = SetColor(64 * w + std::countr_zero(rest));
            colors.push_back(gray ? LightenColor(c, kGrayGlyphTint) : c);
        }
    }
    if (colors.empty()) {
        return;
    }
    const bool pie = workspace_.GetElementShape() == ElementShape::kCircles;
    dc.DrawGlyph(rect, PiecesKey(pie, rect, colors, k), [&](CDrawContext& target) {
        if (pie) {
            DrawPieSlices(target, rect, colors, k);
        } else {
            DrawBands(target, rect, colors, k);
        }
    });
}

// Pieces are sized by the membership count; should the mask hold fewer bits than the count
// says, the rest of the glyph stays open rather than repeating a colour.
void CSetRenderer::DrawPieSlices(CDrawContext& dc, const CRect& rect,
                                 const std::vector<COLORREF>& colors, int pieces) const {
    const CRect circle = PieCircle(rect);
    const int r = circle.Width() / 2;
    const int cx = circle.left + r;
    const int cy = circle.top + r;
    const double step = kFullTurn / pieces;
    auto radial = [&](double a) {
        return CPoint{cx + Px(r * std::cos(a)), cy - Px(r * std::sin(a))};
    };
    for (std::size_t s = 0; s < colors.size(); ++s) {
        const double a0 = static_cast<double>(s) * step + kQuarterTurn;
        const double a1 = static_cast<double>(s + 1) * step + kQuarterTurn;
        dc.Pie(circle, radial(a0), radial(a1), CPen::Solid(1, colors[s]), CBrush::Solid(colors[s]));
    }
}

void CSetRenderer::DrawBands(CDrawContext& dc, const CRect& rect,
                             const std::vector<COLORREF>& colors, int pieces) const {
    const double h = static_cast<double>(rect.Height()) / pieces;
    for (std::size_t s = 0; s < colors.size(); ++s) {
        const CRect band{rect.left, rect.top + Px(static_cast<double>(s) * h), rect.right,
                         rect.top + Px(static_cast<double>(s + 1) * h)};
        dc.Rectangle(band, CPen::Solid(1, colors[s]), CBrush::Solid(colors[s]));
    }
}

namespace {

std::string LabelPrefix(const CSet& set) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "[%2d] ", set.GetElementCount());
    return prefix;
}

// "[20k] " for a band too narrow for the whole count.
std::string ShortLabelPrefix(const CSet& set) {
    return "[" + ShortCount(set.GetElementCount()) + "] ";
}

// ", n shown" when only inside of the set's shown elements have their glyph in the client.
std::string ShownSuffix(const CSet& set, int inside) {
    return inside < set.shownCount ? ", " + std::to_string(inside) + " shown" : std::string();
}

// The count and the suffix in fewer characters: "[6/384] " for "[384] " and ", 6 shown".
std::string CompactLabelPrefix(const CSet& set, int inside) {
    if (inside >= set.shownCount) {
        return ShortLabelPrefix(set);
    }
    return "[" + ShortCount(inside) + "/" + ShortCount(set.GetElementCount()) + "] ";
}

// The first characters of a name, whole UTF-8 sequences.
std::string FirstCharacters(const std::string& text, int characters) {
    std::size_t end = 0;
    for (int n = 0; n < characters && end < text.size(); ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
    }
    return text.substr(0, end);
}

}  // namespace

CRect CSetRenderer::GridArea(const CSet& set, const CRect& client) {
    return {client.left, std::max(client.top, set.headerHeight), client.right, client.bottom};
}

bool CSetRenderer::GlyphFits(const CRect& cell, const CRect& gridArea) {
    if (cell.IsEmpty()) {
        return false;
    }
    const CRect glyph = GlyphSquare(cell);
    return glyph.left >= gridArea.left && glyph.top >= gridArea.top &&
           glyph.right <= gridArea.right && glyph.bottom <= gridArea.bottom;
}

int CSetRenderer::ElementsInside(const CSet& set, const CRect& client) {
    const CRect area = GridArea(set, client);
    return static_cast<int>(
        std::count_if(set.cellRects.begin(), set.cellRects.end(),
                      [&](const CRect& cell) { return GlyphFits(cell, area); }));
}

std::string CSetRenderer::LabelText(const CSet& set, const CRect& client) {
    return LabelPrefix(set) + set.name + ShownSuffix(set, ElementsInside(set, client));
}

std::string CSetRenderer::FittedLabel(CDrawContext& dc, const CSet& set, const CRect& client,
                                      const CFont& font) {
    const int width = client.right - 1;
    const auto fits = [&](const std::string& text) {
        return dc.GetTextExtent(text, font).cx <= width;
    };
    const int inside = ElementsInside(set, client);
    const std::string suffix = ShownSuffix(set, inside);
    const std::string compact = CompactLabelPrefix(set, inside);
    // The name matters most: the count's digits go first ("[20k]"), then the suffix's words
    // ("[6/384]"), and only then the middle of the name, down to its first few characters.
    for (const std::string& text :
         {LabelPrefix(set) + set.name + suffix, ShortLabelPrefix(set) + set.name + suffix,
          compact + set.name}) {
        if (fits(text)) {
            return text;
        }
    }
    constexpr int kNameCharactersKept = 4;
    constexpr const char* kEllipsis = "\xE2\x80\xA6";
    if (fits(compact + FirstCharacters(set.name, kNameCharactersKept) + kEllipsis)) {
        return ElideInMiddle(dc, compact, set.name, {}, font, width);
    }
    // Too narrow for the count beside the name: the name alone, cut at its end; the tooltip
    // gives the rest.
    return ElideMiddlePart(dc, {}, set.name, {}, font, width);
}

void CSetRenderer::DrawLabel(CDrawContext& dc, const CSet& set, const CRect& client) const {
    if (client.bottom < kLabelTextHeight + 1) {
        return;
    }
    const CFont font{"Arial", 14, kFontBold, 0};
    const std::string text = FittedLabel(dc, set, client, font);
    const int clientRight = client.right;
    dc.DrawText({0, 0, clientRight, kLabelTextHeight}, text, font, kLabelShadow, HAlign::Left);
    dc.DrawText({1, 1, clientRight + 1, kLabelTextHeight + 1}, text, font, set.color, HAlign::Left);
}
