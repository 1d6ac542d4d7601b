#pragma once

#include <string>
#include <vector>

#include "core/model/MembershipBits.h"

// Which intersections are shown, after the membership filter: those whose degree (the
// number of visible sets holding them) lies in minDegree..maxDegree, then those with at
// least minCount elements, then of those the `largest` ones by count (0: all). Narrowing
// changes what is drawn, never a count or a statistic.
struct CColumnNarrowing {
    int largest = 0;
    int minCount = 0;
    int minDegree = 0;
    int maxDegree = kMaxSets;

    bool NarrowsAnything() const {
        return largest > 0 || minCount > 0 || minDegree > 0 || maxDegree < kMaxSets;
    }
    friend bool operator==(const CColumnNarrowing&, const CColumnNarrowing&) = default;
};

// One column as narrowing sees it.
struct CNarrowedColumn {
    int count;   // the count of the counting mode
    int degree;  // visible sets holding it
};

// Clears shown[c] for every shown column the narrowing leaves out and returns how many
// those were. Among equal counts, the column whose label (first element's name) comes
// first in byte order is the larger one.
int NarrowColumns(const CColumnNarrowing& narrowing, const std::vector<CNarrowedColumn>& columns,
                  const std::vector<std::string>& labels, std::vector<bool>& shown);

// What the shown intersections leave out: shown columns of all columns that hold a visible
// set, and the distinct elements in the shown columns of those of the visible sets.
struct CIntersectionSummary {
    int shownColumns = 0;
    int totalColumns = 0;
    long long shownElements = 0;
    long long totalElements = 0;
    friend bool operator==(const CIntersectionSummary&, const CIntersectionSummary&) = default;
};

// "40 of 279 intersections shown, 3,212 of 3,881 elements".
std::string FormatIntersectionSummary(const CIntersectionSummary& summary);
