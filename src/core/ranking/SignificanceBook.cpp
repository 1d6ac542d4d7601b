/*
 * Keeps the q-values of a ranking by set combination and works out the overlap statistics of one
 * pair or triple on request. Record fills the map and Describe reads it through the same Key,
 * while expectation and p-value are computed afresh from the current background.
 */
#include "core/ranking/SignificanceBook.h"

#include <algorithm>
#include <array>

#include "core/model/MembershipBits.h"

void CSignificanceBook::Clear() {
    universe_ = 0;
    logQ_.clear();
}

// The same key whatever order the sets are given in.
int CSignificanceBook::Key(int first, int second, int third) {
    // Adding 1 turns the -1 of a pair into digit 0, so pairs and triples never share a key: sets 5
    // and 2 sort to -1, 2, 5 and give the digits 0, 3, 6.
    std::array<int, 3> sets = {first, second, third};
    std::sort(sets.begin(), sets.end());
    const int base = kMaxSets + 1;
    return ((sets[0] + 1) * base + sets[1] + 1) * base + sets[2] + 1;
}

void CSignificanceBook::Record(const std::vector<RankingRecord>& records,
                               const std::vector<COverlapStatistics>& statistics) {
    for (std::size_t r = 0; r < records.size() && r < statistics.size(); ++r) {
        if (statistics[r].hasQValue) {
            const RankingRecord& record = records[r];
            logQ_[Key(record.first, record.second, record.third)] = statistics[r].logQ;
        }
    }
}

COverlapStatistics CSignificanceBook::Describe(int first, int second, int third, long sizeA,
                                               long sizeB, long sizeC, long observed) {
    COverlapStatistics stats;
    stats.observed = observed;
    // Without a background only the observed count is filled in, and both flags stay false.
    if (universe_ <= 0) {
        return stats;
    }
    logFactorials_.Reserve(universe_);
    if (third < 0) {
        stats.expected = ExpectedPairOverlap(universe_, sizeA, sizeB);
        stats.logP = PairUpperTail(logFactorials_, universe_, sizeA, sizeB, observed).logP;
    } else {
        stats.expected = ExpectedTripleOverlap(universe_, sizeA, sizeB, sizeC);
        stats.logP = TripleUpperTail(logFactorials_, universe_, sizeA, sizeB, sizeC, observed).logP;
    }
    stats.hasPValue = true;
    const auto found = logQ_.find(Key(first, second, third));
    if (found != logQ_.end()) {
        stats.logQ = found->second;
        stats.hasQValue = true;
    }
    return stats;
}
