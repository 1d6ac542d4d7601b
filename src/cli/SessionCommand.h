#pragma once

#include <string>
#include <vector>

#include "cli/CliCommands.h"

// save-session FILE: the loaded data and what the options did to it, as a session file.
int RunSaveSessionCommand(CCliContext& context, const std::vector<std::string>& args);
