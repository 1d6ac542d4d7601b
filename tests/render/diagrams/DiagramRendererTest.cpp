/*
 * These tests check what the renderers draw by replaying them into a recording context and
 * comparing the recorded calls, so no pixels are involved. A typical test fills the fixture's
 * collection, has MakeDiagram lay out a fan or Venn diagram, sets a highlight if it needs one, and
 * passes the diagram to the local Draw. The order of the calls counts as much as their contents:
 * outlines come first, highlight hatches after them, and many expectations index straight into
 * that sequence. Expected circles come from the small geometry helpers at the top. The last tests
 * pass plain numbers to the strip renderer and need no collection.
 */
#include "render/diagrams/DiagramRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/diagrams/DiagramFixtures.h"
#include "render/diagrams/DiagramLabels.h"
#include "render/diagrams/StripRenderer.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;
using Step = CDrawPath::Step;

// Bounding box of a circle, for comparison with recorded rectangles. Its sides are 2r long:
// Square(100, 120, 91) is {9, 29, 191, 211}.
CRect Square(int cx, int cy, int r) {
    return {cx - r, cy - r, cx + r, cy + r};
}

// The angle runs counter-clockwise from the right, and the sine is subtracted because y grows
// downwards.
CPoint OnCircle(int cx, int cy, int r, double angle) {
    // The cast truncates towards zero, so negative offsets round differently from positive ones.
    // At radius 88 and a third of a turn the x offset is -44, plus 0.5 is -43.5, which becomes -43
    // and gives x = 57 around centre 100. The tests compare these points exactly, and std::lround
    // would give 56.
    return {cx + static_cast<int>(r * std::cos(angle) + 0.5),
            cy - static_cast<int>(r * std::sin(angle) + 0.5)};
}

// A new context for each call keeps the calls of an earlier highlight out of the result. This goes
// through Draw and not DrawView, so there is no background fill and index 0 is the first outline.
std::vector<Call> Draw(const CSetCollection& collection, const CDiagram& diagram) {
    CRecordingDrawContext dc;
    CDiagramRenderer(collection).Draw(dc, diagram);
    return dc.DrawingCalls();
}

// Reduces the calls to their sequence of kinds, so that one ASSERT settles both number and order
// before a test indexes into the calls.
std::vector<Kind> KindsOf(const std::vector<Call>& calls) {
    std::vector<Kind> kinds;
    for (const Call& call : calls)
        kinds.push_back(call.kind);
    return kinds;
}

// Keeps the drawing order, so comparing the result also checks which hatch is laid over which. It
// is empty if no call has that kind.
std::vector<CBrush> BrushesOf(const std::vector<Call>& calls, Kind kind) {
    std::vector<CBrush> brushes;
    for (const Call& call : calls) {
        if (call.kind == kind)
            brushes.push_back(call.brush);
    }
    return brushes;
}

// Three sets of 10, 8 and 7 elements in which every region holds two elements (C alone one).
const std::vector<std::string> kThreeSets = {"abcdefghij", "cdghklmn", "efghklo"};

// The hatch direction belongs to the slot and the colour to the set: rising for A, falling for B,
// vertical for C. GoogleTest builds a new fixture for each test, so sets added in one test don't
// reach the next.
class DiagramRendererTest : public ::testing::Test {
protected:
    // Looks the colour up at the time of the call, so the sets must already have been added, and a
    // colour changed later shows up in brushes made after the change.
    COLORREF ColorOf(int k) const { return collection.GetSet(k)->color; }
    CBrush Rising(int k) const { return CBrush::Hatch(BrushStyle::HatchRising, ColorOf(k)); }
    CBrush Falling(int k) const { return CBrush::Hatch(BrushStyle::HatchFalling, ColorOf(k)); }
    CBrush Vertical(int k) const { return CBrush::Hatch(BrushStyle::HatchVertical, ColorOf(k)); }

    CSetCollection collection{7};
};

// Two sets of 10 sharing 5 in a 200 x 240 view: R = 85, centre (100, 120); A spans
// 0 .. 2/3 of the turn on radius 91, B 1/3 .. 1 on radius 88.
TEST_F(DiagramRendererTest, FanOutlinesArePiesEndingTwoDegreesShort) {
    // The union has 15 elements, so A covers 10/15 of the turn and B starts at 5/15, where the
    // shared elements begin.
    AddRangeSets(collection, {{0, 10}, {5, 15}});
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 240);
    const std::vector<Call> calls = Draw(collection, diagram);
    ASSERT_EQ(KindsOf(calls), (std::vector<Kind>{Kind::Pie, Kind::Pie}));
    // Two degrees, as 360 / 180 = 2. Only the end of a span is shortened: A runs from 0 to 238
    // degrees, B from 120 to 358.
    const double gap = kFullTurn / 180;

    EXPECT_EQ(calls[0].rect, Square(100, 120, 91));
    // Angle 0 lies due right of the centre: 100 + 91 = 191.
    EXPECT_EQ(calls[0].from, (CPoint{191, 120}));
    EXPECT_EQ(calls[0].to, OnCircle(100, 120, 91, kFullTurn * 2 / 3 - gap));
    EXPECT_EQ(calls[0].pen, CPen::Solid(2, ColorOf(0)));

    EXPECT_EQ(calls[1].rect, Square(100, 120, 88));
    EXPECT_EQ(calls[1].from, OnCircle(100, 120, 88, kFullTurn / 3));
    EXPECT_EQ(calls[1].to, OnCircle(100, 120, 88, kFullTurn - gap));
    EXPECT_EQ(calls[1].pen, CPen::Solid(2, ColorOf(1)));
    // A filled pie would cover the outlines drawn before it, since the spans overlap.
    for (const Call& call : calls)
        EXPECT_EQ(call.brush.style, BrushStyle::Hollow);
}

TEST_F(DiagramRendererTest, FanHighlightedPairIsTheSectorOfItsOverlapOnTheSmallerRadius) {
    AddRangeSets(collection, {{0, 10}, {5, 15}});
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 240);
    diagram.SetHighlight(kRegionAB);
    const std::vector<Call> fills = [&] {
        CRecordingDrawContext dc;
        CDiagramRenderer(collection).Draw(dc, diagram);
        return dc.CallsOf(Kind::FillPath);
    }();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].brush, Rising(0));
    EXPECT_EQ(fills[1].brush, Falling(1));
    // The overlap runs from B's start at 120 degrees to A's shortened end at 238, on B's radius of
    // 88 rather than A's 91, so that the sector stays within both outlines.
    const CPoint from = OnCircle(100, 120, 88, kFullTurn / 3);
    const CPoint to = OnCircle(100, 120, 88, kFullTurn * 2 / 3 - kFullTurn / 180);
    CDrawPath expected;
    // From the centre out to the rim, along the arc, and back to the centre by closing. Both
    // hatches fill this same path, so their lines cross in the overlap.
    expected.MoveTo({100, 120}).LineTo(from).ArcTo(Square(100, 120, 88), from, to).Close();
    EXPECT_EQ(fills[0].path, expected);
    EXPECT_EQ(fills[1].path, expected);
}

// Three sets with elements common to all: every highlight hatches its sector (none for
// the all-sets region) and then the central disc, in the order A, B, C.
TEST_F(DiagramRendererTest, FanHatchesPerHighlightInOrder) {
    AddLetterSets(collection, kThreeSets);
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 300, 300);
    struct Case {
        int highlight;
        std::vector<CBrush> hatches;
        bool sector;
    };
    const std::vector<Case> cases = {
        {kRegionSetA, {Rising(0)}, true},
        {kRegionSetB, {Falling(1)}, true},
        {kRegionSetC, {Vertical(2)}, true},
        {kRegionAB, {Rising(0), Falling(1)}, true},
        {kRegionAC, {Rising(0), Vertical(2)}, true},
        {kRegionBC, {Falling(1), Vertical(2)}, true},
        {kRegionABC, {Rising(0), Falling(1), Vertical(2)}, false},
    };
    // The disc exists only with a positive radius. Without this check, a layout with no common
    // elements would show up below as a confusing mismatch of kinds.
    const int r0 = diagram.Fan().r0;
    ASSERT_GT(r0, 0);
    for (const Case& c : cases) {
        // One diagram serves all the cases: a new highlight replaces the previous one, and the
        // geometry, r0 included, is still the one read above.
        diagram.SetHighlight(c.highlight);
        const std::vector<Call> calls = Draw(collection, diagram);
        std::vector<Kind> kinds = {Kind::Pie, Kind::Pie, Kind::Pie};
        if (c.sector)
            kinds.insert(kinds.end(), c.hatches.size(), Kind::FillPath);
        // The white disc comes after the sector hatches and covers their inner part, so the
        // hatches have to be repeated on the disc. For A and B that makes 3 pies, 2 paths, 1 disc
        // and 2 disc fills; for all three sets 3 pies, 1 disc and 3 disc fills.
        kinds.push_back(Kind::Ellipse);
        kinds.insert(kinds.end(), c.hatches.size(), Kind::FillEllipse);
        ASSERT_EQ(KindsOf(calls), kinds) << c.highlight;
        if (c.sector) {
            EXPECT_EQ(BrushesOf(calls, Kind::FillPath), c.hatches) << c.highlight;
        }
        EXPECT_EQ(BrushesOf(calls, Kind::FillEllipse), c.hatches) << c.highlight;
        for (const Call& call : calls) {
            if (call.kind == Kind::FillEllipse) {
                EXPECT_EQ(call.rect, Square(150, 150, r0));
            }
        }
    }
}

TEST_F(DiagramRendererTest, FanDiscIsWhiteWithADottedGreyOutlineOverTheOutlines) {
    AddLetterSets(collection, kThreeSets);
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 300, 300);
    const std::vector<Call> calls = Draw(collection, diagram);
    // Without a highlight there are just the three pies and the disc, which is last so that its
    // solid white hides the pies' lines near the centre.
    ASSERT_EQ(calls.size(), 4u);
    const Call& disc = calls.back();
    EXPECT_EQ(disc.kind, Kind::Ellipse);
    EXPECT_EQ(disc.rect, Square(150, 150, diagram.Fan().r0));
    EXPECT_EQ(disc.pen, CPen::Dotted(Rgb(50, 50, 50)));
    EXPECT_EQ(disc.brush, CBrush::Solid(kWhite));
}

// Identical sets: full circles of radius R, covered by a disc of radius R.
TEST_F(DiagramRendererTest, FanOfIdenticalSetsDrawsFullCircles) {
    AddLetterSets(collection, {"abcd", "abcd", "abcd"});
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    const std::vector<Call> calls = Draw(collection, diagram);
    ASSERT_EQ(KindsOf(calls),
              (std::vector<Kind>{Kind::Ellipse, Kind::Ellipse, Kind::Ellipse, Kind::Ellipse}));
    for (int k = 0; k < 3; ++k) {
        // All three outlines share the plain radius of 85, without the extra 6 and 3 pixels that
        // set A and B apart in the pie test.
        EXPECT_EQ(calls[k].rect, Square(100, 100, 85));
        EXPECT_EQ(calls[k].pen, CPen::Solid(2, ColorOf(k)));
        EXPECT_EQ(calls[k].brush.style, BrushStyle::Hollow);
    }
    EXPECT_EQ(calls[3].rect, Square(100, 100, 85));
}

// C lies wholly in A and B: its span is empty and it gets no outline.
TEST_F(DiagramRendererTest, FanSkipsASetWithAnEmptySpan) {
    AddLetterSets(collection, {"abcdef", "abcxy", "ab"});
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    const std::vector<Call> pies = [&] {
        CRecordingDrawContext dc;
        CDiagramRenderer(collection).Draw(dc, diagram);
        return dc.CallsOf(Kind::Pie);
    }();
    ASSERT_EQ(pies.size(), 2u);
    // The pen colours show that it is C that was left out; the count of two alone would not.
    EXPECT_EQ(pies[0].pen.color, ColorOf(0));
    EXPECT_EQ(pies[1].pen.color, ColorOf(1));
}

TEST_F(DiagramRendererTest, NothingIsDrawnWithoutSets) {
    AddLetterSets(collection, {"ab"});
    for (DiagramKind kind : {DiagramKind::kFan, DiagramKind::kVenn}) {
        CDiagram diagram;
        diagram.SetSize(200, 200);
        // The collection holds one set, so index 5 names none, while -1 stands for no third set.
        // The diagram is set up by hand to pass these indices, and a highlight is added so that a
        // stray hatch would be noticed too.
        diagram.SetDiagram(collection, kind, 0, 5, -1);
        diagram.SetHighlight(kRegionSetA);
        EXPECT_TRUE(Draw(collection, diagram).empty())
            << (kind == DiagramKind::kVenn ? "venn" : "fan");
    }
}

TEST_F(DiagramRendererTest, ViewIsWhiteUnderTheDrawing) {
    AddRangeSets(collection, {{0, 10}, {5, 15}});
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 200, 240);
    CRecordingDrawContext dc;
    CDiagramRenderer(collection).DrawView(dc, diagram);
    const std::vector<Call> calls = dc.DrawingCalls();
    // The background must come first, or it would paint over the circles.
    ASSERT_EQ(KindsOf(calls), (std::vector<Kind>{Kind::FillRect, Kind::Ellipse, Kind::Ellipse}));
    EXPECT_EQ(calls[0].rect, (CRect{0, 0, 200, 240}));
    EXPECT_EQ(calls[0].brush, CBrush::Solid(kWhite));
}

TEST_F(DiagramRendererTest, VennDrawsTheCirclesInOrder) {
    AddLetterSets(collection, kThreeSets);
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
    const std::vector<Call> calls = Draw(collection, diagram);
    ASSERT_EQ(KindsOf(calls), (std::vector<Kind>{Kind::Ellipse, Kind::Ellipse, Kind::Ellipse}));
    // The expected circles are read from the diagram's own geometry, so this test checks the
    // renderer and does not depend on where the layout puts the circles.
    const CVennGeometry& g = diagram.Venn();
    EXPECT_EQ(calls[0].rect, Square(g.xA, g.yA, g.rA));
    EXPECT_EQ(calls[1].rect, Square(g.xB, g.yB, g.rB));
    EXPECT_EQ(calls[2].rect, Square(g.xC, g.yC, g.rC));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(calls[k].pen, CPen::Solid(2, ColorOf(k)));
        EXPECT_EQ(calls[k].brush.style, BrushStyle::Hollow);
    }
}

// Colours that read alike give the later circles dashed and then dotted outlines, in the
// drawing and in the legend, while every set keeps its own colour.
TEST_F(DiagramRendererTest, VennOutlinesOfColoursThatReadAlikeDifferByTheirDashes) {
    AddLetterSets(collection, kThreeSets);
    struct Case {
        COLORREF a, b, c;
        PenStyle styleB, styleC;
    };
    const Case cases[] = {
        {Rgb(200, 40, 40), Rgb(40, 160, 40), Rgb(40, 40, 200), PenStyle::Solid, PenStyle::Solid},
        // Two near-black colours far apart by the colour distance, and a third close to A.
        {Rgb(0x3b, 0x3f, 0x31), Rgb(0x03, 0x19, 0x3c), Rgb(0x3c, 0x40, 0x33), PenStyle::Dashed,
         PenStyle::Dotted},
        // Only B and C alike: C takes the style B's solid leaves free.
        {Rgb(200, 40, 40), Rgb(40, 160, 40), Rgb(42, 162, 44), PenStyle::Solid, PenStyle::Dashed},
    };
    for (const Case& c : cases) {
        // The colours are changed in the collection itself, before the diagram is made and drawn,
        // and the legend below reads the same collection.
        collection.GetSet(0)->color = c.a;
        collection.GetSet(1)->color = c.b;
        collection.GetSet(2)->color = c.c;
        const CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
        const std::vector<Call> calls = Draw(collection, diagram);
        ASSERT_EQ(calls.size(), 3u);
        EXPECT_EQ(calls[0].pen, CPen::Solid(2, c.a));
        EXPECT_EQ(calls[1].pen, CPen::Styled(c.styleB, 2, c.b));
        EXPECT_EQ(calls[2].pen, CPen::Styled(c.styleC, 2, c.c));

        CRecordingDrawContext dc;
        CDiagramLabels(collection).DrawLegend(dc, diagram.Model(), {0, 0, 300, 60}, 12);
        // A single styled outline turns all three legend samples into lines. In the last case B
        // stays solid, yet its sample is expected as a line with B's solid pen and not as a
        // rectangle.
        const bool styled = c.styleB != PenStyle::Solid || c.styleC != PenStyle::Solid;
        const std::vector<Call> samples = dc.CallsOf(styled ? Kind::Line : Kind::Rectangle);
        ASSERT_EQ(samples.size(), 3u);
        if (styled) {
            EXPECT_EQ(samples[1].pen, calls[1].pen);
            EXPECT_EQ(samples[2].pen, calls[2].pen);
        }
    }
}

// The point halfway along an arc step of a path, counter-clockwise from start to end.
CPoint ArcMiddle(const Step& arc) {
    const double cx = (arc.bounds.left + arc.bounds.right) / 2.0;
    const double cy = (arc.bounds.top + arc.bounds.bottom) / 2.0;
    const double r = arc.bounds.Width() / 2.0;
    // Subtracting y from the centre makes angles grow counter-clockwise on the screen, to match
    // the arc's direction.
    const double a0 = std::atan2(cy - arc.point.y, arc.point.x - cx);
    double a1 = std::atan2(cy - arc.end.y, arc.end.x - cx);
    // atan2 jumps from pi to -pi on the left side, so an arc across it needs a full turn added to
    // its end. From 3.0 to -3.0 the end becomes about 3.28 and the middle 3.14, on the left;
    // without this the middle would be 0, on the opposite side.
    if (a1 <= a0)
        a1 += 2 * M_PI;
    const double mid = (a0 + a1) / 2;
    return {static_cast<int>(std::lround(cx + r * std::cos(mid))),
            static_cast<int>(std::lround(cy - r * std::sin(mid)))};
}

// Allows one pixel beyond the radius. The points tested are arc middles rounded to whole pixels,
// which can land slightly outside even the circle they lie on.
bool Inside(const CVennGeometry& g, DiagramSlot slot, CPoint p) {
    const CDiagramCircle c = g.Circle(slot);
    const double dx = p.x - c.centre.x, dy = p.y - c.centre.y;
    return dx * dx + dy * dy <= (c.radius + 1.0) * (c.radius + 1.0);
}

// A lens or curved triangle is bounded by arcs of the named circles, each running through
// the inside of the other circles, and hatched with the sets' brushes in order.
TEST_F(DiagramRendererTest, VennHighlightsAreTheExactIntersections) {
    AddLetterSets(collection, kThreeSets);
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
    const CVennGeometry& g = diagram.Venn();
    struct Case {
        int highlight;
        // In the order in which the path runs along them. For the curved triangle that is A, C, B,
        // which differs from the order of the hatches, A, B, C.
        std::vector<DiagramSlot> arcs;
        std::vector<CBrush> hatches;
    };
    const std::vector<Case> cases = {
        {kRegionAB, {kSlotA, kSlotB}, {Rising(0), Falling(1)}},
        {kRegionAC, {kSlotA, kSlotC}, {Rising(0), Vertical(2)}},
        {kRegionBC, {kSlotB, kSlotC}, {Falling(1), Vertical(2)}},
        {kRegionABC, {kSlotA, kSlotC, kSlotB}, {Rising(0), Falling(1), Vertical(2)}},
    };
    for (const Case& c : cases) {
        diagram.SetHighlight(c.highlight);
        const std::vector<Call> calls = Draw(collection, diagram);
        ASSERT_EQ(calls.size(), 3 + c.hatches.size()) << c.highlight;
        // Skips the three outlines, which are drawn whatever the highlight is.
        const std::vector<Call> fills(calls.begin() + 3, calls.end());
        EXPECT_EQ(BrushesOf(fills, Kind::FillPath), c.hatches) << c.highlight;
        const std::vector<Step>& steps = fills[0].path.Steps();
        // One MoveTo, the arcs and one Close: four steps for a lens, five for the triangle.
        ASSERT_EQ(steps.size(), c.arcs.size() + 2) << c.highlight;
        EXPECT_EQ(steps.front().kind, CDrawPath::Kind::MoveTo);
        EXPECT_EQ(steps.back().kind, CDrawPath::Kind::Close);
        for (std::size_t i = 0; i < c.arcs.size(); ++i) {
            const Step& arc = steps[i + 1];
            ASSERT_EQ(arc.kind, CDrawPath::Kind::ArcTo);
            const CDiagramCircle circle = g.Circle(c.arcs[i]);
            EXPECT_EQ(arc.bounds, Square(circle.centre.x, circle.centre.y, circle.radius))
                << c.highlight << " arc " << i;
            // Two points on a circle bound two arcs, and the bounds and end points are the same
            // for both. Only the middle shows which one was drawn: on the arc that borders the
            // intersection it lies inside all the circles involved.
            const CPoint middle = ArcMiddle(arc);
            for (DiagramSlot other : c.arcs) {
                EXPECT_TRUE(Inside(g, other, middle)) << c.highlight << " arc " << i;
            }
            // Each arc starts where the previous one ended, and the last closes the figure.
            const CPoint expectedStart = i == 0 ? steps[0].point : steps[i].end;
            EXPECT_EQ(arc.point, expectedStart) << c.highlight << " arc " << i;
        }
        // Step 0 is the MoveTo, so the last arc has the index arcs.size(). Its end must meet the
        // starting point, or Close would add a straight edge.
        EXPECT_EQ(steps[c.arcs.size()].end, steps[0].point) << c.highlight;
    }
}

TEST_F(DiagramRendererTest, VennHighlightedSetFillsItsCircle) {
    AddLetterSets(collection, kThreeSets);
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, 300, 300);
    const CVennGeometry& g = diagram.Venn();
    const std::vector<std::pair<int, CBrush>> cases = {
        {kRegionSetA, Rising(0)}, {kRegionSetB, Falling(1)}, {kRegionSetC, Vertical(2)}};
    for (const auto& [region, brush] : cases) {
        diagram.SetHighlight(region);
        const std::vector<Call> calls = Draw(collection, diagram);
        ASSERT_EQ(calls.size(), 4u) << region;
        // A single set is filled as a whole circle, overlaps included, and not just the part that
        // belongs to it alone.
        EXPECT_EQ(calls[3].kind, Kind::FillEllipse) << region;
        EXPECT_EQ(calls[3].brush, brush) << region;
        // The single-set regions are numbered one above their slots, so region 1 is slot A.
        const CDiagramCircle circle = g.Circle(static_cast<DiagramSlot>(region - 1));
        EXPECT_EQ(calls[3].rect, Square(circle.centre.x, circle.centre.y, circle.radius));
    }
}

// B inside A: the circles do not cross, so the lens is the smaller circle; disjoint sets
// have no intersection to fill.
TEST_F(DiagramRendererTest, VennPairWithoutCrossingFillsTheInnerCircleOrNothing) {
    AddLetterSets(collection, {"abcdefgh", "abc", "xyz"});
    CDiagram subset;
    subset.SetSize(300, 300);
    subset.SetDiagram(collection, DiagramKind::kVenn, 0, 1, -1);
    subset.SetHighlight(kRegionAB);
    const std::vector<Call> fills = Draw(collection, subset);
    // Two outlines, then one hatch per set. Both sets hatch the lens even though it is just B's
    // circle.
    ASSERT_EQ(fills.size(), 4u);
    EXPECT_EQ(BrushesOf(fills, Kind::FillEllipse), (std::vector<CBrush>{Rising(0), Falling(1)}));
    const CVennGeometry& g = subset.Venn();
    EXPECT_EQ(fills[2].rect, Square(g.xB, g.yB, g.rB));

    CDiagram disjoint;
    disjoint.SetSize(300, 300);
    disjoint.SetDiagram(collection, DiagramKind::kVenn, 0, 2, -1);
    disjoint.SetHighlight(kRegionAB);
    // Just the two outlines: the highlight is set, but there is no area to hatch.
    EXPECT_EQ(Draw(collection, disjoint).size(), 2u);
}

TEST(StripRenderer, RankLabelsUnderTheCellsRedUnderThePointer) {
    CRecordingDrawContext dc;
    CStripRenderer().DrawLabelBand(dc, {1, 2, 2, 4}, 100, 150, 2);
    const std::vector<Call> calls = dc.DrawingCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, Kind::FillRect);
    // The band starts one pixel below the cells of 100 and ends at the given height of 150. Its
    // width is ten cells, 10 * 100, although there are only four ranks.
    EXPECT_EQ(calls[0].rect, (CRect{0, 101, 1000, 150}));
    EXPECT_EQ(calls[0].color, kWhite);
    const std::vector<std::string> texts = {"1", "2", "2", "4"};
    for (int i = 0; i < 4; ++i) {
        const Call& label = calls[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(label.kind, Kind::TextOut);
        EXPECT_EQ(label.text, texts[i]);
        EXPECT_EQ(label.from, (CPoint{i * 100 + 50, 110})) << i;
        EXPECT_EQ(label.align, (CTextAlign{HAlign::Left, VAlign::Top}));
        // The pointer is matched by position, not by rank: the second and third labels both read
        // 2, but only the third is red.
        EXPECT_EQ(label.color, i == 2 ? Rgb(255, 0, 0) : kBlack) << i;
    }
}

TEST(StripRenderer, BandReachesAtLeastThirtyPixelsBelowTheCells) {
    CRecordingDrawContext dc;
    CStripRenderer().DrawLabelBand(dc, {1}, 200, 120, -1);
    const std::vector<Call> calls = dc.DrawingCalls();
    ASSERT_EQ(calls.size(), 2u);
    // The given height of 120 ends above the bottom of the cell at 200, so the band ends at 200 +
    // 30 = 230 instead. In the test above, 150 exceeds 100 + 30 and is used as it is.
    EXPECT_EQ(calls[0].rect, (CRect{0, 201, 2000, 230}));
    EXPECT_EQ(calls[1].color, kBlack);
}

TEST(StripRenderer, EmptyStripPaintsNothingOfItsOwn) {
    CRecordingDrawContext dc;
    CStripRenderer().DrawLabelBand(dc, {}, 100, 130, -1);
    // Even the white band is left out, so an empty list of ranks leaves whatever was painted
    // before.
    EXPECT_TRUE(dc.DrawingCalls().empty());
}

TEST(StripRenderer, CellFollowsTheClientHeight) {
    // The cell is the height less the 30 pixels of the band, but at least 100: 131 gives 101,
    // while 129 would give 99 and is raised to 100. The pairs around 130 pin down where the lower
    // limit takes over, and height 0 checks that the size never turns negative.
    const std::vector<std::pair<int, int>> cases = {{0, 100},   {120, 100}, {129, 100},
                                                    {130, 100}, {131, 101}, {230, 200}};
    for (const auto& [height, cell] : cases) {
        EXPECT_EQ(CStripRenderer::CellSize(height), cell) << height;
    }
}

}  // namespace
