/*
 * Runs the `rank` and `diagram` commands through RunTavrinCli and compares exit status, stdout and
 * stderr with expected text. Each test builds an argument list from input options followed by a
 * command, using either small files written to a temporary directory, whose results can be worked
 * out by hand, or the bundled example sets. The tests share no state, and the helpers only
 * assemble arguments and count output lines. Together they cover tab-separated ranking rows, the
 * key=value diagram output, statistics columns, rejected arguments and the labels given to tied
 * rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

namespace {

// Load order matters here, because `diagram` also accepts a set's position. The six files take
// positions 0 to 5, so p53_core is also 0 and 6 is the first position out of range.
std::vector<std::string> Examples() {
    return {"--sets",
            Example("p53_core.genes.txt"),
            Example("p53_targets.txt"),
            Example("apoptosis.csv"),
            Example("cell_cycle.txt"),
            Example("dna_repair.txt"),
            Example("hypoxia.txt")};
}

// Takes `args` by value, so a caller can reuse one base list for several commands. The new words
// go last, which keeps the input options ahead of the command.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Counts newline characters, so a last line without one is not counted.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The lines of stderr without what the load tells of the example files (two of them list
// a gene twice).
int ErrorLines(const std::string& err) {
    // The search text stops at "entr", so it matches both the singular and the plural of the word.
    std::istringstream lines(err);
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        count += line.find("repeated entr") == std::string::npos ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(DiagramCli, RankAndDiagramOfSmallSets) {
    CTempDir dir;
    const std::string a = dir.Write("a.txt", "x\ny\nz\n");
    const std::string b = dir.Write("b.txt", "y\nz\nw\n");
    const std::string c = dir.Write("c.txt", "z\nq\n");
    const std::vector<std::string> sets = {"--sets", a, b, c};
    CliRun run = RunTavrinCli(With(sets, {"rank", "pairs", "size"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // The common elements are y and z for a-b, and only z for a-c and b-c. The two pairs with one
    // common element tie and carry the same label, 2.
    EXPECT_EQ(run.out, "1\ta\tb\t2.000000\n2\ta\tc\t1.000000\n2\tb\tc\t1.000000\n");
    run = RunTavrinCli(With(sets, {"rank", "triples", "overlap"}));
    // (2 + 1 + 1 - 1) / (3 + 3 + 2 - 2 - 1 - 1 + 1) = 3 / 5
    EXPECT_EQ(run.out, "1\ta\tb\tc\t0.600000\n");
    // Sets may be named or given by position: "1" is b, the second file loaded. The output puts
    // the larger sets first, and b stays ahead of a, both of size 3, as in the arguments. The
    // union is 3 + 3 + 2 - 2 - 1 - 1 + 1 = 5.
    run = RunTavrinCli(With(sets, {"diagram", "c", "1", "a"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "A=b\nB=a\nC=c\nsizeA=3\nsizeB=3\nsizeC=2\nnAB=2\nnAC=1\nnBC=1\nnABC=1\nunion=5\n");
    // With two sets, the C fields are still printed, with an empty name and zero counts.
    run = RunTavrinCli(With(sets, {"diagram", "a", "c"}));
    EXPECT_EQ(run.out,
              "A=a\nB=c\nC=\nsizeA=3\nsizeB=2\nsizeC=0\nnAB=1\nnAC=0\nnBC=0\nnABC=0\nunion=4\n");
}

TEST(DiagramCli, RankOnTheExamples) {
    const CliRun all = RunTavrinCli(With(Examples(), {"rank", "triples", "size"}));
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(Lines(all.out), 20);  // 6 sets: 20 triples
    EXPECT_EQ(all.out.rfind("1\t", 0), 0u);
    // Six sets give 15 pairs, so four lines show that --top cuts the list.
    const CliRun top = RunTavrinCli(With(Examples(), {"rank", "pairs", "overlap", "--top", "4"}));
    EXPECT_EQ(top.status, 0) << top.err;
    EXPECT_EQ(Lines(top.out), 4);
    EXPECT_EQ(top.out.substr(0, top.out.find('\n')), "1\tp53_core\tp53_targets\t0.250000");
    // The arguments name p53_core first, yet p53_targets is expected as A, so the circles need not
    // follow the argument order.
    const CliRun diagram = RunTavrinCli(With(Examples(), {"diagram", "p53_core", "p53_targets"}));
    EXPECT_EQ(diagram.status, 0) << diagram.err;
    EXPECT_NE(diagram.out.find("A=p53_targets\nB=p53_core\n"), std::string::npos);
}

// Three sets over 5 elements: a = xyz and b = yzw share 2, each shares z with c = zq.
TEST(DiagramCli, RankBySignificanceWithStatisticsColumns) {
    CTempDir dir;
    const std::vector<std::string> sets = {"--sets", dir.Write("a.txt", "x\ny\nz\n"),
                                           dir.Write("b.txt", "y\nz\nw\n"),
                                           dir.Write("c.txt", "z\nq\n")};
    // P[X >= 2] for X ~ Hypergeometric(5, 3, 3) is 7 / 10; BH over the p-values 0.7, 0.9, 0.9
    // gives q = 0.9 for all three.
    CliRun run = RunTavrinCli(With(sets, {"rank", "pairs", "pvalue"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // After the names come the ranked value, the common count, the count expected by chance, q and
    // -log10 of p. For a-b, 3 * 3 / 5 = 1.8 is expected and -log10(0.7) = 0.154902. For a-c, P[X
    // >= 1] = 1 - 1/10 = 0.9.
    EXPECT_EQ(run.out,
              "1\ta\tb\t7.000000e-01\t2\t1.800000\t9.000000e-01\t0.154902\n"
              "2\ta\tc\t9.000000e-01\t1\t1.200000\t9.000000e-01\t0.045757\n"
              "2\tb\tc\t9.000000e-01\t1\t1.200000\t9.000000e-01\t0.045757\n");
    // In a background of 20 with c hidden: a and b only, 2 common of 9 / 20 expected.
    run = RunTavrinCli(With(sets, {"--hide", "c", "rank", "pairs", "enrichment", "--visible-only",
                                   "--universe", "20"}));
    EXPECT_EQ(run.status, 0) << run.err;
    // Leaving c out removes a-c and b-c, so a single pair remains. The assertion stops the test if
    // the row count differs.
    ASSERT_EQ(Lines(run.out), 1);
    EXPECT_EQ(run.out.rfind("1\ta\tb\t4.444444\t2\t0.450000\t", 0), 0u) << run.out;
    run =
        RunTavrinCli(With(sets, {"rank", "triples", "qvalue", "--top", "1", "--universe", "100"}));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("1\ta\tb\tc\t", 0), 0u) << run.out;
    run = RunTavrinCli(With(sets, {"rank", "pairs", "jaccard"}));
    // Jaccard is 2 common elements over a union of 4. The columns after the value are the same as
    // in the p-value ranking.
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
              "1\ta\tb\t0.500000\t2\t1.800000\t9.000000e-01\t0.154902");
    // Options may come before the domain and criterion.
    run = RunTavrinCli(With(sets, {"rank", "--top", "1", "pairs", "jaccard"}));
    EXPECT_EQ(run.out, "1\ta\tb\t0.500000\t2\t1.800000\t9.000000e-01\t0.154902\n") << run.err;
    // A background smaller than the union is refused, naming the elements loaded.
    run = RunTavrinCli(With(sets, {"rank", "pairs", "pvalue", "--universe", "4"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("smaller than the 5 distinct elements loaded"), std::string::npos)
        << run.err;
}

// Every case must fail as a usage error with nothing on stdout. Some numbers guard against lenient
// parsing: "+1" and "3x" must not pass as numbers, and 4294967297 is 2^32 + 1, which would become
// the valid position 1 if cut to 32 bits. The pair "p53_core" and "0" is the same set given twice,
// once by name and once by position.
TEST(DiagramCli, BadArgumentsExitWith2) {
    const std::vector<std::vector<std::string>> bad = {
        {"rank"},
        {"rank", "quads", "size"},
        {"rank", "pairs", "weight"},
        {"rank", "pairs", "size", "--top"},
        {"rank", "pairs", "size", "--top", "-1"},
        {"rank", "pairs", "size", "--top", "+2"},
        {"rank", "pairs", "size", "--top", "9999999999999"},
        {"rank", "pairs", "size", "--bottom", "3"},
        {"rank", "triples", "oddsratio"},
        {"rank", "pairs", "pvalue", "--universe"},
        {"rank", "pairs", "pvalue", "--universe", "0"},
        {"rank", "pairs", "pvalue", "--universe", "10"},  // fewer than the elements loaded
        {"rank", "pairs", "size", "triples"},
        {"rank", "pairs", "size", "--top", "3x"},
        {"diagram", "p53_core"},
        {"diagram", "p53_core", "nosuch"},
        {"diagram", "0", "6"},
        {"diagram", "0", "+1"},
        {"diagram", "0", "4294967297"},
        {"diagram", "0", "1", "2", "3"},
        {"diagram", "p53_core", "0"},
    };
    for (const auto& args : bad) {
        const CliRun run = RunTavrinCli(With(Examples(), args));
        EXPECT_EQ(run.status, 2) << args.back();
        // The error, the usage line and the pointer to --help, as for every wrong command line.
        EXPECT_EQ(ErrorLines(run.err), 3) << args.back();
        EXPECT_NE(run.err.find("\nusage: tavrin-cli "), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << args.back();
    }
}

// Values that are equal but reached through other counts (5/3 as 1/0.6 and 3/1.8, a q of
// 7/30 from other p-values and ranks, a triple p from sets of sizes 4, 4, 1 and 4, 1, 4)
// share their rank label: every printed value equal to the one above it has its label.
TEST(DiagramCli, EqualValuesShareTheirRankLabel) {
    CTempDir dir;
    const std::vector<std::string> four = {
        "--sets", dir.Write("B.txt", "a\nb\nc\n"), dir.Write("A1.txt", "a\n"),
        dir.Write("A3.txt", "a\nb\nc\n"), dir.Write("Z.txt", "d\ne\n")};
    std::vector<std::string> eight = four;
    // The first element spells out std::pair to fix the list's type; the other braced entries
    // convert to it.
    for (const auto& [name, elements] : {std::pair{"F1.txt", "a\nb\nc\nd\n"},
                                         {"F2.txt", "e\nf\ng\nh\n"},
                                         {"F3.txt", "a\nb\ne\nf\n"},
                                         {"G1.txt", "a\n"}}) {
        eight.push_back(dir.Write(name, elements));
    }
    // `sets` is a reference, so `four` and `eight` must outlive the table. `valueField` is the
    // zero-based column of the ranked value: after the label come two names for pairs, giving 3,
    // and three for triples, giving 4.
    const struct {
        const std::vector<std::string>& sets;
        std::vector<std::string> command;
        std::size_t valueField;
    } cases[] = {
        {four, {"rank", "pairs", "enrichment"}, 3}, {four, {"rank", "pairs", "qvalue"}, 3},
        {eight, {"rank", "pairs", "pvalue"}, 3},    {eight, {"rank", "triples", "pvalue"}, 4},
        {eight, {"rank", "triples", "qvalue"}, 4},  {eight, {"rank", "triples", "enrichment"}, 4},
    };
    for (const auto& c : cases) {
        const CliRun run = RunTavrinCli(With(c.sets, c.command));
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string previousLabel;
        std::string previousValue;
        int shared = 0;
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '\t');) {
                fields.push_back(field);
            }
            // Must stay ahead of the indexing below, since a shorter row would be read out of
            // bounds.
            ASSERT_GT(fields.size(), c.valueField) << line;
            // Compares the printed text, so values count as equal when their printed digits agree.
            // Looking only at the previous row is enough where equal values stand next to each
            // other; the empty starting value keeps the first row from matching.
            if (fields[c.valueField] == previousValue) {
                EXPECT_EQ(fields[0], previousLabel) << c.command[2] << ": " << line;
                ++shared;
            }
            previousLabel = fields[0];
            previousValue = fields[c.valueField];
        }
        // Without this check, a ranking with no neighbouring equal values would pass without
        // testing any label.
        EXPECT_GT(shared, 0) << c.command[1] << " " << c.command[2] << ": no equal values\n"
                             << run.out;
    }
}
