/*
 * Sorts list rows by keys read once from a column: the constructor stores one key for each row
 * under its item pointer, and Sort hands a comparison of those keys to the list, which moves the
 * items. The pointers survive the move, so the keys still match.
 */
#include "gui/selection/ListSorter.h"

#include "core/import/CLocaleNumbers.h"
#include "gui/selection/ReportListCtrl.h"

#include <algorithm>

namespace {

unsigned char FoldAsciiLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Byte-wise order of two names, ASCII letters folded to lower case.
bool LessFoldingCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldAsciiLetter(x) < FoldAsciiLetter(y);
    });
}

}  // namespace

CListSorter::CListSorter(CReportListCtrl& list, int column, bool numeric)
    : list_(list), numeric_(numeric) {
    const int rows = list_.topLevelItemCount();
    keys_.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        const QTreeWidgetItem* item = list_.topLevelItem(row);
        const std::string text = item->text(column).toStdString();
        CKey& key = keys_[item];
        if (numeric_) {
            // As floats, 16777216 and 16777217 are equal keys.
            key.number = static_cast<float>(AtofC(text));
        } else {
            key.text = text;
        }
    }
}

void CListSorter::Sort(bool ascending) {
    list_.SortItems([this, ascending](const QTreeWidgetItem& a, const QTreeWidgetItem& b) {
        const CKey& x = keys_.at(&a);
        const CKey& y = keys_.at(&b);
        // Descending order swaps the operands instead of negating the result, so equal keys
        // compare false both ways, as the stable sort needs.
        return ascending ? Less(x, y) : Less(y, x);
    });
}

bool CListSorter::Less(const CKey& a, const CKey& b) const {
    return numeric_ ? a.number < b.number : LessFoldingCase(a.text, b.text);
}
