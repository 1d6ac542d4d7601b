#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// "diagram SET SET [SET]": the diagram model of two or three sets, named or by index, as
// key=value lines.
int RunDiagramCommand(CCliContext& context, const std::vector<std::string>& args);
