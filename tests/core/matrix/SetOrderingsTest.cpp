/*
 * Checks that putting the sets of a collection into a new order leaves it in the state that adding
 * them in that order would give. The first tests call ReseatSets directly and compare memberships,
 * labels, visibility and colours. The later ones go through the sorts, the move to the top, the
 * reordering by names, the two similarity orderings and a list import. Most build a small
 * workspace, reorder it and read the result back through the helpers below, which return names and
 * colours by position.
 */
#include "core/matrix/SetOrderings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/import/Importer.h"
#include "core/matrix/MatrixFixture.h"
#include "support/ReferenceMemberships.h"
#include "support/TempDir.h"

namespace {

// Names by position, so one comparison checks both the order and the number of sets.
std::vector<std::string> Names(const CSetCollection& collection) {
    std::vector<std::string> names;
    for (int k = 0; k < collection.GetCount(); ++k)
        names.push_back(collection.GetSet(k)->name);
    return names;
}

std::vector<COLORREF> Colours(const CSetCollection& collection) {
    std::vector<COLORREF> colours;
    for (int k = 0; k < collection.GetCount(); ++k)
        colours.push_back(collection.GetSet(k)->color);
    return colours;
}

// The braces hold a pair of iterators, so the vector is a copy of the first n palette entries; n
// must not exceed the palette's size. Comparing it with Colours() shows that position k wears
// palette colour k, whichever set sits there.
std::vector<COLORREF> PaletteStart(const CSetCollection& collection, int n) {
    return {collection.palette.Colours().begin(), collection.palette.Colours().begin() + n};
}

}  // namespace

// Each seed gives another random collection and another permutation. The expected memberships come
// from the reference walk over the lists in their new order, so bits left over from the old
// positions would show up as a difference.
TEST(ReseatSets, MembershipsEqualThoseOfAddingTheSetsOneByOne) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        CWorkspace workspace(1);
        CSetCollection& collection = workspace.collection;
        const int setCount = std::uniform_int_distribution<int>(1, 40)(random);
        std::vector<std::vector<std::string>> lists;
        for (int s = 0; s < setCount; ++s) {
            std::vector<std::string> names;
            // Sizes start at 1 because these sets come from lists; the next test covers an empty
            // set.
            const int size = std::uniform_int_distribution<int>(1, 30)(random);
            for (int j = 0; j < size; ++j) {
                // Few distinct names, so sets share many and hold duplicates.
                names.push_back("g" + std::to_string(random() % 40));
            }
            lists.push_back(names);
            collection.AddSetFromList("S" + std::to_string(s), names);
        }
        // A permutation of all positions: every old position occurs exactly once, so no set is
        // lost or doubled.
        std::vector<int> order(static_cast<std::size_t>(setCount));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), random);
        // Entry k of the order is the old position of the set that ends up at k. With {2, 0, 1}
        // the old set 2 comes first, then 0, then 1.
        collection.ReseatSets(order);

        std::vector<std::vector<std::string>> reordered;
        for (int from : order)
            reordered.push_back(lists[static_cast<std::size_t>(from)]);
        const std::vector<CReferenceMasks> expected = ReferenceMembershipWalk(reordered);
        // An assertion rather than an expectation, since the loop below indexes the collection and
        // the expected masks up to setCount.
        ASSERT_EQ(collection.GetCount(), setCount) << "seed " << seed;
        for (int k = 0; k < setCount; ++k) {
            const CSet& set = *collection.GetSet(k);
            ASSERT_EQ(set.elements, reordered[static_cast<std::size_t>(k)]) << "seed " << seed;
            // The index stored in a set must follow its new position, not the one it was added at.
            ASSERT_EQ(set.index, static_cast<unsigned>(k));
            ASSERT_EQ(set.membership, expected[static_cast<std::size_t>(k)].membership)
                << "seed " << seed << " set " << k;
            ASSERT_EQ(set.membershipCount, expected[static_cast<std::size_t>(k)].membershipCount)
                << "seed " << seed << " set " << k;
        }
    }
}

TEST(ReseatSets, VisibilityAndLabelsTravelColoursFollowPositions) {
    CWorkspace workspace(1);
    CSetCollection& collection = workspace.collection;
    collection.AddLabelledSet("a", {"x"}, "first");
    collection.AddLabelledSet("b", {"x", "y"}, "second");
    collection.AddSetFromFile("/nonexistent/empty set");  // an empty, unnamed set survives too
    // The set read from a file was added without a label, so one is appended by hand to give each
    // of the three sets its own.
    collection.labels.push_back("third");
    collection.HideSet(1);
    // Reversing three sets exchanges a with the empty set and leaves b, the hidden one, at
    // position 1.
    collection.ReseatSets({2, 1, 0});
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"", "b", "a"}));
    EXPECT_EQ(collection.GetSet(0)->GetElementCount(), 0);
    EXPECT_EQ(collection.labels, (std::vector<std::string>{"third", "second", "first"}));
    // Only the list of labels is permuted; firstLabel keeps its value although the set labelled
    // "first" is now last.
    EXPECT_EQ(collection.firstLabel, "first");
    EXPECT_TRUE(collection.IsVisible(0));
    EXPECT_FALSE(collection.IsVisible(1));
    EXPECT_TRUE(collection.IsVisible(2));
    EXPECT_EQ(Colours(collection), PaletteStart(collection, 3));
    EXPECT_EQ(collection.GetSet(2)->membership[0].Count(), 2);  // x in a and b
    // Bit 1 stands for b at its new position; a itself has moved to position 2.
    EXPECT_TRUE(collection.GetSet(2)->membership[0].Test(1));
}

TEST(SetSorts, ByNameIgnoresCaseByCardinalityPutsTheLargestFirst) {
    CWorkspace workspace(1);
    CSetCollection& collection = workspace.collection;
    LoadSets(workspace, {{"Zeta", {"1"}}, {"beta", {"1", "2", "3"}}, {"alpha", {"1", "2"}}});
    SortSetsByName(collection);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"alpha", "beta", "Zeta"}));
    EXPECT_EQ(Colours(collection), PaletteStart(collection, 3));
    // Sizes are 3 for beta, 2 for alpha and 1 for Zeta, so this order differs from the one by
    // name.
    SortSetsByCardinality(collection);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"beta", "alpha", "Zeta"}));
    EXPECT_EQ(collection.GetSet(0)->color, collection.palette[0]);
    EXPECT_EQ(collection.GetSet(0)->membership[1].Count(), 2);  // "2" in beta and alpha
}

TEST(SetSorts, FoldingOnlyTouchesAsciiLetters) {
    EXPECT_TRUE(NameLessIgnoringCase("alpha", "ZETA"));
    // Names that differ only in case are less in neither direction, so a sort treats them as
    // equal.
    EXPECT_FALSE(NameLessIgnoringCase("ABC", "abc"));
    EXPECT_FALSE(NameLessIgnoringCase("abc", "ABC"));
    EXPECT_TRUE(NameLessIgnoringCase("_", "Z"));          // folded to 'z' (0x7a), Z sorts after '_'
    // Bytes must compare as unsigned: 0xc3 is above 'z' (0x7a), whereas as a signed char it would
    // be negative and sort first.
    EXPECT_FALSE(NameLessIgnoringCase("\xc3\xa9", "z"));  // bytes above 0x7f sort last
}

TEST(MoveSetToTop, MovesOneSetAndRebuildsEvenWhenAlreadyFirst) {
    CWorkspace workspace(1);
    CSetCollection& collection = workspace.collection;
    LoadSets(workspace, {{"a", {"1"}}, {"b", {"1"}}, {"c", {"2"}}});
    const CSet* before = collection.GetSet(0);
    MoveSetToTop(collection, 0);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"a", "b", "c"}));
    // Moving position 0 to the top changes no order, yet the set there is a new object. A pointer
    // taken before the call must not be used after it.
    EXPECT_NE(collection.GetSet(0), before);
    MoveSetToTop(collection, 2);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Colours(collection), PaletteStart(collection, 3));
}

TEST(MoveSetToTop, MovesTheSetAtThatPositionWhenNamesRepeat) {
    CWorkspace workspace(1);
    LoadSets(workspace, {{"x", {"1"}}, {"x", {"2"}}, {"y", {"3"}}});
    MoveSetToTop(workspace.collection, 1);
    // Both sets are called "x", so only their elements tell which one moved.
    EXPECT_EQ(workspace.collection.GetSet(0)->elements[0], "2");
    EXPECT_EQ(workspace.collection.GetSet(1)->elements[0], "1");
}

TEST(ReorderSetsByNames, TakesTheFirstUntakenNamesakeAndDropsTheRest) {
    CWorkspace workspace(1);
    CSetCollection& collection = workspace.collection;
    LoadSets(workspace, {{"x", {"1"}}, {"y", {"2"}}, {"x", {"3"}}, {"z", {"4"}}});
    // The first "x" takes the set holding "1" and the second takes the one holding "3". "nobody"
    // and "X" match nothing, as the lookup respects case, and z is dropped because it is not
    // listed.
    ReorderSetsByNames(collection, {"x", "nobody", "X", "x", "y"});
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"x", "x", "y"}));
    EXPECT_EQ(collection.GetSet(0)->elements[0], "1");
    EXPECT_EQ(collection.GetSet(1)->elements[0], "3");
}

TEST(SimilaritySetOrderings, DoNothingInClusterComparisonMode) {
    CWorkspace workspace(1);
    LoadSets(workspace, {{"b", {"1", "2"}}, {"a", {"3"}}, {"c", {"1"}}});
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    const CSet* first = workspace.collection.GetSet(0);
    EXPECT_EQ(OrderSetsBySpanningTree(workspace), 0);
    EXPECT_EQ(OrderSetsByClustering(workspace), 0);
    // The same pointer shows that the sets were not even rebuilt, which a reordering would have
    // done.
    EXPECT_EQ(workspace.collection.GetSet(0), first);
    EXPECT_TRUE(workspace.collection.GetSetOrder().empty());
}

TEST(SimilaritySetOrderings, ApplyTheirOrderWithReseatSets) {
    CWorkspace workspace(1);
    CSetCollection& collection = workspace.collection;
    // A and C are at distance 0.2; B shares nothing.
    LoadSets(workspace,
             {{"A", {"1", "2", "3", "4"}}, {"B", {"10", "11"}}, {"C", {"1", "2", "3", "4", "5"}}});
    // B is hidden at position 1 and must still be hidden once clustering has put it at position 2.
    collection.HideSet(1);
    // A and C share 4 of 5 distinct elements, so their distance is 1 - 4/5 = 0.2 and they merge
    // first; B, at distance 1 from both, joins last.
    EXPECT_EQ(OrderSetsByClustering(workspace), 1);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"A", "C", "B"}));
    EXPECT_FALSE(collection.IsVisible(2));
    EXPECT_EQ(Colours(collection), PaletteStart(collection, 3));

    // The spanning tree starts from the largest set, C, then takes its nearest, A.
    EXPECT_EQ(OrderSetsBySpanningTree(workspace), 1);
    EXPECT_EQ(Names(collection), (std::vector<std::string>{"C", "A", "B"}));
    // Growth order, counted in the order after exchanging C with the first set (C, A, B).
    EXPECT_EQ(collection.GetSetOrder(), (std::vector<int>{0, 1, 2}));
}

TEST(Importer, ListImportEndsWithTheClusteringOrderOfTheSets) {
    CTempDir dir;
    const std::string list =
        dir.Write("l.txt", "1\tA\n2\tA\n3\tA\n4\tA\n10\tB\n11\tB\n1\tC\n2\tC\n3\tC\n4\tC\n5\tC\n");
    CWorkspace workspace(1);
    CImportSteps noWindows;
    // The list names its sets in the order A, B, C, so finding C before B shows that the import
    // applied the clustering order.
    CImporter(workspace, noWindows).ImportListFile(list);
    EXPECT_EQ(Names(workspace.collection), (std::vector<std::string>{"A", "C", "B"}));
}
