#include "core/diagrams/RegionAnchors.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/diagrams/DiagramFixtures.h"

namespace {

// Three sets of 10, 8 and 7 elements: A alone holds four elements, C alone one, every other
// region two.
const std::vector<std::string> kThreeSets = {"abcdefghij", "cdghklmn", "efghklo"};

TEST(ExclusiveCount, CountsTheElementsOfExactlyTheRegionsSets) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    const CDiagram three = MakeDiagram(collection, DiagramKind::kVenn, 400, 400);
    const long expected[] = {0, 4, 2, 1, 2, 2, 2, 2};
    long total = 0;
    for (int region = kRegionSetA; region <= kRegionABC; ++region) {
        EXPECT_EQ(ExclusiveCount(three.Model(), region), expected[region]) << region;
        total += ExclusiveCount(three.Model(), region);
    }
    EXPECT_EQ(total, three.Model().unionSize);

    CSetCollection pair(1);
    AddRangeSets(pair, {{0, 10}, {5, 15}});
    const CDiagramModel two = MakeDiagram(pair, DiagramKind::kFan, 400, 400).Model();
    EXPECT_EQ(ExclusiveCount(two, kRegionSetA), 5);
    EXPECT_EQ(ExclusiveCount(two, kRegionSetB), 5);
    EXPECT_EQ(ExclusiveCount(two, kRegionAB), 5);
    EXPECT_EQ(ExclusiveCount(two, kRegionSetC), 0);
    EXPECT_EQ(ExclusiveCount(two, kRegionABC), 0);
}

// Every region of both drawings gets a point that lies in it, with room around it that
// stays inside the region.
TEST(RegionAnchors, EveryDrawnRegionHasAnInnerPoint) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    for (DiagramKind kind : {DiagramKind::kFan, DiagramKind::kVenn}) {
        SCOPED_TRACE(kind == DiagramKind::kVenn ? "venn" : "fan");
        const CDiagram diagram = MakeDiagram(collection, kind, 500, 400);
        const auto anchors = FindRegionAnchors(diagram);
        for (int region = kRegionSetA; region <= kRegionABC; ++region) {
            const CRegionAnchor& anchor = anchors[static_cast<std::size_t>(region)];
            ASSERT_TRUE(anchor.found) << region;
            EXPECT_GT(anchor.clearance, 3) << region;
            const CDiagramPoint p = anchor.point;
            const int r = anchor.clearance;
            const int d = r * 7 / 10;
            for (const auto& [dx, dy] : {std::pair{0, 0},
                                         {r, 0},
                                         {-r, 0},
                                         {0, r},
                                         {0, -r},
                                         {d, d},
                                         {-d, d},
                                         {d, -d},
                                         {-d, -d}}) {
                EXPECT_EQ(diagram.HitTest(p.x + dx, p.y + dy), region)
                    << region << " at " << p.x + dx << "," << p.y + dy;
            }
        }
    }
}

// The Fan draws each sector 2 degrees short of its span: a pair's overlap of a single
// element is a sliver that lies mostly in that gap, so it gets little or no room.
TEST(RegionAnchors, FanSliversAreMeasuredAsDrawn) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 200}, {199, 400}});
    const CDiagram diagram = MakeDiagram(collection, DiagramKind::kFan, 600, 600);
    const auto anchors = FindRegionAnchors(diagram);
    const CRegionAnchor& lens = anchors[kRegionAB];
    EXPECT_TRUE(!lens.found || lens.clearance < 4) << lens.clearance;
    EXPECT_GT(anchors[kRegionSetA].clearance, 50);
    EXPECT_FALSE(anchors[kRegionSetC].found);
    EXPECT_FALSE(anchors[kRegionABC].found);
}

// A large set with two small ones that barely overlap: their lens and the triple region are
// thinner than the sampling grid at many sizes, yet every region the drawing shows at all
// (found pixel by pixel) gets a point inside it, where a leader line can start.
TEST(RegionAnchors, ThinRegionsAreFoundWhereverTheDrawingShowsThem) {
    CSetCollection collection(1);
    AddSetsOfRegionCounts(collection, {"TP53", "PTEN", "PIK3CA"}, {180, 19, 20, 15, 18, 4, 2});
    int thinFound = 0;
    for (int size = 120; size <= 420; size += 15) {
        const CDiagram diagram = MakeDiagram(collection, DiagramKind::kVenn, size, size);
        const auto everyPixel = FindRegionAnchors(diagram, 1);
        const auto anchors = FindRegionAnchors(diagram);
        for (int region = kRegionSetA; region <= kRegionABC; ++region) {
            const CRegionAnchor& anchor = anchors[static_cast<std::size_t>(region)];
            if (!everyPixel[static_cast<std::size_t>(region)].found) {
                continue;
            }
            ASSERT_TRUE(anchor.found) << size << " region " << region;
            EXPECT_EQ(diagram.HitTest(anchor.point.x, anchor.point.y), region)
                << size << " region " << region;
            thinFound += anchor.clearance < 3 ? 1 : 0;
        }
    }
    EXPECT_GT(thinFound, 0);  // the fixture does reach regions the coarse grid misses
}

TEST(RegionAnchors, NothingWithoutSetsOrRoom) {
    CSetCollection collection(1);
    AddLetterSets(collection, kThreeSets);
    CDiagram empty;
    empty.SetSize(300, 300);
    for (const CRegionAnchor& anchor : FindRegionAnchors(empty)) {
        EXPECT_FALSE(anchor.found);
    }
    const CDiagram tiny = MakeDiagram(collection, DiagramKind::kVenn, 2, 2);
    for (const CRegionAnchor& anchor : FindRegionAnchors(tiny)) {
        EXPECT_FALSE(anchor.found);
    }
}

}  // namespace
