#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "enrich column POS | set NAME | region SET SET [SET] REGION --collection FILE... [options]":
// the categories of the collections over-represented among the selection's elements, one
// tab-separated line per category tested, smallest p first, under a header line; the
// background statement goes to the error stream.
int RunEnrichCommand(CCliContext& context, const std::vector<std::string>& args);

// "enrich-columns --collection FILE... [options] [--q-max Q]": every shown column of the
// matrix against the collections, q within each column, the lines with q <= Q.
int RunEnrichColumnsCommand(CCliContext& context, const std::vector<std::string>& args);
