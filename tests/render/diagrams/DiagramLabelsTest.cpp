#include "render/diagrams/DiagramLabels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/diagrams/DiagramFixtures.h"
#include "core/diagrams/RegionAnchors.h"
#include "core/ranking/Ranking.h"
#include "render/diagrams/DiagramRenderer.h"
#include "render/diagrams/StripRenderer.h"
#include "render/frames/SetLegend.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr int kLineHeight = 16;  // of the recording context

// Three sets of 10, 8 and 7 elements: A alone holds four elements, C alone one, the others two.
const std::vector<std::string> kThreeSets = {"abcdefghij", "cdghklmn", "efghklo"};

struct LabelledPicture {
    CDiagram diagram;
    CDiagramFigureLayout layout;
    std::vector<Call> texts;
    std::vector<Call> lines;
};

LabelledPicture DrawLabelled(const CSetCollection& collection, DiagramKind kind, int width,
                             int height) {
    LabelledPicture picture;
    picture.diagram = MakeDiagram(collection, kind, width, height);
    picture.layout = CDiagramRenderer::FitLabelled(picture.diagram, width, height);
    CRecordingDrawContext dc;
    CDiagramRenderer(collection).DrawLabelledView(dc, picture.diagram, width, height);
    picture.texts = dc.CallsOf(Kind::TextOut);
    picture.lines = dc.CallsOf(Kind::Line);
    return picture;
}

int CountTexts(const std::vector<Call>& texts, const std::string& text) {
    return static_cast<int>(
        std::count_if(texts.begin(), texts.end(), [&](const Call& c) { return c.text == text; }));
}

// The region under the middle of a count's text, in the diagram's own coordinates.
int RegionUnder(const LabelledPicture& picture, const Call& count) {
    const int x = count.from.x - picture.layout.diagram.left;
    const int y = count.from.y + kLineHeight / 2 - picture.layout.diagram.top;
    return picture.diagram.HitTest(x, y);
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), ::isdigit);
}

// Both kinds write every set's name and size beside the drawing and again in the legend,
// and the count of every region inside that region.
TEST(DiagramLabels, NameEverySetAndCountEveryRegionInside) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    for (DiagramKind kind : {DiagramKind::kFan, DiagramKind::kVenn}) {
        SCOPED_TRACE(kind == DiagramKind::kVenn ? "venn" : "fan");
        const LabelledPicture picture = DrawLabelled(collection, kind, 700, 560);
        for (const char* name : {"set0 (10)", "set1 (8)", "set2 (7)"}) {
            EXPECT_EQ(CountTexts(picture.texts, name), 2) << name;
        }
        std::set<int> regions;
        for (const Call& text : picture.texts) {
            if (!IsNumber(text.text)) {
                continue;
            }
            const int region = RegionUnder(picture, text);
            EXPECT_EQ(std::to_string(ExclusiveCount(picture.diagram.Model(), region)), text.text)
                << "region " << region;
            regions.insert(region);
        }
        EXPECT_EQ(regions, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
        EXPECT_TRUE(picture.lines.empty());
    }
}

// With marked queries, each region's count is preceded by the count of each query among
// its elements, "12 / 45", wherever the count goes (inside, or at a leader line).
TEST(DiagramLabels, RegionCountsCarryTheQueryCountsBeforeThem) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    for (const std::size_t queries : {1u, 2u}) {
        SCOPED_TRACE(queries);
        // Each region's first query count is the region's number, so a mix-up shows.
        RegionQueryCounts counts;
        std::multiset<std::string> expected;
        CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 700, 560);
        CDiagramRenderer::FitLabelled(diagram, 700, 560);
        for (int region = 1; region <= 7; ++region) {
            counts[static_cast<std::size_t>(region)] = {region, 1};
            counts[static_cast<std::size_t>(region)].resize(queries);
            expected.insert(std::to_string(region) + (queries == 2 ? " / 1 / " : " / ") +
                            std::to_string(ExclusiveCount(diagram.Model(), region)));
        }
        CRecordingDrawContext dc;
        CDiagramRenderer(collection, &counts).DrawLabelledView(dc, diagram, 700, 560);
        std::multiset<std::string> written;
        for (const Call& text : dc.CallsOf(Kind::TextOut)) {
            if (text.text.find(" / ") != std::string::npos) {
                written.insert(text.text);
            }
        }
        EXPECT_EQ(written, expected);
    }
}

// A region too thin for its count gets the count outside the drawing, at the end of a
// leader line that starts inside the region; a region without elements or area gets none.
TEST(DiagramLabels, ThinRegionsGetALeaderLine) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 300}, {299, 599}});
    const LabelledPicture picture = DrawLabelled(collection, DiagramKind::kVenn, 600, 500);
    ASSERT_EQ(CountTexts(picture.texts, "1"), 1);
    const Call& count = *std::find_if(picture.texts.begin(), picture.texts.end(),
                                      [](const Call& c) { return c.text == "1"; });
    EXPECT_NE(RegionUnder(picture, count), kRegionAB);
    ASSERT_EQ(picture.lines.size(), 1u);
    const CRect& inner = picture.layout.diagram;
    const CPoint start = picture.lines[0].from;
    EXPECT_EQ(picture.diagram.HitTest(start.x - inner.left, start.y - inner.top), kRegionAB);
    EXPECT_EQ(CountTexts(picture.texts, "299"), 2);  // A alone and B alone
    EXPECT_EQ(CountTexts(picture.texts, "0"), 0);
}

bool SegmentsCross(CPoint p1, CPoint p2, CPoint q1, CPoint q2) {
    auto side = [](CPoint o, CPoint a, CPoint b) {
        const long long c = static_cast<long long>(a.x - o.x) * (b.y - o.y) -
                            static_cast<long long>(a.y - o.y) * (b.x - o.x);
        return (c > 0) - (c < 0);
    };
    return side(q1, q2, p1) * side(q1, q2, p2) < 0 && side(p1, p2, q1) * side(p1, p2, q2) < 0;
}

// One large set and two small ones that barely overlap, as mutated genes of tumour samples
// do: at every size, each leader line starts inside the region whose count it leads to, no
// two lines cross, and a region the drawing has no room for is named by its sets
// ("PTEN ∩ PIK3CA: 4").
TEST(DiagramLabels, LeadersStartInTheirOwnRegionAndNeverCross) {
    CSetCollection collection(1);
    AddSetsOfRegionCounts(collection, {"TP53", "PTEN", "PIK3CA"}, {180, 19, 20, 15, 18, 4, 2});
    std::vector<std::pair<int, int>> sizes = {{274, 180}, {285, 300}, {600, 240}};
    for (int size = 200; size <= 500; size += 20) {
        sizes.emplace_back(size, size);
    }
    int leaders = 0;
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const LabelledPicture picture = DrawLabelled(collection, DiagramKind::kVenn, width, height);
        const CRect& inner = picture.layout.diagram;
        for (const Call& line : picture.lines) {
            const int region =
                picture.diagram.HitTest(line.from.x - inner.left, line.from.y - inner.top);
            ASSERT_NE(region, kRegionNone);
            // The text the line leads to: the one whose box the line's end touches.
            const auto text =
                std::find_if(picture.texts.begin(), picture.texts.end(), [&](const Call& t) {
                    const int width = 7 * static_cast<int>(t.text.size());
                    return line.to.x >= t.from.x && line.to.x < t.from.x + width &&
                           line.to.y >= t.from.y && line.to.y < t.from.y + kLineHeight;
                });
            ASSERT_NE(text, picture.texts.end());
            EXPECT_EQ(text->text, std::to_string(ExclusiveCount(picture.diagram.Model(), region)));
            for (const Call& other : picture.lines) {
                EXPECT_FALSE(SegmentsCross(line.from, line.to, other.from, other.to));
            }
            ++leaders;
        }
        // Every region holding elements has its count somewhere: inside, on a leader or named.
        for (int region = kRegionSetA; region <= kRegionABC; ++region) {
            const std::string count =
                std::to_string(ExclusiveCount(picture.diagram.Model(), region));
            const bool named =
                std::any_of(picture.texts.begin(), picture.texts.end(), [&](const Call& t) {
                    return t.text.size() > count.size() + 2 &&
                           t.text.compare(t.text.size() - count.size() - 2, std::string::npos,
                                          ": " + count) == 0;
                });
            EXPECT_TRUE(CountTexts(picture.texts, count) >= 1 || named) << region;
        }
    }
    EXPECT_GT(leaders, 0);
}

// A name lies wholly outside its own circle, also where it sits beside a slanting stretch
// of the outline: three circles of different sizes, none at the figure's centre.
TEST(DiagramLabels, VennNamesClearTheirCircles) {
    CSetCollection collection(1);
    AddSetsOfRegionCounts(collection, {"cell_cycle", "dna_repair", "apoptosis"},
                          {37, 28, 4, 33, 1, 0, 1});
    const LabelledPicture picture = DrawLabelled(collection, DiagramKind::kVenn, 1200, 800);
    const CDiagramModel& m = picture.diagram.Model();
    CRecordingDrawContext measuring;
    int checked = 0;
    for (const DiagramSlot slot : {kSlotA, kSlotB, kSlotC}) {
        const CSet& set = *collection.GetSet(slot == kSlotA ? m.a : slot == kSlotB ? m.b : m.c);
        const std::string name = set.name + " (" + std::to_string(set.GetElementCount()) + ")";
        const CDiagramCircle circle = picture.diagram.Venn().Circle(slot);
        const double cx = circle.centre.x + picture.layout.diagram.left;
        const double cy = circle.centre.y + picture.layout.diagram.top;
        for (const Call& text : picture.texts) {
            if (text.text != name) {
                continue;
            }
            const CSize extent = measuring.GetTextExtent(text.text, text.font);
            const double nx = std::clamp<double>(cx, text.from.x, text.from.x + extent.cx);
            const double ny = std::clamp<double>(cy, text.from.y, text.from.y + extent.cy);
            EXPECT_GT(std::hypot(nx - cx, ny - cy), circle.radius) << name;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 6);  // beside the circles and in the legend
}

TEST(DiagramLabels, LayoutKeepsRoomForNamesAndOneLegendLinePerSet) {
    const CDiagramFigureLayout three = CDiagramLabels::Layout(700, 560, 3);
    EXPECT_EQ(three.legend.bottom, 560);
    EXPECT_EQ(three.fontHeight, 12);
    EXPECT_EQ(three.legend.Height(), 3 * CDiagramLabels::LineHeight(12) + 8);
    EXPECT_LE(three.diagram.bottom, three.legend.top);
    EXPECT_GE(three.diagram.left, CDiagramLabels::LineHeight(12));
    EXPECT_GE(three.diagram.top, CDiagramLabels::LineHeight(12));
    // A large picture gets larger texts, up to 20 pixels.
    EXPECT_EQ(CDiagramLabels::Layout(1200, 800, 3).fontHeight, 16);
    EXPECT_EQ(CDiagramLabels::Layout(3000, 3000, 3).fontHeight, 20);
    // Too small for margins: the diagram takes all but the legend.
    const CDiagramFigureLayout small = CDiagramLabels::Layout(90, 140, 2);
    EXPECT_EQ(small.diagram, (CRect{0, 0, 90, 140 - small.legend.Height()}));
}

// A low picture, such as the diagram in the selection panel, keeps its legend inside: the
// names flow into a second column rather than past the bottom, each within its column.
TEST(DiagramLabels, LegendOfALowPictureFlowsIntoColumns) {
    CSetCollection collection(1);
    AddSetsOfRegionCounts(collection, {"TP53", "PTEN", "PIK3CA_with_a_long_name"},
                          {180, 19, 20, 15, 18, 4, 2});
    struct Case {
        int width, height;
        int columns;
    };
    for (const Case& c : {Case{700, 560, 1}, Case{274, 180, 2}, Case{274, 120, 3}}) {
        SCOPED_TRACE(c.height);
        const LabelledPicture picture =
            DrawLabelled(collection, DiagramKind::kVenn, c.width, c.height);
        // The legend is drawn last: its three names are the last texts.
        ASSERT_GE(picture.texts.size(), 3u);
        std::set<int> lefts;
        for (auto text = picture.texts.end() - 3; text != picture.texts.end(); ++text) {
            lefts.insert(text->from.x);
            EXPECT_GE(text->from.y, picture.layout.legend.top) << text->text;
            EXPECT_LE(text->from.y + kLineHeight, c.height) << text->text;
            EXPECT_LE(text->from.x + 7 * static_cast<int>(text->text.size()), c.width)
                << text->text;
        }
        EXPECT_EQ(static_cast<int>(lefts.size()), c.columns);
    }
}

TEST(DiagramLabels, PaleColoursAreDarkenedForText) {
    EXPECT_EQ(ReadableTextColor(Rgb(20, 90, 160)), Rgb(20, 90, 160));
    const COLORREF yellow = ReadableTextColor(Rgb(250, 240, 60));
    EXPECT_LT(0.299 * RedOf(yellow) + 0.587 * GreenOf(yellow) + 0.114 * BlueOf(yellow), 151.0);
    EXPECT_GT(RedOf(yellow), BlueOf(yellow));  // still a yellow
}

TEST(SetLegend, ListsTheSetsInTheirColoursWithSwatches) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    collection.HideSet(1);
    const CSetLegend legend(collection, CSetLegend::VisibleSets(collection));
    CRecordingDrawContext dc;
    EXPECT_EQ(legend.Measure(dc), (CSize{4 * 7 + 11 + 6 + 16, 2 * 16 + 16}));
    legend.Draw(dc, 100, 50);
    const std::vector<Call> texts = dc.CallsOf(Kind::TextOut);
    const std::vector<Call> swatches = dc.CallsOf(Kind::Rectangle);
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_EQ(swatches.size(), 2u);
    EXPECT_EQ(texts[0].text, "set0");
    EXPECT_EQ(texts[1].text, "set2");
    EXPECT_EQ(swatches[1].brush, CBrush::Solid(collection.GetSet(2)->color));
    EXPECT_EQ(texts[1].from.y - texts[0].from.y, CSetLegend::kLineHeight);
    EXPECT_GE(swatches[0].rect.left, 100);
    EXPECT_GE(swatches[0].rect.top, 50);
}

// With counts, each rank has its count a line below it, and the band is a line taller.
// Seven sets within the height of three lines flow into three columns, in order down each
// column, every name inside the measured box.
TEST(SetLegend, FlowsIntoColumnsWithinAHeight) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"a", "b", "c", "d", "e", "f", "g"});
    const CSetLegend legend(collection, CSetLegend::VisibleSets(collection));
    CRecordingDrawContext dc;
    const int maxHeight = 3 * CSetLegend::kLineHeight + 2 * CSetLegend::kPadding;
    const CSize oneColumn = legend.Measure(dc);
    const CSize flowed = legend.Measure(dc, maxHeight);
    EXPECT_EQ(flowed.cy, maxHeight);
    EXPECT_EQ(flowed.cx, 3 * (oneColumn.cx - CSetLegend::kPadding) + CSetLegend::kPadding);
    legend.Draw(dc, 0, 0, maxHeight);
    const std::vector<Call> texts = dc.CallsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 7u);
    std::set<int> columns;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, "set" + std::to_string(i));
        EXPECT_LE(texts[i].from.y + kLineHeight, flowed.cy);
        EXPECT_LE(texts[i].from.x + dc.GetTextExtent(texts[i].text, texts[i].font).cx, flowed.cx);
        columns.insert(texts[i].from.x);
    }
    EXPECT_EQ(columns.size(), 3u);
    EXPECT_EQ(texts[3].from.y, texts[0].from.y);  // the second column starts at the top
    EXPECT_GT(texts[3].from.x, texts[2].from.x);
}

// Under each rank its value and the names of its sets, each line cut in its middle to the
// cell, so that the last cell's text stays inside the strip.
TEST(StripRenderer, ValuesAndNamesGoUnderTheRanks) {
    CRecordingDrawContext dc;
    CStripRenderer().DrawLabelBand(
        dc, {1, 2, 2}, 150, 196, -1,
        {{"n = 12", "TP53 \xC2\xB7 PTEN"},
         {"n = 7", "a"},
         {"p = 3.2e-05, n = 7", "NEGATIVE_REGULATION_OF_APOPTOSIS \xC2\xB7 CELL_CYCLE"}});
    const std::vector<Call> texts = dc.CallsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 9u);
    EXPECT_EQ(texts[1].text, "n = 12");
    EXPECT_EQ(texts[1].from, (CPoint{4, texts[0].from.y + CStripRenderer::kCountLine}));
    EXPECT_EQ(texts[2].text, "TP53 \xC2\xB7 PTEN");
    EXPECT_EQ(texts[2].from.y, texts[1].from.y + CStripRenderer::kCountLine);
    EXPECT_EQ(texts[6].from.x, 2 * 150 + 75);  // the rank stays in the middle
    EXPECT_EQ(texts[7].text, "p = 3.2e-05, n = 7");
    // Each name keeps its start and end in its share of the cell.
    const std::string& names = texts[8].text;
    EXPECT_EQ(names,
              "NEG\xE2\x80\xA6IS \xC2\xB7 CEL\xE2\x80\xA6"
              "LE")
        << names;
    EXPECT_LE(texts[8].from.x + 7 * static_cast<int>(names.size()), 3 * 150) << names;
    EXPECT_EQ(CStripRenderer::CellSize(196, true), 134);
    EXPECT_EQ(CStripRenderer::CellSize(196, false), 166);
    EXPECT_EQ(CStripRenderer::CellSize(140, true), 78);
    EXPECT_EQ(CStripRenderer::CellSize(90, true), 60);
}

// In a cell too narrow for a share of each name, the names are cut as one text, keeping the
// first name's start rather than leaving nothing but dots.
TEST(StripRenderer, NarrowCellsCutTheNamesAsOneText) {
    CRecordingDrawContext dc;
    CStripRenderer().DrawLabelBand(dc, {1}, 60, 140, -1,
                                   {{"n = 3", "Drama \xC2\xB7 Thriller \xC2\xB7 War"}});
    const std::vector<Call> texts = dc.CallsOf(Kind::TextOut);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].text,
              "Dr\xE2\x80\xA6"
              "ar");
}

TEST(StripRenderer, ValueTextNamesTheCriterionInShort) {
    struct Case {
        int criterion;
        double value;
        std::string text;
    };
    const Case cases[] = {
        {kIntersectionSize, 12, "n = 12"},
        {kPValue, 4.5, "p = 3.2e-05, n = 12"},
        {kPValue, 2.0, "p = 0.01, n = 12"},
        {kPValue, 611.3468, "p = 4.5e-612, n = 12"},
        {kPValue, 3.0000001, "p = 1.0e-03, n = 12"},
        {kQValue, 1.0, "q = 0.1, n = 12"},
        {kJaccard, 0.25, "J = 0.25, n = 12"},
        {kOddsRatio, 137221.27, "OR = 1.37e+05, n = 12"},
        {kOverlapMetric, 0.123456, "overlap = 0.123, n = 12"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStripRenderer::ValueText(c.criterion, c.value, 12), c.text) << c.criterion;
    }
    EXPECT_EQ(CStripRenderer::CriterionTitle(kQValue, false),
              "pairs by significance after BH (-log10 q)");
}

}  // namespace
