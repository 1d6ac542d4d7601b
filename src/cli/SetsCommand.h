#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "sets": index, name, number of elements, visibility and colour of every set.
int RunSetsCommand(CCliContext& context, const std::vector<std::string>& args);

// A colour as #rrggbb.
std::string FormatColorHex(COLORREF color);
