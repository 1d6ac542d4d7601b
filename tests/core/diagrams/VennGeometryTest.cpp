/*
 * Tests the Venn drawing from the placing of the circles to the filled highlight. Circles are
 * first placed by rules that depend on which sets overlap or contain each other, then moved and
 * scaled to fit the view; hit tests and highlight shapes work on the resulting geometry. Placement
 * tests start from letter sets, whereas hit and highlight tests build the geometry by hand so that
 * each circle is known exactly. The common region of three circles has the most shapes, so it is
 * checked point by point against the discs themselves, for chosen and for random circles.
 */
#include "core/diagrams/VennGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <random>

#include "core/diagrams/DiagramFixtures.h"

namespace {

// The collection ends with this call, so the geometry under test works from the returned model
// alone.
CDiagramModel ModelOf(const std::vector<std::string>& sets, int width = 200, int height = 200) {
    CSetCollection collection(1);
    AddLetterSets(collection, sets);
    CDiagramModel m =
        ComputeDiagramModel(collection, DiagramKind::kVenn, 0, 1, sets.size() > 2 ? 2 : -1);
    // The computation above is given no view, so the size is filled in here; placement needs it
    // for the centre and the scale of the radii.
    m.width = width;
    m.height = height;
    return m;
}

// The point halfway along an arc.
std::pair<double, double> Midpoint(const CDiagramArc& arc) {
    // Arc angles are in degrees and counter-clockwise, while screen y grows downwards, hence the
    // minus for y.
    const double a = (arc.startDegrees + arc.sweepDegrees / 2) * std::numbers::pi / 180;
    return {arc.centre.x + arc.radius * std::cos(a), arc.centre.y - arc.radius * std::sin(a)};
}

bool Within(const CDiagramCircle& c, std::pair<double, double> p, double slack) {
    return std::hypot(p.first - c.centre.x, p.second - c.centre.y) <= c.radius + slack;
}

}  // namespace

// Every placement rule, before fitting, in a 200 x 200 view (centre 100, 100; K = 10,000).
TEST(VennGeometry, PlacementRules) {
    struct Case {
        const char* what;
        std::vector<std::string> sets;
        std::vector<int> expected;  // rA, rB, rC, xB, yB, xC, yC
    };
    // Radii are sqrt(K * size / union) cut to whole pixels, then 3 more for A and 3 less for C.
    // Sizes 8, 6 and 4 of a union of 13 give 78, 67 and 55, so 81, 67 and 52. For B across A, 3
    // shared elements of 10 give an overlap of 2 * sqrt(3000) = 109.5, so xB is 100 + 92 + 70 -
    // 109.5, cut to 152. Disjoint circles add the gap instead: 100 + 73 + 10 + 70 = 253. Without a
    // third set, rC is 0 and its centre stays at the view's.
    const std::vector<Case> cases = {
        {"both inside A: the pair centred in A",
         {"abcdefghij", "abcd", "cde"},
         {103, 63, 51, 94, 100, 118, 100}},
        {"B inside A: concentric; C on the diagonal",
         {"abcdefgh", "abcd", "dxy"},
         {92, 63, 51, 100, 100, 155, 155}},
        {"C inside A: concentric with A",
         {"abcdefgh", "ghij", "fgh"},
         {92, 63, 51, 165, 100, 100, 100}},
        {"C inside B: on B's centre",
         {"abcdefgh", "fghijk", "hij"},
         {88, 73, 49, 156, 100, 156, 100}},
        {"C on the diagonal", {"abcdefgh", "efghij", "hxyz"}, {81, 67, 52, 137, 100, 154, 154}},
        {"two disjoint sets: 10 pixels apart",
         {"abcdefghij", "klmnopqrst"},
         {73, 70, 0, 253, 100, 100, 100}},
        {"two identical sets: concentric, A 3 pixels larger",
         {"abcde", "abcde"},
         {103, 100, 0, 100, 100, 100, 100}},
        {"B across A", {"abcdefgh", "fghij"}, {92, 70, 0, 152, 100, 100, 100}},
        {"no triple, C inside A", {"abcdefgh", "ghijk", "abc"}, {88, 67, 49, 169, 100, 100, 100}},
        {"no triple, C inside B", {"abcdefgh", "ghijkl", "jkl"}, {84, 70, 47, 172, 100, 172, 100}},
        {"no triple, C across A: left of A",
         {"abcdefgh", "ghijkl", "abxy"},
         {78, 65, 50, 167, 100, 48, 100}},
        {"no triple, C across B: right of B",
         {"abcdefgh", "ghijkl", "klxy"},
         {78, 65, 50, 167, 100, 206, 100}},
        {"all disjoint: one row, 10 pixels apart",
         {"abcdefgh", "ijkl", "mno"},
         {76, 51, 41, 237, 100, 339, 100}},
    };
    for (const Case& c : cases) {
        const CVennGeometry g = PlaceVennCircles(ModelOf(c.sets));
        EXPECT_EQ((std::vector<int>{g.rA, g.rB, g.rC, g.xB, g.yB, g.xC, g.yC}), c.expected)
            << c.what;
        // A stays at the centre of the view under every rule; the others are placed around it.
        EXPECT_EQ(g.xA, 100) << c.what;
        EXPECT_EQ(g.yA, 100) << c.what;
    }
}

TEST(VennGeometry, FitCentresAndScalesTheFigure) {
    // Disjoint pair: box 27 .. 323 x 27 .. 173, moved left by 75, scaled by 200 / 326.
    const CVennGeometry g = ComputeVennGeometry(ModelOf({"abcdefghij", "klmnopqrst"}));
    // The 326 is the box width of 296 plus 15 pixels on each side. Radii are cut after scaling, 73
    // * 0.613 = 44.8 to 44, and so are the offsets from the view's centre: B's 78 becomes 47.9,
    // hence 147.
    EXPECT_EQ((std::vector<int>{g.xA, g.yA, g.rA, g.xB, g.yB, g.rB}),
              (std::vector<int>{54, 100, 44, 147, 100, 42}));
    // The figure runs from 54 - 44 = 10 to 147 + 42 = 189.
    EXPECT_EQ(g.Extent(), 179);
    // A short, wide view: the height is the tighter direction.
    const CVennGeometry wide = ComputeVennGeometry(ModelOf({"abcde", "abcde"}, 1000, 100));
    // Before fitting, A's radius is 50 + 3, so the height needed is 106 + 30 = 136 for a view of
    // 100.
    EXPECT_EQ(wide.rA, static_cast<int>(53 * 100.0 / 136));
    EXPECT_EQ(wide.xA, 500);
    EXPECT_EQ(wide.yA, 50);
    // Three disjoint sets in a row are lower than the view: the figure grows (31 to 33).
    const CVennGeometry row = ComputeVennGeometry(ModelOf({"abcd", "efgh", "ijkl"}, 1000, 100));
    // The height needed is 2 * 31 + 30 = 92, so the factor 100 / 92 is above 1 and 31 becomes
    // 33.7, cut to 33. The row is far narrower than 1000 and does not limit it.
    EXPECT_EQ(row.rA, 33);
    EXPECT_EQ(row.yC, 50);
}

TEST(VennGeometry, TwoSetDiagramIsCentredOnItsTwoCircles) {
    const CVennGeometry g = ComputeVennGeometry(ModelOf({"abcdefgh", "fghij"}, 300, 200));
    const int left = g.xA - g.rA;
    const int right = g.xB + g.rB;
    // Centres and radii are cut to whole pixels one by one, which can put the middle a pixel off.
    EXPECT_LE(std::abs((left + right) / 2 - 150), 1);
    EXPECT_FALSE(g.hasC);
}

TEST(VennGeometry, EmptyUnionDrawsNothing) {
    CSetCollection empty(1);
    empty.AddSetFromFile("/nonexistent/a.txt");
    empty.AddSetFromFile("/nonexistent/b.txt");
    CDiagram diagram = MakeDiagram(empty, DiagramKind::kVenn, 200, 200);
    EXPECT_FALSE(diagram.Venn().shown);
    EXPECT_TRUE(diagram.DescribeVenn().outlines.empty());
    EXPECT_EQ(diagram.HitTest(100, 100), kRegionNone);
}

TEST(VennGeometry, HitTests) {
    // Set by hand and not fitted, so the points below can be checked against these very numbers.
    CVennGeometry g;
    g.shown = true;
    g.hasC = true;
    g.xA = 100, g.yA = 100, g.rA = 50;
    g.xB = 160, g.yB = 100, g.rB = 40;
    g.xC = 130, g.yC = 150, g.rC = 30;
    struct Case {
        int x, y;
        DiagramRegion expected;
    };
    // For example, (130, 125) is 39 pixels from the centres of A and B and 25 from C's, inside all
    // three. (150, 100) lies on A's circle and well inside B, so the edge counts in overlaps too.
    const std::vector<Case> cases = {
        {60, 100, kRegionSetA}, {190, 100, kRegionSetB}, {130, 175, kRegionSetC},
        {130, 90, kRegionAB},   {110, 140, kRegionAC},   {150, 135, kRegionBC},
        {130, 125, kRegionABC}, {10, 10, kRegionNone},   {150, 100, kRegionAB},
        {50, 100, kRegionSetA},  // on the circle counts as inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VennHitTest(g, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // C's centre and radius keep their values, so this shows that the flag alone takes the circle
    // out: its own area becomes empty and the A and C overlap falls back to A.
    g.hasC = false;
    EXPECT_EQ(VennHitTest(g, 130, 175), kRegionNone);
    EXPECT_EQ(VennHitTest(g, 110, 140), kRegionSetA);
}

// On random crossing pairs, the arc of the first circle from P to Q runs inside the
// second circle and the arc of the second from Q to P inside the first.
TEST(VennGeometry, CrossingPointsOrderEnclosesTheLens) {
    int crossing = 0;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        // A generator for each seed lets a failing pair be repeated without running those before
        // it.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> coordinate(0, 300);
        std::uniform_int_distribution<int> radius(5, 150);
        const CDiagramCircle c1{{coordinate(random), coordinate(random)}, radius(random)};
        const CDiagramCircle c2{{coordinate(random), coordinate(random)}, radius(random)};
        const auto points = IntersectCircles(c1, c2);
        const double d = std::hypot(c2.centre.x - c1.centre.x, c2.centre.y - c1.centre.y);
        // Circles cross when the distance of the centres lies strictly between the difference and
        // the sum of the radii; at either limit they only touch and give no points.
        const bool cross = std::abs(c1.radius - c2.radius) < d && d < c1.radius + c2.radius;
        ASSERT_EQ(points.has_value(), cross) << "seed " << seed;
        if (!cross)
            continue;
        ++crossing;
        const auto [p, q] = *points;
        // Arcs through rounded points may bulge a pixel or two past the other circle.
        EXPECT_TRUE(Within(c2, Midpoint(ArcBetween(c1, p, q)), 2.0)) << "seed " << seed;
        EXPECT_TRUE(Within(c1, Midpoint(ArcBetween(c2, q, p)), 2.0)) << "seed " << seed;
    }
    // Keeps the test from passing on pairs that hardly ever cross.
    EXPECT_GT(crossing, 100);
}

TEST(VennGeometry, CrossingPointsOfAKnownPair) {
    // The radii are equal, so the points lie halfway at x = 6, and 10 * 10 - 6 * 6 = 8 * 8 gives
    // the height.
    const auto points = IntersectCircles({{0, 0}, 10}, {{12, 0}, 10});
    ASSERT_TRUE(points);
    EXPECT_EQ(points->first, (CDiagramPoint{6, 8}));             // below on screen: the arc runs up
    EXPECT_EQ(points->second, (CDiagramPoint{6, -7}));           // -8 + 0.5 truncates to -7
    EXPECT_FALSE(IntersectCircles({{0, 0}, 10}, {{2, 0}, 5}));   // inside
    EXPECT_FALSE(IntersectCircles({{0, 0}, 10}, {{30, 0}, 5}));  // apart
    EXPECT_FALSE(IntersectCircles({{0, 0}, 10}, {{15, 0}, 5}));  // touching
}

class VennHighlights : public ::testing::Test {
protected:
    CDiagramModel ModelWith(int highlight) const {
        CDiagramModel m;
        m.a = 0, m.b = 1, m.c = 2;
        // A pair or triple without common elements is not filled, so all overlap counts are set to
        // 1 to let the circles alone decide the shape.
        m.nAB = m.nAC = m.nBC = m.nABC = 1;
        m.highlight = highlight;
        return m;
    }
    static CVennGeometry Circles(CDiagramCircle a, CDiagramCircle b, CDiagramCircle c) {
        CVennGeometry g;
        // Without these flags the geometry would count as not drawn, or as a diagram of two sets.
        g.shown = g.hasC = true;
        g.xA = a.centre.x, g.yA = a.centre.y, g.rA = a.radius;
        g.xB = b.centre.x, g.yB = b.centre.y, g.rB = b.radius;
        g.xC = c.centre.x, g.yC = c.centre.y, g.rC = c.radius;
        return g;
    }
};

TEST_F(VennHighlights, CirclesAndLenses) {
    const CVennGeometry g = Circles({{100, 100}, 50}, {{160, 100}, 40}, {{100, 100}, 20});
    const auto fill = [&](int highlight) {
        return DescribeVenn(g, ModelWith(highlight)).highlight;
    };
    for (int set : {kRegionSetA, kRegionSetB, kRegionSetC}) {
        ASSERT_TRUE(fill(set));
        EXPECT_EQ(fill(set)->shape.kind, CDiagramShape::Kind::kCircle);
        // The single-set regions are numbered one above their slots.
        EXPECT_EQ(fill(set)->shape.circle, g.Circle(static_cast<DiagramSlot>(set - 1)));
    }
    const auto lens = fill(kRegionAB);
    ASSERT_TRUE(lens);
    EXPECT_EQ(lens->hatches, (std::vector<DiagramSlot>{kSlotA, kSlotB}));
    ASSERT_EQ(lens->shape.kind, CDiagramShape::Kind::kPath);
    const CDiagramPath& path = lens->shape.path;
    ASSERT_EQ(path.segments.size(), 2u);
    EXPECT_EQ(path.segments[0].arc.centre, (CDiagramPoint{100, 100}));
    // The first arc follows A's circle away from the start and the second follows B's back to it,
    // so the path closes without a line.
    EXPECT_EQ(path.segments[0].arc.from, path.start);
    EXPECT_EQ(path.segments[1].arc.centre, (CDiagramPoint{160, 100}));
    EXPECT_EQ(path.segments[1].arc.to, path.start);
    // C lies inside A: their "lens" is the smaller circle.
    ASSERT_TRUE(fill(kRegionAC));
    EXPECT_EQ(fill(kRegionAC)->shape.circle, g.Circle(kSlotC));
    // Nothing in common: nothing filled.
    CDiagramModel none = ModelWith(kRegionAB);
    // The circles still overlap on screen; the count decides, not the drawing. The outlines are
    // unaffected.
    none.nAB = 0;
    EXPECT_FALSE(DescribeVenn(g, none).highlight);
    const auto outlines = DescribeVenn(g, none).outlines;
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[2].first, kSlotC);
}

// A filled shape as a point test: a circle, or a closed path of arcs and lines traced at
// two-degree steps and tested as a polygon.
class CFilledShape {
public:
    // Keeps a copy of the shape, and for a path also a polygon of its outline. Circles leave the
    // polygon empty because they are tested by distance.
    explicit CFilledShape(const CDiagramShape& shape) : shape_(shape) {
        if (shape.kind == CDiagramShape::Kind::kCircle) {
            return;
        }
        polygon_.emplace_back(shape.path.start.x, shape.path.start.y);
        for (const CDiagramSegment& segment : shape.path.segments) {
            if (segment.kind == CDiagramSegment::Kind::kLine) {
                polygon_.emplace_back(segment.to.x, segment.to.y);
                continue;
            }
            const CDiagramArc& arc = segment.arc;
            // The step count is rounded up, so a sweep of 5 degrees makes 3 steps and none exceeds
            // 2 degrees. On a radius of 150 such a chord strays from the arc by about 0.02 pixels,
            // far below the 2 pixels the comparison leaves open. At least one step is taken, so a
            // tiny arc still adds its end.
            const int steps = std::max(1, static_cast<int>(std::ceil(arc.sweepDegrees / 2)));
            // Starts at 1 because the arc's first point is already the last one in the polygon.
            for (int k = 1; k <= steps; ++k) {
                const double a =
                    (arc.startDegrees + arc.sweepDegrees * k / steps) * std::numbers::pi / 180;
                polygon_.emplace_back(arc.centre.x + arc.radius * std::cos(a),
                                      arc.centre.y - arc.radius * std::sin(a));
            }
        }
    }

    bool Contains(double x, double y) const {
        if (shape_.kind == CDiagramShape::Kind::kCircle) {
            return std::hypot(x - shape_.circle.centre.x, y - shape_.circle.centre.y) <=
                   shape_.circle.radius;
        }
        bool inside = false;
        // Counts the edges crossed by a ray to the right; an odd number means inside. Starting j
        // at the last vertex includes the edge that closes the polygon.
        for (std::size_t i = 0, j = polygon_.size() - 1; i < polygon_.size(); j = i++) {
            const auto [xi, yi] = polygon_[i];
            const auto [xj, yj] = polygon_[j];
            // The first half also guards the division: it holds only when yi and yj differ.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) {
                inside = !inside;
            }
        }
        return inside;
    }

private:
    CDiagramShape shape_;
    std::vector<std::pair<double, double>> polygon_;
};

// Compares the filled "all three" region with the true common region of the discs on a
// grid over the smallest disc: points 2 pixels inside all three discs must be filled,
// points 2 pixels outside any must not, and the hit test names region 7 exactly where all
// three discs hold the point.
void ExpectCommonRegionFilled(const CVennGeometry& g, const CDiagramModel& model) {
    const auto fill = DescribeVenn(g, model).highlight;
    // Without a fill every point counts as not filled, so a common region of some size still makes
    // the comparison fail.
    const std::optional<CFilledShape> filled =
        fill ? std::optional(CFilledShape(fill->shape)) : std::nullopt;
    const CDiagramCircle discs[] = {g.Circle(kSlotA), g.Circle(kSlotB), g.Circle(kSlotC)};
    // The common region lies within each disc, so a grid over the smallest one covers it with the
    // fewest points.
    const CDiagramCircle smallest = *std::min_element(
        std::begin(discs), std::end(discs),
        [](const CDiagramCircle& p, const CDiagramCircle& q) { return p.radius < q.radius; });
    const auto margin = [&](double x, double y) {  // > 0 inside all three
        // The smallest distance to an edge decides, since a point outside any one disc is outside
        // the region. The start value is above any radius used here.
        double least = 1e9;
        for (const CDiagramCircle& c : discs)
            least = std::min(least, c.radius - std::hypot(x - c.centre.x, y - c.centre.y));
        return least;
    };
    int wrong = 0;
    const int r = smallest.radius + 2;
    // Stops after about five mismatches, so that one wrong shape does not flood the output.
    for (int y = smallest.centre.y - r; y <= smallest.centre.y + r && wrong < 5; y += 3) {
        for (int x = smallest.centre.x - r; x <= smallest.centre.x + r && wrong < 5; x += 3) {
            const double m = margin(x, y);
            // The hit test works on the circles themselves and must agree almost up to the edge;
            // only points within 0.01 of it are left out, where rounding could decide.
            if (std::abs(m) > 0.01 && (VennHitTest(g, x, y) == kRegionABC) != (m > 0)) {
                ADD_FAILURE() << "hit test at (" << x << ", " << y << "), margin " << m;
                ++wrong;
            }
            // The filled path runs through crossing points rounded to whole pixels, so nothing is
            // asked of it this close to the edge.
            if (std::abs(m) <= 2) {
                continue;
            }
            const bool isFilled = filled && filled->Contains(x, y);
            if (isFilled != (m > 0)) {
                ADD_FAILURE() << "(" << x << ", " << y << ") margin " << m
                              << (isFilled ? " filled" : " not filled");
                ++wrong;
            }
        }
    }
}

TEST_F(VennHighlights, AllThreeFillsTheTrueCommonRegion) {
    struct Case {
        const char* what;
        CDiagramCircle a, b, c;
    };
    // The cases differ in which circles bound the region. In the first, all three do. With B and C
    // crossing inside A, B ends at x = 230 and C begins at 190, so the region spans 190 to 230
    // while C itself goes on to 290. In the last, C covers only the upper crossing point of A and
    // B, at about (210, 125), and not the lower one at (210, 275).
    const Case cases[] = {
        {"all three cross", {{200, 200}, 100}, {{320, 200}, 80}, {{260, 300}, 60}},
        {"B inside A, C crossing both", {{200, 200}, 120}, {{220, 200}, 60}, {{300, 200}, 40}},
        {"B and C inside A and in each other",
         {{200, 200}, 120},
         {{200, 200}, 60},
         {{200, 200}, 20}},
        // Only B and C cross: the common region is their lens, not all of C.
        {"B and C cross inside A", {{200, 200}, 150}, {{170, 200}, 60}, {{240, 200}, 50}},
        // The lens of A and C lies inside B, B pokes out of A: a crescent of A is not it.
        {"nested lenses", {{200, 200}, 120}, {{230, 210}, 90}, {{280, 200}, 60}},
        {"C over a corner of the A-B lens", {{160, 200}, 90}, {{260, 200}, 90}, {{210, 140}, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectCommonRegionFilled(Circles(c.a, c.b, c.c), ModelWith(kRegionABC));
        const auto fill = DescribeVenn(Circles(c.a, c.b, c.c), ModelWith(kRegionABC)).highlight;
        // Needed besides the grid check, which would accept a missing fill if no grid point lay
        // more than 2 pixels inside.
        ASSERT_TRUE(fill);
        EXPECT_EQ(fill->hatches, (std::vector<DiagramSlot>{kSlotA, kSlotB, kSlotC}));
    }
}

TEST_F(VennHighlights, AllThreeFillsTheTrueCommonRegionOfRandomCircles) {
    // One fixed seed serves all trials, so a trial's circles depend on those drawn before it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> centre(120, 280);
    std::uniform_int_distribution<int> radius(10, 120);
    int withCommonRegion = 0;
    // Stops at the first trial that fails, and the trace names its number.
    for (int trial = 0; trial < 400 && !HasFailure(); ++trial) {
        const CVennGeometry g = Circles({{centre(random), centre(random)}, radius(random)},
                                        {{centre(random), centre(random)}, radius(random)},
                                        {{centre(random), centre(random)}, radius(random)});
        SCOPED_TRACE(trial);
        ExpectCommonRegionFilled(g, ModelWith(kRegionABC));
        withCommonRegion += DescribeVenn(g, ModelWith(kRegionABC)).highlight ? 1 : 0;
    }
    // Circles without a common region pass with nothing filled, so enough trials must have one for
    // the test to mean anything.
    EXPECT_GT(withCommonRegion, 100);
}
