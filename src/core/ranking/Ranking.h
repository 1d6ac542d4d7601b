#pragma once

#include <vector>

#include "core/matrix/OrderingProgress.h"
#include "core/model/SetCollection.h"
#include "core/ranking/OverlapStatistics.h"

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
inline constexpr int kPValue = 2;            // -log10 of the chance of so large an overlap
inline constexpr int kQValue = 3;            // the same after Benjamini-Hochberg over the ranking
inline constexpr int kOddsRatio = 4;         // pairs only
inline constexpr int kJaccard = 5;           // intersection over union
inline constexpr int kEnrichment = 6;        // observed over expected intersection
inline constexpr int kCriterionCount = 7;

// The criterion's name as the window lists it ("intersection size"); "value" for no criterion.
const char* CriterionLabel(int criterion);

// Whether the criterion needs the p-value of every record.
inline bool NeedsPValues(int criterion) {
    return criterion == kPValue || criterion == kQValue;
}
// Whether the criterion is defined for triples (the odds ratio is not).
inline bool HasTripleForm(int criterion) {
    return criterion != kOddsRatio;
}

// What a record's overlap is against chance, in the background of `universe` elements.
struct COverlapStatistics {
    long observed = 0;      // elements common to all sets of the record
    double expected = 0.0;  // common elements expected of independent uniform sets
    double logP = 0.0;      // ln p; 0 until p-values are computed
    double logQ = 0.0;      // ln q (Benjamini-Hochberg over the ranking's records)
    bool hasPValue = false;
    bool hasQValue = false;
    double Enrichment() const {
        return expected > 0 ? static_cast<double>(observed) / expected : 0.0;
    }
};

// How RankTriples counts the elements that set i shares with each later pair of sets.
enum class CTripleCounting {
    kCheapest,     // per set, whichever of the two below costs less
    kByElement,    // every element adds one to each pair of later sets that hold it
    kBySetColumns  // per later set a bit column over set i's elements; AND and count per pair
};

// What a ranking covers and how it runs.
struct CRankingOptions {
    long universe = 0;         // background size; 0: the distinct elements loaded
    bool visibleOnly = false;  // only the visible sets instead of all
    bool withPValues = false;  // p- and q-values for every criterion, not only for theirs
    CTripleCounting counting = CTripleCounting::kCheapest;
    int maxThreads = 0;          // most threads for long rankings; 0: ParallelThreads()
    COrderingProgress progress;  // told how far the p-values have come; false cancels
};

// The number of distinct elements in the collection's sets.
long LoadedElementCount(const CSetCollection& collection);

// A ranking as counted from the collection, before its p-values and its sort. It holds all
// that these need and nothing of the collection, so another thread may finish it while
// the collection changes.
struct CRankingBuild {
    int criterion = kIntersectionSize;
    long universe = 0;
    bool withPValues = false;
    int maxThreads = 0;
    std::vector<RankingRecord> records;          // in generation order until finished
    std::vector<COverlapStatistics> statistics;  // parallel to records
    std::vector<long> sizes;                     // of every set of the collection
};

// Fills in the p- and q-values where the criterion or the options want them and sorts the
// records best first, equal values in generation order. False, with the build's order
// unspecified, when the progress callback cancelled it.
bool FinishRanking(CRankingBuild& build, CLogFactorials& logFactorials,
                   const COrderingProgress& progress);

// Scores every pair or every triple of the collection's sets (visible or not, unless
// asked) and sorts them best first. Ties keep the order in which the records are
// generated (i < j < k, lexicographic), so a ranking is reproducible.
class CRanking {
public:
    explicit CRanking(const CSetCollection& collection) : collection_(collection) {}

    // The criterion for sets i and j (k = -1) or i, j and k, counted by walking the
    // elements of the sets. An overlap metric of sets without elements is 0. The odds ratio
    // and enrichment take the last ranking's background (the loaded elements before one);
    // the p- and q-value criteria need a whole ranking and are 0 here.
    double OverlapValue(int criterion, int i, int j, int k) const;

    // Rebuild the ranking and return the number of records; -1, with the previous ranking
    // kept, when the progress callback cancelled it.
    int RankPairs(int criterion, const CRankingOptions& options = {});
    int RankTriples(int criterion, const CRankingOptions& options = {});

    // The same in two steps: counting the records, which reads the collection, and
    // finishing them (FinishRanking, which does not) and taking them as the ranking.
    CRankingBuild CountPairRecords(int criterion, const CRankingOptions& options) const;
    CRankingBuild CountTripleRecords(int criterion, const CRankingOptions& options) const;
    // Finishes the build and takes it; -1, with the previous ranking kept, when cancelled.
    int Rank(CRankingBuild build, const COrderingProgress& progress);
    // Takes a finished build as the ranking.
    void Adopt(CRankingBuild build);

    const std::vector<RankingRecord>& Records() const { return records_; }
    // Parallel to Records().
    const std::vector<COverlapStatistics>& Statistics() const { return statistics_; }
    // The background the last ranking used.
    long Universe() const { return universe_; }
    int GetCount() const { return static_cast<int>(records_.size()); }

private:
    std::vector<bool> IncludedSets(const CRankingOptions& options) const;

    const CSetCollection& collection_;
    CLogFactorials logFactorials_;
    std::vector<RankingRecord> records_;
    std::vector<COverlapStatistics> statistics_;
    long universe_ = 0;
};

// The criterion from the counts of a pair: sizes and the intersection nij, in a background
// of `universe` elements (which only the odds ratio and the enrichment read). The p- and
// q-value criteria need the whole ranking and are 0 here.
double PairValue(int criterion, long sizeI, long sizeJ, long nij, long universe = 0);
// The criterion from the counts of a triple; 0 for the odds ratio, which pairs only have.
double TripleValue(int criterion, long sizeI, long sizeJ, long sizeK, long nij, long nik, long njk,
                   long nijk, long universe = 0);
