#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliApplication.h"

// One run of the batch front end inside the test process, with what it printed.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun RunTavrinCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// A file of the bundled example data.
inline std::string Example(const std::string& name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}
