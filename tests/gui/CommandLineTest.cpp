/*
 * Feeds argument lists straight to ParseAppCommandLine and checks the outcome: a filled result for
 * well-formed lines, an empty one plus an error text for malformed ones. A last test checks how a
 * Windows file-dialog filter is rewritten for Qt. The cases sit in tables run by loops, and no
 * application is started.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "qt/QtFileChooser.h"

namespace {
using Import = CAppCommandLine::Import;
}

TEST(AppCommandLine, ParsesFilesImportsAndLookOptions) {
    struct Case {
        std::vector<std::string> args;
        Import import;
        std::vector<std::string> files;
        std::optional<std::string> file;
    };
    // A file list ends at the next option: in the --size case importFiles holds just "a". A plain
    // file goes to file instead and leaves import at kNone.
    const Case cases[] = {
        {{}, Import::kNone, {}, std::nullopt},
        {{"x.txt"}, Import::kNone, {}, "x.txt"},
        {{"--sets", "a", "b", "c"}, Import::kSets, {"a", "b", "c"}, std::nullopt},
        {{"--sets", "a", "--size", "1600x1000"}, Import::kSets, {"a"}, std::nullopt},
        {{"--list", "l.txt"}, Import::kList, {"l.txt"}, std::nullopt},
        {{"--kestrix", "s.se", "g.gce"}, Import::kKestrix, {"s.se", "g.gce"}, std::nullopt},
        {{"--clusters", "1.dat", "2.dat"}, Import::kClusters, {"1.dat", "2.dat"}, std::nullopt},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto line = ParseAppCommandLine(c.args, error);
        // Fatal, because the checks below dereference the result.
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(line->import, c.import);
        EXPECT_EQ(line->importFiles, c.files);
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

TEST(AppCommandLine, RejectsMalformedLines) {
    // Covers too few or too many files for an import, two imports at once, an unreadable size, an
    // unknown option, a second plain file, and a plain file beside an import.
    const std::vector<std::vector<std::string>> cases = {
        {"--sets"},
        {"--kestrix", "only-one"},
        {"--clusters", "a", "b", "c"},
        {"--sets", "a", "--list", "b"},
        {"--size", "big"},
        {"--unknown"},
        {"a.txt", "b.txt"},
        {"a.txt", "--sets", "b.txt"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(ParseAppCommandLine(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(WindowsFilter, BecomesQtFilter) {
    EXPECT_EQ(QtFilterFromWindowsFilter("Text (*.txt)|*.txt||"), "Text (*.txt)");
    EXPECT_EQ(QtFilterFromWindowsFilter("All Supported Files (*.txt;*.csv)|*.txt;*.csv|All Files "
                                        "(*.*)|*.*||"),
              "All Supported Files (*.txt *.csv);;All Files (*)");
    // A description without a bracketed pattern gets one from the pattern part.
    EXPECT_EQ(QtFilterFromWindowsFilter("Lists|*.lst||"), "Lists (*.lst)");
    EXPECT_EQ(QtFilterFromWindowsFilter(""), "");
}
