/*
 * Collapses elements with equal masked bits into one column each, in two passes over the elements.
 * The first numbers the columns and counts repeats; the counts then become offsets into one flat
 * array, which the second pass fills using the column remembered for each element.
 */
#include "core/matrix/ColumnGrouping.h"

#include <algorithm>
#include <unordered_map>

CColumnGrouping GroupEqualPatterns(const std::vector<MembershipBits>& bits,
                                   const MembershipBits& mask) {
    CColumnGrouping grouping;
    const std::size_t n = bits.size();
    std::vector<int> columnOf(n);
    std::unordered_map<MembershipBits, int> columnOfPattern;
    columnOfPattern.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The column count so far is stored only for a new pattern, so numbers follow first
        // appearance.
        const auto [it, isNew] = columnOfPattern.try_emplace(
            bits[i] & mask, static_cast<int>(grouping.firstOfColumn.size()));
        columnOf[i] = it->second;
        if (isNew) {
            grouping.firstOfColumn.push_back(static_cast<int>(i));
            grouping.groups.emplace_back();
        } else {
            ++grouping.groups[static_cast<std::size_t>(it->second)].extra;
        }
    }
    // Lay the further elements out column after column: prefix sums give each column's
    // start, a second pass in element order fills them in order.
    std::vector<int> next(grouping.groups.size());
    int start = 0;
    for (std::size_t c = 0; c < grouping.groups.size(); ++c) {
        CColumnGroup& group = grouping.groups[c];
        // Extras of 2, 0, 1 give starts 0, 0, 2 and three members in total.
        group.firstMember = group.extra > 0 ? start : 0;
        next[c] = start;
        start += group.extra;
        grouping.maxExtra = std::max(grouping.maxExtra, group.extra);
    }
    grouping.members.resize(static_cast<std::size_t>(start));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t c = static_cast<std::size_t>(columnOf[i]);
        // First elements are not counted in extra; writing one would spill into the next column's
        // slots.
        if (grouping.firstOfColumn[c] != static_cast<int>(i)) {
            grouping.members[static_cast<std::size_t>(next[c]++)] = static_cast<int>(i);
        }
    }
    return grouping;
}
