/*
 * Gathers the clusters of two clustering results into groups, and turns per-column counts into bar
 * heights and tint colours. GroupClusterSets has a CGrouper count the pairwise overlaps once and
 * form groups greedily from them; the new order, colours and sizes are worked out in full before
 * the collection is changed. ConcordanceTint reads those group sizes and takes the first set of a
 * group as its head, so it relies on the sets standing in group order. AggregationBarHeight needs
 * the matrix alone.
 */
#include "core/matrix/ClusterConcordance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

class CGrouper {
public:
    explicit CGrouper(const CSetCollection& collection)
        : collection_(collection),
          count_(static_cast<std::size_t>(collection.GetCount())),
          free_(count_, true),
          overlap_(count_ * count_, 0) {
        // overlap(p, q): the number of elements of p that q holds too, for all pairs in one
        // pass over the memberships.
        for (std::size_t p = 0; p < count_; ++p) {
            for (const MembershipBits& bits : collection.GetSet(static_cast<int>(p))->membership) {
                for (int w = 0; w < 2; ++w) {
                    // Clearing the lowest set bit each time visits just the sets that hold the
                    // element: bit 3 of word 1 gives q = 64 + 3 = 67.
                    for (std::uint64_t word = bits.Word(w); word != 0; word &= word - 1) {
                        const std::size_t q =
                            static_cast<std::size_t>(64 * w + std::countr_zero(word));
                        // A bit at or above count_ would be counted in a later row of the table or
                        // past its end.
                        if (q < count_) {
                            ++overlap_[p * count_ + q];
                        }
                    }
                }
            }
        }
    }

    std::vector<std::vector<int>> FormGroups() {
        std::vector<std::vector<int>> groups;
        // The head is taken before its group is formed, so the free clusters shrink on each pass
        // and the loop ends. A head that no other cluster joins becomes a group of one.
        for (int head = LargestFree(); head >= 0; head = LargestFree()) {
            free_[static_cast<std::size_t>(head)] = false;
            groups.push_back(GroupOf(head));
        }
        return groups;
    }

private:
    const CSet& Set(int k) const { return *collection_.GetSet(k); }
    const std::string& Label(int k) const {
        return collection_.labels[static_cast<std::size_t>(k)];
    }
    bool IsFree(int k) const { return free_[static_cast<std::size_t>(k)]; }
    int Overlap(int p, int q) const {
        return overlap_[static_cast<std::size_t>(p) * count_ + static_cast<std::size_t>(q)];
    }

    int LargestFree() const {
        int best = -1;
        for (int k = 0; k < collection_.GetCount(); ++k) {
            // The strict comparison keeps the lowest index among clusters of equal size.
            if (IsFree(k) && (best < 0 || Set(k).GetElementCount() > Set(best).GetElementCount())) {
                best = k;
            }
        }
        return best;
    }

    std::vector<int> GroupOf(int head) {
        std::vector<int> group = {head};
        for (int s = 0; s < collection_.GetCount(); ++s) {
            if (!IsFree(s) || Label(s) == Label(head)) {
                continue;
            }
            const int overlap = Overlap(s, head);
            // This must come before the containment test, where a cluster with no elements (0 ==
            // 0) would count as lying inside the head.
            if (overlap == 0) {
                continue;
            }
            // A cluster wholly inside the head joins at once. Otherwise ties favour the head: with
            // 6 of its 10 elements there, s joins if the best free rival also has 6, but stays
            // free for a later group if one has 7.
            if (overlap == Set(s).GetElementCount() || !OverlapsMoreElsewhere(s, head, overlap)) {
                free_[static_cast<std::size_t>(s)] = false;
                group.push_back(s);
            }
        }
        return group;
    }

    // Whether a free cluster of the head's own result overlaps s more than the head does.
    bool OverlapsMoreElsewhere(int s, int head, int overlapWithHead) const {
        for (int t = 0; t < collection_.GetCount(); ++t) {
            if (IsFree(t) && Label(t) == Label(head) && Overlap(s, t) > overlapWithHead) {
                return true;
            }
        }
        return false;
    }

    const CSetCollection& collection_;
    // Declared ahead of free_ and overlap_, whose initialisers use it.
    std::size_t count_;
    std::vector<bool> free_;
    std::vector<int> overlap_;
};

// Only the sizes are compared, so two clusters that share just some of their elements qualify too.
bool IsEqualPair(const CSetCollection& collection, const std::vector<int>& group) {
    return group.size() == 2 && collection.GetSet(group[0])->GetElementCount() ==
                                    collection.GetSet(group[1])->GetElementCount();
}

}  // namespace

void GroupClusterSets(CSetCollection& collection) {
    // Sets without a label (not loaded by the comparison) have nothing to group by.
    if (collection.labels.size() != static_cast<std::size_t>(collection.GetCount())) {
        return;
    }
    std::vector<std::vector<int>> groups = CGrouper(collection).FormGroups();
    // A stable partition keeps the heads in descending size within both parts, as FormGroups
    // produced them.
    std::stable_partition(groups.begin(), groups.end(), [&collection](const std::vector<int>& g) {
        return IsEqualPair(collection, g);
    });
    std::vector<int> order;
    std::vector<COLORREF> colours;
    std::vector<int> sizes;
    for (const std::vector<int>& group : groups) {
        sizes.push_back(static_cast<int>(group.size()));
        // k is an index from before the reseat, so its label has to be read ahead of ReseatSets.
        for (int k : group) {
            order.push_back(k);
            colours.push_back(collection.labels[static_cast<std::size_t>(k)] ==
                                      collection.firstLabel
                                  ? kFirstResultColour
                                  : kSecondResultColour);
        }
    }
    collection.SetGroupSizes(std::move(sizes));
    collection.ReseatSets(order, colours);
}

int AggregationBarHeight(const CPermMatrix& matrix, int column, int fullHeight) {
    const int s = fullHeight;
    const int extra = matrix.ColumnGroups()[static_cast<std::size_t>(column)].extra;
    if (!matrix.GetLogScale()) {
        // Multiplying first keeps the integer division from dropping the fraction early: height
        // 40, extra 9 and a maximum of 99 give 40 * 10 / 100 = 4.
        return s * (extra + 1) / (matrix.GetMaxExtra() + 1);
    }
    // log10(1) is 0, so the quotient below would be 0 / 0.
    if (matrix.GetMaxExtra() == 0) {
        return s;
    }
    // Height 40, extra 9 and a maximum of 99 give 40 * 1 / 2 = 20; a column with extra 0 gets no
    // bar here.
    return static_cast<int>(s * std::log10(extra + 1.0) / std::log10(matrix.GetMaxExtra() + 1.0));
}

CConcordanceTint ConcordanceTint(const CPermMatrix& matrix, const CSetCollection& collection,
                                 int column) {
    const MembershipBits& bits = matrix.Membership()[static_cast<std::size_t>(column)];
    CConcordanceTint tint;
    int first = -1;
    for (int k = 0; k < kMaxSets && first < 0; ++k) {
        first = bits.Test(static_cast<std::size_t>(k)) ? k : -1;
    }
    int start = 0;
    // start is the position of each group's head. If the column's first set is not a head, no
    // start equals it and the tint stays white.
    for (int g = 0; g < collection.GetGroupCount() && first >= 0; ++g) {
        const int size = collection.GetGroupSizes()[static_cast<std::size_t>(g)];
        if (start == first) {
            bool sharedInGroup = false;
            for (int k = start + 1; k < start + size; ++k) {
                sharedInGroup = sharedInGroup || bits.Test(static_cast<std::size_t>(k));
            }
            if (sharedInGroup && collection.GetSet(first) != nullptr) {
                const int extra = matrix.ColumnGroups()[static_cast<std::size_t>(column)].extra;
                const double headSize = collection.GetSet(first)->GetElementCount();
                // With a head of 9 elements and extra 3, the linear form gives 1 - 5 / 10 = 0.5
                // and the log form about 0.3; extra 8 gives 0 in both.
                const double t = matrix.GetLogScale()
                                     ? 1.0 - std::log10(extra + 2.0) / std::log10(headSize + 1.0)
                                     : 1.0 - (extra + 2.0) / (headSize + 1.0);
                tint.t = std::clamp(t, 0.0, 1.0);
            }
            break;
        }
        start += size;
    }
    tint.colour = LightenColor(kConcordanceColour, tint.t);
    return tint;
}
