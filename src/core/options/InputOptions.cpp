/*
 * Turns the command line's choice of data source, and the settings that go with it, into a
 * CInputOptions. One table drives the parser entries, the list of names in the error text and the
 * usage text, so the three agree. AddInputOptions registers callbacks that fill the options while
 * the parser runs; CheckInputOptions belongs after parsing, when both size bounds are known.
 * Throughout, an empty string means success and any other text is the error.
 */
#include "core/options/InputOptions.h"

#include <cmath>
#include <iterator>
#include <limits>

#include "core/import/CLocaleNumbers.h"

namespace {

using Input = CInputOptions::Input;

// One way to load data; a new input is one more entry here and one more Input.
struct InputKind {
    // The option as typed; it also appears in the message that refuses a second input.
    const char* name;
    Input input;
    int minFiles;
    int maxFiles;
    const char* usage;
};

// The order here is the order of the usage text and of InputOptionNames. The callbacks keep
// references to these entries, which works because the table has static storage.
constexpr InputKind kInputKinds[] = {
    {"--sets", Input::kSets, 1, COptionParser::kAnyNumber,
     "  --sets FILE...            as the Open command: one set per file, in the order given\n"},
    {"--list", Input::kList, 1, 1, "  --list FILE               as \"Open a list\"\n"},
    {"--kestrix", Input::kKestrix, 2, 2,
     "  --kestrix SUMMARY GENES [--min-genes N] [--max-p P]\n"
     "                            as \"Import KESTRIX results\" (defaults 30 and 0.05)\n"},
    {"--clusters", Input::kClusters, 2, 2,
     "  --clusters FIRST SECOND   as \"Compare Two Clustering Results\"\n"},
    {"--gmt", Input::kGeneSets, 1, COptionParser::kAnyNumber,
     "  --gmt FILE... [--pick PATTERN]... [--min-size N] [--max-size N]\n"
     "                            gene-set collections (GMT, or GMX for *.gmx): the sets\n"
     "                            whose names match a pattern (shell wildcards, any\n"
     "                            case; all without --pick) and whose sizes are within\n"
     "                            the bounds, the first 128 of them in file order\n"},
    {"--session", Input::kSession, 1, 1,
     "  --session FILE            a saved session: its import run again, then its set\n"
     "                            order, ticks, column ordering, filter and shape\n"},
};

std::string NotANumber(const std::string& option, const std::string& value) {
    return option + " takes a number, not '" + value + "'";
}

// A gene count bound of --min-size or --max-size.
std::string StoreSizeBound(const char* option, const std::string& value, int& bound) {
    // Zero is accepted; negative values and those beyond int are refused, and bound then keeps its
    // earlier value.
    const auto size = ParseWholeNumber<int>(value, 0, std::numeric_limits<int>::max());
    if (!size) {
        return std::string(option) + " takes a whole number of genes, not '" + value + "'";
    }
    bound = *size;
    return {};
}

// Each --pick adds a pattern, while a repeated size option overwrites the earlier bound. All three
// set geneSetFilterGiven, so giving a bound equal to its default still counts as giving a filter.
void AddGeneSetPickOptions(COptionParser& parser, CInputOptions& options) {
    parser.AddValue("--pick", [&options](const std::string& pattern) {
        options.geneSetFilter.patterns.push_back(pattern);
        options.geneSetFilterGiven = true;
        return std::string();
    });
    parser.AddValue("--min-size", [&options](const std::string& value) {
        options.geneSetFilterGiven = true;
        return StoreSizeBound("--min-size", value, options.geneSetFilter.minSize);
    });
    parser.AddValue("--max-size", [&options](const std::string& value) {
        options.geneSetFilterGiven = true;
        return StoreSizeBound("--max-size", value, options.geneSetFilter.maxSize);
    });
}

}  // namespace

// The callbacks hold options by reference, so it must outlive the parser's use of them.
void AddInputOptions(COptionParser& parser, CInputOptions& options,
                     SetsWithoutFiles setsWithoutFiles) {
    for (const InputKind& kind : kInputKinds) {
        // Only --sets can drop its minimum to zero; it then still selects kSets, with inputFiles
        // empty.
        const bool mayBeEmpty =
            kind.input == Input::kSets && setsWithoutFiles == SetsWithoutFiles::kAllowed;
        parser.Add({kind.name, mayBeEmpty ? 0 : kind.minFiles, kind.maxFiles,
                    [&options, &kind](const COptionParser::Values& files) {
                        // Whichever input comes first wins, and repeating the same option is
                        // refused too: "--list a --list b" fails at the second.
                        if (options.input != Input::kNone) {
                            return "only one input may be given (" + InputOptionNames() + ")";
                        }
                        options.input = kind.input;
                        options.inputFiles = files;
                        // Spelled as std::string because every return of the lambda must deduce
                        // the same type; "" would not compile beside the message above.
                        return std::string();
                    }});
    }
    parser.AddValue("--min-genes", [&options](const std::string& value) {
        const auto count = ParseNumber(value);
        if (!count) {
            return NotANumber("--min-genes", value);
        }
        options.minGenes = TruncatedToInt(*count);
        return std::string();
    });
    parser.AddValue("--max-p", [&options](const std::string& value) {
        const auto p = ParseNumber(value);
        if (!p) {
            return NotANumber("--max-p", value);
        }
        // A p-value threshold below 0 keeps no category, which is never what was meant.
        if (!(*p >= 0.0) || !std::isfinite(*p)) {
            // The negated comparison also catches NaN, which "*p < 0.0" would let through.
            // Infinity passes the comparison and needs its own test.
            return "--max-p takes a p-value of 0 or more, not '" + value + "'";
        }
        options.maxPValue = *p;
        return std::string();
    });
    AddGeneSetPickOptions(parser, options);
}

std::string CheckInputOptions(const CInputOptions& options) {
    const CGeneSetFilter& filter = options.geneSetFilter;
    // Compared here and not in the callbacks, since the two options may come in either order.
    // Equal bounds pass: 10 and 10 keep sets of exactly that size.
    if (filter.minSize > filter.maxSize) {
        return "--min-size " + std::to_string(filter.minSize) + " is above --max-size " +
               std::to_string(filter.maxSize) + ", which leaves no set";
    }
    return {};
}

std::string InputOptionNames() {
    std::string names;
    const std::size_t count = std::size(kInputKinds);
    for (std::size_t i = 0; i < count; ++i) {
        // Three names a, b and c would give "a, b or c". Testing for the first entry before the
        // last keeps a single name free of " or ".
        names += i == 0 ? "" : (i + 1 == count ? " or " : ", ");
        names += kInputKinds[i].name;
    }
    return names;
}

std::string InputOptionsUsage() {
    std::string usage;
    for (const InputKind& kind : kInputKinds) {
        usage += kind.usage;
    }
    return usage;
}
