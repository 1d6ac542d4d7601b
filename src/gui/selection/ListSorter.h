#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CReportListCtrl;

// Sorts the rows of a report list by one column, as text (ignoring the case of ASCII letters)
// or as a number (the text read as atof does, kept as a float). While the sorter lives every
// row's item data is the index of its record here; its own item data comes back at the end.
// Use it within one handler: create, Sort once, let it go.
class CListSorter {
public:
    CListSorter(CReportListCtrl& list, int column, bool numeric);
    ~CListSorter();
    CListSorter(const CListSorter&) = delete;
    CListSorter& operator=(const CListSorter&) = delete;

    void Sort(bool ascending);

private:
    struct CRecord {
        std::uint32_t savedData = 0;
        std::string text;
        float number = 0.0f;
    };

    int CompareText(std::uint32_t a, std::uint32_t b) const;
    int CompareNumber(std::uint32_t a, std::uint32_t b) const;

    CReportListCtrl& list_;
    bool numeric_;
    std::vector<CRecord> records_;
};
