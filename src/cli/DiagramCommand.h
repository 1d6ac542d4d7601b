#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"
#include "core/model/SetCollection.h"

// "diagram SET SET [SET]": the diagram model of two or three sets, named or by index, as
// key=value lines.
int RunDiagramCommand(CCliContext& context, const std::vector<std::string>& args);

// A set named on the command line: by its exact name, else by its position; -1 when
// neither names a set.
int FindCliSet(const CSetCollection& collection, const std::string& key);
