/*
 * Finds, for each element, which sets hold its name and how many do. Each pair of sets is met
 * once, when the later one is added, and both sides are marked then.
 */
#include "support/ReferenceMemberships.h"

#include <algorithm>
#include <iterator>
#include <set>

std::vector<CReferenceMasks> ReferenceMembershipWalk(
    const std::vector<std::vector<std::string>>& setsInOrder) {
    std::vector<CReferenceMasks> result;
    for (std::size_t x = 0; x < setsInOrder.size(); ++x) {
        const auto& added = setsInOrder[x];
        CReferenceMasks masks;
        // An element belongs to its own set from the start, so its count begins at 1.
        MembershipBits own;
        own.Set(x);
        masks.membership.assign(added.size(), own);
        masks.membershipCount.assign(added.size(), 1);
        result.push_back(std::move(masks));

        const std::set<std::string> a(added.begin(), added.end());
        for (std::size_t i = 0; i < x; ++i) {
            const auto& other = setsInOrder[i];
            const std::set<std::string> b(other.begin(), other.end());
            std::set<std::string> common;
            std::set_intersection(a.begin(), a.end(), b.begin(), b.end(),
                                  std::inserter(common, common.end()));
            // Marking goes by position, so a name repeated within a set is marked at each place
            // but counted once per other set. For {a, b} then {b, c}, both b entries end with bits
            // 0 and 1 and count 2.
            for (std::size_t j = 0; j < added.size(); ++j) {
                if (common.count(added[j]) != 0) {
                    result[x].membership[j].Set(i);
                    ++result[x].membershipCount[j];
                }
            }
            for (std::size_t j = 0; j < other.size(); ++j) {
                if (common.count(other[j]) != 0) {
                    result[i].membership[j].Set(x);
                    ++result[i].membershipCount[j];
                }
            }
        }
    }
    return result;
}
