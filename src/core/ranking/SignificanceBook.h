#pragma once

#include <unordered_map>
#include <vector>

#include "core/ranking/OverlapStatistics.h"
#include "core/ranking/Ranking.h"

// What the views show of an overlap's significance: the background of the last ranking
// and the q-values it found, by the sets of each pair or triple. The ranking panel fills
// it after every ranking; set positions change with the sets' order, so each new ranking
// clears what an earlier one recorded.
class CSignificanceBook {
public:
    void Clear();
    void SetUniverse(long universe) { universe_ = universe; }
    // 0 until a ranking has run.
    long Universe() const { return universe_; }
    // Keeps the q-values of the records that have them.
    void Record(const std::vector<RankingRecord>& records,
                const std::vector<COverlapStatistics>& statistics);

    // The overlap of sets first and second (third -1) or of all three, with the given sizes
    // and common elements: expected count and p-value in the current background, and the
    // q-value when a ranking recorded one for these sets.
    COverlapStatistics Describe(int first, int second, int third, long sizeA, long sizeB,
                                long sizeC, long observed);

private:
    static int Key(int first, int second, int third);

    long universe_ = 0;
    CLogFactorials logFactorials_;
    std::unordered_map<int, double> logQ_;
};
