#pragma once

#include <ostream>
#include <string>
#include <vector>

// The whole run of tavrin-cli: parse, load as the window would, apply the step options
// in order, run the command. Returns the exit status.
int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
