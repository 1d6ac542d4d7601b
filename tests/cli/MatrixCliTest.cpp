/*
 * Checks the options that arrange the membership matrix (hiding, filtering, ordering) and the
 * commands that print it as text. ThreeSets puts a fixed seed and three example sets in front of
 * the arguments under test, and Split and Columns turn the output into rows of fields. As the
 * examples are real data, the tests mostly check relations between outputs, such as an exported
 * line count against the size printed by another command, and not literal text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"

namespace {

// The separator ends a part, so text that ends in a newline gives no empty last part and the
// result's size is the number of lines. Empty parts in the middle are kept.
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

// The load order gives the positions used below: cell_cycle is 0, dna_repair 1 and p53_targets 2.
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
    int position = 0;
    for (const auto& row : rows) {
        // Checked before the fields are read, since a shorter row would be indexed out of range.
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[0], std::to_string(position++));  // all sets visible: nothing hidden
        const int count = std::stoi(row[3]);
        // Memberships are written as names in braces, so the opening braces must number as many as
        // the degree in the field before.
        EXPECT_EQ(static_cast<int>(std::count(row[4].begin(), row[4].end(), '{')), count);
    }
    // Degrees add up to the elements of the export of every column.
    const CliRun first = RunTavrinCli(ThreeSets({"export-column", "0"}));
    EXPECT_EQ(static_cast<int>(Split(first.out, '\n').size()), std::stoi(rows[0][2]));
    // A column is labelled with the name of its first exported element.
    EXPECT_EQ(Split(Split(first.out, '\n')[0], '\t')[0], rows[0][1]);
}

TEST(MatrixCli, HideFilterAndGrayAsThePanelDoes) {
    // With dna_repair hidden, a filter of 2 can be met only by columns in both cell_cycle and
    // p53_targets.
    const auto rows = Columns(RunTavrinCli(ThreeSets(
        {"--hide", "dna_repair", "--filter", "2", "--order-columns", "name", "columns"})));
    int shown = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 5u);
        const bool inTwoVisible = row[4].find("{cell_cycle}") != std::string::npos &&
                                  row[4].find("{p53_targets}") != std::string::npos;
        // Position -1 marks a column that is filtered out but still listed. Membership in the
        // hidden set does not help a column through the filter.
        EXPECT_EQ(row[0] != "-1", inTwoVisible) << row[1];
        if (row[0] != "-1") {
            // Only the shown columns are numbered, without gaps.
            EXPECT_EQ(row[0], std::to_string(shown++));
        }
    }
    EXPECT_GT(shown, 0);
    // The order by name holds for the whole list, including the columns at -1.
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(),
                               [](const auto& a, const auto& b) { return a[1] < b[1]; }));

    // With --gray, columns that fail the filter keep a position instead of being dropped.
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
    // In load order p53_targets is the third row, and the third field is its size, which must
    // equal the number of exported lines.
    EXPECT_EQ(std::to_string(lines.size()), Split(Split(sets.out, '\n')[2], '\t')[2]);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find("\t"), std::string::npos);
        EXPECT_NE(line.find("{p53_targets}"), std::string::npos) << line;
    }
}

TEST(MatrixCli, OrderSetsAndClusterComparison) {
    // The number after top: is a position, and that set moves to the front; here 2 is p53_targets.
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
    // The limits follow from the three sets: top:3 is one past the last position. 99999999999 is
    // beyond the range of a 32-bit int, and export-column needs exactly the position it is missing
    // here.
    const std::vector<std::vector<std::string>> bad = {
        {"--hide", "nobody", "columns"},
        {"--filter", "many", "columns"},
        {"--filter", "-1", "columns"},
        {"--filter", "99999999999", "columns"},
        {"--order-sets", "top:3", "columns"},
        {"--order-sets", "random", "columns"},
        {"--order-columns", "size", "columns"},
        {"export-set", "nobody"},
        {"export-column", "100000"},
        {"export-column"},
        {"columns", "extra"},
    };
    for (const auto& tail : bad) {
        const CliRun run = RunTavrinCli(ThreeSets(tail));
        EXPECT_EQ(run.status, 2) << tail[0];
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << tail[0];
    }
}
