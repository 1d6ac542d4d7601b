/*
 * Checks the order that CListSorter gives the rows of a CReportListCtrl, by text or by number, and
 * what must travel with a row when it moves. The fixture fills a list whose rows can be told apart
 * by their item data, and SortBy builds a sorter, sorts once and lets it go out of scope before
 * the rows are read back through Column. Item data is compared only after the sorter is destroyed;
 * inside its lifetime the tests look at the texts alone.
 */
#include "gui/selection/ListSorter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>
#include <vector>

#include "gui/selection/ReportListCtrl.h"

namespace {

// A list of (name, size) rows whose item data is 100 + the row they were added at.
class ListSorterTest : public testing::Test {
protected:
    void Fill(const std::vector<std::pair<const char*, const char*>>& rows) {
        list.setColumnCount(2);
        list.setHeaderLabels({"set name", "size"});
        for (const auto& [name, size] : rows) {
            auto* item = new QTreeWidgetItem(&list, QStringList{name, size});
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            // The item's constructor has already appended the row, so its index is the count minus
            // one: the first row is number 0 and gets 100, the second gets 101.
            list.SetItemData(list.topLevelItemCount() - 1, 100 + list.topLevelItemCount() - 1);
        }
    }

    std::vector<std::string> Column(int column) const {
        std::vector<std::string> texts;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            texts.push_back(list.topLevelItem(row)->text(column).toStdString());
        }
        return texts;
    }

    void SortBy(int column, bool numeric, bool ascending) {
        // The sorter lives only for this call, so a second SortBy starts from the order the first
        // one left.
        CListSorter sorter(list, column, numeric);
        sorter.Sort(ascending);
    }

    CReportListCtrl list;
};

using Strings = std::vector<std::string>;

TEST_F(ListSorterTest, TextSortIgnoresTheCaseOfLetters) {
    Fill({{"beta", "1"}, {"Gamma", "2"}, {"alpha", "3"}, {"Beta2", "4"}, {"_x", "5"}});
    SortBy(0, false, true);
    // Folding to lower case puts '_' (0x5F) before every letter.
    EXPECT_EQ(Column(0), (Strings{"_x", "alpha", "beta", "Beta2", "Gamma"}));
    SortBy(0, false, false);
    EXPECT_EQ(Column(0), (Strings{"Gamma", "Beta2", "beta", "alpha", "_x"}));
}

TEST_F(ListSorterTest, NumericSortReadsTheTextAsANumber) {
    Fill({{"a", "10"}, {"b", "9"}, {"c", "none"}, {"d", "2.5"}, {"e", "-1"}, {"f", "9e1"}});
    SortBy(1, true, true);
    // "none" holds no number and sorts as 0, between -1 and 2.5, while "9e1" is read in exponent
    // form as 90 and comes last.
    EXPECT_EQ(Column(1), (Strings{"-1", "none", "2.5", "9", "10", "9e1"}));
    SortBy(1, true, false);
    EXPECT_EQ(Column(1), (Strings{"9e1", "10", "9", "2.5", "none", "-1"}));
    // The same column as text: "10" before "9".
    SortBy(1, false, true);
    // As text '-' comes before the digits, "9" before the longer "9e1", and letters last.
    EXPECT_EQ(Column(1), (Strings{"-1", "10", "2.5", "9", "9e1", "none"}));
}

TEST_F(ListSorterTest, NumericKeysAreSinglePrecision) {
    // 16777217 and 16777216 are one float, so they compare equal and keep their order.
    Fill({{"a", "16777217"}, {"b", "16777216"}, {"c", "1"}});
    SortBy(1, true, true);
    // With double precision keys b would come before a, as 16777216 is the smaller number.
    EXPECT_EQ(Column(0), (Strings{"c", "a", "b"}));
}

TEST_F(ListSorterTest, RowsKeepTheirItemDataCheckMarksAndSelection) {
    Fill({{"delta", "4"}, {"alpha", "1"}, {"charlie", "3"}, {"bravo", "2"}});
    list.topLevelItem(0)->setCheckState(0, Qt::Checked);
    list.topLevelItem(2)->setSelected(true);
    // NoUpdate makes charlie the current item without touching the selection made on the line
    // before.
    list.setCurrentItem(list.topLevelItem(2), 0, QItemSelectionModel::NoUpdate);
    // The spies start after the setup, so they count only signals raised by the sort.
    QSignalSpy changed(&list, &QTreeWidget::itemChanged);
    QSignalSpy selection(&list, &QTreeWidget::itemSelectionChanged);

    {
        CListSorter sorter(list, 1, true);
        sorter.Sort(true);
        EXPECT_EQ(Column(0), (Strings{"alpha", "bravo", "charlie", "delta"}));
    }

    // Each row's data is 100 + its original position: delta 0, alpha 1, charlie 2, bravo 3.
    const std::vector<std::uint32_t> expectedData = {101, 103, 102, 100};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list.GetItemData(row), expectedData[row]) << "row " << row;
    }
    EXPECT_EQ(list.topLevelItem(3)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.topLevelItem(0)->checkState(0), Qt::Unchecked);
    ASSERT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(list.selectedItems().front()->text(0), "charlie");
    EXPECT_EQ(list.currentItem()->text(0), "charlie");
    // Sorting must be silent: a listener would otherwise take a moved check mark or selection for
    // a change made by the user.
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(selection.count(), 0);
}

TEST_F(ListSorterTest, ItemDataIsRestoredEvenWithoutSorting) {
    Fill({{"b", "2"}, {"a", "1"}});
    { CListSorter sorter(list, 0, false); }
    // Creating and destroying a sorter must leave both values and row order alone, even when Sort
    // is never called.
    EXPECT_EQ(list.GetItemData(0), 100u);
    EXPECT_EQ(list.GetItemData(1), 101u);
}

}  // namespace
