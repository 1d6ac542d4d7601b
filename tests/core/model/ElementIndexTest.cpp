#include "core/model/ElementIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Lists drawn from a universe of names with case variants, repeats within a list and empty
// lists, large enough that the names spread over every shard and the table grows.
std::vector<std::vector<std::string>> RandomLists(std::mt19937& random, int universe) {
    std::vector<std::vector<std::string>> lists(1 + random() % 40);
    for (auto& list : lists) {
        const int size = static_cast<int>(random() % 3 == 0 ? 0 : random() % 600);
        for (int e = 0; e < size; ++e) {
            const int id = static_cast<int>(random() % static_cast<unsigned>(universe));
            list.push_back((id % 3 == 0 ? "G" : "g") + std::to_string(id / 3));
        }
    }
    return lists;
}

}  // namespace

TEST(ElementIndex, InternAllGivesTheIdsOfOneInternAfterAnother) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        const int universe = 1 + static_cast<int>(random() % 9000);
        CElementIndex oneByOne;
        CElementIndex together;
        // Some names are known before, as after an earlier import into the same index.
        for (const auto& list : RandomLists(random, universe / 2 + 1)) {
            for (const std::string& name : list) {
                oneByOne.Intern(name);
                together.Intern(name);
            }
        }
        const auto lists = RandomLists(random, universe);
        std::vector<std::vector<std::uint32_t>> expected;
        std::vector<const std::vector<std::string>*> listPointers;
        for (const auto& list : lists) {
            expected.emplace_back();
            for (const std::string& name : list) {
                expected.back().push_back(oneByOne.Intern(name));
            }
            listPointers.push_back(&list);
        }
        ASSERT_EQ(together.InternAll(listPointers), expected) << "seed " << seed;
        // Both indexes go on alike: known names keep their ids, a new one gets the next.
        for (const std::string name : {"g0", "G0", "fresh name"}) {
            EXPECT_EQ(together.Intern(name), oneByOne.Intern(name)) << "seed " << seed;
        }
    }
}
