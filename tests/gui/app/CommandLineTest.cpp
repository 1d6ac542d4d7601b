/*
 * Feeds argument lists to ParseAppCommandLine and checks the parsed options, the defaults and the
 * refusals. An accepted line yields a filled optional; a refused one yields an empty optional and
 * a text in error. The last test covers a separate helper that rewrites Windows file dialog
 * filters in Qt's form.
 */
#include <gtest/gtest.h>

#include <climits>

#include "gui/app/CommandLine.h"
#include "qt/FileFilter.h"

namespace {
using Input = CAppCommandLine::Input;
}

TEST(AppCommandLine, ParsesFilesImportsAndLookOptions) {
    struct Case {
        std::vector<std::string> args;
        Input input;
        // Holds the files of an import option; a bare file name goes to file instead.
        std::vector<std::string> files;
        std::optional<std::string> file;
    };
    // --sets takes names up to the next option, so in the row with --size only a is a file.
    const Case cases[] = {
        {{}, Input::kNone, {}, std::nullopt},
        // A desktop launcher started without files.
        {{"--sets"}, Input::kNone, {}, std::nullopt},
        {{"x.txt"}, Input::kNone, {}, "x.txt"},
        {{"--sets", "a", "b", "c"}, Input::kSets, {"a", "b", "c"}, std::nullopt},
        {{"--sets", "a", "--size", "1600x1000"}, Input::kSets, {"a"}, std::nullopt},
        {{"--list", "l.txt"}, Input::kList, {"l.txt"}, std::nullopt},
        {{"--kestrix", "s.se", "g.gce"}, Input::kKestrix, {"s.se", "g.gce"}, std::nullopt},
        {{"--clusters", "1.dat", "2.dat"}, Input::kClusters, {"1.dat", "2.dat"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = ParseAppCommandLine(c.args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->input, c.input);
        EXPECT_EQ(line->inputFiles, c.files);
        EXPECT_EQ(line->file, c.file);
    }
    std::string error;
    const auto look =
        ParseAppCommandLine({"--size", "800x600", "--overview", "--screenshot", "s.png"}, error);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->windowSize, QSize(800, 600));
    EXPECT_EQ(look->screenshot, "s.png");
    EXPECT_TRUE(look->showOverview);
}

// The window takes the matrix's intersection options as the command-line program does.
TEST(AppCommandLine, TakesTheIntersectionOptions) {
    std::string error;
    const auto line = ParseAppCommandLine({"--sets", "a", "b", "--top-columns", "40", "--min-count",
                                           "3", "--degree", "2-4", "--count", "inclusive"},
                                          error);
    ASSERT_TRUE(line) << error;
    // Top columns, smallest count, then lowest and highest degree: 2-4 is split into 2 and 4.
    EXPECT_EQ(line->intersections.narrowing, (CColumnNarrowing{40, 3, 2, 4}));
    EXPECT_EQ(line->intersections.countMode, CountMode::Inclusive);
    EXPECT_FALSE(ParseAppCommandLine({"--top-columns", "0"}, error));
    EXPECT_NE(error.find("--top-columns"), std::string::npos) << error;
}

TEST(AppCommandLine, ReadsTheKestrixThresholdsAsTheDialogDoes) {
    struct Case {
        std::vector<std::string> args;
        int minGenes;
        double maxPValue;
    };
    // Gene counts are read as numbers and cut to whole ones, 12.9 to 12; 1e20 is held at INT_MAX,
    // as it does not fit an int. The thresholds may stand before or after --kestrix.
    const Case cases[] = {
        {{"--kestrix", "s", "g"}, 30, 0.05},
        {{"--kestrix", "s", "g", "--min-genes", "12.9", "--max-p", "0.1"}, 12, 0.1},
        {{"--max-p", "1e-3", "--kestrix", "s", "g", "--min-genes", "0"}, 0, 0.001},
        {{"--kestrix", "s", "g", "--min-genes", "1e20"}, INT_MAX, 0.05},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = ParseAppCommandLine(c.args, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->inputFiles, (std::vector<std::string>{"s", "g"}));
        EXPECT_EQ(line->minGenes, c.minGenes);
        EXPECT_DOUBLE_EQ(line->maxPValue, c.maxPValue);
    }
}

TEST(AppCommandLine, RejectsMalformedLines) {
    // Some lines fail by file count (--kestrix needs two, --clusters takes no third), some by
    // combining two inputs, some by value: 0,05 has a decimal comma, and a minimum size of 10
    // exceeds the maximum of 2.
    const std::vector<std::vector<std::string>> cases = {
        {"--kestrix", "only-one"},
        {"--clusters", "a", "b", "c"},
        {"--sets", "a", "--list", "b"},
        {"--size", "big"},
        {"--size", "0x0"},
        {"--size", "800x0"},
        {"--unknown"},
        {"a.txt", "b.txt"},
        {"a.txt", "--sets", "b.txt"},
        {"--kestrix", "s", "g", "--min-genes", "many"},
        {"--kestrix", "s", "g", "--max-p", "0,05"},
        {"--kestrix", "s", "g", "--max-p"},
        {"--open", "a.gmt", "--sets", "b.txt"},
        {"--gmt", "a.gmt", "--open", "b.gmt"},
        {"a.txt", "--open", "b.txt"},
        {"--kestrix", "s", "g", "--max-p", "-1"},
        {"--gmt", "a.gmt", "--min-size", "10", "--max-size", "2"},
    };
    for (const auto& args : cases) {
        // Declared per case, so a text left by an earlier refusal cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(ParseAppCommandLine(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

// The Windows form lists label|patterns pairs and ends in ||; Qt takes entries joined by ;; with
// spaces between patterns. *.* becomes *, which also matches names without a dot, and a label
// without patterns in brackets, like Lists, gets them added.
TEST(WindowsFilter, BecomesQtFilter) {
    EXPECT_EQ(ToQtNameFilter("Text (*.txt)|*.txt||"), "Text (*.txt)");
    EXPECT_EQ(ToQtNameFilter("All Supported Files (*.txt;*.csv)|*.txt;*.csv|All Files "
                             "(*.*)|*.*||"),
              "All Supported Files (*.txt *.csv);;All Files (*)");
    EXPECT_EQ(ToQtNameFilter("Lists|*.lst||"), "Lists (*.lst)");
    EXPECT_EQ(ToQtNameFilter(""), "");
}
