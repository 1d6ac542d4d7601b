#include "gui/selection/ListSorter.h"

#include "core/import/CLocaleNumbers.h"
#include "gui/selection/ReportListCtrl.h"

#include <algorithm>

namespace {

unsigned char FoldAsciiLetter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

// Byte-wise comparison of two names, ASCII letters folded to lower case.
int CompareFoldingCase(const std::string& a, const std::string& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldAsciiLetter(a[i]);
        const unsigned char y = FoldAsciiLetter(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

CListSorter::CListSorter(CReportListCtrl& list, int column, bool numeric)
    : list_(list), numeric_(numeric) {
    const int rows = list_.topLevelItemCount();
    records_.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        CRecord record;
        record.savedData = list_.GetItemData(row);
        const std::string text = list_.topLevelItem(row)->text(column).toStdString();
        if (numeric_) {
            record.number = static_cast<float>(AtofC(text));
        } else {
            record.text = text;
        }
        records_.push_back(std::move(record));
        list_.SetItemData(row, static_cast<std::uint32_t>(row));
    }
}

CListSorter::~CListSorter() {
    for (int row = 0; row < list_.topLevelItemCount(); ++row) {
        const std::uint32_t record = list_.GetItemData(row);
        if (record < records_.size()) {
            list_.SetItemData(row, records_[record].savedData);
        }
    }
}

void CListSorter::Sort(bool ascending) {
    list_.SortItems([this, ascending](std::uint32_t a, std::uint32_t b) {
        return numeric_ ? (ascending ? CompareNumber(a, b) : CompareNumber(b, a))
                        : (ascending ? CompareText(a, b) : CompareText(b, a));
    });
}

int CListSorter::CompareText(std::uint32_t a, std::uint32_t b) const {
    return CompareFoldingCase(records_[a].text, records_[b].text);
}

int CListSorter::CompareNumber(std::uint32_t a, std::uint32_t b) const {
    const float x = records_[a].number;
    const float y = records_[b].number;
    if (x == y) {
        return 0;
    }
    return x > y ? 1 : -1;
}
