/*
 * Checks how a set collection becomes a drawable model and how a row of diagrams is brought to one
 * scale. The first tests compute the model straight from a collection and pin its size order and
 * overlap counts; later ones go through a diagram that gets its size first and its sets second.
 * The strip tests build such a row, hand pointers to ApplyCommonScale and then read the geometry
 * it has changed in place. Rank labels are tested apart, from plain values.
 */
#include "core/diagrams/DiagramModel.h"

#include <gtest/gtest.h>

#include "core/diagrams/DiagramFixtures.h"
#include "core/diagrams/StripScale.h"

TEST(DiagramModel, CountsAndUnion) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"bcd", "abcdef", "cdx"});
    const CDiagramModel m = ComputeDiagramModel(collection, DiagramKind::kVenn, 0, 1, 2);
    EXPECT_EQ(m.kind, DiagramKind::kVenn);
    // The largest set becomes A although it is given second; the two sets of three keep their
    // given order behind it.
    EXPECT_EQ((std::vector<int>{m.a, m.b, m.c}), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ((std::vector<long>{m.sizeA, m.sizeB, m.sizeC}), (std::vector<long>{6, 3, 3}));
    // Overlaps are counted in full, not exclusively: c and d lie in all three sets and count in
    // every one of these four numbers. The union is then 6 + 3 + 3 - 3 - 2 - 2 + 2 = 7.
    EXPECT_EQ((std::vector<long>{m.nAB, m.nAC, m.nBC, m.nABC}), (std::vector<long>{3, 2, 2, 2}));
    EXPECT_EQ(m.unionSize, 7);

    const CDiagramModel two = ComputeDiagramModel(collection, DiagramKind::kFan, 0, 1, -1);
    EXPECT_EQ(two.c, -1);
    EXPECT_EQ(two.nAB, 3);
    // Counts cannot be negative, so a sum of 0 shows that each one involving C is 0.
    EXPECT_EQ(two.nAC + two.nBC + two.nABC + two.sizeC, 0);
    EXPECT_EQ(two.unionSize, 6);
}

TEST(DiagramModel, EqualSizesKeepTheGivenOrder) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"ab", "cd", "ef", "ghi"});
    const auto order = [&](int i, int j, int k) {
        const CDiagramModel m = ComputeDiagramModel(collection, DiagramKind::kFan, i, j, k);
        return std::vector<int>{m.a, m.b, m.c};
    };
    EXPECT_EQ(order(2, 0, 1), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(order(1, 0, -1), (std::vector<int>{1, 0, -1}));
    EXPECT_EQ(order(0, 3, -1), (std::vector<int>{3, 0, -1}));  // strictly smaller first: swap
    // The set of three moves to the front; the equal ones behind it stay as given, 1 before 0.
    EXPECT_EQ(order(1, 3, 0), (std::vector<int>{3, 1, 0}));
}

// A bad index empties the whole model, even when the other two sets exist, as in {0, 1, 9}. Only
// in the third place does -1 have a meaning of its own: a diagram of two sets.
TEST(DiagramModel, UnknownSetsLeaveNothingToDraw) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"ab", "bc"});
    for (const auto& [i, j, k] :
         std::vector<std::tuple<int, int, int>>{{-1, 1, -1}, {0, -1, -1}, {0, 5, -1}, {0, 1, 9}}) {
        CDiagram diagram;
        diagram.SetSize(200, 200);
        diagram.SetDiagram(collection, DiagramKind::kFan, i, j, k);
        EXPECT_FALSE(diagram.Model().HasSets());
        EXPECT_EQ(diagram.HitTest(100, 100), kRegionNone);
        EXPECT_TRUE(diagram.DescribeFan().outlines.empty());
        EXPECT_TRUE(diagram.DescribeVenn().outlines.empty());
    }
}

TEST(DiagramModel, SetDiagramResetsTheHighlightAndKeepsTheSize) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"ab", "bc"});
    CDiagram diagram;
    diagram.SetSize(300, 200);
    diagram.SetDiagram(collection, DiagramKind::kFan, 0, 1, -1);
    diagram.SetHighlight(kRegionAB);
    diagram.SetDiagram(collection, DiagramKind::kVenn, 0, 1, -1);
    EXPECT_EQ(diagram.Model().highlight, kRegionNone);
    EXPECT_EQ(diagram.Model().width, 300);
    // Half the smaller side less 15 is 200 / 2 - 15 = 85, so the size set before both calls is
    // still in use. The fan geometry can be read although the kind is now Venn.
    EXPECT_EQ(diagram.Fan().R, 85);
    EXPECT_TRUE(diagram.Venn().shown);
}

// Values come in falling order. Tied values share the rank of the first, and the next rank counts
// them all: in 5, 4, 4, 4, 1, 1 the ones stand behind four values and get rank 5.
TEST(StripScale, RankLabelsShareRanks) {
    const auto labels = [](const std::vector<double>& values) {
        std::vector<RankingRecord> records;
        for (double v : values)
            records.push_back({0, 1, -1, v});
        return RankLabels(records);
    };
    EXPECT_EQ(labels({0.9, 0.7, 0.7, 0.5}), (std::vector<int>{1, 2, 2, 4}));
    EXPECT_EQ(labels({3, 3, 3}), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(labels({5, 4, 4, 4, 1, 1}), (std::vector<int>{1, 2, 2, 2, 5, 5}));
    EXPECT_TRUE(labels({}).empty());
    // The same value reached through other counts differs in its last bits.
    const double fiveThirds = 5.0 / 3.0;
    // An exact comparison would give 1, 2, 3, 4 here.
    EXPECT_EQ(labels({fiveThirds * (1 + 4e-16), fiveThirds, fiveThirds * (1 - 4e-16), 1.0}),
              (std::vector<int>{1, 1, 1, 4}));
    EXPECT_EQ(labels({7.0 / 30 * (1 + 2e-16), 7.0 / 30, 0.2}), (std::vector<int>{1, 1, 3}));
    // A group is measured from its first value: steps of 0.6e-12 join it only twice.
    EXPECT_EQ(labels({1.0, 1 - 0.6e-12, 1 - 1.2e-12, 1 - 1.8e-12}), (std::vector<int>{1, 1, 3, 3}));
    // Values further apart keep their own ranks; zeros of either sign share one.
    EXPECT_EQ(labels({1.0, 1 - 1e-9, 0.0, 0.0, -0.0}), (std::vector<int>{1, 2, 3, 3, 3}));
}

TEST(StripScale, FanDiscsAreaProportionalToTheirUnions) {
    CSetCollection collection(1);
    // Unions 40, 10 and 40 (the last with all elements in both sets).
    AddRangeSets(collection, {{0, 30}, {10, 40}, {100, 106}, {104, 110}, {200, 240}, {200, 240}});
    std::vector<CDiagram> row(3);
    for (int d = 0; d < 3; ++d) {
        row[d].SetSize(100, 100);
        // Diagram d takes sets 2d and 2d + 1, so the sets above must be added in pairs.
        row[d].SetDiagram(collection, DiagramKind::kFan, 2 * d, 2 * d + 1, -1);
    }
    ApplyCommonScale({&row[0], &row[1], &row[2]});
    EXPECT_EQ(row[0].Fan().R, 35);  // the largest union keeps its radius
    EXPECT_EQ((std::vector<int>{row[0].Fan().rA, row[0].Fan().rB, row[0].Fan().rC}),
              (std::vector<int>{41, 38, 35}));
    EXPECT_EQ(row[1].Fan().R, 18);  // a quarter of the union: half the radius (17.5 up)
    // Only R is scaled. The outlines of A and B keep their steps of 6 and 3 pixels above it: 18 +
    // 6 and 18 + 3.
    EXPECT_EQ((std::vector<int>{row[1].Fan().rA, row[1].Fan().rB, row[1].Fan().rC}),
              (std::vector<int>{24, 21, 18}));
    EXPECT_NEAR(row[1].Fan().endA, kFullTurn * 6 / 10, 1e-12);  // angles stay
}

TEST(StripScale, FanDiscOfCommonElementsFollowsTheScale) {
    CSetCollection collection(1);
    AddRangeSets(collection, {{0, 40}, {0, 40}, {0, 40}, {100, 110}, {100, 110}, {105, 110}});
    std::vector<CDiagram> row(2);
    for (int d = 0; d < 2; ++d) {
        row[d].SetSize(100, 100);
        row[d].SetDiagram(collection, DiagramKind::kFan, 3 * d, 3 * d + 1, 3 * d + 2);
    }
    ApplyCommonScale({&row[0], &row[1]});
    // Identical sets: all outlines on R', disc of radius R'.
    EXPECT_EQ((std::vector<int>{row[0].Fan().rA, row[0].Fan().rC, row[0].Fan().r0}),
              (std::vector<int>{35, 35, 35}));
    // Union 10 of 40: R' = 18; 5 of 10 elements in all three: disc near(sqrt(0.5) * 18) = 13.
    EXPECT_EQ(row[1].Fan().r0, 13);
    // A point 13 pixels below the centre is on the disc's edge and still counts; one at 19 is past
    // R' = 18, though well within the unscaled radius of 35.
    EXPECT_EQ(row[1].HitTest(50, 50 + 13), kRegionABC);
    EXPECT_EQ(row[1].HitTest(50, 50 + 19), kRegionNone);
}

TEST(StripScale, VennFiguresShrinkByTheirExtentOverTheLargest) {
    CSetCollection collection(1);
    AddLetterSets(collection, {"abcdefghij", "klmnopqrst", "abcde", "abcde"});
    std::vector<CDiagram> row(2);
    row[0].SetSize(200, 200);
    row[0].SetDiagram(collection, DiagramKind::kVenn, 0, 1, -1);
    row[1].SetSize(200, 200);
    row[1].SetDiagram(collection, DiagramKind::kVenn, 2, 3, -1);
    // A copy, because the call below changes the diagram's own geometry and the expected radii
    // need the old values.
    const CVennGeometry before = row[1].Venn();
    const int e0 = row[0].Venn().Extent();
    const int e1 = before.Extent();
    // With equal extents the factor would be 1 and the checks below would show nothing.
    ASSERT_GT(e0, e1);
    ApplyCommonScale({&row[0], &row[1]});
    const double x = static_cast<double>(e1) / e0;
    EXPECT_EQ(row[1].Venn().rA, static_cast<int>(before.rA * x));
    EXPECT_EQ(row[1].Venn().rB, static_cast<int>(before.rB * x));
    EXPECT_EQ(row[0].Venn().Extent(), e0);
}
