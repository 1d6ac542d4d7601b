#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/options/InputOptions.h"

// The parsed command line of tavrin-cli:
//   tavrin-cli INPUT [OPTIONS] COMMAND [ARGS]
// The input options load data as the window's import commands do; every other option is
// kept in command-line order, so that orderings and filters apply in the order given.
struct CCliArguments : CInputOptions {
    // An option applied after loading, with its values as written.
    struct Step {
        std::string option;
        std::vector<std::string> values;
    };

    std::optional<std::uint32_t> seed;
    std::vector<Step> steps;
    std::string command;
    std::vector<std::string> commandArgs;
};

// Parses argv[1..]; on failure returns nothing and sets error to a one-line message.
std::optional<CCliArguments> ParseCliArguments(const std::vector<std::string>& args,
                                               std::string& error);

// The usage text printed by --help, and its first line.
std::string CliUsage();
std::string CliUsageLine();
