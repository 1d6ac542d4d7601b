#pragma once

#include <vector>

#include "core/model/SetCollection.h"

// One scored pair (third = -1) or triple of set positions, first < second < third.
struct RankingRecord {
    int first = -1;
    int second = -1;
    int third = -1;
    double value = 0.0;
    friend bool operator==(const RankingRecord&, const RankingRecord&) = default;
};

// Ranking criteria, as the panel's combo box numbers them.
inline constexpr int kOverlapMetric = 0;     // share of the union that lies in two sets
inline constexpr int kIntersectionSize = 1;  // number of elements common to all sets

// Scores every pair or every triple of the collection's sets (visible or not) and sorts
// them best first. Ties keep the order in which the records are generated (i < j < k,
// lexicographic), so a ranking is reproducible.
// How RankTriples counts the elements that set i shares with each later pair of sets.
enum class CTripleCounting {
    kCheapest,     // per set, whichever of the two below costs less
    kByElement,    // every element adds one to each pair of later sets that hold it
    kBySetColumns  // per later set a bit column over set i's elements; AND and count per pair
};

class CRanking {
public:
    explicit CRanking(const CSetCollection& collection) : collection_(collection) {}

    // The criterion for sets i and j (k = -1) or i, j and k, counted by walking the
    // elements of the sets. An overlap metric of sets without elements is 0.
    double OverlapValue(int criterion, int i, int j, int k) const;

    // Rebuild the ranking and return the number of records.
    int RankPairs(int criterion);
    int RankTriples(int criterion, CTripleCounting counting = CTripleCounting::kCheapest);

    const std::vector<RankingRecord>& Records() const { return records_; }
    int GetCount() const { return static_cast<int>(records_.size()); }

private:
    void SortRecords();

    const CSetCollection& collection_;
    std::vector<RankingRecord> records_;
};

// The criterion from the counts of a pair: sizes and the intersection nij.
double PairValue(int criterion, long sizeI, long sizeJ, long nij);
// The criterion from the counts of a triple.
double TripleValue(int criterion, long sizeI, long sizeJ, long sizeK, long nij, long nik, long njk,
                   long nijk);
