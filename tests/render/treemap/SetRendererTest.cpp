#include "render/treemap/SetRenderer.h"

#include "render/draw/TextElide.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/stats/EnrichmentBackground.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr COLORREF kRed = Rgb(255, 0, 0);

// Six sets; "x" and "y" lie in sets 0, 3 and 5, "a" only in set 0. Set 0's three elements
// sit in 40-pixel cells below a 15-pixel header.
class SetRendererTest : public ::testing::Test {
protected:
    SetRendererTest() {
        CSetCollection& sets = workspace.collection;
        sets.AddSetFromList("s0", {"x", "a", "y"});
        sets.AddSetFromList("s1", {"b"});
        sets.AddSetFromList("s2", {"c"});
        sets.AddSetFromList("s3", {"x", "y"});
        sets.AddSetFromList("s4", {"d"});
        sets.AddSetFromList("s5", {"y", "x"});
        set0 = sets.GetSet(0);
        set0->cellRects = {{0, 15, 40, 55}, {40, 15, 80, 55}, {80, 15, 120, 55}};
    }

    COLORREF ColorOf(int k) const { return workspace.collection.GetSet(k)->color; }

    std::vector<Call> Draw(CRect clip = {0, 0, 1000, 1000}) {
        CRecordingDrawContext dc(clip);
        CSetRenderer(workspace).DrawSet(dc, *set0);
        return dc.DrawingCalls();
    }

    // The calls drawn inside one cell of set 0, in order.
    static std::vector<Call> InCell(const std::vector<Call>& calls, const CRect& cell) {
        std::vector<Call> result;
        for (const Call& call : calls) {
            if (call.rect.left >= cell.left - 2 && call.rect.right <= cell.right + 2) {
                result.push_back(call);
            }
        }
        return result;
    }

    CWorkspace workspace{7u};
    CSet* set0 = nullptr;
};

TEST_F(SetRendererTest, FixtureHoldsTheExpectedMemberships) {
    ASSERT_EQ(set0->membershipCount, (std::vector<std::uint8_t>{3, 1, 3}));
    EXPECT_TRUE(set0->membership[0].Test(3));
    EXPECT_TRUE(set0->membership[0].Test(5));
    EXPECT_EQ(set0->membership[0], set0->membership[2]);
}

TEST_F(SetRendererTest, PieSlicesStartAtTheTopAndTurnCounterClockwise) {
    const std::vector<Call> calls = InCell(Draw(), {0, 15, 40, 55});
    // Glyph (4, 19, 36, 51): radius 16 about (20, 35); thirds of the turn from the top.
    const CRect circle{4, 19, 36, 51};
    const struct {
        CPoint from, to;
        int set;
    } slices[] = {{{20, 19}, {7, 42}, 0}, {{7, 42}, {34, 42}, 3}, {{34, 42}, {20, 19}, 5}};
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(calls[s].kind, Kind::Pie);
        EXPECT_EQ(calls[s].rect, circle);
        EXPECT_EQ(calls[s].from, slices[s].from);
        EXPECT_EQ(calls[s].to, slices[s].to);
        EXPECT_EQ(calls[s].pen, CPen::Solid(1, ColorOf(slices[s].set)));
        EXPECT_EQ(calls[s].brush, CBrush::Solid(ColorOf(slices[s].set)));
    }
}

TEST_F(SetRendererTest, SingleSetElementsAreCirclesOrSquaresWithATwoPixelOutline) {
    for (ElementShape shape : {ElementShape::kCircles, ElementShape::kSquares}) {
        workspace.SetElementShape(shape);
        const bool circles = shape == ElementShape::kCircles;
        const std::vector<Call> calls = InCell(Draw(), {40, 15, 80, 55});
        ASSERT_EQ(calls.size(), 1u) << circles;
        EXPECT_EQ(calls[0].kind, circles ? Kind::Ellipse : Kind::Rectangle);
        EXPECT_EQ(calls[0].rect, (CRect{44, 19, 76, 51}));
        EXPECT_EQ(calls[0].pen, CPen::Solid(2, ColorOf(0)));
        EXPECT_EQ(calls[0].brush, CBrush::Solid(ColorOf(0)));
    }
}

TEST_F(SetRendererTest, CirclesAreCentredSquaresOfNonSquareCells) {
    set0->cellRects = {{0, 15, 61, 40}, {61, 15, 122, 40}, {122, 15, 183, 40}};
    const std::vector<Call> calls = InCell(Draw(), {61, 15, 122, 40});
    ASSERT_EQ(calls.size(), 1u);
    // Glyph (65, 19, 118, 36): h = min(26, 8) about (91, 27).
    EXPECT_EQ(calls[0].rect, (CRect{83, 19, 99, 35}));
}

TEST_F(SetRendererTest, BandsRunTopToBottomInSetOrder) {
    workspace.SetElementShape(ElementShape::kSquares);
    const std::vector<Call> calls = InCell(Draw(), {0, 15, 40, 55});
    // Height 32 in thirds: 10.67 and 21.33 round to 11 and 21.
    const CRect bands[] = {{4, 19, 36, 30}, {4, 30, 36, 40}, {4, 40, 36, 51}};
    const int owners[] = {0, 3, 5};
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t s = 0; s < 3; ++s) {
        EXPECT_EQ(calls[s].kind, Kind::Rectangle);
        EXPECT_EQ(calls[s].rect, bands[s]);
        EXPECT_EQ(calls[s].brush, CBrush::Solid(ColorOf(owners[s])));
        EXPECT_EQ(calls[s].pen, CPen::Solid(1, ColorOf(owners[s])));
    }
}

// The frame drawn for each of set 0's elements: its colour and rectangle, or none.
struct FrameCase {
    std::string name;
    FilterMode filterMode;
    int hoverIndex;
    bool groupHighlight;
    COLORREF frames[3];  // kWhite: no frame
    int inset;
};

TEST_F(SetRendererTest, HighlightFramesFollowHoverGroupAndMode) {
    const FrameCase cases[] = {
        {"hover filter-out", FilterMode::Hide, 0, false, {kRed, kWhite, kBlack}, 2},
        {"hover grey-out", FilterMode::Grey, 0, false, {kBlack, kWhite, kRed}, 0},
        {"hover single", FilterMode::Hide, 1, false, {kWhite, kRed, kWhite}, 2},
        {"group", FilterMode::Hide, -1, true, {kRed, kWhite, kRed}, 2},
        {"group over hover", FilterMode::Hide, 1, true, {kRed, kRed, kRed}, 2},
        {"nothing", FilterMode::Hide, -1, false, {kWhite, kWhite, kWhite}, 2},
    };
    workspace.collection.groupMask.Set(0);
    workspace.collection.groupMask.Set(3);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        set0->filterMode = c.filterMode;
        set0->hoverIndex = c.hoverIndex;
        set0->groupHighlight = c.groupHighlight;
        const std::vector<Call> calls = Draw();
        for (int i = 0; i < 3; ++i) {
            const CRect cell = set0->cellRects[i];
            const std::vector<Call> drawn = InCell(calls, cell);
            ASSERT_FALSE(drawn.empty());
            const bool framed = drawn[0].brush.style == BrushStyle::Hollow;
            EXPECT_EQ(framed, c.frames[i] != kWhite) << i;
            if (framed) {
                EXPECT_EQ(drawn[0].pen, CPen::Solid(3, c.frames[i])) << i;
                EXPECT_EQ(drawn[0].rect, (CRect{cell.left + c.inset, cell.top + c.inset,
                                                cell.right - c.inset, cell.bottom - c.inset}));
            }
        }
    }
}

TEST_F(SetRendererTest, GroupHighlightNeedsANonEmptyMask) {
    set0->groupHighlight = true;
    for (const Call& call : Draw()) {
        EXPECT_NE(call.brush.style, BrushStyle::Hollow);
    }
}

TEST_F(SetRendererTest, GreyOutPalesFailingElements) {
    set0->filterMode = FilterMode::Grey;
    struct Case {
        int threshold;
        COLORREF single;  // colour of the single-set element "a"
        bool glyphsGray;  // "x" (three sets) below the threshold
    };
    const Case cases[] = {{0, ColorOf(0), false},
                          {1, ColorOf(0), false},
                          {2, LightenColor(ColorOf(0), 0.9), false},
                          {4, LightenColor(ColorOf(0), 0.9), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.threshold);
        set0->filterThreshold = c.threshold;
        const std::vector<Call> calls = Draw();
        const std::vector<Call> single = InCell(calls, set0->cellRects[1]);
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(single[0].pen, CPen::Solid(1, c.single));
        EXPECT_EQ(single[0].brush, CBrush::Solid(c.single));
        const std::vector<Call> pies = InCell(calls, set0->cellRects[0]);
        ASSERT_EQ(pies.size(), 3u);
        const int owners[] = {0, 3, 5};
        for (int s = 0; s < 3; ++s) {
            const COLORREF expected =
                c.glyphsGray ? LightenColor(ColorOf(owners[s]), 0.8) : ColorOf(owners[s]);
            EXPECT_EQ(pies[s].brush.color, expected) << s;
        }
    }
}

TEST_F(SetRendererTest, FilterOutSkipsElementsBelowTheThreshold) {
    set0->filterThreshold = 2;
    set0->cellRects[1] = {0, 0, 0, 0};
    const std::vector<Call> calls = Draw();
    EXPECT_EQ(calls.size(), 6u);
    for (const Call& call : calls) {
        EXPECT_EQ(call.kind, Kind::Pie);
    }
}

TEST_F(SetRendererTest, OnlyCellsMeetingTheClipAreDrawn) {
    // The clip reaches 1 pixel into the third cell: the widest frame could touch it.
    const std::vector<Call> calls = Draw({42, 0, 81, 100});
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Ellipse);
    EXPECT_EQ(calls[1].rect.left, 84);
    EXPECT_TRUE(Draw({200, 0, 300, 100}).empty());
}

TEST_F(SetRendererTest, SmallCellsKeepTheirFrameAndTheirGlyph) {
    set0->cellRects = {{0, 15, 8, 23}, {8, 15, 16, 23}, {16, 15, 24, 23}};
    set0->hoverIndex = 1;
    const std::vector<Call> calls = InCell(Draw(), set0->cellRects[1]);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].rect, (CRect{10, 17, 14, 21}));  // the hover frame
    EXPECT_EQ(calls[1].rect, (CRect{9, 16, 15, 22}));   // the glyph, 1 pixel in
}

TEST_F(SetRendererTest, LabelIsADarkShadowUnderTheSetColour) {
    CRecordingDrawContext dc;
    CSetRenderer(workspace).DrawView(dc, set0, {0, 0, 300, 200});
    const std::vector<Call> texts = dc.CallsOf(Kind::DrawText);
    ASSERT_EQ(texts.size(), 2u);
    const CFont bold{"Arial", 14, kFontBold, 0};
    EXPECT_EQ(texts[0].text, "[ 3] s0");
    EXPECT_EQ(texts[0].rect, (CRect{0, 0, 300, 17}));
    EXPECT_EQ(texts[0].color, Rgb(0, 0, 41));
    EXPECT_EQ(texts[1].text, "[ 3] s0");
    EXPECT_EQ(texts[1].rect, (CRect{1, 1, 301, 18}));
    EXPECT_EQ(texts[1].color, ColorOf(0));
    for (const Call& text : texts) {
        EXPECT_EQ(text.font, bold);
        EXPECT_EQ(text.hAlign, HAlign::Left);
    }
    // The view starts white and draws its label last, over the grid.
    EXPECT_EQ(dc.Calls().front().kind, Kind::FillRect);
    EXPECT_EQ(dc.Calls().front().rect, (CRect{0, 0, 300, 200}));
    EXPECT_EQ(dc.Calls().front().color, kWhite);
    EXPECT_EQ(dc.Calls().back().kind, Kind::DrawText);
}

TEST_F(SetRendererTest, LabelPadsSmallCountsAndNotLargeOnes) {
    CSetCollection& sets = workspace.collection;
    std::vector<std::string> names;
    for (int i = 0; i < 123; ++i) {
        names.push_back("g" + std::to_string(i));
    }
    sets.AddSetFromList("big set", names);
    CRecordingDrawContext dc;
    CSetRenderer(workspace).DrawLabel(dc, *sets.GetSet(6), {0, 0, 300, 40});
    EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text, "[123] big set");
}

// Ten elements in 30-pixel rows of a 300-pixel tile: a tile too low or too narrow for all
// of them says how many glyphs it shows whole, and a label too long for the band folds the
// count into "[5/10]" before it loses the middle of the name; cut anywhere, it never keeps
// half a character.
TEST_F(SetRendererTest, LabelSaysHowManyElementsFitAndElidesLongNames) {
    CSetCollection& sets = workspace.collection;
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("t" + std::to_string(i));
    }
    sets.AddSetFromList("a_rather_long_set_name", names);
    CSet& set = *sets.GetSet(6);
    set.SetArea(300, 75);
    set.ApplyCellSize(37.5, 30);  // 8 columns, 2 rows from y 15
    struct Case {
        CRect client;
        std::string full;
        std::string drawn;
    };
    const Case cases[] = {
        {{0, 0, 300, 75}, "[10] a_rather_long_set_name", "[10] a_rather_long_set_name"},
        {{0, 0, 300, 60},
         "[10] a_rather_long_set_name, 8 shown",
         "[10] a_rather_long_set_name, 8 shown"},
        // Lower than the first row's cells, but not than their glyphs, 4 pixels in.
        {{0, 0, 300, 41},
         "[10] a_rather_long_set_name, 8 shown",
         "[10] a_rather_long_set_name, 8 shown"},
        {{0, 0, 300, 40},
         "[10] a_rather_long_set_name, 0 shown",
         "[10] a_rather_long_set_name, 0 shown"},
        {{0, 0, 200, 60},
         "[10] a_rather_long_set_name, 5 shown",
         "[5/10] a_rather_\xE2\x80\xA6_set_name"},
    };
    for (const Case& c : cases) {
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawLabel(dc, set, c.client);
        EXPECT_EQ(CSetRenderer::LabelText(set, c.client), c.full);
        EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text, c.drawn);
        EXPECT_LE(7 * static_cast<int>(c.drawn.size()), c.client.right - 1);
    }

    sets.AddSetFromList("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", {"x"});
    for (int width = 40; width < 120; width += 7) {
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawLabel(dc, *sets.GetSet(7), {0, 0, width, 40});
        const std::string text = dc.CallsOf(Kind::DrawText)[0].text;
        // Every character whole: each lead byte followed by its continuation bytes.
        for (std::size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ASSERT_NE(lead & 0xC0, 0x80) << width << " at " << i;
            ASSERT_LE(i + length, text.size()) << width;
            for (std::size_t k = 1; k < length; ++k)
                ASSERT_EQ(static_cast<unsigned char>(text[i + k]) & 0xC0, 0x80) << width;
            i += length;
        }
    }
}

// A large set in a narrow tile keeps its name's start and end before it keeps every digit of
// its size; the tooltip's text keeps both whole.
TEST_F(SetRendererTest, NarrowLabelsShortenTheSizeBeforeTheName) {
    CSetCollection& sets = workspace.collection;
    std::vector<std::string> names;
    for (int i = 0; i < 20000; ++i) {
        names.push_back("g" + std::to_string(i));
    }
    sets.AddSetFromList("signalling_pathway", names);
    const CSet& set = *sets.GetSet(6);
    struct Case {
        int width;
        std::string drawn;
    };
    // 7 pixels a character in the recording context.
    const Case cases[] = {
        {7 * 26 + 1, "[20000] signalling_pathway"},
        {7 * 24 + 1, "[20k] signalling_pathway"},
        {7 * 16 + 1, "[20k] sign\xE2\x80\xA6way"},
        // Too narrow for the count and four characters of the name: the name alone.
        {7 * 12 + 1, "signallin\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawLabel(dc, set, {0, 0, c.width + 1, 400});
        EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text, c.drawn) << c.width;
        EXPECT_EQ(CSetRenderer::LabelText(set, {0, 0, c.width + 1, 400}),
                  "[20000] signalling_pathway");
    }
}

// 384 elements of which six fit the tile: a narrowing band gives up the count's padding and
// the words of ", 6 shown" before any of the name, and the name's middle before its first
// four characters; below that the name alone stays, cut at its end. The tooltip's text is
// whole at every width.
TEST_F(SetRendererTest, NarrowLabelsKeepTheNameLongerThanTheShownSuffix) {
    CSetCollection& sets = workspace.collection;
    std::vector<std::string> names;
    for (int i = 0; i < 384; ++i) {
        names.push_back("f" + std::to_string(i));
    }
    sets.AddSetFromList("Science_Fiction", names);
    CSet& set = *sets.GetSet(6);
    set.SetArea(36, 1000);
    set.ApplyCellSize(12, 12);  // three columns; two rows below the band in a 40-pixel tile
    struct Case {
        int width;
        std::string drawn;
    };
    // 7 pixels a byte in the recording context, 3 bytes for the ellipsis.
    const Case cases[] = {
        {7 * 30 + 1, "[384] Science_Fiction, 6 shown"},
        {7 * 29 + 1, "[6/384] Science_Fiction"},
        {7 * 23 + 1, "[6/384] Science_Fiction"},
        {7 * 22 + 1,
         "[6/384] Scienc\xE2\x80\xA6"
         "ction"},
        {7 * 16 + 1, "[6/384] Sci\xE2\x80\xA6on"},
        {7 * 15 + 1, "[6/384] Sc\xE2\x80\xA6on"},
        {7 * 14 + 1, "Science_Fic\xE2\x80\xA6"},
        {7 * 5 + 1, "Sc\xE2\x80\xA6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        const CRect client{0, 0, c.width + 1, 40};
        ASSERT_EQ(CSetRenderer::ElementsInside(set, client), 6);
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawLabel(dc, set, client);
        EXPECT_EQ(dc.CallsOf(Kind::DrawText)[0].text, c.drawn);
        EXPECT_EQ(CSetRenderer::LabelText(set, client), "[384] Science_Fiction, 6 shown");
    }
}

TEST(ShortCountTest, KeepsAtMostFourCharacters) {
    const std::pair<long long, std::string> cases[] = {
        {0, "0"},       {999, "999"},      {1000, "1k"},      {1234, "1.2k"},
        {9949, "9.9k"}, {9960, "10k"},     {20000, "20k"},    {999499, "999k"},
        {999600, "1M"}, {1250000, "1.3M"}, {42000000, "42M"}, {3000000000LL, "3G"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(ShortCount(count), text) << count;
    }
}

// Ten one-set elements in 30-pixel rows of a 300-pixel tile, as the overview lays out its
// lower rows: whatever the tile's height, every glyph drawn lies whole inside the tile and
// clear of the label's text, the label's count is the number of glyphs drawn, and a tile
// too low for a line of text gets no label rather than half of one.
TEST_F(SetRendererTest, LowTilesDrawOnlyWholeGlyphsBelowTheLabel) {
    CSetCollection& sets = workspace.collection;
    std::vector<std::string> names;
    for (int i = 0; i < 10; ++i) {
        names.push_back("t" + std::to_string(i));
    }
    sets.AddSetFromList("low", names);
    CSet& set = *sets.GetSet(6);
    struct Case {
        int height;
        std::size_t glyphs;
        std::string label;  // empty: no label
    };
    const Case cases[] = {
        {12, 0, ""},
        {30, 0, "[10] low, 0 shown"},
        {40, 0, "[10] low, 0 shown"},  // the first row's glyphs would end at 41
        {48, 8, "[10] low, 8 shown"},
        {75, 10, "[10] low"},
    };
    for (const Case& c : cases) {
        set.SetArea(300, c.height);
        set.ApplyCellSize(37.5, 30);  // 8 columns
        const CRect client{0, 0, 300, c.height};
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawView(dc, &set, client);
        std::vector<CRect> glyphs;
        for (const Call& call : dc.DrawingCalls()) {
            if (call.kind == Kind::Ellipse || call.kind == Kind::Rectangle) {
                glyphs.push_back(call.rect);
            }
        }
        const std::vector<Call> texts = dc.CallsOf(Kind::DrawText);
        EXPECT_EQ(glyphs.size(), c.glyphs) << c.height;
        EXPECT_EQ(static_cast<std::size_t>(CSetRenderer::ElementsInside(set, client)), c.glyphs)
            << c.height;
        ASSERT_EQ(texts.size(), c.label.empty() ? 0u : 2u) << c.height;
        for (const Call& text : texts) {
            EXPECT_EQ(text.text, c.label) << c.height;
            EXPECT_LE(text.rect.bottom, c.height) << c.height;
        }
        for (const CRect& glyph : glyphs) {
            EXPECT_TRUE(glyph.left >= 0 && glyph.top >= 0 && glyph.right <= 300 &&
                        glyph.bottom <= c.height)
                << c.height << ": glyph crosses the tile's edge at " << glyph.bottom;
            for (const Call& text : texts) {
                EXPECT_TRUE(glyph.top >= text.rect.bottom || glyph.bottom <= text.rect.top)
                    << c.height << ": glyph at " << glyph.top << " under the label";
            }
        }
    }
}

TEST_F(SetRendererTest, ViewWithoutASetIsOnlyWhite) {
    CRecordingDrawContext dc;
    CSetRenderer(workspace).DrawView(dc, nullptr, {0, 0, 50, 40});
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls()[0].rect, (CRect{0, 0, 50, 40}));
    EXPECT_EQ(dc.Calls()[0].color, kWhite);
}

TEST_F(SetRendererTest, GlyphOfManySetsCoversTheTurnInOrder) {
    // An element in four sets: quarters, each ending where the next begins, the last closing
    // at the top again. Radial offsets add 0.5 and truncate toward zero, so -50 becomes -49.
    CSetCollection& sets = workspace.collection;
    sets.AddSetFromList("t0", {"z"});
    sets.AddSetFromList("t1", {"z"});
    sets.AddSetFromList("t2", {"z"});
    sets.AddSetFromList("t3", {"z"});
    CSet* t0 = sets.GetSet(6);
    CRecordingDrawContext dc;
    CSetRenderer(workspace).DrawElementGlyph(dc, *t0, {0, 0, 100, 100}, 0, false);
    const std::vector<Call> pies = dc.CallsOf(Kind::Pie);
    ASSERT_EQ(pies.size(), 4u);
    EXPECT_EQ(pies[0].from, (CPoint{50, 0}));
    EXPECT_EQ(pies[1].from, (CPoint{1, 50}));
    EXPECT_EQ(pies[2].from, (CPoint{50, 99}));
    EXPECT_EQ(pies[3].from, (CPoint{100, 50}));
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_EQ(pies[s].to, pies[(s + 1) % 4].from);
        EXPECT_EQ(pies[s].brush.color, sets.GetSet(6 + static_cast<int>(s))->color);
    }
}

// Small cells, as a large set shown alone gets, keep a fifth of their side around the
// glyph instead of 4 pixels, and at least one pixel, down to 4-pixel cells.
TEST_F(SetRendererTest, SmallCellsStillShowTheirGlyph) {
    workspace.SetElementShape(ElementShape::kSquares);
    set0->SetArea(120, 100);
    const struct { int side, inset; } cases[] = {{30, 4}, {20, 4}, {12, 2}, {8, 1}, {4, 1}};
    for (const auto& c : cases) {
        set0->ApplyCellSize(c.side, c.side);
        const CRect cell = set0->cellRects[1];  // element 1 belongs to set 0 alone
        CRecordingDrawContext dc;
        CSetRenderer(workspace).DrawSet(dc, *set0);
        const std::vector<Call> drawn = InCell(dc.DrawingCalls(), cell);
        ASSERT_EQ(drawn.size(), 1u) << c.side;
        EXPECT_EQ(drawn[0].rect, cell.Shrunk(c.inset)) << c.side;
    }
}

// The elements matching a marked query get a ring in its colour a pixel outside the glyph,
// a second query's ring outside the first, within the cell; elements matching none get none.
TEST_F(SetRendererTest, GlyphsOfMatchingElementsAreOutlinedInTheQueryColours) {
    CTempDir dir;
    ASSERT_TRUE(std::holds_alternative<CAttributeLoadReport>(
        workspace.attributes.Load({dir.Write("v.tsv", "gene\tv\nx\t2\na\t0\ny\t3\n"), "", false},
                                  DistinctLoadedElements(workspace.collection))));
    for (const char* query : {"v > 1", "v > 2.5"}) {
        ASSERT_FALSE(AddQueryMark(workspace.queryMarks, workspace.attributes, query));
    }
    const COLORREF first = workspace.queryMarks[0].colour;
    const COLORREF second = workspace.queryMarks[1].colour;
    for (const ElementShape shape : {ElementShape::kCircles, ElementShape::kSquares}) {
        workspace.SetElementShape(shape);
        const Kind ring = shape == ElementShape::kCircles ? Kind::Ellipse : Kind::Rectangle;
        const std::vector<Call> calls = Draw();
        const auto ringsIn = [&](const CRect& cell) {
            std::vector<std::pair<CRect, COLORREF>> rings;
            for (const Call& call : InCell(calls, cell)) {
                if (call.kind == ring && call.brush.style == BrushStyle::Hollow) {
                    EXPECT_EQ(call.pen.width, 2);
                    rings.emplace_back(call.rect, call.pen.color);
                }
            }
            return rings;
        };
        // Both glyphs lie 4 pixels inside their 40-pixel cells.
        using Rings = std::vector<std::pair<CRect, COLORREF>>;
        EXPECT_EQ(ringsIn({0, 15, 40, 55}), (Rings{{{2, 17, 38, 53}, first}}));
        EXPECT_EQ(ringsIn({40, 15, 80, 55}), Rings{});
        EXPECT_EQ(ringsIn({80, 15, 120, 55}),
                  (Rings{{{82, 17, 118, 53}, first}, {{81, 16, 119, 54}, second}}));
    }
}

}  // namespace
