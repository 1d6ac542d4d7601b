/*
 * Scores pairs or triples of sets by the size of their intersection or by a ratio, and keeps the
 * records sorted from the highest value down. The counts come from the membership masks: each
 * element of a set carries one bit for every set that holds it. The ranking methods count all
 * combinations in bulk, while a single combination can be valued by walking its sets; both ways
 * end in the same value functions and so agree. Each ranking replaces the previous records.
 */
#include "ranking/Ranking.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

double Ratio(long numerator, long denominator) {
    // Two empty sets have an empty union; zero keeps a NaN out of the sort, whose comparison could
    // not order it.
    return denominator == 0 ? 0.0
                            : static_cast<double>(numerator) / static_cast<double>(denominator);
}

// Signed, so that the subtractions in the value formulas are not done in an unsigned type.
long SizeOf(const CSet& set) { return static_cast<long>(set.elements.size()); }

// Positions of the bits of mask above position `above`, ascending.
int BitsAbove(const MembershipBits& mask, int above, std::uint8_t* out) {
    int count = 0;
    for (int w = 0; w < 2; ++w) {
        std::uint64_t word = mask.Word(w);
        const int base = w * 64;
        // This word has no bit above the position. Skipping it also keeps the shift below from
        // reaching 64, which is undefined. For 63, word 0 is skipped and word 1 is read whole.
        if (above >= base + 63) {
            continue;
        }
        if (above >= base) {
            // Clears the bits up to and including the position: for 5 the shift is 6 and bits 0 to
            // 5 go; for 70, in word 1, it is 7 and positions 64 to 70 go.
            word &= ~std::uint64_t{0} << (above - base + 1);
        }
        while (word != 0) {
            out[count++] = static_cast<std::uint8_t>(base + std::countr_zero(word));
            // Removes the lowest set bit, so the loop runs once per bit found: 10100 in binary
            // yields 2, then 4.
            word &= word - 1;
        }
    }
    return count;
}

// pairs[i * n + j], i < j: the elements of set i that set j holds too. Every element of
// set i adds one to each later set that holds it.
std::vector<long> CountPairs(const CSetCollection& collection) {
    // Only the part with i < j is filled; the rest stays zero. An element held by sets 0, 2 and 3
    // adds to (0, 2) and (0, 3) from set 0 and to (2, 3) from set 2, so it counts once per pair.
    // The masks must hold no bit at position n or above, or the increments would leave the row.
    const int n = collection.GetCount();
    std::vector<long> pairs(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    std::uint8_t above[kMaxSets];
    for (int i = 0; i < n; ++i) {
        long* row = pairs.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(n);
        for (const MembershipBits& mask : collection.GetSet(i)->membership) {
            const int count = BitsAbove(mask, i, above);
            for (int b = 0; b < count; ++b) {
                ++row[above[b]];
            }
        }
    }
    return pairs;
}

}  // namespace

double PairValue(int criterion, long sizeI, long sizeJ, long nij) {
    if (criterion == kIntersectionSize) {
        return static_cast<double>(nij);
    }
    // The divisor is the size of the union: sizes 10 and 8 with 6 in common give 6 / 12 = 0.5.
    return Ratio(nij, sizeI + sizeJ - nij);
}

double TripleValue(int criterion, long sizeI, long sizeJ, long sizeK, long nij, long nik, long njk,
                   long nijk) {
    if (criterion == kIntersectionSize) {
        return static_cast<double>(nijk);
    }
    return Ratio(nij + nik + njk - nijk, sizeI + sizeJ + sizeK - nij - nik - njk + nijk);
}

double CRanking::OverlapValue(int criterion, int i, int j, int k) const {
    const CSet& a = *collection_.GetSet(i);
    const CSet& b = *collection_.GetSet(j);
    const auto uj = static_cast<std::size_t>(j);
    // A negative third index asks for a pair. The indices that are used must name existing sets,
    // as the pointers are not checked.
    if (k < 0) {
        const long nij = std::count_if(a.membership.begin(), a.membership.end(),
                                       [&](const MembershipBits& m) { return m.Test(uj); });
        return PairValue(criterion, SizeOf(a), SizeOf(b), nij);
    }
    const CSet& c = *collection_.GetSet(k);
    const auto uk = static_cast<std::size_t>(k);
    long nij = 0, nik = 0, nijk = 0, njk = 0;
    for (const MembershipBits& m : a.membership) {
        nij += m.Test(uj) ? 1 : 0;
        nik += m.Test(uk) ? 1 : 0;
        nijk += (m.Test(uj) && m.Test(uk)) ? 1 : 0;
    }
    // Elements shared by the second and third sets but absent from the first never appear in the
    // first set's masks, so this count needs its own pass.
    for (const MembershipBits& m : b.membership) {
        njk += m.Test(uk) ? 1 : 0;
    }
    return TripleValue(criterion, SizeOf(a), SizeOf(b), SizeOf(c), nij, nik, njk, nijk);
}

int CRanking::RankPairs(int criterion) {
    const int n = collection_.GetCount();
    records_.clear();
    records_.reserve(n < 2 ? 0 : static_cast<std::size_t>(n) * (n - 1) / 2);
    const std::vector<long> pairs = CountPairs(collection_);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const long nij = pairs[static_cast<std::size_t>(i * n + j)];
            // The -1 marks the record as a pair.
            records_.push_back({i, j, -1,
                                PairValue(criterion, SizeOf(*collection_.GetSet(i)),
                                          SizeOf(*collection_.GetSet(j)), nij)});
        }
    }
    SortRecords();
    return GetCount();
}

// Counts every triple from the masks instead of walking a set per triple: for each set i,
// every element adds one to each pair (j, k), i < j < k, of later sets that hold it. The
// cost is the total size of all triple intersections plus one pass over the elements.
int CRanking::RankTriples(int criterion) {
    const int n = collection_.GetCount();
    // Cleared before the early return, so that fewer than three sets leave an empty ranking and
    // not the previous one.
    records_.clear();
    if (n < 3) {
        return 0;
    }
    records_.reserve(static_cast<std::size_t>(n) * (n - 1) * (n - 2) / 6);
    const std::vector<long> pairs = CountPairs(collection_);
    // Valid only for i < j, the part of the table that is filled.
    const auto pair = [&](int i, int j) { return pairs[static_cast<std::size_t>(i * n + j)]; };
    std::vector<long> sizes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        sizes[static_cast<std::size_t>(i)] = SizeOf(*collection_.GetSet(i));
    }
    std::vector<std::uint32_t> common(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
    std::uint8_t above[kMaxSets];
    for (int i = 0; i + 2 < n; ++i) {
        // The table is reused for each first set, so the counts of the previous one must be wiped.
        std::fill(common.begin(), common.end(), 0);
        for (const MembershipBits& mask : collection_.GetSet(i)->membership) {
            const int count = BitsAbove(mask, i, above);
            // Positions come in ascending order, so each step hits a cell with j < k. An element
            // of set 0 also held by 2, 3 and 5 adds to (2, 3), (2, 5) and (3, 5).
            for (int p = 0; p + 1 < count; ++p) {
                std::uint32_t* row = common.data() + static_cast<std::size_t>(above[p]) * n;
                for (int q = p + 1; q < count; ++q) {
                    ++row[above[q]];
                }
            }
        }
        // Reads the table before the next first set resets it, and records triples with no common
        // element too.
        for (int j = i + 1; j + 1 < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                const long nijk = common[static_cast<std::size_t>(j * n + k)];
                records_.push_back(
                    {i, j, k,
                     TripleValue(criterion, sizes[static_cast<std::size_t>(i)],
                                 sizes[static_cast<std::size_t>(j)],
                                 sizes[static_cast<std::size_t>(k)], pair(i, j), pair(i, k),
                                 pair(j, k), nijk)});
            }
        }
    }
    SortRecords();
    return GetCount();
}

// Stable, so that equal values keep their generation order (always for short rankings,
// and reproducibly for long ones).
void CRanking::SortRecords() {
    // Values 0.4 for (0, 1), 0.7 for (0, 2) and 0.4 for (1, 2) end as (0, 2), (0, 1), (1, 2).
    std::stable_sort(records_.begin(), records_.end(),
                     [](const RankingRecord& a, const RankingRecord& b) { return a.value > b.value; });
}
