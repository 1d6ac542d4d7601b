#include "cli/CliArguments.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "cli/CliCommands.h"
#include "core/import/CLocaleNumbers.h"

namespace {

// How one option reads its values and stores them.
struct OptionSpec {
    const char* name;
    int minValues;
    int maxValues;  // -1: as many as follow, up to the next option or command
    std::function<bool(CCliArguments&, const std::vector<std::string>&, std::string&)> store;
};

bool IsWholeNumber(const std::string& text) {
    if (text.empty())
        return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    return true;
}

bool IsNumber(const std::string& text) {
    if (text.empty())
        return false;
    char* end = nullptr;
    (void)std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

bool SetInput(CCliArguments& parsed, CCliArguments::Input input,
              const std::vector<std::string>& values, std::string& error) {
    if (parsed.input != CCliArguments::Input::kNone) {
        error = "only one input may be given (--sets, --list, --kestrix or --clusters)";
        return false;
    }
    parsed.input = input;
    parsed.inputFiles = values;
    return true;
}

// Options applied after loading: stored in order as steps, checked by whoever applies them.
OptionSpec StepOption(const char* name, int minValues, int maxValues) {
    return {name, minValues, maxValues,
            [name](CCliArguments& parsed, const std::vector<std::string>& values, std::string&) {
                parsed.steps.push_back({name, values});
                return true;
            }};
}

const std::vector<OptionSpec>& OptionTable() {
    using Input = CCliArguments::Input;
    static const std::vector<OptionSpec> table = [] {
        std::vector<OptionSpec> options = {
            {"--sets", 1, -1,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 return SetInput(p, Input::kSets, v, e);
             }},
            {"--list", 1, 1,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 return SetInput(p, Input::kList, v, e);
             }},
            {"--kestrix", 2, 2,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 return SetInput(p, Input::kKestrix, v, e);
             }},
            {"--clusters", 2, 2,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 return SetInput(p, Input::kClusters, v, e);
             }},
            {"--min-genes", 1, 1,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 if (!IsNumber(v[0])) {
                     e = "--min-genes takes a number, not '" + v[0] + "'";
                     return false;
                 }
                 // Read as the dialog reads its field: truncated toward zero, held to int.
                 p.minGenes = TruncatedToInt(AtofC(v[0]));
                 return true;
             }},
            {"--max-p", 1, 1,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 if (!IsNumber(v[0])) {
                     e = "--max-p takes a number, not '" + v[0] + "'";
                     return false;
                 }
                 p.maxPValue = AtofC(v[0]);
                 return true;
             }},
            {"--seed", 1, 1,
             [](CCliArguments& p, const std::vector<std::string>& v, std::string& e) {
                 if (!IsWholeNumber(v[0]) || v[0][0] == '-' || v[0].size() > 10 ||
                     std::stoull(v[0]) > UINT32_MAX) {
                     e = "--seed takes a whole number from 0 to 4294967295, not '" + v[0] + "'";
                     return false;
                 }
                 p.seed = static_cast<std::uint32_t>(std::stoull(v[0]));
                 return true;
             }},
        };
        for (const CliStepOption& step : CliStepOptions()) {
            options.push_back(StepOption(step.name, step.minValues, step.maxValues));
        }
        return options;
    }();
    return table;
}

const OptionSpec* FindOption(const std::string& name) {
    for (const OptionSpec& option : OptionTable()) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

bool StartsOption(const std::string& arg) {
    return arg.size() > 2 && arg.rfind("--", 0) == 0;
}

}  // namespace

std::optional<CCliArguments> ParseCliArguments(const std::vector<std::string>& args,
                                               std::string& error) {
    CCliArguments parsed;
    std::size_t i = 0;
    while (i < args.size()) {
        const std::string& arg = args[i];
        if (FindCliCommand(arg) != nullptr) {
            parsed.command = arg;
            parsed.commandArgs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        const OptionSpec* option = FindOption(arg);
        if (option == nullptr) {
            error = StartsOption(arg) ? "unknown option " + arg : "unknown command " + arg;
            return std::nullopt;
        }
        ++i;
        std::vector<std::string> values;
        while (i < args.size() && !StartsOption(args[i]) && FindCliCommand(args[i]) == nullptr &&
               (option->maxValues < 0 || static_cast<int>(values.size()) < option->maxValues)) {
            values.push_back(args[i++]);
        }
        if (static_cast<int>(values.size()) < option->minValues) {
            error = std::string(option->name) + " is missing an argument";
            return std::nullopt;
        }
        if (!option->store(parsed, values, error)) {
            return std::nullopt;
        }
    }
    if (parsed.input == CCliArguments::Input::kNone) {
        error = "no input given (--sets, --list, --kestrix or --clusters)";
        return std::nullopt;
    }
    if (parsed.command.empty()) {
        error = "no command given";
        return std::nullopt;
    }
    return parsed;
}

std::string CliUsage() {
    std::string usage =
        "usage: tavrin-cli INPUT [OPTIONS] COMMAND [ARGS]\n"
        "INPUT, exactly one:\n"
        "  --sets FILE...            as the Open command: one set per file, in the order given\n"
        "  --list FILE               as \"Open a list\"\n"
        "  --kestrix SUMMARY GENES [--min-genes N] [--max-p P]\n"
        "                            as \"Import KESTRIX results\" (defaults 30 and 0.05)\n"
        "  --clusters FIRST SECOND   as \"Compare Two Clustering Results\"\n"
        "OPTIONS:\n"
        "  --seed N                  seed of the palette's random colours (default: the clock)\n";
    for (const CliStepOption& step : CliStepOptions()) {
        usage += step.usage;
    }
    usage += "COMMANDS:\n";
    for (const CliCommand& command : CliCommands()) {
        usage += command.usage;
    }
    return usage;
}
