#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// Loads the --attributes tables of the arguments into the workspace, in order, telling on
// err what each matched; false with error set when one cannot be loaded.
bool LoadAttributeTables(CCliContext& context, std::string& error);

// The fields "columns --attribute NAME" appends to a column's line, as key=value after a
// tab each: n (elements with values); for a numeric attribute mean, median, q1, q3, then p,
// q (NA for a column not tested) and median_difference; for a categorical one the count of
// every category, as category=count.
std::vector<std::string> AttributeColumnFields(CCliContext& context, const std::string& name,
                                               std::string& error);

// "query EXPR": one line per element of the visible sets that matches, in name order: its
// name, a tab, its memberships among the visible sets as columns prints them.
int RunQueryCommand(CCliContext& context, const std::vector<std::string>& args);
