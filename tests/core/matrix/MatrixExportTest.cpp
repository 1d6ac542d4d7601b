/*
 * Checks the membership text written from a small workspace of three sets. The fixture loads the
 * sets, picks name order and only then rebuilds, so each test starts from the same columns: g1,
 * then g2 with g3 and g4 merged in, then z.
 */
#include "core/matrix/MatrixExport.h"

#include <gtest/gtest.h>

#include "core/matrix/MatrixFixture.h"

namespace {

class MatrixExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadSets(workspace, {{"S1", {"g1", "g2", "g3", "g4"}}, {"S2", {"z"}}, {"S3", {"g1"}}});
        workspace.matrix.SetColumnOrder(ColumnOrder::ByName);
        workspace.matrix.Rebuild();
    }
    CWorkspace workspace{1};
};

}  // namespace

TEST_F(MatrixExportTest, FormatMembershipsListsSetsInCollectionOrderUpToTheCount) {
    const CSetCollection& collection = workspace.collection;
    MembershipBits bits;
    EXPECT_EQ(FormatMemberships(collection, bits, 0), "");
    bits.Set(2);
    bits.Set(0);
    EXPECT_EQ(FormatMemberships(collection, bits, 2), "{S1}, {S3}");
    // The count ends the list as well as the mask: two bits are set, but a count of 1 stops after
    // S1.
    EXPECT_EQ(FormatMemberships(collection, bits, 1), "{S1}");
}

// The element list writes its rows from a copy of the set names, and measures them without
// writing: both must agree with the text written from the collection, in either word of
// the mask and past the last set.
TEST_F(MatrixExportTest, FormattingFromNamesAgreesWithTheCollection) {
    const std::vector<std::string> names = {"S1", "S2", "S3"};
    struct Case {
        std::vector<int> sets;
        int count;
    };
    // With {1} and 5 the count exceeds the set bits, the reverse of {0, 2} with 1.
    const Case cases[] = {{{}, 0}, {{0, 2}, 2}, {{0, 2}, 1}, {{1}, 5}, {{0, 70, 127}, 3}};
    for (const Case& c : cases) {
        MembershipBits bits;
        for (int k : c.sets)
            bits.Set(static_cast<std::size_t>(k));
        const std::string text = FormatMemberships(workspace.collection, bits, c.count);
        EXPECT_EQ(FormatMemberships(names, bits, c.count), text) << text;
        EXPECT_EQ(FormattedMembershipsLength(names, bits, c.count), text.size()) << text;
    }
    MembershipBits far;
    far.Set(0);
    far.Set(70);
    // Bit 70 has no name, yet it uses up one of the two counted places and leaves empty braces.
    EXPECT_EQ(FormatMemberships(names, far, 2), "{S1}, {}");
}

TEST_F(MatrixExportTest, SetExportHasOneLinePerElementInElementOrder) {
    EXPECT_EQ(SetElementsText(workspace.collection, 0),
              "g1\t{S1}, {S3}\ng2\t{S1}\ng3\t{S1}\ng4\t{S1}\n");
    EXPECT_EQ(SetElementsText(workspace.collection, 3), "");
}

TEST_F(MatrixExportTest, ColumnExportListsTheFirstElementThenTheOthersInUniverseOrder) {
    const CPermMatrix& matrix = workspace.matrix;
    // g3 and g4 lie in S1 alone, like g2, so they have no label of their own; the export of column
    // 1 must still write all three.
    ASSERT_EQ(matrix.Elements(), (std::vector<std::string>{"g1", "g2", "z"}));
    EXPECT_EQ(ColumnElementsText(matrix, workspace.collection, 1),
              "g2\t{S1}\ng3\t{S1}\ng4\t{S1}\n");
    EXPECT_EQ(ColumnElementsText(matrix, workspace.collection, 0), "g1\t{S1}, {S3}\n");
    EXPECT_EQ(ColumnElementsText(matrix, workspace.collection, 3), "");
}
