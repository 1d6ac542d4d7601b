/*
 * Checks that the membership masks and counts stay right while sets are added to a collection.
 * Small cases with known answers come first. Random collections are then loaded twice, once
 * plainly and once inside a CMembershipBatch, and both results must equal a reference walk over
 * the same lists.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/model/SetCollection.h"
#include "support/ReferenceMemberships.h"

namespace {

using Sets = std::vector<std::vector<std::string>>;

// Turns a mask into its list of set positions, so that a failed comparison prints readable
// numbers.
std::vector<int> Bits(const MembershipBits& bits) {
    std::vector<int> on;
    for (int k = 0; k < kMaxSets; ++k) {
        if (bits.Test(static_cast<std::size_t>(k)))
            on.push_back(k);
    }
    return on;
}

void Load(CSetCollection& collection, const Sets& sets) {
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // Empty sets cannot come from a list; they come from unreadable set files.
        if (sets[i].empty()) {
            // The path cannot be read, which yields an empty set. It still takes up a position, so
            // set i of the collection stays list i of the input.
            collection.AddSetFromFile("/nonexistent");
        } else {
            collection.AddSetFromList("s" + std::to_string(i), sets[i]);
        }
    }
}

// The helper returns nothing because ASSERT macros need a void function. A failure leaves only
// this helper, and the calling test goes on.
void ExpectMatchesReference(const CSetCollection& collection, const Sets& sets,
                            const std::string& context) {
    const auto expected = ReferenceMembershipWalk(sets);
    ASSERT_EQ(collection.GetCount(), static_cast<int>(sets.size())) << context;
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const CSet& set = *collection.GetSet(static_cast<int>(i));
        // The sizes must agree before the loop, which indexes the expected masks by the set's own
        // element positions.
        ASSERT_EQ(set.membership.size(), expected[i].membership.size()) << context;
        for (std::size_t j = 0; j < set.membership.size(); ++j) {
            ASSERT_EQ(set.membership[j], expected[i].membership[j])
                << context << " set " << i << " element " << j;
            ASSERT_EQ(set.membershipCount[j], expected[i].membershipCount[j])
                << context << " set " << i << " element " << j;
        }
    }
}

Sets RandomSets(std::mt19937& random) {
    // Reaching up to kMaxSets lets the high mask positions be used too.
    const int setCount = std::uniform_int_distribution<int>(1, kMaxSets)(random);
    // At most 60 ids serve up to 12 draws per set, so sets overlap often and a list can repeat a
    // name.
    const int universe = std::uniform_int_distribution<int>(1, 60)(random);
    Sets sets(static_cast<std::size_t>(setCount));
    for (auto& set : sets) {
        const int size = std::uniform_int_distribution<int>(0, 12)(random);
        for (int e = 0; e < size; ++e) {
            const int id = std::uniform_int_distribution<int>(0, universe - 1)(random);
            // Case variants are distinct names: "g7" and "G7" are different elements.
            set.push_back((id % 3 == 0 ? "G" : "g") + std::to_string(id / 3));
        }
    }
    return sets;
}

}  // namespace

TEST(MembershipUpdate, WorkedExamples) {
    CSetCollection collection(1);
    collection.AddSetFromList("s0", {"a", "b"});
    collection.AddSetFromList("s1", {"b", "c"});
    // These references are read again after further sets are added, so adding a set must not move
    // the ones already there.
    const CSet& s0 = *collection.GetSet(0);
    const CSet& s1 = *collection.GetSet(1);
    EXPECT_EQ(Bits(s0.membership[0]), (std::vector<int>{0}));
    // Adding s1 also updated s0: its b now carries bit 1 beside its own bit 0.
    EXPECT_EQ(Bits(s0.membership[1]), (std::vector<int>{0, 1}));
    EXPECT_EQ(Bits(s1.membership[0]), (std::vector<int>{0, 1}));
    EXPECT_EQ(Bits(s1.membership[1]), (std::vector<int>{1}));
    EXPECT_EQ(s0.membershipCount, (std::vector<std::uint8_t>{1, 2}));

    // A set that lists b twice: both copies carry the other set's bit, nothing counts twice.
    collection.AddSetFromList("s2", {"b", "Abc", "b"});
    const CSet& s2 = *collection.GetSet(2);
    // b lies in s0, s1 and s2, which makes 3 for both copies, while "Abc" is in s2 alone.
    EXPECT_EQ(s2.membershipCount, (std::vector<std::uint8_t>{3, 1, 3}));
    EXPECT_EQ(s0.membershipCount[1], 3);
    collection.AddSetFromList("s3", {"abc"});
    // "abc" in s3 is another element than "Abc", so the count stays at 1.
    EXPECT_EQ(s2.membershipCount[1], 1);
}

TEST(MembershipUpdate, MatchesPairwiseWalkOnRandomCollections) {
    // A fixed seed, so that a failure comes back on the next run; it is printed with it.
    constexpr unsigned seed = 2027;
    std::mt19937 random(seed);
    for (int round = 0; round < 60; ++round) {
        const Sets sets = RandomSets(random);
        const std::string context =
            "seed " + std::to_string(seed) + " round " + std::to_string(round);
        CSetCollection oneByOne(1);
        Load(oneByOne, sets);
        ExpectMatchesReference(oneByOne, sets, context + " one by one");

        CSetCollection batched(1);
        {
            // The inner braces end the batch before the comparison, so the memberships are read
            // only once it has been destroyed.
            CMembershipBatch batch(batched);
            Load(batched, sets);
        }
        ExpectMatchesReference(batched, sets, context + " batched");
    }
}
