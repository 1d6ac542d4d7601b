#include "core/import/ListFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

std::vector<CNamedElements> Read(const std::string& content) {
    CTempDir dir;
    auto sets = ReadListFile(dir.Write("list.txt", content));
    EXPECT_TRUE(sets.has_value());
    return sets.value_or(std::vector<CNamedElements>{});
}

const CNamedElements* Find(const std::vector<CNamedElements>& sets, const std::string& name) {
    auto it = std::find_if(sets.begin(), sets.end(),
                           [&](const CNamedElements& s) { return s.name == name; });
    return it == sets.end() ? nullptr : &*it;
}

}  // namespace

TEST(ListFile, GroupsElementsBySetNameInLineOrder) {
    const auto sets = Read("g1\tA\ng2\tB\ng3\tA\ng4\ng3\tA\tignored\nh\ta\n");
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_NE(Find(sets, "A"), nullptr);
    // g4 has no set column and stays with the set of the line above (A); the second g3 is
    // merged into the first.
    EXPECT_EQ(Find(sets, "A")->elements, (std::vector<std::string>{"g1", "g3", "g4"}));
    EXPECT_EQ(Find(sets, "A")->mergedRepeats, 1);
    EXPECT_EQ(Find(sets, "B")->elements, (std::vector<std::string>{"g2"}));
    EXPECT_EQ(Find(sets, "a")->elements, (std::vector<std::string>{"h"}));
}

TEST(ListFile, LeadingSingleFieldLinesGoToTheEmptyName) {
    const auto sets = Read("lonely\n\nx\tB\ny\n");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(Find(sets, "")->elements, (std::vector<std::string>{"lonely"}));
    EXPECT_EQ(Find(sets, "B")->elements, (std::vector<std::string>{"x", "y"}));
}

TEST(ListFile, HashKeyUsesSignedBytes) {
    EXPECT_EQ(HashKey(""), 0u);
    EXPECT_EQ(HashKey("A"), 65u);
    EXPECT_EQ(HashKey("AB"), 65u * 33 + 66);
    // 0xE9 is -23 as a signed byte.
    EXPECT_EQ(HashKey("\xE9"), static_cast<std::uint32_t>(-23));
    EXPECT_EQ(HashKey("a\xE9"), 97u * 33 - 23);
}

TEST(ListFile, SetsArriveInHashTableOrder) {
    // Bucket = HashKey % 17. "A" (65) and "R" (82) share bucket 14; "B" (66) is in 15 and
    // "C" (67) in 16; "a" (97) is in 12. Within a bucket the name seen last comes first.
    const auto sets = Read("1\tC\n2\tA\n3\tB\n4\tR\n5\ta\n");
    std::vector<std::string> order;
    for (const auto& set : sets)
        order.push_back(set.name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "R", "A", "B", "C"}));
}

TEST(ListFile, UnopenableAndEmptyFiles) {
    CTempDir dir;
    EXPECT_FALSE(ReadListFile(dir.PathOf("missing")).has_value());
    const auto blank = ReadListFile(dir.Write("blank.txt", "\n \n\t\n"));
    ASSERT_TRUE(blank.has_value());
    EXPECT_TRUE(blank->empty());
}
