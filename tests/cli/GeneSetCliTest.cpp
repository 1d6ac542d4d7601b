#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "support/TempDir.h"

TEST(GeneSetCli, BinaryInputIsRefusedWithStatusTwo) {
    CTempDir dir;
    const std::string text = dir.Write("up.txt", "A\n");
    const std::string pdf = dir.Write("paper.pdf", "%PDF-1.4\n");
    for (const std::vector<std::string>& input :
         {std::vector<std::string>{"--sets", text, pdf}, {"--list", pdf}}) {
        std::vector<std::string> args = input;
        args.push_back("sets");
        const CliRun run = RunTavrinCli(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "tavrin-cli: " + pdf +
                               " looks like a PDF document; save it as tab-delimited text or "
                               "CSV\n");
    }
}

TEST(GeneSetCli, GmtPicksByPatternAndSizeThenTheFirst128) {
    CTempDir dir;
    std::string text = "EMPTY\tno genes\n";
    for (int i = 0; i < 200; ++i)
        text += "SET_" + std::to_string(i) + "\td\tG" + std::to_string(i) + "\tG0\n";
    text += "HALLMARK_A\td\tX\tY\tZ\nhallmark_b\td\tX\n";
    const std::string gmt = dir.Write("c2.gmt", text);
    const std::string gmx = dir.Write("more.gmx", "EXTRA_1\tEXTRA_2\nna\tna\nX\tQ\n");

    const CliRun picked =
        RunTavrinCli({"--seed", "1", "--gmt", gmt, gmx, "--pick", "hallmark*", "--pick", "EXTRA_?",
                      "--min-size", "1", "--max-size", "2", "sets"});
    EXPECT_EQ(picked.status, 0) << picked.err;
    std::vector<std::string> names;
    std::istringstream lines(picked.out);
    for (std::string line; std::getline(lines, line);)
        names.push_back(line.substr(line.find('\t') + 1, line.find('\t', 2) - 2));
    EXPECT_EQ(names, (std::vector<std::string>{"hallmark_b", "EXTRA_1", "EXTRA_2"}));
    EXPECT_EQ(picked.err, "tavrin-cli: " + gmt + ": 1 sets without a name or genes skipped\n");

    const CliRun capped = RunTavrinCli({"--gmt", gmt, "sets"});
    EXPECT_EQ(capped.status, 0);
    EXPECT_EQ(std::count(capped.out.begin(), capped.out.end(), '\n'), 128);
    EXPECT_NE(capped.err.find("74 matching sets left out; only the first 128 are loaded"),
              std::string::npos)
        << capped.err;

    const CliRun example =
        RunTavrinCli({"--gmt", Example("signalling_and_metabolism.gmt"), "sets"});
    EXPECT_EQ(example.status, 0);
    EXPECT_EQ(std::count(example.out.begin(), example.out.end(), '\n'), 39);

    EXPECT_EQ(RunTavrinCli({"--gmt", gmt, "--min-size", "many", "sets"}).status, 2);
    EXPECT_EQ(RunTavrinCli({"--gmt", dir.PathOf("missing.gmt"), "sets"}).status, 2);
}
