#include "core/matrix/ColumnKeyOrders.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

// Every bit of a word above the one bit given.
std::uint64_t BitsAbove(std::uint64_t bit) {
    return ~((bit << 1) - 1);
}

}  // namespace

bool IsKeyOrder(ColumnOrder kind) {
    return kind == ColumnOrder::BySize || kind == ColumnOrder::ByDegreeThenSize ||
           kind == ColumnOrder::BySets || kind == ColumnOrder::ByDeviation;
}

// Both words agree up to the lowest set where the masks differ. The word holding that set
// continues with it; the other continues with a later set (and so comes after) or ends
// (and so comes first).
bool SetWordBefore(const MembershipBits& a, const MembershipBits& b) {
    for (int w = 0; w < kMaxSets / 64; ++w) {
        const std::uint64_t differ = a.Word(w) ^ b.Word(w);
        if (differ == 0) {
            continue;
        }
        const std::uint64_t bit = differ & (~differ + 1);
        const bool aHolds = (a.Word(w) & bit) != 0;
        const MembershipBits& other = aHolds ? b : a;
        const bool otherGoesOn =
            (other.Word(w) & BitsAbove(bit)) != 0 || (w == 0 && other.Word(1) != 0);
        return aHolds == otherGoesOn;
    }
    return false;
}

// Deviations that are equal but computed as products in another order differ in their last
// bits. Counted in steps of a 10^-12 part of all elements (no deviation is larger), such
// values compare equal and their tie breaks by name; a step is still far below any
// difference the counts can make.
std::vector<long long> DeviationSteps(const CColumnKeys& keys) {
    double elements = 0;
    for (const CIntersectionSize& size : keys.sizes) {
        elements += size.exclusive;
    }
    const double step = std::max(1.0, elements) * 1e-12;
    std::vector<long long> steps;
    steps.reserve(keys.sizes.size());
    for (const CIntersectionSize& size : keys.sizes) {
        steps.push_back(std::llround(size.Deviation(keys.mode) / step));
    }
    return steps;
}

std::vector<int> KeyOrderOfColumns(ColumnOrder kind, const CColumnKeys& keys) {
    const std::size_t n = keys.labels.size();
    std::vector<int> degree(n);
    std::vector<MembershipBits> word(n);
    for (std::size_t c = 0; c < n; ++c) {
        word[c] = keys.masks[c] & keys.visible;
        degree[c] = word[c].Count();
    }
    const std::vector<long long> deviation =
        kind == ColumnOrder::ByDeviation ? DeviationSteps(keys) : std::vector<long long>();
    const CountMode mode = keys.mode;
    const auto before = [&](std::size_t a, std::size_t b) -> int {  // <0: a first, >0: b first
        const int countA = keys.sizes[a].Count(mode);
        const int countB = keys.sizes[b].Count(mode);
        switch (kind) {
            case ColumnOrder::ByDegreeThenSize:
                if (degree[a] != degree[b]) {
                    return degree[a] < degree[b] ? -1 : 1;
                }
                [[fallthrough]];
            case ColumnOrder::BySize:
                if (countA != countB) {
                    return countA > countB ? -1 : 1;
                }
                break;
            case ColumnOrder::BySets:
                if (word[a] != word[b]) {
                    return SetWordBefore(word[a], word[b]) ? -1 : 1;
                }
                break;
            case ColumnOrder::ByDeviation:
                if (deviation[a] != deviation[b]) {
                    return deviation[a] > deviation[b] ? -1 : 1;
                }
                break;
            default:
                break;
        }
        return 0;
    };
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a);
        const auto ub = static_cast<std::size_t>(b);
        const int byKey = before(ua, ub);
        return byKey != 0 ? byKey < 0 : keys.labels[ua] < keys.labels[ub];
    });
    return order;
}
