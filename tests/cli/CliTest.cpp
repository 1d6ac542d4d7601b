#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Counts newline characters, so empty text gives 0 and a last line without its newline would not
// be counted.
int LineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(Cli, SetsPrintsOneLinePerSet) {
    CTempDir dir;
    // Both .genes and .txt have to go from the name: the expected output calls this set just up.
    const std::string a = dir.Write("up.genes.txt", "x\ny\nz\n");
    const std::string b = dir.Write("down.txt", "y\n");
    const CliRun run = RunTavrinCli({"--seed", "4", "--sets", a, b, "sets"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The fields are position, name, number of elements, 1 for a visible set, and colour. Here up
    // has x, y and z, hence 3, and down has y alone, hence 1.
    EXPECT_EQ(run.out, "0\tup\t3\t1\t#d98200\n1\tdown\t1\t1\t#5923fe\n");
    EXPECT_EQ(run.err, "");
}

TEST(Cli, SeedFixesThePaletteOfLaterSets) {
    std::vector<std::string> args = {"--sets"};
    // Twenty sets go past the 16 fixed colours, so the generated ones are covered as well.
    for (int i = 0; i < 20; ++i)
        args.push_back(Example("cell_cycle.txt"));
    args.push_back("sets");
    std::vector<std::string> seeded = {"--seed", "11"};
    seeded.insert(seeded.end(), args.begin(), args.end());
    EXPECT_EQ(RunTavrinCli(seeded).out, RunTavrinCli(seeded).out);
    // The same file was given twenty times, so twenty lines also show that repeated files are kept
    // as separate sets.
    EXPECT_EQ(LineCount(RunTavrinCli(seeded).out), 20);
}

// Without --seed the colours come from the sets' names: two starts on the same files print
// the same colours, past the 16 fixed ones too, and an explicit seed chooses others.
TEST(Cli, SameFilesGetTheSameColoursAtEveryStart) {
    CTempDir dir;
    std::vector<std::string> args = {"--sets"};
    // Each file has its own name, s0 to s19, since the names are what the colours are derived from
    // here.
    for (int i = 0; i < 20; ++i)
        args.push_back(dir.Write("s" + std::to_string(i) + ".txt", "e" + std::to_string(i)));
    args.push_back("sets");
    const CliRun first = RunTavrinCli(args);
    // Stop here on failure: two failed runs would both print nothing and the comparison below
    // would pass without proving anything.
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(LineCount(first.out), 20);
    EXPECT_EQ(RunTavrinCli(args).out, first.out);
    std::vector<std::string> seeded = {"--seed", "11"};
    seeded.insert(seeded.end(), args.begin(), args.end());
    // The files are identical in both runs, so only the seed can account for a difference in the
    // output.
    EXPECT_NE(RunTavrinCli(seeded).out, first.out);
}

TEST(Cli, EveryInputOnTheExamples) {
    const std::vector<std::vector<std::string>> inputs = {
        {"--list", Example("pathways.list.txt")},
        {"--kestrix", Example("experiment.se"), Example("experiment.gce")},
        {"--kestrix", Example("experiment.se"), Example("experiment.gce"), "--min-genes", "20",
         "--max-p", "0.01"},
        {"--clusters", Example("kmeans_run1.dat"), Example("hierarchical_run2.dat")},
    };
    for (const auto& input : inputs) {
        std::vector<std::string> args = input;
        args.push_back("sets");
        const CliRun run = RunTavrinCli(args);
        EXPECT_EQ(run.status, 0) << input[0] << ": " << run.err;
        // More than one line is required, so an import that succeeds but yields no set, or a
        // single one, still fails.
        EXPECT_GT(LineCount(run.out), 1) << input[0];
    }
}

// As in the window after the same import: matching clusters side by side, each in its
// result's colour (first #9999ff, second #993366), not in load order and palette colours.
TEST(Cli, SetsAfterAClusterComparisonAreGroupedInTheResultsColours) {
    CTempDir dir;
    // The first result has clusters 1 = {a, b} and 2 = {c, d, e, f}; the second has 1 = {c, d, e,
    // f, g} and 2 = {a, b, h}. The best matches therefore cross the labels: the second's 1 goes
    // with the first's 2 (4 common genes), and the second's 2 with the first's 1 (2 common genes).
    const std::string first =
        dir.Write("first.dat", "# run 1\ncluster\tgene\n1\ta\n1\tb\n2\tc\n2\td\n2\te\n2\tf\n");
    const std::string second = dir.Write(
        "second.dat", "# run 2\ncluster\tgene\n1\tc\n1\td\n1\te\n1\tf\n1\tg\n2\ta\n2\tb\n2\th\n");
    const CliRun run = RunTavrinCli({"--seed", "4", "--clusters", first, second, "sets"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The labels 1 and 2 occur twice, so size and colour tell the rows apart. The sizes 5, 4, 3
    // and 2 add up to the 14 data rows, which shows that the # line and the heading are not
    // counted as genes.
    EXPECT_EQ(run.out,
              "0\t1\t5\t1\t#993366\n1\t2\t4\t1\t#9999ff\n"
              "2\t2\t3\t1\t#993366\n3\t1\t2\t1\t#9999ff\n");
}

// A minimum beyond int's range is the largest count, as in the dialog, so no category
// passes; it must not wrap around and keep every one.
TEST(Cli, AHugeMinimumGeneCountKeepsNoCategory) {
    // The minimum is passed as text because the values under test do not fit an int.
    const auto setsWithMinimum = [](const std::string& minGenes) {
        return RunTavrinCli({"--kestrix", Example("experiment.se"), Example("experiment.gce"),
                             "--min-genes", minGenes, "sets"});
    };
    // Shows that these files do yield categories, without which the empty output below would mean
    // nothing.
    EXPECT_GT(LineCount(setsWithMinimum("0").out), 1);
    // 2147483648 is one more than the largest 32-bit int; 1e20 is beyond 64 bits too and is
    // written with an exponent.
    for (const char* huge : {"1e20", "2147483648"}) {
        const CliRun run = setsWithMinimum(huge);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "") << huge;
    }
}

// A wrong command line prints the error, the usage line and the pointer to --help; input
// that cannot be read prints one line. Both exit with 2.
TEST(Cli, ErrorsGoToStderrWithStatus2) {
    CTempDir dir;
    const std::string good = dir.Write("g.txt", "x\n");
    struct Case {
        std::vector<std::string> args;
        bool usageError;
    };
    const std::vector<Case> bad = {
        {{}, true},
        {{"sets"}, true},
        {{"--sets", good}, true},
        {{"--sets", good, "--bogus", "sets"}, true},
        {{"--sets", good, "frobnicate"}, true},
        {{"--list", "sets"}, true},
        {{"--kestrix", good, "sets"}, true},
        {{"--sets", good, "--list", good, "sets"}, true},
        {{"--seed", "minus", "--sets", good, "sets"}, true},
        {{"--sets", good, "sets", "extra"}, true},
        {{"--sets", good, "diagram", "g", "g"}, true},
        {{"--kestrix", good, good, "--max-p", "-1", "sets"}, true},
        {{"--gmt", good, "--min-size", "10", "--max-size", "2", "sets"}, true},
        {{"--sets", dir.PathOf("missing.txt"), "sets"}, false},
        {{"--list", dir.Path(), "sets"}, false},
        {{"--kestrix", good, dir.PathOf("missing.gce"), "sets"}, false},
        {{"--clusters", good, dir.PathOf("missing.dat"), "sets"}, false},
    };
    // A last word that is neither a command nor a file is named.
    const CliRun bogus = RunTavrinCli({"--sets", good, "bogus"});
    EXPECT_EQ(bogus.err.substr(0, bogus.err.find('\n')),
              "tavrin-cli: no command given ('bogus' is neither a command nor a file)");
    for (const Case& c : bad) {
        const CliRun run = RunTavrinCli(c.args);
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(run.status, 2) << joined;
        EXPECT_EQ(run.out, "") << joined;
        EXPECT_EQ(run.err.rfind("tavrin-cli: ", 0), 0u) << joined << "-> " << run.err;
        if (c.usageError) {
            EXPECT_EQ(LineCount(run.err), 3) << joined << "-> " << run.err;
            EXPECT_NE(run.err.find("\nusage: tavrin-cli INPUT [OPTIONS] COMMAND [ARGS]\n"),
                      std::string::npos)
                << joined;
            EXPECT_NE(run.err.find("tavrin-cli --help"), std::string::npos) << joined;
        } else {
            EXPECT_EQ(LineCount(run.err), 1) << joined << "-> " << run.err;
        }
    }
}

// Only the first file has to be readable. A missing first file ends the run with status 2, as
// tested above, while a missing later one keeps its place as a set with an empty name and 0
// elements.
TEST(Cli, AFurtherUnreadableSetFileIsAnEmptySet) {
    CTempDir dir;
    const CliRun run = RunTavrinCli(
        {"--seed", "1", "--sets", dir.Write("a.txt", "x\n"), dir.PathOf("gone.txt"), "sets"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("1\t\t0\t1\t#"), std::string::npos) << run.out;
}

TEST(Cli, HelpListsTheCommands) {
    const CliRun run = RunTavrinCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--clusters FIRST SECOND"), std::string::npos);
    // The spaces around the word match the command's own entry and not a mention of sets elsewhere
    // in the text.
    EXPECT_NE(run.out.find("  sets "), std::string::npos);
    // Asked for anywhere on the line, even one that would not parse.
    EXPECT_EQ(RunTavrinCli({"--sets", "--help"}).out, run.out);
}

// The README shows the whole help as the program prints it; a change of one is a change of
// both (copy `tavrin-cli --help` into the README's block that starts with the usage line).
TEST(Cli, TheReadmeCarriesTheHelpAsTheProgramPrintsIt) {
    std::ifstream file(std::string(TAVRIN_EXAMPLES_DIR) + "/../README.md");
    ASSERT_TRUE(file);
    std::stringstream readme;
    readme << file.rdbuf();
    const std::string text = readme.str();
    const std::size_t start = text.find("```\nusage: tavrin-cli ");
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = text.find("```", start + 3);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.substr(start + 4, end - start - 4), RunTavrinCli({"--help"}).out);
}

TEST(Cli, VersionNamesTheProgramAndQt) {
    // missing.txt does not exist, so status 0 and an empty error stream show that --version is
    // answered without loading the input.
    const CliRun run = RunTavrinCli({"--sets", "missing.txt", "--version", "sets"});
    EXPECT_EQ(run.status, 0);
    // TAVRIN_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time. Only the major version of Qt is pinned.
    EXPECT_EQ(run.out.rfind("tavrin-cli " TAVRIN_VERSION " (Qt 6.", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}
