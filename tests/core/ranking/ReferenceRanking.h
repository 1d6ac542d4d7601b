#pragma once

#include <vector>

#include "core/model/SetCollection.h"
#include "core/ranking/Ranking.h"

// The straightforward rankings, kept as the reference for the fast ones: every record's
// counts come from walking the elements of its sets with a bit test per element, and the
// records are sorted stably by value, best first.
std::vector<RankingRecord> ReferencePairRanking(const CSetCollection& collection, int criterion);
std::vector<RankingRecord> ReferenceTripleRanking(const CSetCollection& collection, int criterion);
