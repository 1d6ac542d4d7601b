#pragma once

#include <string>
#include <unordered_map>

class CReportListCtrl;
class QTreeWidgetItem;

// Sorts the rows of a report list by one column, as text (ignoring the case of ASCII letters)
// or as a number (the text read as atof does, kept as a float). The keys are the column's
// texts when the sorter is made; use it within one handler: create, Sort, let it go.
class CListSorter {
public:
    CListSorter(CReportListCtrl& list, int column, bool numeric);

    // Stable: rows with equal keys keep their order either way.
    void Sort(bool ascending);

private:
    struct CKey {
        std::string text;
        float number = 0.0f;
    };

    bool Less(const CKey& a, const CKey& b) const;

    CReportListCtrl& list_;
    bool numeric_;
    std::unordered_map<const QTreeWidgetItem*, CKey> keys_;
};
