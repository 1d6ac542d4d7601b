#include "core/matrix/IntersectionSizes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "core/model/ParallelFor.h"

namespace {

// Below this many columns the inclusive counts are quicker on one thread.
constexpr int kParallelFrom = 4096;

std::vector<MembershipBits> VisibleMasks(const CIntersectionInput& input) {
    std::vector<MembershipBits> masks;
    masks.reserve(input.masks.size());
    for (const MembershipBits& mask : input.masks) {
        masks.push_back(mask & input.visible);
    }
    return masks;
}

template <typename Body>
void ForEachBit(const MembershipBits& bits, Body&& body) {
    for (int w = 0; w < kMaxSets / 64; ++w) {
        for (std::uint64_t word = bits.Word(w); word != 0; word &= word - 1) {
            body(w * 64 + std::countr_zero(word));
        }
    }
}

// Per visible set, the columns whose pattern holds it, as one flat array of (mask, count)
// so that a scan of one set's columns reads memory in a row.
struct CColumnsOfSets {
    struct Entry {
        MembershipBits mask;
        long long count;
    };
    std::vector<std::size_t> begin;  // kMaxSets + 1 bounds into entries
    std::vector<Entry> entries;

    std::size_t Size(int set) const { return begin[set + 1] - begin[set]; }
};

CColumnsOfSets ColumnsOfSets(const std::vector<MembershipBits>& masks,
                             const std::vector<int>& counts) {
    CColumnsOfSets lists;
    lists.begin.assign(kMaxSets + 1, 0);
    for (const MembershipBits& mask : masks) {
        ForEachBit(mask, [&](int k) { ++lists.begin[static_cast<std::size_t>(k) + 1]; });
    }
    for (int k = 0; k < kMaxSets; ++k) {
        lists.begin[k + 1] += lists.begin[k];
    }
    lists.entries.resize(lists.begin[kMaxSets]);
    std::vector<std::size_t> next(lists.begin.begin(), lists.begin.end() - 1);
    for (std::size_t c = 0; c < masks.size(); ++c) {
        ForEachBit(masks[c], [&](int k) {
            lists.entries[next[static_cast<std::size_t>(k)]++] = {masks[c], counts[c]};
        });
    }
    return lists;
}

// Every element whose pattern holds all of a column's sets lies in the column of its own
// pattern, which holds any one of those sets; so the inclusive count is a sum over the
// columns of the column's rarest set, not over all columns.
std::vector<int> InclusiveCounts(const std::vector<MembershipBits>& masks,
                                 const std::vector<int>& counts) {
    const CColumnsOfSets lists = ColumnsOfSets(masks, counts);
    long long all = 0;
    for (int count : counts) {
        all += count;
    }
    std::vector<int> inclusive(masks.size());
    const int columns = static_cast<int>(masks.size());
    ParallelFor(0, columns, columns < kParallelFrom ? 1u : ParallelThreads(), [&](int c) {
        const MembershipBits& pattern = masks[static_cast<std::size_t>(c)];
        int rarest = -1;
        ForEachBit(pattern, [&](int k) {
            if (rarest < 0 || lists.Size(k) < lists.Size(rarest)) {
                rarest = k;
            }
        });
        long long sum = rarest < 0 ? all : 0;
        if (rarest >= 0) {
            const auto first = lists.entries.begin() + static_cast<long>(lists.begin[rarest]);
            const auto last = lists.entries.begin() + static_cast<long>(lists.begin[rarest + 1]);
            for (auto entry = first; entry != last; ++entry) {
                sum += (entry->mask & pattern) == pattern ? entry->count : 0;
            }
        }
        inclusive[static_cast<std::size_t>(c)] = static_cast<int>(sum);
    });
    return inclusive;
}

}  // namespace

long long DistinctElementsOfVisibleSets(const CIntersectionInput& input) {
    long long distinct = 0;
    for (std::size_t c = 0; c < input.masks.size(); ++c) {
        if ((input.masks[c] & input.visible).Any()) {
            distinct += input.exclusiveCounts[c];
        }
    }
    return distinct;
}

std::vector<CIntersectionSize> MeasureIntersections(const CIntersectionInput& input) {
    const std::vector<MembershipBits> masks = VisibleMasks(input);
    const std::vector<int> inclusive = InclusiveCounts(masks, input.exclusiveCounts);

    // p_i of every visible set: its size is the sum of the exclusive counts of its columns.
    const long long distinct = DistinctElementsOfVisibleSets(input);
    const double n = static_cast<double>(input.background > 0 ? input.background : distinct);
    std::vector<double> setSize(kMaxSets, 0.0);
    for (std::size_t c = 0; c < masks.size(); ++c) {
        ForEachBit(masks[c], [&](int k) {
            setSize[static_cast<std::size_t>(k)] += input.exclusiveCounts[c];
        });
    }
    std::vector<int> visibleSets;
    ForEachBit(input.visible, [&](int k) { visibleSets.push_back(k); });

    std::vector<CIntersectionSize> sizes(masks.size());
    for (std::size_t c = 0; c < masks.size(); ++c) {
        double inSets = n;
        double outside = 1.0;
        for (int k : visibleSets) {
            const double p = n > 0.0 ? setSize[static_cast<std::size_t>(k)] / n : 0.0;
            if (masks[c].Test(static_cast<std::size_t>(k))) {
                inSets *= p;
            } else {
                outside *= 1.0 - p;
            }
        }
        sizes[c] = {input.exclusiveCounts[c], inclusive[c], inSets * outside, inSets};
    }
    return sizes;
}
