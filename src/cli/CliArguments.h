#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/attributes/ElementAttributes.h"
#include "core/options/InputOptions.h"

// The number of queries a figure marks at most, each in a colour of its own.
inline constexpr std::size_t kMaxCliQueries = 4;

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
    // --attributes FILE, each with the --key NAME and --ignore-case that follow it; loaded
    // in order once the sets are in.
    std::vector<CAttributeFileChoice> attributeFiles;
    // --query EXPR: the queries whose elements the figures mark, in order.
    std::vector<std::string> queries;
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
