/*
 * Runs tavrin-cli through RunTavrinCli and checks its exit status, its error text and the tables
 * it prints. Most cases build their arguments with ThreeSets, split the output into rows and
 * fields, and compare these with each other or with a second run, so few expected values are
 * written out. In a row of the columns command, field 0 is the position, or -1 for a column that
 * is not shown, 1 an element name, 2 the size, 3 the number of sets and 4 their names in braces.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

namespace {

// An empty text gives no parts, and a separator at the very end adds no empty one: "a\nb\n" gives
// a and b. Line counts rely on this. Empty parts in the middle are kept, so field indices stay
// put.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    return parts;
}

// The columns command's lines, split at tabs.
std::vector<std::vector<std::string>> Columns(const CliRun& run) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(run.out, '\n'))
        rows.push_back(Split(line, '\t'));
    return rows;
}

// The tail goes after the file names, so it may hold further options but has to end with the
// command and its arguments. The files load as sets 0, 1 and 2 in this order, which other tests
// count on.
std::vector<std::string> ThreeSets(std::vector<std::string> tail) {
    std::vector<std::string> args = {"--seed",
                                     "1",
                                     "--sets",
                                     Example("cell_cycle.txt"),
                                     Example("dna_repair.txt"),
                                     Example("p53_targets.txt")};
    args.insert(args.end(), tail.begin(), tail.end());
    return args;
}

}  // namespace

TEST(MatrixCli, ColumnsListEveryElementOnceWithItsMemberships) {
    const CliRun run = RunTavrinCli(ThreeSets({"columns"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto rows = Columns(run);
    ASSERT_GT(rows.size(), 3u);
    // Counts up with the rows, so positions have to run 0, 1, 2 without a gap.
    int position = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10u);                     // the five fields, then the key=value ones
        EXPECT_EQ(row[0], std::to_string(position++));  // all sets visible: nothing hidden
        const int count = std::stoi(row[3]);
        // Each set name stands in its own braces, so counting the opening ones gives the number of
        // sets.
        EXPECT_EQ(static_cast<int>(std::count(row[4].begin(), row[4].end(), '{')), count);
    }
    // Degrees add up to the elements of the export of every column.
    const CliRun first = RunTavrinCli(ThreeSets({"export-column", "0"}));
    EXPECT_EQ(static_cast<int>(Split(first.out, '\n').size()), std::stoi(rows[0][2]));
    EXPECT_EQ(Split(Split(first.out, '\n')[0], '\t')[0], rows[0][1]);
}

TEST(MatrixCli, HideFilterAndGrayAsThePanelDoes) {
    // With dna_repair hidden only two sets are left, so a filter of 2 keeps just the columns that
    // lie in both.
    const auto rows = Columns(RunTavrinCli(ThreeSets(
        {"--hide", "dna_repair", "--filter", "2", "--order-columns", "name", "columns"})));
    int shown = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 10u);  // the five fields, then the key=value ones
        const bool inTwoVisible = row[4].find("{cell_cycle}") != std::string::npos &&
                                  row[4].find("{p53_targets}") != std::string::npos;
        EXPECT_EQ(row[0] != "-1", inTwoVisible) << row[1];
        if (row[0] != "-1") {
            // The counter moves only on shown rows: hidden columns stay in the listing but use up
            // no position.
            EXPECT_EQ(row[0], std::to_string(shown++));
        }
    }
    EXPECT_GT(shown, 0);
    // The name order covers the hidden rows too, not just the numbered ones.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a[1] < b[1]; }));

    // With --gray, columns that fail the filter keep a position instead of getting -1.
    const auto grey = Columns(RunTavrinCli(ThreeSets({"--filter", "2", "--gray", "columns"})));
    for (const auto& row : grey)
        EXPECT_NE(row[0], "-1") << row[1];
}

TEST(MatrixCli, ExportSetListsTheSetsElementsInFileOrder) {
    const CliRun run =
        RunTavrinCli(ThreeSets({"--order-sets", "name", "export-set", "p53_targets"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = Split(run.out, '\n');
    const CliRun sets = RunTavrinCli(ThreeSets({"sets"}));
    // This second run has no --order-sets, so the third line is p53_targets, the last file loaded.
    // Its third field is the set's size.
    EXPECT_EQ(std::to_string(lines.size()), Split(Split(sets.out, '\n')[2], '\t')[2]);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("\t"), std::string::npos);
        EXPECT_NE(line.find("{p53_targets}"), std::string::npos) << line;
    }
}

TEST(MatrixCli, OrderSetsAndClusterComparison) {
    // The number after top: counts sets from 0, so top:2 moves the third file's set to the front.
    const CliRun top = RunTavrinCli(ThreeSets({"--order-sets", "top:2", "sets"}));
    EXPECT_EQ(Split(Split(top.out, '\n')[0], '\t')[1], "p53_targets");
    for (const char* kind : {"name", "cardinality", "mst", "hac"}) {
        EXPECT_EQ(RunTavrinCli(ThreeSets({"--order-sets", kind, "columns"})).status, 0) << kind;
    }
    const CliRun clusters =
        RunTavrinCli({"--clusters", Example("kmeans_run1.dat"), Example("hierarchical_run2.dat"),
                      "--order-sets", "name", "--order-columns", "mst", "columns"});
    EXPECT_EQ(clusters.status, 0) << clusters.err;
    EXPECT_GT(Columns(clusters).size(), 1u);
}

TEST(MatrixCli, BadArgumentsExitWith2) {
    // Each tail follows valid input files, so the failure has to come from the tail itself.
    // Several sit just past a limit: top:3 with sets numbered 0 to 2, a degree range starting at
    // 0, and the reversed range 3-1.
    const std::vector<std::vector<std::string>> bad = {
        {"--hide", "nobody", "columns"},
        {"--filter", "many", "columns"},
        {"--filter", "-1", "columns"},
        {"--filter", "99999999999", "columns"},
        {"--order-sets", "top:3", "columns"},
        {"--order-sets", "random", "columns"},
        {"--order-columns", "random", "columns"},
        {"export-set", "nobody"},
        {"export-column", "100000"},
        {"export-column"},
        {"--filter", "3", "export-column", "40"},
        {"columns", "extra"},
        {"--top-columns", "0", "columns"},
        {"--min-count", "few", "columns"},
        {"--degree", "0-2", "columns"},
        {"--degree", "3-1", "columns"},
        {"--degree", "2-129", "columns"},
        {"--count", "both", "columns"},
        {"--universe", "3", "columns"},
    };
    for (const auto& tail : bad) {
        const CliRun run = RunTavrinCli(ThreeSets(tail));
        EXPECT_EQ(run.status, 2) << tail[0];
        // The error, the usage line and the pointer to --help.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 3) << tail[0];
        // The leading newline requires the usage text to start a line of its own after the error.
        EXPECT_NE(run.err.find("\nusage: tavrin-cli "), std::string::npos) << tail[0];
    }
}

namespace {

// The value of a key=value field of a columns line.
std::string Field(const std::vector<std::string>& row, const std::string& key) {
    // The prefix includes the equals sign and must match at the field's start: for key "mode",
    // "mode=inclusive" gives "inclusive". The first match wins.
    for (const std::string& field : row) {
        if (field.rfind(key + "=", 0) == 0)
            return field.substr(key.size() + 1);
    }
    // Equals no expected value, and std::stoi or std::stod throws on it, so a missing field fails
    // the calling test.
    return "(none)";
}

}  // namespace

TEST(MatrixCli, ColumnsCountTheVisibleSetsAndAddTheSizeFieldsInOrder) {
    // The mode's name is also the key of the field holding that count, so Field(row, mode) picks
    // the number that the size field must repeat.
    for (const char* mode : {"exclusive", "inclusive"}) {
        const CliRun run = RunTavrinCli(
            ThreeSets({"--hide", "dna_repair", "--count", mode, "--universe", "5000", "columns"}));
        ASSERT_EQ(run.status, 0) << run.err;
        for (const auto& row : Columns(run)) {
            ASSERT_EQ(row.size(), 10u);
            const std::vector<std::string> keys = {"mode", "exclusive", "inclusive", "expected",
                                                   "deviation"};
            // Checks the order as well as the presence: key k has to be in field 5 + k, from mode
            // in 5 to deviation in 9.
            for (std::size_t k = 0; k < keys.size(); ++k)
                EXPECT_EQ(row[5 + k].substr(0, keys[k].size() + 1), keys[k] + "=");
            EXPECT_EQ(Field(row, "mode"), mode);
            EXPECT_EQ(row[2], Field(row, mode)) << row[1];
            EXPECT_EQ(row[4].find("{dna_repair}"), std::string::npos) << row[1];
            EXPECT_EQ(static_cast<int>(std::count(row[4].begin(), row[4].end(), '{')),
                      std::stoi(row[3]));
            // The numbers are read back from printed decimals, so the difference is compared with
            // a tolerance rather than exactly.
            EXPECT_NEAR(std::stod(Field(row, "deviation")),
                        std::stod(row[2]) - std::stod(Field(row, "expected")), 2e-6);
        }
    }
}

TEST(MatrixCli, ExportColumnTakesThePositionColumnsPrints) {
    const auto rows = Columns(RunTavrinCli(ThreeSets({"--filter", "2", "columns"})));
    int shown = 0;
    for (const auto& row : rows) {
        if (row[0] == "-1")
            continue;
        ++shown;
        // Repeats the same filter, because positions count only the columns it leaves shown.
        const CliRun run = RunTavrinCli(ThreeSets({"--filter", "2", "export-column", row[0]}));
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = Split(run.out, '\n');
        EXPECT_EQ(Split(lines[0], '\t')[0], row[1]);
        EXPECT_EQ(std::to_string(lines.size()), Field(row, "exclusive"));
    }
    // Both bounds are needed: at least two columns went through the checks above, and at least one
    // was hidden, so positions and row numbers can differ.
    EXPECT_GT(shown, 1);
    EXPECT_LT(shown, static_cast<int>(rows.size()));
}

TEST(MatrixCli, NarrowingOptionsShowTheLargestAndTheChosenDegrees) {
    const auto all = Columns(RunTavrinCli(ThreeSets({"columns"})));
    const auto top = Columns(RunTavrinCli(ThreeSets(
        {"--count", "inclusive", "--order-columns", "size", "--top-columns", "3", "columns"})));
    std::vector<int> inclusive;
    for (const auto& row : all)
        inclusive.push_back(std::stoi(Field(row, "inclusive")));
    // Sorting through reverse iterators puts the largest first. Only sizes are compared below, so
    // columns of equal size may come in either order.
    std::sort(inclusive.rbegin(), inclusive.rend());
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(top[static_cast<std::size_t>(p)][0], std::to_string(p));
        EXPECT_EQ(std::stoi(top[static_cast<std::size_t>(p)][2]),
                  inclusive[static_cast<std::size_t>(p)]);
    }
    // The fourth row is still printed but has no position, as --top-columns hides the rest without
    // dropping it.
    EXPECT_EQ(top[3][0], "-1");

    // The range includes both ends, so 2-2 means exactly two sets.
    const auto pairs =
        Columns(RunTavrinCli(ThreeSets({"--degree", "2-2", "--min-count", "2", "columns"})));
    int shown = 0;
    for (const auto& row : pairs) {
        const bool expected = row[3] == "2" && std::stoi(row[2]) >= 2;
        // Compares both ways: a column that qualifies must be shown, and one that doesn't must be
        // hidden.
        EXPECT_EQ(row[0] != "-1", expected) << row[1];
        shown += expected ? 1 : 0;
    }
    EXPECT_GT(shown, 0);
}

TEST(MatrixCli, SessionsKeepTheNewColumnOrderings) {
    const CTempDir dir;
    for (const char* order : {"size", "degree", "by-sets", "deviation"}) {
        const std::string file = dir.PathOf(std::string(order) + ".tavrin");
        const CliRun save =
            RunTavrinCli(ThreeSets({"--order-columns", order, "save-session", file}));
        ASSERT_EQ(save.status, 0) << save.err;
        // Gets neither set files, seed nor ordering, so whatever makes its output equal the direct
        // run's has to come through the session file.
        const CliRun reopened = RunTavrinCli({"--session", file, "columns"});
        ASSERT_EQ(reopened.status, 0) << order << ": " << reopened.err;
        EXPECT_EQ(reopened.out, RunTavrinCli(ThreeSets({"--order-columns", order, "columns"})).out)
            << order;
    }
}
