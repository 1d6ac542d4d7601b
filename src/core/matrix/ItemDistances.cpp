/*
 * Turns counts of shared members into distances that shrink as more is shared. CSetOverlaps counts
 * every pair once in its constructor, so a later query costs two sizes, one overlap and a
 * division. Column distances depend only on how many sets are common, so they can also be
 * tabulated by that count.
 */
#include "core/matrix/ItemDistances.h"

#include <bit>
#include <cfloat>
#include <cstdint>

CSetOverlaps::CSetOverlaps(const CSetCollection& collection) {
    const int n = collection.GetCount();
    sizes_.resize(static_cast<std::size_t>(n));
    overlaps_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        const CSet& set = *collection.GetSet(i);
        sizes_[static_cast<std::size_t>(i)] = set.GetElementCount();
        int* row = &overlaps_[static_cast<std::size_t>(i) * static_cast<std::size_t>(n)];
        for (const MembershipBits& mask : set.membership) {
            for (int w = 0; w < 2; ++w) {
                // Clearing the lowest set bit each round visits only the sets present; bit 3 of
                // word 1 is set 67.
                for (std::uint64_t bits = mask.Word(w); bits != 0; bits &= bits - 1) {
                    const int j = w * 64 + std::countr_zero(bits);
                    // A bit at n or above would count into the next row, or past the table from
                    // the last one.
                    if (j < n) {
                        ++row[j];
                    }
                }
            }
        }
    }
}

double CSetOverlaps::SpanningDistance(int i, int j) const {
    const int overlap = Overlap(i, j);
    const int unionSize = Size(i) + Size(j) - overlap;
    if (unionSize == 0) {
        return 0.0;
    }
    // Sizes 4 and 3 with overlap 2 give a union of 5 and a distance of 0.6.
    return 1.0 - static_cast<double>(overlap) / static_cast<double>(unionSize);
}

float CSetOverlaps::ClusteringDistance(int i, int j) const {
    const int overlap = Overlap(i, j);
    const int unionSize = Size(i) + Size(j) - overlap;
    if (unionSize == 0) {
        // Also avoids 0 / 0, whose NaN would fail every ordered comparison.
        return FLT_MAX;
    }
    return 1.0f - static_cast<float>(overlap) / static_cast<float>(unionSize);
}

// Without sets no column shares a set with another, so every pair is at distance 1.
double ColumnSpanningDistance(const MembershipBits& a, const MembershipBits& b, int setCount) {
    if (setCount <= 0) {
        return 1.0;
    }
    return 1.0 - static_cast<double>(a.CountCommon(b)) / static_cast<double>(setCount);
}

namespace {

// Shared by the pair function and the table, so both give the same float for the same count.
float ClusteringDistanceOfCommon(int common, int setCount) {
    if (setCount <= 0) {
        return 1.0f;
    }
    return 1.0f - static_cast<float>(common) / static_cast<float>(setCount);
}

}  // namespace

float ColumnClusteringDistance(const MembershipBits& a, const MembershipBits& b, int setCount) {
    return ClusteringDistanceOfCommon(a.CountCommon(b), setCount);
}

std::array<float, kMaxSets + 1> ColumnClusteringDistances(int setCount) {
    std::array<float, kMaxSets + 1> distances{};
    for (int common = 0; common <= kMaxSets; ++common) {
        distances[static_cast<std::size_t>(common)] = ClusteringDistanceOfCommon(common, setCount);
    }
    return distances;
}
