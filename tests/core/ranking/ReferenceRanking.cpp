/*
 * Ranks pairs and triples of sets by brute force. Nested loops with i < j < k produce each
 * combination once, the overlap counts are read from the membership masks of the lowest-indexed
 * set involved, and inclusion-exclusion turns them into the size of the union. Nothing is cached
 * between records, so a result depends on the collection and the criterion alone.
 */
#include "core/ranking/ReferenceRanking.h"

#include <algorithm>

namespace {

// Elements of set i that also lie in set j (and in set k, when k >= 0).
long CountShared(const CSetCollection& collection, int i, int j, int k = -1) {
    long count = 0;
    for (const MembershipBits& mask : collection.GetSet(i)->membership) {
        if (mask.Test(static_cast<std::size_t>(j)) &&
            (k < 0 || mask.Test(static_cast<std::size_t>(k)))) {
            ++count;
        }
    }
    return count;
}

long Size(const CSetCollection& collection, int i) {
    return collection.GetSet(i)->GetElementCount();
}

double Share(long part, long whole) {
    // An empty union gives 0 instead of 0/0, because a NaN would break the strict ordering that
    // the sort's comparator must supply.
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

void SortBestFirst(std::vector<RankingRecord>& records) {
    // Equal values keep the order of the loops, so (0, 1) stays ahead of (0, 2) on a tie.
    std::stable_sort(
        records.begin(), records.end(),
        [](const RankingRecord& a, const RankingRecord& b) { return a.value > b.value; });
}

}  // namespace

std::vector<RankingRecord> ReferencePairRanking(const CSetCollection& collection, int criterion) {
    std::vector<RankingRecord> records;
    const int n = collection.GetCount();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const long nij = CountShared(collection, i, j);
            // Any criterion other than kIntersectionSize falls to the ratio: sizes 3 and 4 sharing
            // 2 elements give 2 / (3 + 4 - 2) = 0.4.
            const double value = criterion == kIntersectionSize
                                     ? static_cast<double>(nij)
                                     : Share(nij, Size(collection, i) + Size(collection, j) - nij);
            records.push_back({i, j, -1, value});
        }
    }
    SortBestFirst(records);
    return records;
}

std::vector<RankingRecord> ReferenceTripleRanking(const CSetCollection& collection, int criterion) {
    std::vector<RankingRecord> records;
    const int n = collection.GetCount();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                const long nij = CountShared(collection, i, j);
                const long nik = CountShared(collection, i, k);
                const long njk = CountShared(collection, j, k);
                const long nijk = CountShared(collection, i, j, k);
                // An element of all three sets is added three times and subtracted three times, so
                // nijk puts it back once.
                const long unionSize = Size(collection, i) + Size(collection, j) +
                                       Size(collection, k) - nij - nik - njk + nijk;
                const double value = criterion == kIntersectionSize
                                         ? static_cast<double>(nijk)
                                         : Share(nij + nik + njk - nijk, unionSize);
                records.push_back({i, j, k, value});
            }
        }
    }
    SortBestFirst(records);
    return records;
}
