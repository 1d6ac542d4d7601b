/*
 * Groups elements whose masked patterns are equal into columns, in order of first appearance:
 * patterns p, q, p give firstOfColumn {0, 1} and members {2}.
 */
#include "core/matrix/ReferenceColumnScan.h"

#include <algorithm>

CColumnGrouping ReferenceColumnScan(const std::vector<MembershipBits>& bits,
                                    const MembershipBits& mask) {
    CColumnGrouping grouping;
    std::vector<bool> taken(bits.size(), false);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        taken[i] = true;
        const MembershipBits pattern = bits[i] & mask;
        CColumnGroup group;
        // Starting at 0 still finds only later elements, since everything up to i is already
        // taken.
        for (std::size_t k = 0; k < bits.size(); ++k) {
            if (!taken[k] && (bits[k] & mask) == pattern) {
                taken[k] = true;
                // The members of a column form one unbroken run, so its start is noted once.
                if (group.extra == 0) {
                    group.firstMember = static_cast<int>(grouping.members.size());
                }
                ++group.extra;
                grouping.members.push_back(static_cast<int>(k));
            }
        }
        grouping.firstOfColumn.push_back(static_cast<int>(i));
        grouping.groups.push_back(group);
        grouping.maxExtra = std::max(grouping.maxExtra, group.extra);
    }
    return grouping;
}
