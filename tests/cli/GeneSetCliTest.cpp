#include <gtest/gtest.h>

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
