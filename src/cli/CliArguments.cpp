/*
 * Turns the words after the program name into a CCliArguments and composes the usage text.
 * CliOptionParser registers callbacks that write straight into the caller's struct;
 * ParseCliArguments runs that parser, checks the input options and splits off the command with its
 * arguments. Step options are only queued here, in the order given, for other code to apply. The
 * parser and the usage text draw on the same command and step tables, so an entry added there is
 * both accepted and listed.
 */
#include "cli/CliArguments.h"

#include <cstdint>
#include <filesystem>
#include <limits>

#include "cli/CliCommands.h"
#include "core/import/CLocaleNumbers.h"
#include "core/options/OptionParser.h"

namespace {

// --attributes FILE [--key NAME] [--ignore-case] (repeatable) and --query EXPR.
void AddAttributeOptions(COptionParser& parser, CCliArguments& parsed) {
    // Each --attributes opens a new entry with an empty key and exact matching, and --key and
    // --ignore-case then edit the last entry. So --attributes a.tsv --key ID --attributes b.tsv
    // gives a.tsv the key ID and leaves that of b.tsv empty. A callback returns an empty string
    // for success and the error message otherwise.
    parser.AddValue("--attributes", [&parsed](const std::string& path) {
        parsed.attributeFiles.push_back({path, "", false});
        return std::string();
    });
    parser.AddValue("--key", [&parsed](const std::string& key) {
        if (parsed.attributeFiles.empty()) {
            return std::string("--key names the key column of the --attributes before it");
        }
        parsed.attributeFiles.back().key = key;
        return std::string();
    });
    parser.Add({"--ignore-case", 0, 0, [&parsed](const COptionParser::Values&) {
                    if (parsed.attributeFiles.empty()) {
                        return std::string("--ignore-case applies to the --attributes before it");
                    }
                    parsed.attributeFiles.back().ignoreCase = true;
                    return std::string();
                }});
    parser.AddValue("--query", [&parsed](const std::string& expression) {
        // Tested before the push: the fourth query is stored while the size is 3, and the fifth is
        // refused at size 4.
        if (parsed.queries.size() == kMaxCliQueries) {
            return "at most " + std::to_string(kMaxCliQueries) + " --query options";
        }
        parsed.queries.push_back(expression);
        return std::string();
    });
}

// The options of the batch front end: the shared input options, the palette's seed and
// the steps applied after loading, which are stored in order and checked by whoever
// applies them. Parsing stops at the command.
COptionParser CliOptionParser(CCliArguments& parsed) {
    // The callbacks hold references to parsed, so the parser returned must not be run after that
    // struct is gone.
    COptionParser parser;
    AddInputOptions(parser, parsed);
    parser.AddValue("--seed", [&parsed](const std::string& value) {
        // The optional keeps an absent --seed apart from --seed 0. A number out of range, such as
        // 4294967296, leaves it empty and yields the message.
        parsed.seed =
            ParseWholeNumber<std::uint32_t>(value, 0, std::numeric_limits<std::uint32_t>::max());
        return parsed.seed
                   ? std::string()
                   : "--seed takes a whole number from 0 to 4294967295, not '" + value + "'";
    });
    AddAttributeOptions(parser, parsed);
    for (const CliStepOption& step : CliStepOptions()) {
        // Copied into the callback, so that each queued step carries its option's name for the
        // later lookup.
        const std::string name = step.name;
        parser.Add({name, step.minValues, step.maxValues,
                    [&parsed, name](const COptionParser::Values& values) {
                        parsed.steps.push_back({name, values});
                        return std::string();
                    }});
    }
    parser.StopAt([](const std::string& arg) { return FindCliCommand(arg) != nullptr; });
    parser.OnOperand([](const std::string& arg) { return "unknown command " + arg; });
    return parser;
}

}  // namespace

std::optional<CCliArguments> ParseCliArguments(const std::vector<std::string>& args,
                                               std::string& error) {
    CCliArguments parsed;
    const auto stop = CliOptionParser(parsed).Parse(args, error);
    if (!stop) {
        return std::nullopt;
    }
    if (parsed.input == CCliArguments::Input::kNone) {
        error = "no input given (" + InputOptionNames() + ")";
        return std::nullopt;
    }
    error = CheckInputOptions(parsed);
    if (!error.empty()) {
        return std::nullopt;
    }
    // Parse gives the index of the word it stopped at; an index equal to the size means that the
    // words ran out before a command.
    if (*stop == args.size()) {
        // The last word may have been meant as a command; taken as an input file, it names
        // none.
        const std::string& last =
            parsed.inputFiles.empty() ? args.back() : parsed.inputFiles.back();
        error = "no command given";
        if (!parsed.inputFiles.empty() && !std::filesystem::exists(last)) {
            error += " ('" + last + "' is neither a command nor a file)";
        }
        return std::nullopt;
    }
    // With six words and a stop at 3, args[3] is the command, and args[4] and args[5] go to it as
    // written, even when they look like options.
    parsed.command = args[*stop];
    parsed.commandArgs.assign(args.begin() + static_cast<long>(*stop) + 1, args.end());
    return parsed;
}

std::string CliUsageLine() {
    return "usage: tavrin-cli INPUT [OPTIONS] COMMAND [ARGS]";
}

std::string CliUsage() {
    std::string usage =
        CliUsageLine() +
        "\n"
        "Loads sets as the Tavrin window does and prints or draws what its models hold.\n"
        "INPUT, exactly one:\n" +
        InputOptionsUsage() +
        "OPTIONS:\n"
        "  --seed N                  seed of the palette's drawn colours (default: derived\n"
        "                            from the sets' names)\n"
        "  --attributes FILE [--key NAME] [--ignore-case]\n"
        "                            an element attribute table (repeatable; .gz too): a\n"
        "                            header line, tab, comma or semicolon delimited, one\n"
        "                            row per element, keyed by its first column or NAME,\n"
        "                            matched exactly or ignoring case; what matched is\n"
        "                            said on stderr\n"
        "  --query EXPR              marks the elements matching EXPR in render's figures:\n"
        "                            their share of the matrix's bars, a ring around their\n"
        "                            overview glyphs, their count before each diagram\n"
        "                            region's (up to four; grammar as for the query command)\n";
    // An entry with an empty usage adds nothing here, as --gray, whose text stands under --filter.
    for (const CliStepOption& step : CliStepOptions()) {
        usage += step.usage;
    }
    usage += "COMMANDS:\n";
    for (const CliCommand& command : CliCommands()) {
        usage += command.usage;
    }
    usage +=
        "tavrin-cli --help prints this text, tavrin-cli --version the version of the program\n"
        "and of Qt. Errors go to stderr with exit status 2.\n";
    return usage;
}
