#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "rank pairs|triples overlap|size [--top K]": the ranking of all pairs or triples, best
// first, one line per record: display rank, set names, value with 6 decimals.
int RunRankCommand(CCliContext& context, const std::vector<std::string>& args);
