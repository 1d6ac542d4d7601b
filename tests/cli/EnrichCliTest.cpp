/*
 * Runs the enrich, enrich-columns, columns and query commands on tiny gene sets and compares
 * status, stdout and stderr with values worked out by hand. The fixture writes its input files
 * anew for each test, and its helper joins a selection and extra options into one command line;
 * the refusal table and the column tests build their own lines from the same files. The expected
 * counts, p and q all follow from the set sizes in the fixture, so changing a single gene there
 * changes numbers in several tests.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

namespace {

// The table header of enrich. The enrich-columns tests reuse it behind a leading column field,
// while the table for one category has a header of its own.
constexpr const char* kHeader =
    "category\tdescription\tK\tk\texpected\tfold\tp\tq\telements\t-log10(p)\n";

// Sets A = {g1 g2} and B = {g2 ... g10}: ten distinct elements. C1 holds g1 ... g5, C2
// g6 ... g10 and a repeat, TINY only g1.
class EnrichCli : public ::testing::Test {
protected:
    // The file stems become the set names that the tests pass as A and B, so renaming a file here
    // breaks the selections.
    void SetUp() override {
        a = dir.Write("A.txt", "g1\ng2\n");
        b = dir.Write("B.txt", "g2\ng3\ng4\ng5\ng6\ng7\ng8\ng9\ng10\n");
        // C2 repeats g10 to show that a category's size counts distinct elements: the tests expect
        // K = 5 for it, not 6. TINY falls below the --category-min 2 that the helpers pass, so it
        // takes no part in q.
        gmt = dir.Write("c.gmt",
                        "C1\tfirst half\tg1\tg2\tg3\tg4\tg5\n"
                        "C2\tsecond half\tg6\tg7\tg8\tg9\tg10\tg10\n"
                        "TINY\tone gene\tg1\n");
    }
    // Puts the sets before the command, then the selection, the collection and last the caller's
    // options. The lower size bound has to be given, because the default one is not meant for
    // categories of five genes.
    CliRun Enrich(std::vector<std::string> selector, std::vector<std::string> options = {}) {
        std::vector<std::string> args = {"--sets", a, b, "enrich"};
        args.insert(args.end(), selector.begin(), selector.end());
        args.insert(args.end(), {"--collection", gmt, "--category-min", "2"});
        args.insert(args.end(), options.begin(), options.end());
        return RunTavrinCli(args);
    }
    // Declared before the paths, which point into it; the files are written in SetUp, once it
    // exists.
    CTempDir dir;
    std::string a, b, gmt;
};

// n = 2 of N = 10 hold both of C1's K = 5 they can: p = C(5,2) / C(10,2) = 10 / 45; q over
// the two categories within the bounds, C2 with k = 0 and p = 1 among them.
TEST_F(EnrichCli, PrintsEveryCategoryWithinTheBoundsSmallestPFirst) {
    // The expected count is n * K / N = 2 * 5 / 10 = 1, so two hits give a fold of 2. With two
    // categories tested, q = 2 * 10 / 45 = 0.444444. The whole output is compared, so the order of
    // the listed elements counts too, and C2 shows how an empty element list is printed: two tabs
    // in a row.
    const CliRun run = Enrich({"set", "A"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(kHeader) +
                           "C1\tfirst half\t5\t2\t1.000000\t2.000000\t2.222222e-01\t4.444444e-01\t"
                           "g2,g1\t0.653213\n"
                           "C2\tsecond half\t5\t0\t1.000000\t0.000000\t1.000000e+00\t1.000000e+00"
                           "\t\t0.000000\n");
    // Stderr names the background even on success, since every p depends on it.
    EXPECT_EQ(run.err, "tavrin-cli: background: 10 loaded elements\n");

    // The region of A alone against B holds g1: p = P[X >= 1] = 5 / 10.
    const CliRun region = Enrich({"region", "A", "B", "a"}, {"--top", "1"});
    // --top 1 drops C2's row but not its part in the correction: q is still 2 * 0.5 = 1, where
    // correcting over the printed row alone would give 0.5.
    ASSERT_EQ(region.status, 0) << region.err;
    EXPECT_EQ(region.out, std::string(kHeader) +
                              "C1\tfirst half\t5\t1\t0.500000\t2.000000\t5.000000e-01\t"
                              "1.000000e+00\tg1\t0.301030\n");
}

TEST_F(EnrichCli, AListedBackgroundCutsTheCategoriesAndCountsWhatItLeavesOut) {
    const std::string universe = dir.Write("universe.txt", "g2\ng3\ng4\ng6\ng7\ng8\n");
    // In a background of N = 6 the one selected element left gives an expected count of 1 * 3 / 6
    // = 0.5 and a fold of 1 / 0.5 = 2.
    const CliRun run = Enrich({"set", "A"}, {"--universe-file", universe});
    ASSERT_EQ(run.status, 0) << run.err;
    // C1 cut to {g2 g3 g4}: K = 3; the selection is {g2}, g1 left out.
    EXPECT_NE(run.out.find("\nC1\tfirst half\t3\t1\t0.500000\t2.000000\t5.000000e-01\t"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.err,
              "tavrin-cli: background: 6 elements of universe.txt; 1 selected element outside "
              "it left out\n");
    // A bare count names no elements, so nothing is cut: K stays 5 and n stays 2. Only N grows,
    // which gives an expected count of 2 * 5 / 20000 = 0.0005 and a fold of 2 / 0.0005 = 4000.
    const CliRun counted = Enrich({"set", "A"}, {"--universe", "20000"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_NE(counted.out.find("\nC1\tfirst half\t5\t2\t0.000500\t4000.000000\t"),
              std::string::npos)
        << counted.out;
}

// A command line that asks for what is not there (a wrong option, set, column, region or
// category, a query that does not parse or has no table) gets the usage line and the --help hint as
// every wrong command line does; a run that fails on its files or data says so in one line. Both
// exit 2.
TEST_F(EnrichCli, RefusesBadArgumentsWithTheUsageAndFailedRunsWithOneLine) {
    const std::string pdf = dir.Write("paper.pdf", "%PDF-1.4\n");
    // Lacks g2, the only element shared by A and B, so that the region ab has nothing left in this
    // background.
    const std::string universe = dir.Write("universe.txt", "g1\ng3\ng4\ng6\ng7\n");
    const std::string table = dir.Write("de.csv", "gene,lfc\ng1,1\ng2,-2\n");
    // A gzip header and the first byte of its stream: a download cut short.
    const std::string cut =
        dir.Write("cut.gmt.gz", std::string("\x1f\x8b\x08\0\0\0\0\0\0\x03\xcb", 11));
    // A blank line rather than a file of no bytes: it can be read, yet describes no set.
    const std::string empty = dir.Write("empty.gmt", "\n");
    // Tells which of the two shapes of stderr a case must produce.
    enum Form { kOneLine, kUsage };
    struct Case {
        std::vector<std::string> tail;  // after --sets A B
        // Without the program name in front and the line end, which the loop adds.
        std::string message;
        Form form;
    };
    // Options go last so that a case can override the helper's own: a second --category-min 6 wins
    // over the 2, as the message about 6 to 500 elements shows.
    const auto enrich = [this](std::vector<std::string> selector,
                               const std::vector<std::string>& options = {}) {
        selector.insert(selector.begin(), "enrich");
        selector.insert(selector.end(), {"--collection", gmt, "--category-min", "2"});
        selector.insert(selector.end(), options.begin(), options.end());
        return selector;
    };
    const std::vector<std::string> columns = {"enrich-columns", "--collection", gmt,
                                              "--category-min", "2"};
    // Takes the first list by value, so the shared columns list stays as it is from case to case.
    const auto with = [](std::vector<std::string> args, const std::vector<std::string>& more) {
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // Some cases lean on the order of the checks. B is refused for its full nine elements, though
    // just g3, g4, g6 and g7 of them are in the listed background. The two universe options clash
    // before the file x, which was never written, is looked for. The cut and the blank collection
    // are spelled out without the helper, so that they are the only collection on their line.
    // Character positions in query messages count from 1: in "lfc >> 1" the second > is character
    // 6.
    const std::vector<Case> cases = {
        // What the files and data do not allow.
        {enrich({"set", "A"}, {"--universe", "9"}),
         "enrich: a background of 9 elements is smaller than the 10 distinct elements of the "
         "data and the categories together",
         kOneLine},
        {enrich({"set", "A"}, {"--category-min", "6"}),
         "enrich: no category of the collection has between 6 and 500 elements in the "
         "background",
         kOneLine},
        {enrich({"region", "A", "B", "ab"}, {"--universe-file", universe}),
         "enrich: none of the 1 selected elements lies in the background of 5 elements of "
         "universe.txt",
         kOneLine},
        {enrich({"set", "A"}, {"--collection", dir.PathOf("gone.gmt")}),
         "enrich: cannot read the collection " + dir.PathOf("gone.gmt"), kOneLine},
        {enrich({"set", "B"}, {"--universe-file", universe}),
         "enrich: the background of 5 elements of universe.txt is smaller than the selection "
         "of 9 elements",
         kOneLine},
        {{"enrich", "set", "A", "--collection", cut},
         "enrich: the collection " + cut + " is damaged: unexpected end of compressed data",
         kOneLine},
        {enrich({"set", "A"}, {"--universe-file", cut}),
         "enrich: the background file " + cut + " is damaged: unexpected end of compressed data",
         kOneLine},
        {{"enrich", "set", "A", "--collection", empty},
         "enrich: the collection " + empty + " holds no gene set",
         kOneLine},
        {enrich({"set", "A"}, {"--collection", pdf}),
         "enrich: " + pdf + " looks like a PDF document; save it as tab-delimited text or CSV",
         kOneLine},
        // What the command line asks for wrongly.
        {enrich({"region", "A", "B", "abc"}),
         "enrich: region: abc names no region of 2 sets (a, b, ab, ... in the order given)",
         kUsage},
        {enrich({"region", "A", "A", "a"}), "enrich: region: the set A is named twice", kUsage},
        {enrich({"column", "99"}),
         "enrich: column takes a shown column's position from 0 to 2, as columns prints", kUsage},
        {enrich({"set", "Z"}), "enrich: no set Z", kUsage},
        {enrich({"cluster", "1"}),
         "enrich: expected column POS, set NAME, region SET SET [SET] REGION or query EXPR, "
         "then --collection FILE...",
         kUsage},
        {enrich({"query", "lfc > 1"}), "enrich: query: no attribute table is loaded (--attributes)",
         kUsage},
        {{"--attributes", table, "enrich", "query", "size > 1", "--collection", gmt},
         "enrich: query: at character 1: unknown attribute \"size\"",
         kUsage},
        {enrich({"set", "A"}, {"--universe", "20", "--universe-file", "x"}),
         "enrich: --universe and --universe-file exclude each other", kUsage},
        {enrich({"set", "A"}, {"--category-max", "1"}),
         "enrich: --category-min 2 is above --category-max 1", kUsage},
        {{"enrich", "set", "A"}, "enrich: --collection FILE... is required", kUsage},
        {with(columns, {"--q-max", "2"}),
         "enrich-columns: --q-max takes a q-value from 0 to 1, not 2", kUsage},
        {with(columns, {"--category", "TINY"}),
         "enrich-columns: no category TINY within the size bounds of the collections", kUsage},
        {{"columns", "--attribute", "lfc"},
         "columns --attribute lfc: no attribute table is loaded (--attributes)",
         kUsage},
        {{"--attributes", table, "columns", "--attribute", "padj"},
         "columns --attribute: no attribute named 'padj'",
         kUsage},
        {{"query"}, "query takes one expression (quote it for the shell)", kUsage},
        {{"--attributes", table, "query", "lfc", ">", "1"},
         "query takes one expression (quote it for the shell)",
         kUsage},
        {{"query", "lfc > 1"}, "query: no attribute table is loaded (--attributes)", kUsage},
        {{"--attributes", table, "query", "lfc >> 1"},
         "query: at character 6: expected a number or a quoted text after '>', found '>'",
         kUsage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The sets go in front of the tail because a tail may itself begin with an option that
        // loads data, such as --attributes, before its command.
        const CliRun run = RunTavrinCli(with({"--sets", a, b}, c.tail));
        EXPECT_EQ(run.status, 2);
        // A refused run must leave stdout empty, so that a script reading it never takes part of a
        // table for a result.
        EXPECT_EQ(run.out, "");
        const std::string first = "tavrin-cli: " + c.message + "\n";
        // The table's load report comes first.
        const std::string err = run.err.substr(
            run.err.rfind("tavrin-cli: de.csv: ", 0) == 0 ? run.err.find('\n') + 1 : 0);
        // The one-line form is compared whole, so a usage text after it would fail the case. The
        // usage form checks that the message comes first with the usage directly behind it, then
        // looks for the hint further on.
        if (c.form == kOneLine) {
            EXPECT_EQ(err, first);
        } else {
            EXPECT_EQ(err.rfind(first + "usage: tavrin-cli ", 0), 0u) << err;
            EXPECT_NE(err.find("\nTry 'tavrin-cli --help' for more information.\n"),
                      std::string::npos)
                << err;
        }
    }
}

// Columns of A and B: {g1} (A alone), {g2} (both), {g3 ... g10} (B alone). The last holds
// all of C2: n = 8, k = 5, p = C(5,3) / C(10,8) = 10 / 45, q = 2p over C1 (p = 1) and C2.
TEST_F(EnrichCli, EnrichesEveryShownColumnWithinTheQBound) {
    // The column's label is read from the columns command instead of being written into the test.
    // Both commands get the same --order-columns, so that the label means the same column in each.
    const CliRun columns = RunTavrinCli({"--sets", a, b, "--order-columns", "name", "columns"});
    ASSERT_EQ(columns.status, 0);
    std::istringstream lines(columns.out);
    std::string bOnly;
    for (std::string line; std::getline(lines, line);) {
        // Either gene marks the column of B alone, and the text before the first tab is its label.
        if (line.find("\tg3\t") != std::string::npos || line.find("\tg10\t") != std::string::npos) {
            bOnly = line.substr(0, line.find('\t'));
        }
    }
    const std::vector<std::string> base = {
        "--sets",         a,  b, "--order-columns", "name", "enrich-columns", "--collection", gmt,
        "--category-min", "2"};
    CliRun run = RunTavrinCli(base);
    // The smallest q is 0.444444, above the default bound. A run without results still succeeds
    // and prints its header.
    ASSERT_EQ(run.status, 0) << run.err;
    // Nothing passes the default bound of 0.05.
    EXPECT_EQ(run.out, "column\t" + std::string(kHeader));
    std::vector<std::string> loose = base;
    // q is corrected within each column. The columns {g1} and {g2} give C1 p = 5 / 10 and so q =
    // 1, above 0.5, and one row remains. Corrected over all six tests, C2's q would reach 1 and
    // the row would vanish.
    loose.insert(loose.end(), {"--q-max", "0.5"});
    run = RunTavrinCli(loose);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "column\t" + std::string(kHeader) + bOnly +
                           "\tC2\tsecond half\t5\t5\t4.000000\t1.250000\t2.222222e-01\t"
                           "4.444444e-01\tg10,g6,g7,g8,g9\t0.653213\n");
}

}  // namespace

namespace {

TEST_F(EnrichCli, DrawsTheFigureOfTheTopCategories) {
    const std::string svg = dir.PathOf("top.svg");
    // --top bounds the figure as well as the printed table, so the SVG may name C1 but not C2.
    const CliRun run = Enrich({"set", "A"}, {"--figure", svg, "--top", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string picture = ReadWholeFile(svg);
    EXPECT_NE(picture.find("<svg"), std::string::npos);
    EXPECT_NE(picture.find(">C1<"), std::string::npos);
    EXPECT_EQ(picture.find(">C2<"), std::string::npos);  // only the top one
    // The figure carries the background note that the table run sends to stderr.
    EXPECT_NE(picture.find("background: 10 loaded elements"), std::string::npos);

    // The format follows from the file's ending; an unknown one counts as a wrong command line and
    // gets the usage.
    const CliRun wrong = Enrich({"set", "A"}, {"--figure", dir.PathOf("top.txt")});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err.rfind("tavrin-cli: enrich: --figure wants a file ending in .png, .svg or "
                              ".pdf, not " +
                                  dir.PathOf("top.txt") + "\nusage: tavrin-cli ",
                              0),
              0u)
        << wrong.err;
}

}  // namespace

namespace {

// The query's elements of the visible sets, g1 g3 g4 g5: four of C1's five in ten, p =
// C(5,4) / C(10,4) = 5 / 210.
TEST_F(EnrichCli, TestsTheElementsOfAQuery) {
    const std::string table =
        dir.Write("scores.tsv", "gene\tscore\ng1\t9\ng2\t1\ng3\t9\ng4\t9\ng5\t9\n");
    // The table is an option of its own placed before the command, as a query can only be answered
    // once attributes are loaded.
    const auto run = [&](const std::string& expression, bool withTable) {
        std::vector<std::string> args = {"--sets", a, b};
        if (withTable) {
            args.insert(args.end(), {"--attributes", table});
        }
        args.insert(args.end(), {"enrich", "query", expression, "--collection", gmt,
                                 "--category-min", "2", "--top", "1"});
        return RunTavrinCli(args);
    };
    // g2 scores 1 and g6 to g10 have no row, so neither match. With n = 4 the expected count is 4
    // * 5 / 10 = 2, the fold is 4 / 2 = 2 and q = 2 * 5 / 210 = 0.047619.
    const CliRun matched = run("score > 5", true);
    ASSERT_EQ(matched.status, 0) << matched.err;
    EXPECT_EQ(matched.out, std::string(kHeader) +
                               "C1\tfirst half\t5\t4\t2.000000\t2.000000\t2.380952e-02\t"
                               "4.761905e-02\tg1,g3,g4,g5\t1.623249\n");
    const CliRun empty = run("score > 100", true);
    EXPECT_EQ(empty.status, 2);
    // Searched for rather than compared whole, because the attribute table's load report can stand
    // before it on stderr.
    EXPECT_NE(empty.err.find("tavrin-cli: enrich: the selection holds no element\n"),
              std::string::npos)
        << empty.err;
}

}  // namespace

namespace {

// C2 across the three columns: only B's own column {g3 ... g10} meets it, p = 10 / 45,
// q = 3p over the three columns.
TEST_F(EnrichCli, RanksEveryShownColumnForOneCategory) {
    std::vector<std::string> args = {"--sets",
                                     a,
                                     b,
                                     "--order-columns",
                                     "name",
                                     "enrich-columns",
                                     "--collection",
                                     gmt,
                                     "--category-min",
                                     "2",
                                     "--category",
                                     "C2"};
    // No --q-max is given, yet all three columns are expected, even those with q = 1: naming a
    // category ranks the columns instead of filtering them by the default bound.
    const CliRun run = RunTavrinCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "column\tn\tk\tp\tq\t-log10(p)");
    std::vector<std::string> rows;
    while (std::getline(lines, line)) {
        // Drops the column's label and, with the sort below, its place in the output, so the test
        // rests on the numbers alone. The two columns of one gene give equal rows, and both must
        // appear.
        rows.push_back(line.substr(line.find('\t') + 1));
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"1\t0\t1.000000e+00\t1.000000e+00\t0.000000",
                                              "1\t0\t1.000000e+00\t1.000000e+00\t0.000000",
                                              "8\t5\t2.222222e-01\t6.666667e-01\t0.653213"}));
}

}  // namespace
