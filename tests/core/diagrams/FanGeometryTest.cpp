/*
 * Tests the Fan drawing, in which each set spans an arc of a full turn and the elements common to
 * three sets form a central disc. A collection goes through a diagram with a fixed view size, and
 * the tests then compare three views of the same data: the computed geometry, the figure described
 * for drawing, and the region named by a hit test. Drawn sectors end 2 degrees early and may reach
 * past R, while hit tests use the full spans and stop at R, so the two are checked with different
 * numbers.
 */
#include "core/diagrams/FanGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/diagrams/DiagramFixtures.h"

namespace {

constexpr double kEps = 1e-9;

// A client point at angle a (radians) and distance r from the view's centre.
std::pair<int, int> At(const CFanGeometry& fan, double angle, double r) {
    // Angles run counter-clockwise while screen y grows downwards, hence the minus for y below.
    // Rounding shifts a point by up to half a pixel in each direction, so test radii need some
    // room: 86 at a sixth of a turn becomes 43 across and 74 up, which is 85.6 from the centre and
    // still outside R = 85.
    return {fan.cx + static_cast<int>(std::lround(r * std::cos(angle))),
            fan.cy - static_cast<int>(std::lround(r * std::sin(angle)))};
}

// Takes the angle as a fraction of the turn, so that expected borders can be read as shares of the
// elements: 5 of 15 elements end at 1/3.
DiagramRegion HitAt(const CDiagram& d, double turns, double r) {
    const auto [x, y] = At(d.Fan(), turns * kFullTurn, r);
    return d.HitTest(x, y);
}

}  // namespace

// The turn is 2 pi cut after nine decimals and the gap is a 180th of it, 2 degrees. The comparison
// allows only a few last bits, so a full-precision 2 pi would fail here.
TEST(FanGeometry, AngleConstants) {
    EXPECT_DOUBLE_EQ(kSectorGap, 0.03490658503888889);
    EXPECT_DOUBLE_EQ(kFullTurn, 6.283185307);
}

// Two sets of 10 sharing 5: A spans 0 .. 2/3 of the turn, B 1/3 .. 1, no central disc.
class TwoSetsSharingFive : public ::testing::Test {
protected:
    // Runs anew for each test of the fixture, so a highlight set in one does not reach the next.
    void SetUp() override {
        AddRangeSets(collection, {{0, 10}, {5, 15}});
        diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 240);
    }
    CSetCollection collection{1};
    CDiagram diagram;
};

TEST_F(TwoSetsSharingFive, Geometry) {
    const CFanGeometry& f = diagram.Fan();
    EXPECT_EQ(diagram.Model().unionSize, 15);
    EXPECT_EQ(f.R, 85);
    // R is 200 / 2 - 15 = 85, from the smaller side. A and B are outlined 6 and 3 pixels further
    // out so that their arcs stay apart where the spans overlap; r0 is 0 as no element is in three
    // sets.
    EXPECT_EQ((std::vector<int>{f.rA, f.rB, f.rC, f.r0}), (std::vector<int>{91, 88, 85, 0}));
    EXPECT_EQ(f.cx, 100);
    EXPECT_EQ(f.cy, 120);
    EXPECT_NEAR(f.startA, 0.0, kEps);
    EXPECT_NEAR(f.endA, kFullTurn * 2 / 3, kEps);
    // B begins where the 5 elements of A alone end, 5 / 15 of the turn, and its 10 elements fill
    // the rest.
    EXPECT_NEAR(f.startB, kFullTurn / 3, kEps);
    EXPECT_NEAR(f.endB, kFullTurn, kEps);
}

TEST_F(TwoSetsSharingFive, HitTests) {
    struct Case {
        double turns, r;
        DiagramRegion expected;
    };
    // The borders lie at 0, 1/3 and 2/3 of the turn, and the cases sit on both sides of them: 0.25
    // is still A alone, 0.75 is past A's end. Radius 1 shows that sectors reach the centre when
    // there is no disc, and radius 86 that the strip between R and the outlines belongs to no
    // region.
    const std::vector<Case> cases = {
        {1.0 / 6, 50, kRegionSetA}, {0.5, 50, kRegionAB},    {5.0 / 6, 50, kRegionSetB},
        {1.0 / 6, 86, kRegionNone}, {0.5, 1, kRegionAB},     {0.25, 80, kRegionSetA},
        {0.75, 80, kRegionSetB},    {0.99, 40, kRegionSetB}, {0.01, 40, kRegionSetA},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitAt(diagram, c.turns, c.r), c.expected) << c.turns << " turn, radius " << c.r;
    }
    // Straight above and below the centre (dx = 0).
    EXPECT_EQ(diagram.HitTest(100, 60), kRegionSetA);
    // Straight down is three quarters of a turn, past A's end at 2/3.
    EXPECT_EQ(diagram.HitTest(100, 180), kRegionSetB);
    EXPECT_EQ(diagram.HitTest(100, 120), kRegionSetA);  // the centre: angle of a quarter turn
    EXPECT_EQ(diagram.HitTest(185, 120), kRegionSetA);  // on R
    EXPECT_EQ(diagram.HitTest(186, 120), kRegionNone);
}

TEST_F(TwoSetsSharingFive, OutlinesStopTwoDegreesShort) {
    const CFanFigure figure = diagram.DescribeFan();
    ASSERT_EQ(figure.outlines.size(), 2u);
    const CDiagramArc& a = figure.outlines[0].arc;
    EXPECT_FALSE(figure.outlines[0].fullCircle);
    EXPECT_EQ(a.radius, 91);
    EXPECT_EQ(a.from, (CDiagramPoint{191, 120}));
    // A's span of 240 degrees loses the gap at its end only, so the start stays at 0.
    EXPECT_NEAR(a.startDegrees, 0.0, kEps);
    EXPECT_NEAR(a.sweepDegrees, 238.0, kEps);
    // 238 degrees on radius 91: (100 + near(-48.22), 120 - near(-77.17)), where near adds
    // 0.5 and truncates toward zero.
    EXPECT_EQ(a.to, (CDiagramPoint{53, 196}));
    const CDiagramArc& b = figure.outlines[1].arc;
    EXPECT_EQ(figure.outlines[1].slot, kSlotB);
    EXPECT_EQ(b.radius, 88);
    // B runs from 120 to 360 degrees and is drawn 2 degrees short as well.
    EXPECT_NEAR(b.startDegrees, 120.0, kEps);
    EXPECT_NEAR(b.sweepDegrees, 238.0, kEps);
    EXPECT_FALSE(figure.highlightSector);
    EXPECT_FALSE(figure.disc);
}

TEST_F(TwoSetsSharingFive, HighlightSectors) {
    struct Case {
        int highlight;
        double start, sweep;
        int radius;
        std::vector<DiagramSlot> hatches;
    };
    // A single set is highlighted over its whole span, shared part included. The pair AB covers
    // the overlap from 120 to 240 degrees less the gap, at 88, the smaller of the two outline
    // radii.
    const std::vector<Case> cases = {
        {kRegionSetA, 0, 238, 91, {kSlotA}},
        {kRegionSetB, 120, 238, 88, {kSlotB}},
        {kRegionAB, 120, 118, 88, {kSlotA, kSlotB}},
    };
    for (const Case& c : cases) {
        diagram.SetHighlight(c.highlight);
        const CFanFigure figure = diagram.DescribeFan();
        ASSERT_TRUE(figure.highlightSector) << c.highlight;
        const CDiagramFill& fill = *figure.highlightSector;
        EXPECT_EQ(fill.hatches, c.hatches) << c.highlight;
        ASSERT_EQ(fill.shape.kind, CDiagramShape::Kind::kPath);
        const CDiagramPath& path = fill.shape.path;
        EXPECT_EQ(path.start, (CDiagramPoint{100, 120}));
        // The sector is a line from the centre to the start of the arc, then the arc; the way back
        // to the centre is left to the closing of the path.
        ASSERT_EQ(path.segments.size(), 2u);
        EXPECT_EQ(path.segments[0].kind, CDiagramSegment::Kind::kLine);
        const CDiagramArc& arc = path.segments[1].arc;
        EXPECT_EQ(path.segments[0].to, arc.from);
        EXPECT_NEAR(arc.startDegrees, c.start, kEps) << c.highlight;
        EXPECT_NEAR(arc.sweepDegrees, c.sweep, kEps) << c.highlight;
        EXPECT_EQ(arc.radius, c.radius) << c.highlight;
        EXPECT_EQ(arc.centre, (CDiagramPoint{100, 120}));
    }
    // Regions that need a third set have no sector in a diagram of two.
    for (int none : {kRegionSetC, kRegionAC, kRegionBC, kRegionABC}) {
        diagram.SetHighlight(none);
        EXPECT_FALSE(diagram.DescribeFan().highlightSector) << none;
    }
}

TEST(FanGeometry, IdenticalSetsAreFullCirclesUnderTheDisc) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 8}, {0, 8}, {0, 8}});
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    const CFanGeometry& f = diagram.Fan();
    // Sets with the same elements lose the 6 and 3 pixel steps, and the disc, near(sqrt(8 / 8) *
    // 85), fills the whole figure.
    EXPECT_EQ((std::vector<int>{f.rA, f.rB, f.rC, f.r0}), (std::vector<int>{85, 85, 85, 85}));
    diagram.SetHighlight(kRegionSetB);
    const CFanFigure figure = diagram.DescribeFan();
    ASSERT_EQ(figure.outlines.size(), 3u);
    for (const CFanOutline& outline : figure.outlines) {
        // A whole turn is marked as a circle instead of an arc, which would end 2 degrees short.
        EXPECT_TRUE(outline.fullCircle);
        EXPECT_EQ(outline.circle, (CDiagramCircle{{100, 100}, 85}));
    }
    ASSERT_TRUE(figure.disc);
    EXPECT_EQ(*figure.disc, (CDiagramCircle{{100, 100}, 85}));
    ASSERT_TRUE(figure.discHatch);
    // The common elements belong to B too, so highlighting B hatches the disc.
    EXPECT_EQ(figure.discHatch->hatches, (std::vector<DiagramSlot>{kSlotB}));
    // The second point lies exactly on the radius of 85, the third 84.9 from the centre.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{100, 100}, {185, 100}, {40, 40}}) {
        EXPECT_EQ(diagram.HitTest(x, y), kRegionABC) << x << "," << y;
    }
    EXPECT_EQ(diagram.HitTest(186, 100), kRegionNone);
}

TEST(FanGeometry, SetInsideAllOthersHasNoSpan) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 12}, {0, 6}, {0, 3}});  // C lies in A and B
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    const CFanGeometry& f = diagram.Fan();
    // C's three elements are all in the disc, which leaves none for a sector; an empty span gets
    // no outline, so only A and B are listed.
    EXPECT_EQ(f.startC, f.endC);
    const CFanFigure figure = diagram.DescribeFan();
    ASSERT_EQ(figure.outlines.size(), 2u);
    EXPECT_EQ(figure.outlines[1].slot, kSlotB);
    EXPECT_EQ(f.r0, 43);  // near(sqrt(3 / 12) * 85)
    for (int step = 0; step < 360; ++step) {
        // Radius 60 lies between the disc at 43 and R at 85, where only sectors can be hit.
        const DiagramRegion hit = HitAt(diagram, step / 360.0, 60);
        EXPECT_TRUE(hit == kRegionSetA || hit == kRegionAB) << step << " degrees: " << hit;
    }
}

// A: 0..10, B: 6..16, C: 0..2 and 12..20, so the AC-only share (0, 1) wraps onto A's start.
TEST(FanGeometry, ThirdSetWrapsOntoTheStartOfA) {
    CSetCollection collection(1);
    collection.AddSetFromList("A",
                              {"a0", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "x"});
    collection.AddSetFromList("B", {"a6", "a7", "a8", "a9", "x", "b0", "b1", "b2", "b3", "b4"});
    collection.AddSetFromList("C", {"a0", "a1", "x", "b3", "b4", "c0", "c1", "c2", "c3"});
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    const CDiagramModel& m = diagram.Model();
    ASSERT_EQ((std::vector<long>{m.nAB, m.nAC, m.nBC, m.nABC, m.unionSize}),
              (std::vector<long>{5, 3, 3, 1, 20}));
    const CFanGeometry& f = diagram.Fan();
    // The disc takes the common x, and the other 19 elements share the turn. C ends with a0 and
    // a1, which also open A's span, so its end runs 2/19 past the full turn instead of being
    // reduced to it.
    EXPECT_NEAR(f.endC - kFullTurn, kFullTurn * 2 / 19, kEps);
    EXPECT_EQ(diagram.HitTest(150, 99), kRegionAC);     // just above the right-hand radius
    EXPECT_EQ(diagram.HitTest(150, 101), kRegionSetC);  // just below it: C's end of the turn
    // Beyond the two wrapped elements, A is alone again.
    EXPECT_EQ(HitAt(diagram, 3.0 / 19, 60), kRegionSetA);
    EXPECT_EQ(diagram.HitTest(100, 100), kRegionABC);

    diagram.SetHighlight(kRegionAC);
    const CFanFigure figure = diagram.DescribeFan();
    ASSERT_TRUE(figure.highlightSector);
    const CDiagramArc& arc = figure.highlightSector->shape.path.segments[1].arc;
    EXPECT_NEAR(arc.startDegrees, 0.0, kEps);
    // The wrapped part is drawn from angle 0, not from a full turn: two of 19 elements are 37.9
    // degrees, less the gap of 2.
    EXPECT_NEAR(arc.sweepDegrees, 360.0 * 2 / 19 - 2, 1e-6);
    EXPECT_EQ(arc.radius, f.rC);
    ASSERT_TRUE(figure.discHatch);
    // The common element lies in A and in C, so the disc is hatched along with the sector.
    EXPECT_EQ(figure.discHatch->hatches, (std::vector<DiagramSlot>{kSlotA, kSlotC}));
}

TEST(FanGeometry, ShortSpansAreDrawnAsTheyStand) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 1000}, {999, 1999}});  // one shared element: 0.18 degrees
    CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 200, 200);
    diagram.SetHighlight(kRegionAB);
    const CFanFigure figure = diagram.DescribeFan();
    ASSERT_TRUE(figure.highlightSector);
    const double sweep = figure.highlightSector->shape.path.segments[1].arc.sweepDegrees;
    // Taking off 2 degrees would leave a negative sweep, so a span below the gap keeps its full
    // 0.18 degrees.
    EXPECT_NEAR(sweep, 360.0 / 1999, 1e-9);

    CSetCollection contained(1);
    AddRangeSets(contained, {{0, 10}, {0, 10}, {0, 4}});  // nothing in A and C but not B
    CDiagram nested = MakeDiagram(contained, DiagramKind::kFan, 200, 200);
    nested.SetHighlight(kRegionAC);
    // A and C share four elements, but all of them lie in B as well, so no sector is left for the
    // pair.
    EXPECT_FALSE(nested.DescribeFan().highlightSector);
}

TEST(FanGeometry, EmptyUnionAndTinyViewsDrawNothing) {
    CSetCollection empty(1);
    empty.AddSetFromFile("/nonexistent/a.txt");
    empty.AddSetFromFile("/nonexistent/b.txt");
    CSetCollection full(1);
    AddRangeSets(full, {{0, 5}, {3, 9}});
    // The last three cases have elements but no room: half of 29 or of 31 less 15 leaves no radius
    // above 0. The first has room but two sets without elements.
    const std::vector<std::pair<const CSetCollection*, std::pair<int, int>>> cases = {
        {&empty, {200, 200}}, {&full, {29, 200}}, {&full, {200, 31}}, {&full, {0, 0}}};
    for (const auto& [collection, size] : cases) {
        CDiagram diagram = MakeDiagram(*collection, DiagramKind::kFan, size.first, size.second);
        diagram.SetHighlight(kRegionSetA);
        const CFanFigure figure = diagram.DescribeFan();
        EXPECT_TRUE(figure.outlines.empty());
        EXPECT_FALSE(figure.highlightSector);
        EXPECT_FALSE(figure.disc);
        EXPECT_EQ(diagram.Fan().R, 0);
        for (int x = 0; x < 40; x += 3) {
            EXPECT_EQ(diagram.HitTest(x, size.second / 2), kRegionNone);
        }
    }
}
