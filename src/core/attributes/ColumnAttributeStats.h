#pragma once

#include <vector>

#include "core/attributes/AttributeColumn.h"
#include "core/model/MembershipBits.h"
#include "core/stats/BoxStatistics.h"

class CElementAttributes;
class CPermMatrix;

// What one attribute looks like in one matrix column (the elements of its membership
// pattern). Numeric: the box statistics of the values and, when the column holds at least
// 3 elements with values and the rest of the visible sets at least 3 more, the two-sided
// Mann-Whitney U test of the column's values against those of the rest, its
// Benjamini-Hochberg q over the tested columns and the difference of the two medians.
// Categorical: how many of the column's elements hold each category.
struct CColumnAttributeStats {
    CBoxStatistics box;
    std::vector<double> sortedValues;  // numeric: the column's values, ascending
    bool tested = false;
    double p = 1.0;
    double q = 1.0;
    double medianDifference = 0.0;  // column median minus the others' median
    std::vector<int> categoryCounts;
    int WithValues() const { return box.count; }
};

// Columns need at least this many elements with values inside and outside to be tested.
inline constexpr int kMinTestedElements = 3;

// The statistics of every column, given per column the elements (indices into the
// attribute's values) of its pattern. The other elements of a column are the elements of
// all other columns. The values are ranked once for all columns.
std::vector<CColumnAttributeStats> ComputeColumnAttributeStats(
    const CAttributeColumn& attribute, const std::vector<std::vector<int>>& columnElements);

// Per matrix column (all of them, shown or not), the attribute elements of its pattern;
// none for a column of elements outside the visible sets.
std::vector<std::vector<int>> MatrixColumnElements(const CPermMatrix& matrix,
                                                   const MembershipBits& visibleSets,
                                                   const CElementAttributes& attributes);
