// Sessions restore the matrix and the panels exactly as they were saved.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "qt/SessionFile.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

}  // namespace

// The clustering's ties follow the order it starts from, so re-applying it to the saved set
// order moved tied columns; the saved column order comes back exactly, on the example of
// three chained sets and on random ones.
TEST(SessionCli, ColumnsComeBackInTheirSavedOrder) {
    CTempDir dir;
    std::vector<std::vector<std::string>> inputs = {{"--sets", dir.Write("A.txt", "a\nb\nc\n"),
                                                     dir.Write("B.txt", "b\nc\nd\n"),
                                                     dir.Write("C.txt", "c\nd\ne\n")}};
    // A fixed seed, so that a failure comes back on the next run; it is printed with it.
    constexpr unsigned seed = 2027;
    std::mt19937 random(seed);
    for (int round = 0; round < 8; ++round) {
        std::vector<std::string> input = {"--sets"};
        const int sets = std::uniform_int_distribution<int>(2, 6)(random);
        for (int k = 0; k < sets; ++k) {
            std::string names;
            for (int e = 0; e < 12; ++e) {
                names += "g" + std::to_string(random() % 20) + "\n";
            }
            input.push_back(
                dir.Write("r" + std::to_string(round) + "s" + std::to_string(k) + ".txt", names));
        }
        inputs.push_back(input);
    }
    const std::string session = dir.PathOf("s.tavrin");
    for (const auto& input : inputs) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + input[1]);
        const CliRun direct = RunTavrinCli(With(input, {"columns"}));
        ASSERT_EQ(direct.status, 0) << direct.err;
        ASSERT_EQ(RunTavrinCli(With(input, {"save-session", session})).status, 0);
        const CliRun reopened = RunTavrinCli({"--session", session, "columns"});
        EXPECT_EQ(reopened.out, direct.out);
    }
}

TEST(SessionCli, RankingSettingsAndColumnsSurviveARoundTrip) {
    CSession session;
    session.import.paths = {"/data/a.txt"};
    session.sets = {{"a", "", true}};
    session.columns = {"TP53", "MDM2"};
    session.ranking = {CSession::RankingSettings::Domain::kPairs, 3, 20000, true,
                       DiagramKind::kVenn};
    std::string error;
    const auto back = SessionFromJson(SessionToJson(session), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->ranking, session.ranking);
    EXPECT_EQ(back->columns, session.columns);
    EXPECT_EQ(*back, session);

    // A version 1 file opens with the defaults for what it lacks.
    const std::string version1 =
        R"({"format": "tavrin-session", "version": 1, "import": {"kind": "set files",
            "paths": ["/data/a.txt"]}, "sets": [{"name": "a", "ticked": true}],
            "columnOrder": "name", "filter": {"threshold": 2, "grey": true},
            "diagram": {"kind": "venn", "sets": ["a"]}, "elementShape": "squares"})";
    const auto old = SessionFromJson(version1, error);
    ASSERT_TRUE(old) << error;
    EXPECT_EQ(old->ranking, CSession::RankingSettings{});
    EXPECT_TRUE(old->columns.empty());
    EXPECT_EQ(old->filterThreshold, 2);
    EXPECT_EQ(old->columnOrder, "name");
}

// What a session names that is no longer there is told, and read errors of its inputs too.
TEST(SessionCli, GoneDiagramSetsAndUnreadableInputsAreNamed) {
    CTempDir dir;
    const std::string a = dir.Write("a.txt", "x\ny\n");
    const std::string b = dir.Write("b.txt", "y\n");
    const std::string session = dir.PathOf("s.tavrin");
    ASSERT_EQ(RunTavrinCli({"--sets", a, b, "save-session", session}).status, 0);
    std::string text = ReadWholeFile(session);
    text.replace(text.find("\"sets\": [\n"), 10, "\"sets\": [\"a\", \"gone\"\n");
    const std::string withDiagram = dir.Write("d.tavrin", text);
    const std::string resaved = dir.PathOf("again.tavrin");
    const CliRun run = RunTavrinCli({"--session", withDiagram, "save-session", resaved});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "tavrin-cli: the session's diagram set gone is no longer in its input\n");
    std::string error;
    const auto saved = ReadSessionFile(resaved, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->diagramSets, (std::vector<std::string>{"a"}));

    std::string unreadable = ReadWholeFile(session);
    unreadable.replace(unreadable.find(a), a.size(), "/proc/self/mem");
    const CliRun mem = RunTavrinCli({"--session", dir.Write("m.tavrin", unreadable), "sets"});
    EXPECT_EQ(mem.status, 2);
    EXPECT_EQ(mem.err, "tavrin-cli: /proc/self/mem cannot be read: Input/output error\n");
}
