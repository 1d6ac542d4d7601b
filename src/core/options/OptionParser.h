#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads a command line against a table of options. An option ("--name") takes the
// arguments after it as its values, up to its maximum or the next option or stop word, and
// stores them through its handler; a handler returns an error message, or an empty string
// when the values are good. Any other argument is an operand.
//
// To add an option, add one entry where the program builds its parser:
//   parser.AddFlag("--overview", [&] { line.showOverview = true; });
//   parser.AddValue("--screenshot", [&](const std::string& path) {
//       line.screenshot = path;
//       return std::string();
//   });
//   parser.Add({"--sets", 1, COptionParser::kAnyNumber, [&](const COptionParser::Values& v)
//   {...}});
class COptionParser {
public:
    using Values = std::vector<std::string>;
    using Store = std::function<std::string(const Values& values)>;
    static constexpr int kAnyNumber = -1;

    struct Option {
        std::string name;
        int minValues = 0;
        int maxValues = 0;  // kAnyNumber: every value up to the next option or stop word
        Store store;
    };

    // Each name may be added once.
    void Add(Option option);
    // An option without values.
    void AddFlag(const std::string& name, std::function<void()> set);
    // An option with exactly one value.
    void AddValue(const std::string& name, std::function<std::string(const std::string&)> store);

    // Takes an operand, returning an error message or an empty string. Without a handler
    // every operand is an error.
    void OnOperand(std::function<std::string(const std::string& operand)> take);
    // Arguments at which the parse stops, so that the caller reads them and the rest
    // (a command and its own arguments, say). A stop word also ends an option's values.
    void StopAt(std::function<bool(const std::string& arg)> isStopWord);

    bool Has(const std::string& name) const;

    // Reads args from the first; returns the index of the stop word it stopped at
    // (args.size() when there was none), or nothing after setting error to one line.
    std::optional<std::size_t> Parse(const Values& args, std::string& error) const;

    // Whether an argument is written as an option, known or not.
    static bool LooksLikeOption(const std::string& arg);

private:
    const Option* Find(const std::string& name) const;
    bool EndsValues(const std::string& arg) const;

    std::vector<Option> options_;
    std::function<std::string(const std::string&)> takeOperand_;
    std::function<bool(const std::string&)> isStopWord_;
};
