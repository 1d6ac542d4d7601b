// Sessions keep the enrichment's settings and the sets added from element lists.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"
#include "qt/SessionFile.h"
#include "support/TempDir.h"

// The enrichment's settings and the sets added from element lists survive a round trip; a
// session without them (written before they were kept) opens with the defaults, and
// damaged values are refused.
TEST(EnrichmentSession, SettingsAndListedSetsSurviveARoundTrip) {
    CSession session;
    session.import.paths = {"/data/a.txt"};
    session.sets = {{"a", "", true}, {"HALLMARK_P53", "", false}};
    session.enrichment.collections = {"/data/c2.gmt", "/data/go.gmx.gz"};
    session.enrichment.bounds = {5, 200};
    session.enrichment.background = CEnrichmentBackground::Kind::kList;
    session.enrichment.backgroundFile = "/data/universe.txt";
    session.listedSets = {{"HALLMARK_P53", {"TP53", "MDM2", "CDKN1A"}}};
    std::string error;
    const auto back = SessionFromJson(SessionToJson(session), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->enrichment, session.enrichment);
    EXPECT_EQ(back->listedSets, session.listedSets);
    EXPECT_EQ(*back, session);

    // The same session as written before enrichment was kept: without those sections.
    CSession plainSession;
    plainSession.import = session.import;
    QJsonObject before =
        QJsonDocument::fromJson(QByteArray::fromStdString(SessionToJson(plainSession))).object();
    before.remove("enrichment");
    before.remove("listedSets");
    const auto text = [](const QJsonObject& object) {
        return QJsonDocument(object).toJson().toStdString();
    };
    const auto plain = SessionFromJson(text(before), error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->enrichment, CEnrichmentSettings{});
    EXPECT_TRUE(plain->listedSets.empty());

    const struct {
        const char* part;
        const char* message;
    } damaged[] = {
        {R"({"enrichment": {"collections": "c2.gmt", "categoryMin": 10, "categoryMax": 500,
             "background": "loaded", "backgroundFile": "", "backgroundCount": 0}})",
         "the enrichment's collections are not a list of files"},
        {R"({"enrichment": {"collections": [], "categoryMin": 1.5, "categoryMax": 500,
             "background": "loaded", "backgroundFile": "", "backgroundCount": 0}})",
         "the enrichment's category sizes are not whole numbers"},
        {R"({"enrichment": {"collections": [], "categoryMin": 10, "categoryMax": 500,
             "background": "everything", "backgroundFile": "", "backgroundCount": 0}})",
         "the enrichment's background 'everything' is not loaded, file or count"},
        {R"({"listedSets": [{"name": "X", "elements": ["a", 2]}]})",
         "a set added from an element list lacks its name or elements"},
    };
    for (const auto& c : damaged) {
        QJsonObject object = before;
        const QJsonObject part = QJsonDocument::fromJson(c.part).object();
        ASSERT_FALSE(part.isEmpty()) << c.part;
        for (auto key = part.begin(); key != part.end(); ++key) {
            object.insert(key.key(), key.value());
        }
        EXPECT_FALSE(SessionFromJson(text(object), error)) << c.part;
        EXPECT_EQ(error, std::string("a damaged session: ") + c.message);
    }
}

// A session's listed sets come back after its import's, ticks and order applied to them too.
TEST(EnrichmentSession, ListedSetsComeBackWhenTheSessionOpens) {
    CTempDir dir;
    CSession session;
    session.import =
        CImportRecord::Of(CImportRecord::Kind::kSetFiles, {dir.Write("A.txt", "a\nb\nc\n")});
    session.sets = {{"CATEGORY", "", true}, {"A", "", true}};
    session.listedSets = {{"CATEGORY", {"b", "c", "z"}}};
    const std::string path = dir.Write("s.tavrin", SessionToJson(session));
    const CliRun run = RunTavrinCli({"--session", path, "sets"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    // index, name, size: the listed set first, as the session ordered the sets.
    std::vector<std::string> sets;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string index, name, size;
        std::getline(fields, index, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, size, '\t');
        sets.push_back(name + " " + size);
    }
    EXPECT_EQ(sets, (std::vector<std::string>{"CATEGORY 3", "A 3"}));
    // Saved again from the command line, they stay.
    const std::string again = dir.PathOf("again.tavrin");
    ASSERT_EQ(RunTavrinCli({"--session", path, "save-session", again}).status, 0);
    std::string error;
    const auto reread = ReadSessionFile(again, error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(reread->listedSets, session.listedSets);
}
