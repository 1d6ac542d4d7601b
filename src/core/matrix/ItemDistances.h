#pragma once

#include <array>
#include <vector>

#include "core/model/MembershipBits.h"
#include "core/model/SetCollection.h"

// The distance measures of the similarity orderings. The spanning tree works in double
// precision, the clustering in single precision; both read the same overlap counts.

// Overlaps of the collection's sets: overlap(i, j) is the number of elements of set i
// (duplicates counted) whose masks hold set j, so it need not equal overlap(j, i).
class CSetOverlaps {
public:
    explicit CSetOverlaps(const CSetCollection& collection);

    int Count() const { return static_cast<int>(sizes_.size()); }
    int Size(int i) const { return sizes_[static_cast<std::size_t>(i)]; }
    int Overlap(int i, int j) const {
        return overlaps_[static_cast<std::size_t>(i) * sizes_.size() + static_cast<std::size_t>(j)];
    }

    // One minus the Jaccard index with set i's overlap; 0 for two empty sets.
    double SpanningDistance(int i, int j) const;
    // The same in single precision; the largest float for two empty sets.
    float ClusteringDistance(int i, int j) const;

private:
    std::vector<int> sizes_;
    std::vector<int> overlaps_;
};

// One minus the share of all sets holding both columns' first elements.
double ColumnSpanningDistance(const MembershipBits& a, const MembershipBits& b, int setCount);
float ColumnClusteringDistance(const MembershipBits& a, const MembershipBits& b, int setCount);

// ColumnClusteringDistance of two columns with c sets in common, entry c for c = 0 .. kMaxSets.
std::array<float, kMaxSets + 1> ColumnClusteringDistances(int setCount);
