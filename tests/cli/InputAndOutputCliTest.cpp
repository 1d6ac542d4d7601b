// What the batch front end tells of its inputs, and where it refuses to write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QXmlStreamReader>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "qt/support/GuiApplication.h"
#include "support/MemoryLimit.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

class InputAndOutputCliTest : public ::testing::Test {
protected:
    // Qt takes the number format of the environment; the batch front end starts Qt only to
    // draw a figure, never before it prints numbers.
    static void SetUpTestSuite() {
        EnsureGuiApplication();
        std::setlocale(LC_NUMERIC, "C");
    }

    CTempDir dir;
};

}  // namespace

// Counts agree with each other once a repeat is merged, and the load says what it merged.
TEST_F(InputAndOutputCliTest, RepeatedElementsCountOnce) {
    const std::string x = dir.Write("X.txt", "a\nb\na\nc\n");
    const std::string all = dir.Write("All.txt", "a\nb\nc\nd\n");
    const CliRun diagram = RunTavrinCli({"--sets", x, all, "diagram", "X", "All"});
    ASSERT_EQ(diagram.status, 0) << diagram.err;
    EXPECT_NE(diagram.out.find("A=All\nB=X\n"), std::string::npos) << diagram.out;
    EXPECT_NE(diagram.out.find("sizeA=4\nsizeB=3\n"), std::string::npos);
    EXPECT_NE(diagram.out.find("nAB=3\n"), std::string::npos);
    EXPECT_NE(diagram.out.find("union=4\n"), std::string::npos);
    EXPECT_EQ(diagram.err, "tavrin-cli: X.txt: 1 repeated entry merged\n");

    const CliRun jaccard = RunTavrinCli({"--sets", x, all, "rank", "pairs", "jaccard"});
    EXPECT_NE(jaccard.out.find("\t0.750000"), std::string::npos) << jaccard.out;
    const CliRun universe =
        RunTavrinCli({"--sets", x, all, "rank", "pairs", "pvalue", "--universe", "4"});
    EXPECT_EQ(universe.status, 0) << universe.err;
}

TEST_F(InputAndOutputCliTest, DamagedAndHostileInputsAreRefusedWithOneLine) {
    const std::string good = dir.Write("good.txt", "a\n");
    // A gzip member cut short: the header of a compressed "a\n" and half its data.
    const std::string truncated = dir.Write(
        "cut.txt.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03\x4b\xe4", 12));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"--sets", good, truncated, "sets"},
         "tavrin-cli: " + truncated + " is damaged: unexpected end of compressed data\n"},
        {{"--list", truncated, "sets"},
         "tavrin-cli: " + truncated + " is damaged: unexpected end of compressed data\n"},
        {{"--gmt", dir.Write("c.gmt.gz", std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8)),
          "sets"},
         "tavrin-cli: " + dir.PathOf("c.gmt.gz") +
             " is damaged: unexpected end of compressed data\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const CliRun run = RunTavrinCli(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(InputAndOutputCliTest, MoreThan128FilesAreToldAsLeftOut) {
    std::vector<std::string> args = {"--sets"};
    for (int i = 0; i < 130; ++i) {
        args.push_back(dir.Write("s" + std::to_string(i) + ".txt", "g\n"));
    }
    const CliRun run = RunTavrinCli(With(args, {"sets"}));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "tavrin-cli: 2 of 130 files left out: at most 128 sets\n");
}

// A name with a control character in its file name reaches the figure; the SVG stays
// well-formed XML.
TEST_F(InputAndOutputCliTest, SvgOfNamesWithControlCharactersIsWellFormed) {
    const std::string a = dir.Write("a\x01x.txt", "g\x02h\nk\n");
    const std::string b = dir.Write("b.txt", "k\n");
    const std::string svg = dir.PathOf("v.svg");
    const CliRun run = RunTavrinCli({"--sets", a, b, "render", "venn", "0", "1", "--out", svg});
    ASSERT_EQ(run.status, 0) << run.err;
    QFile file(QString::fromStdString(svg));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    bool named = false;
    while (!xml.atEnd()) {
        xml.readNext();
        named |= xml.isCharacters() && xml.text().contains(QChar(0xFFFD));
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_TRUE(named);
}

TEST_F(InputAndOutputCliTest, WritesRefuseDevicesPipesAndInputs) {
    const std::string a = dir.Write("a.txt", "x\ny\n");
    const std::string b = dir.Write("b.txt", "y\n");
    const std::string fifo = dir.PathOf("x.svg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(a, dir.PathOf("link-to-a.txt"));
    const std::vector<std::string> load = {"--sets", a, b};
    struct Case {
        std::vector<std::string> command;
        std::string err;
    };
    const std::vector<Case> cases = {
        {{"save-session", "/dev/null"},
         "the session could not be saved to /dev/null: it is not a regular file"},
        {{"render", "venn", "a", "b", "--out", fifo},
         "render: cannot write " + fifo + ": it is not a regular file"},
        {{"save-session", a},
         "the session could not be saved to " + a +
             ": it is a data file of the open sets, which it would replace"},
        {{"save-session", dir.PathOf("link-to-a.txt")},
         "the session could not be saved to " + dir.PathOf("link-to-a.txt") +
             ": it is a data file of the open sets, which it would replace"},
        {{"render", "venn", "a", "b", "--format", "svg", "--out", dir.PathOf("b.txt")},
         "render: cannot write " + dir.PathOf("b.txt") +
             ": it is a data file of the open sets, which it would replace"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.back());
        const CliRun run = RunTavrinCli(With(load, c.command));
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tavrin-cli: " + c.err + "\n");
    }
    struct stat info {};
    ASSERT_EQ(stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadWholeFile(a), "x\ny\n");
}

TEST_F(InputAndOutputCliTest, LinksAreWrittenThroughAndDashIsStandardOutput) {
    const std::vector<std::string> load = {"--sets", dir.Write("a.txt", "x\ny\n"),
                                           dir.Write("b.txt", "y\n")};
    const std::string target = dir.Write("real.tavrin", "old");
    const std::string link = dir.PathOf("link.tavrin");
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(RunTavrinCli(With(load, {"save-session", link})).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_NE(ReadWholeFile(target).find("tavrin-session"), std::string::npos);

    const CliRun session = RunTavrinCli(With(load, {"save-session", "-"}));
    EXPECT_EQ(session.status, 0);
    EXPECT_EQ(session.out, ReadWholeFile(target));
    const CliRun svg =
        RunTavrinCli(With(load, {"render", "venn", "a", "b", "--out", "-", "--format", "svg"}));
    EXPECT_EQ(svg.status, 0) << svg.err;
    EXPECT_EQ(svg.out.rfind("<?xml", 0), 0u);
    const CliRun png = RunTavrinCli(With(load, {"render", "venn", "a", "b", "--out", "-"}));
    EXPECT_EQ(png.out.substr(0, 4), "\x89PNG");
}

namespace {

// The batch front end's status and stderr as "STATUS ERR", run where the address space may
// grow by extra bytes beyond what is mapped already.
std::string RunCliUnderMemoryLimit(const std::vector<std::string>& args, std::size_t extra) {
    return RunUnderMemoryLimit(
        [&args] {
            const CliRun run = RunTavrinCli(args);
            return std::to_string(run.status) + " " + run.err;
        },
        extra);
}

}  // namespace

// Under a limit of address space, running out of memory in a load is one line and status 2,
// and a clustering that cannot get its distance store is told. The limit would hold no
// sanitizer's shadow memory, so these cases run only in a build without one.
TEST_F(InputAndOutputCliTest, RunningOutOfMemoryIsTold) {
    if (!kMemoryLimitsApply) {
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
    }
    const std::string many = dir.Write("many.txt", NamesBeyondTheMemoryLimit());
    EXPECT_EQ(RunCliUnderMemoryLimit({"--sets", many, "sets"}, 100u << 20),
              "2 tavrin-cli: not enough memory to load the input\n");

    // The load's threads reserve much address space of their own.
    const std::vector<std::string> sets = SetsWhoseClusteringNeedsGigabytes();
    std::vector<std::string> args = {"--sets"};
    for (std::size_t k = 0; k < sets.size(); ++k) {
        args.push_back(dir.Write("c" + std::to_string(k) + ".txt", sets[k]));
    }
    const std::string report = RunCliUnderMemoryLimit(With(args, {"columns"}), 1200u << 20);
    EXPECT_EQ(report.rfind("0 tavrin-cli: the hierarchical clustering of ", 0), 0u) << report;
    EXPECT_NE(report.find(" columns needs "), std::string::npos) << report;
    EXPECT_NE(report.find("; the columns keep their order\n"), std::string::npos) << report;
}
