#pragma once

#include <vector>

#include "core/matrix/PermMatrix.h"
#include "core/model/MembershipBits.h"

// Elements whose masks agree on the given sets, grouped into columns.
struct CColumnGrouping {
    std::vector<int> firstOfColumn;    // the first element of each column, in column order
    std::vector<CColumnGroup> groups;  // per column: further elements and where they start
    std::vector<int> members;          // the further elements, column after column
    int maxExtra = 0;
};

// Columns appear in the order of their first elements; each column's further elements
// follow in element order. Grouping goes through a hash of the masked patterns, so the
// cost is linear in the number of elements.
CColumnGrouping GroupEqualPatterns(const std::vector<MembershipBits>& bits,
                                   const MembershipBits& mask);
