#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "rank pairs|triples CRITERION [--universe N] [--top K] [--visible-only]": the ranking of
// all pairs or triples (of the visible sets only with --visible-only), best first, one line
// per record: display rank, set names, value; the statistical criteria add the common and
// expected counts, q and -log10 p.
int RunRankCommand(CCliContext& context, const std::vector<std::string>& args);

// The criterion `rank` takes under a name: overlap, size, pvalue, qvalue, oddsratio,
// jaccard, enrichment.
std::optional<int> RankingCriterionByName(const std::string& name);
