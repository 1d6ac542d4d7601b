/*
 * Parses command lines made of the input options plus a flag, an operand and a stop word, and
 * checks which values each option takes, how numbers are read and which lines are refused. A
 * helper registers the options with a parser, runs it and returns everything it collected in one
 * record. Success is an optional holding the position where parsing ended; failure leaves it empty
 * and puts a message in the error text. Two number rules appear side by side: thresholds accept
 * fractions and are cut to range, while size bounds must be whole numbers within range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>

#include "core/import/CLocaleNumbers.h"
#include "core/options/InputOptions.h"

namespace {

using Input = CInputOptions::Input;
using Args = std::vector<std::string>;

// A program with the input options, one operand and a stop word, as both front ends have.
struct ParsedLine {
    CInputOptions options;
    bool verbose = false;
    std::string operand;
    // Position of the stop word, or the number of arguments when all were read. It is empty when
    // the line was refused.
    std::optional<std::size_t> stop;
    std::string error;
};

// The callbacks write into the local record by reference, so it is declared before the parser and
// outlives it. The parser is gone once the record is returned.
ParsedLine Parse(const Args& args) {
    ParsedLine line;
    COptionParser parser;
    AddInputOptions(parser, line.options);
    parser.AddFlag("--verbose", [&line] { line.verbose = true; });
    parser.OnOperand([&line](const std::string& operand) {
        line.operand = operand;
        return std::string();
    });
    parser.StopAt([](const std::string& arg) { return arg == "run"; });
    line.stop = parser.Parse(args, line.error);
    return line;
}

// Sets the C library's numeric locale for one test and puts the earlier one back.
class ScopedNumericLocale {
public:
    // The name is copied into a string before the locale changes, because a later setlocale call
    // may overwrite the text that the C library returned.
    explicit ScopedNumericLocale(const char* name) : earlier_(std::setlocale(LC_NUMERIC, nullptr)) {
        // A null result means that the locale is not available, and the current one then stays in
        // force.
        active_ = std::setlocale(LC_NUMERIC, name) != nullptr;
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, earlier_.c_str()); }
    bool Active() const { return active_; }

private:
    std::string earlier_;
    bool active_ = false;
};

}  // namespace

TEST(InputOptions, ValuesEndAtTheNextOptionAStopWordOrTheirCount) {
    struct Case {
        Args args;
        Input input;
        Args files;
        std::string operand;
        std::size_t stop;
    };
    // The last column is where parsing ended. In the first case all five arguments are read, so it
    // is 5; in the second "run" stands at position 2. --list and --pick take one value and
    // --kestrix two, which leaves the next word as the operand. --sets, --clusters and --gmt go on
    // until an option or the stop word. In the sixth case the unknown option comes after "run" and
    // is never looked at.
    const Case cases[] = {
        {{"--sets", "a", "b", "--verbose", "c"}, Input::kSets, {"a", "b"}, "c", 5},
        {{"--sets", "a", "run", "b"}, Input::kSets, {"a"}, "", 2},
        {{"--list", "l", "x"}, Input::kList, {"l"}, "x", 3},
        {{"--verbose", "--kestrix", "s", "g", "x"}, Input::kKestrix, {"s", "g"}, "x", 5},
        {{"--clusters", "1", "2", "run"}, Input::kClusters, {"1", "2"}, "", 3},
        {{"x", "run", "--bogus"}, Input::kNone, {}, "x", 1},
        {{"--gmt", "a.gmt", "b.gmx", "--pick", "x", "y"},
         Input::kGeneSets,
         {"a.gmt", "b.gmx"},
         "y",
         6},
        {{"--session", "s.tavrin", "x"}, Input::kSession, {"s.tavrin"}, "x", 3},
    };
    for (const Case& c : cases) {
        const ParsedLine line = Parse(c.args);
        // The assertion ends the test on failure, so the optional is not dereferenced while empty.
        ASSERT_TRUE(line.stop) << c.args.front() << ": " << line.error;
        EXPECT_EQ(*line.stop, c.stop) << c.args.front();
        EXPECT_EQ(line.options.input, c.input) << c.args.front();
        EXPECT_EQ(line.options.inputFiles, c.files) << c.args.front();
        EXPECT_EQ(line.operand, c.operand) << c.args.front();
    }
}

TEST(InputOptions, ThresholdsAreReadAsTheDialogReadsThem) {
    struct Case {
        const char* minGenes;
        const char* maxP;
        int expectedMinGenes;
        double expectedMaxP;
    };
    // The gene minimum drops its fraction towards zero: 12.9 gives 12 and -0.5 gives 0. Values
    // beyond an int are held at its limits, since converting such a double directly is undefined
    // in C++.
    const Case cases[] = {
        {"30", "0.05", 30, 0.05},      {"12.9", "1e-3", 12, 0.001},  {"-0.5", "1", 0, 1.0},
        {"1e20", "0.5", INT_MAX, 0.5}, {"-1e20", "0", INT_MIN, 0.0},
    };
    for (const Case& c : cases) {
        const ParsedLine line =
            Parse({"--kestrix", "s", "g", "--min-genes", c.minGenes, "--max-p", c.maxP});
        ASSERT_TRUE(line.stop) << line.error;
        EXPECT_EQ(line.options.minGenes, c.expectedMinGenes) << c.minGenes;
        EXPECT_DOUBLE_EQ(line.options.maxPValue, c.expectedMaxP) << c.maxP;
    }
}

// The user's locale may write numbers with a comma; the command line always uses a point.
TEST(InputOptions, NumbersTakeAPointUnderACommaDecimalLocale) {
    // The guard restores the earlier locale however the test ends, including a skip or a failed
    // assertion, so later tests are not affected.
    const ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.Active()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/setup.sh generates it)";
    }
    // A read that followed the locale would stop at the point and turn 0.05 into 0.
    const ParsedLine line = Parse({"--min-genes", "12.9", "--max-p", "0.05"});
    ASSERT_TRUE(line.stop) << line.error;
    EXPECT_EQ(line.options.minGenes, 12);
    EXPECT_DOUBLE_EQ(line.options.maxPValue, 0.05);
    EXPECT_FALSE(Parse({"--max-p", "0,05"}).stop);
}

TEST(InputOptions, GeneSetPicksCollectPatternsAndSizeBounds) {
    const ParsedLine none = Parse({"--gmt", "c.gmt"});
    // Naming a file alone does not count as giving a filter; the picks and size bounds below do.
    EXPECT_FALSE(none.options.geneSetFilterGiven);
    const ParsedLine line = Parse({"--gmt", "c.gmt", "--pick", "HALLMARK_*", "--max-size", "200",
                                   "--pick", "*WNT*", "--min-size", "15"});
    ASSERT_TRUE(line.stop) << line.error;
    EXPECT_TRUE(line.options.geneSetFilterGiven);
    const CGeneSetFilter& filter = line.options.geneSetFilter;
    // Repeated --pick options add up in the order given, even with other options between them.
    EXPECT_EQ(filter.patterns, (Args{"HALLMARK_*", "*WNT*"}));
    EXPECT_EQ(filter.minSize, 15);
    EXPECT_EQ(filter.maxSize, 200);
}

TEST(InputOptions, RejectsMalformedLinesWithOneLine) {
    // The lines fail for missing or too few values, two competing inputs, unknown options, or bad
    // numbers. 1e400 exceeds a double and 3000000000 exceeds an int. Size bounds refuse -1 and
    // 1.5, although --min-genes accepts a negative or fractional number.
    const Args cases[] = {
        {"--sets"},
        {"--sets", "run"},
        {"--kestrix", "only-one"},
        {"--kestrix", "s", "--verbose"},
        {"--sets", "a", "--list", "b"},
        {"--bogus"},
        {"--"},
        {"--min-genes", "many"},
        {"--min-genes"},
        {"--max-p", "0,05"},
        {"--max-p", "5%"},
        {"--max-p", " 0.05"},
        {"--max-p", "inf"},
        {"--max-p", "nan"},
        {"--max-p", "1e400"},
        {"--max-p", ""},
        {"--gmt"},
        {"--session"},
        {"--gmt", "a.gmt", "--session", "s.tavrin"},
        {"--pick"},
        {"--min-size", "-1"},
        {"--min-size", "1.5"},
        {"--max-size", "3000000000"},
        {"--max-size", "few"},
    };
    for (const Args& args : cases) {
        const ParsedLine line = Parse(args);
        EXPECT_FALSE(line.stop) << args.front() << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(line.error.empty());
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
}

TEST(InputOptions, WholeNumbersKeepToTheirRange) {
    // Both limits are inclusive, so the largest unsigned value is accepted when it is also the
    // upper limit.
    EXPECT_EQ(ParseWholeNumber<unsigned>("4294967295", 0, UINT_MAX), UINT_MAX);
    EXPECT_EQ(ParseWholeNumber<int>("-3", -5, 5), -3);
    // The range here is 0 to 5. 4294967296 is 2 to the power 32 and would wrap to 0, a value in
    // range, if it were narrowed to 32 bits before the check. "+1" is refused for its sign
    // although 1 is in range.
    for (const char* text : {"4294967296", "-1", "6", "1.5", "", "+1", "7x"}) {
        EXPECT_FALSE(ParseWholeNumber<long long>(text, 0, 5)) << text;
    }
    // One above the largest unsigned value must fail rather than wrap to 0.
    EXPECT_FALSE(ParseWholeNumber<unsigned>("4294967296", 0, UINT_MAX));
}
