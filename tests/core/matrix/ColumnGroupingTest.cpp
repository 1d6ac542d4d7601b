/*
 * Checks that GroupEqualPatterns folds elements with the same visible membership into one column.
 * Random masks go through it and through ReferenceColumnScan, and the parts of both results have
 * to agree exactly, order included. A small case with hand-written results pins down what those
 * parts contain, so that an error shared by both functions would still show.
 */
#include "core/matrix/ColumnGrouping.h"

#include <gtest/gtest.h>

#include <random>

#include "core/matrix/ReferenceColumnScan.h"

namespace {

// Masks over few sets and a mask that hides some of them, so that equal patterns, empty
// patterns and patterns that differ only in hidden sets are all common.
std::vector<MembershipBits> RandomMasks(std::mt19937& random, int count, int setCount) {
    std::vector<MembershipBits> masks(static_cast<std::size_t>(count));
    std::uniform_int_distribution<int> bitsPerMask(0, 4);
    std::uniform_int_distribution<int> set(0, setCount - 1);
    for (MembershipBits& mask : masks) {
        // A set drawn twice sets the same bit again, so a mask may hold fewer sets than were
        // drawn; zero draws leave it empty.
        for (int b = bitsPerMask(random); b > 0; --b) {
            mask.Set(static_cast<std::size_t>(set(random)));
        }
    }
    return masks;
}

}  // namespace

TEST(ColumnGrouping, MatchesThePairwiseScanOnRandomInputs) {
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        std::mt19937 random(seed);
        const int setCount = std::uniform_int_distribution<int>(1, 128)(random);
        const int count = std::uniform_int_distribution<int>(0, 400)(random);
        // The masks use at most nine sets even when setCount is 128, which keeps equal patterns
        // frequent. The seed in the failure message is enough to repeat a case.
        const std::vector<MembershipBits> masks =
            RandomMasks(random, count, std::min(setCount, 1 + static_cast<int>(seed % 9)));
        MembershipBits visible;
        for (int k = 0; k < setCount; ++k) {
            // About one set in four stays hidden.
            if (random() % 4 != 0)
                visible.Set(static_cast<std::size_t>(k));
        }
        const CColumnGrouping fast = GroupEqualPatterns(masks, visible);
        const CColumnGrouping slow = ReferenceColumnScan(masks, visible);
        ASSERT_EQ(fast.firstOfColumn, slow.firstOfColumn) << "seed " << seed;
        ASSERT_EQ(fast.groups, slow.groups) << "seed " << seed;
        ASSERT_EQ(fast.members, slow.members) << "seed " << seed;
        ASSERT_EQ(fast.maxExtra, slow.maxExtra) << "seed " << seed;
    }
}

TEST(ColumnGrouping, PatternsEqualOnVisibleSetsShareAColumn) {
    std::vector<MembershipBits> masks(4);
    masks[0].Set(0);
    masks[0].Set(2);  // differs from masks[2] only in hidden set 2
    masks[1].Set(1);
    masks[2].Set(0);
    // masks[3] holds no set at all
    MembershipBits visible;
    visible.Set(0);
    visible.Set(1);
    const CColumnGrouping grouping = GroupEqualPatterns(masks, visible);
    // Element 2 joins the column of element 0, so it is missing here and appears in members
    // instead. Element 3 belongs to no set and still gets a column.
    EXPECT_EQ(grouping.firstOfColumn, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(grouping.groups, (std::vector<CColumnGroup>{{1, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(grouping.members, (std::vector<int>{2}));
    EXPECT_EQ(grouping.maxExtra, 1);
}
