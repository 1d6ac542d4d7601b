#pragma once

#include <string>
#include <vector>

#include "core/matrix/ColumnOrder.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/model/MembershipBits.h"

// What the orderings by size, degree, sets and deviation read of each column.
struct CColumnKeys {
    const std::vector<std::string>& labels;
    const std::vector<MembershipBits>& masks;
    const std::vector<CIntersectionSize>& sizes;
    MembershipBits visible;
    CountMode mode = CountMode::Exclusive;
};

// Whether kind is one of the orderings computed here.
bool IsKeyOrder(ColumnOrder kind);

// The order (old positions) of the columns under that ordering. Ties break by the label
// (the column's first element name) in byte order, so the order is the same whatever order
// the columns were in.
std::vector<int> KeyOrderOfColumns(ColumnOrder kind, const CColumnKeys& keys);

// Whether the word of a's visible sets in row order comes before b's in lexicographic order
// (a word before every longer word it begins).
bool SetWordBefore(const MembershipBits& a, const MembershipBits& b);
