/*
 * Runs the command that compares two clustering result files, with scripted choosers in place of
 * the file dialogs, and checks the sets, labels, tabs, windows and comparison mode it leaves. The
 * fixture writes the result files; Run hands their paths to the chooser as answers, first file
 * first, and a dialog left without an answer counts as cancelled. The tests follow the command
 * from a full load through a cancel or a bad file at either step to the cap on the number of sets.
 * StartWithPanels comes before each run, and tests that loop over cases renew the application or
 * the whole fixture between them.
 */
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QTest>

#include "core/matrix/SetOrderings.h"
#include "core/model/Set.h"
#include "gui/app/TavrinDoc.h"
#include "gui/support/ImportTestSupport.h"
#include "gui/support/PanelsFixture.h"
#include "gui/treemap/TavrinView.h"

namespace {
// Compared as a whole, line breaks included. It is expected only when the first file cannot be
// opened; a missing second file stops the command without a message.
constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";

class ClusterComparisonTest : public ImportTest {
protected:
    // Two header lines, then one (cluster id, element) line per pair.
    std::string ResultFile(const std::string& name,
                           const std::vector<std::pair<std::string, std::string>>& lines) const {
        // Empty `lines` still give both header lines, which makes a readable file without
        // clusters. The pair {"2", "g1"} becomes a line with 2 and g1 parted by a tab.
        std::string text = "# a clustering run\ncluster\tgene\n";
        for (const auto& [id, element] : lines) {
            text += id + "\t" + element + "\n";
        }
        return temp.Write(name, text);
    }
    // A result file with `count` clusters c000, c001, ..., one element each.
    std::string ManyClusters(const std::string& name, int count) const {
        std::vector<std::pair<std::string, std::string>> lines;
        for (int k = 0; k < count; ++k) {
            char id[16];
            // The zero padding makes byte order equal number order up to c999, so the 128th id of
            // a long file is c127.
            std::snprintf(id, sizeof id, "c%03d", k);
            // The elements carry the file's name, as in one0 and two0, so two files made here
            // share ids but no elements.
            lines.emplace_back(id, name + std::to_string(k));
        }
        return ResultFile(name + ".dat", lines);
    }
};

// Answers the second dialog only after running `before`, so a test can change the files
// between the two dialogs.
class CBetweenDialogsChooser : public CScriptedFileChooser {
public:
    std::function<void()> before;
    std::optional<std::vector<std::string>> ChooseOpenFiles(QWidget* owner,
                                                            const CFileRequest& request) override {
        // `requests` holds the dialogs asked so far, so its size is 1 just as the second dialog is
        // about to be answered, and `before` runs at that point only.
        if (requests.size() == 1 && before)
            before();
        return CScriptedFileChooser::ChooseOpenFiles(owner, request);
    }
};
}  // namespace

TEST_F(ClusterComparisonTest, LoadsBothResultsInIdOrderWithTheirLabels) {
    StartWithPanels();
    // The ids are out of order and cluster 2 is split over two lines, to show that the load sorts
    // the ids and gathers the elements. Byte order puts "10" between "1" and "2".
    const std::string first =
        ResultFile("kmeans.dat", {{"2", "g1"}, {"10", "g2"}, {"1", "g3"}, {"2", "g4"}});
    const std::string second = ResultFile("hier.txt", {{"b", "g1"}, {"a", "g2"}, {"b", "g3"}});
    Run(&CAppActions::compareClusterings, {first, second});

    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "First Clustering Result File");
    EXPECT_EQ(files.requests[0].filter, "First Clustering Result File (*.dat;*.txt)|*.dat;*.txt||");
    EXPECT_EQ(files.requests[1].title, "Second Clustering File");
    EXPECT_EQ(files.requests[1].filter, "Second Clustering File (*.dat;*.txt)|*.dat;*.txt||");
    for (const CFileRequest& request : files.requests) {
        EXPECT_EQ(request.defaultExtension, "txt");
        EXPECT_FALSE(request.multipleSelection);
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
    EXPECT_EQ(app->GetDocument()->GetPathName(), first);

    // The tabs keep the load order, no clustering order: the first file's ids byte-wise, then
    // the second's. The matrix window, opened last, has since regrouped the sets by
    // concordance, each set keeping its label and elements.
    const std::vector<std::string> ids = {"1", "10", "2", "a", "b"};
    EXPECT_EQ(TabTitles(), ids);
    // The regrouping leaves the order of the sets open, so the names are sorted before they are
    // compared; `ids` is already in byte order.
    auto names = SetNames();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, ids);
    ASSERT_EQ(workspace.collection.labels.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const CSet* set = workspace.collection.GetSet(k);
        // The two files share no id here, so the name alone tells which file a set came from. The
        // label must be that file's name without folder and extension.
        const bool fromFirst = set->name == "1" || set->name == "10" || set->name == "2";
        EXPECT_EQ(workspace.collection.labels[static_cast<std::size_t>(k)],
                  fromFirst ? "kmeans" : "hier")
            << set->name;
        if (set->name == "2") {
            // Both lines of cluster 2 end up in one set, although other clusters stand between
            // them in the file.
            EXPECT_EQ(set->elements, (std::vector<std::string>{"g1", "g4"}));
        }
        EXPECT_EQ(Tabs().GetView(k)->setIndex, k);
    }
    EXPECT_EQ(Tabs().GetMode(), CTabWnd::kModeOverview);
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    EXPECT_FALSE(Frame().GetTreemapFrame()->isVisible());
    ExpectPanelsShowTheLoadedSets();
}

// The matrix's rebuild that follows a reordering groups compared clusterings again, which
// reorders the sets once more: that is part of the one follow-up, not a change to follow
// anew, and the set list, filled after the rebuild, shows the sets as grouped.
TEST_F(ClusterComparisonTest, AReorderingIsFollowedOnceThroughTheRegrouping) {
    StartWithPanels();
    Run(&CAppActions::compareClusterings,
        {ResultFile("kmeans.dat", {{"2", "g1"}, {"10", "g2"}, {"1", "g3"}, {"2", "g4"}}),
         ResultFile("hier.txt", {{"b", "g1"}, {"a", "g2"}, {"b", "g3"}})});
    // Registered after the comparison has loaded, so that only hints caused by the sort are
    // counted.
    CHintRecorder recorder;
    app->GetDocument()->AddView(&recorder);
    SortSetsByName(workspace.collection);
    // The recorder is a local object and must leave the document's views before it goes out of
    // scope.
    app->GetDocument()->RemoveView(&recorder);
    EXPECT_EQ(recorder.Count(UpdateHint::kReordered), 1);
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(ClusterComparisonTest, FirstFileWithoutClustersLeavesTabZeroToTheSecond) {
    StartWithPanels();
    // The first file opens and has its headers but no cluster, which is not an error: the command
    // goes on, and set "7" of the second file takes position 0.
    Run(&CAppActions::compareClusterings,
        {ResultFile("empty.dat", {}), ResultFile("other.dat", {{"7", "x"}, {"8", "y"}})});
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(TabTitles(), (std::vector<std::string>{"7", "8"}));
    EXPECT_EQ(Tabs().GetView(0)->setIndex, 0);
}

TEST_F(ClusterComparisonTest, FirstDialogCancelledChangesNothing) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    // Kept to show that the cancelled command leaves the same frame in place instead of building a
    // new one.
    CTabFrameWnd* frame = Frame().GetTreemapFrame();
    // Set by hand, and only after LoadTwoSets, because opening sets clears the mode. Starting from
    // kClusterings shows that the cancel does not reset it.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    Run(&CAppActions::compareClusterings);
    EXPECT_EQ(files.requests.size(), 2u);  // the Open of the sets, then the first dialog
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
    EXPECT_EQ(SetNames(), names);
    EXPECT_EQ(Frame().GetTreemapFrame(), frame);
    ExpectPanelsUnchanged();
}

TEST_F(ClusterComparisonTest, SecondDialogCancelledKeepsSetsAndModeBehindTheHiddenOverview) {
    // Both starting modes are tried, so the test notices a cancel that sets the mode too early as
    // well as one that clears it.
    for (ComparisonMode mode : {ComparisonMode::kNone, ComparisonMode::kClusterings}) {
        SCOPED_TRACE(mode == ComparisonMode::kNone ? "sets" : "clusterings");
        StartWithPanels();
        const auto names = LoadTwoSets();
        workspace.clusterComparisonMode = mode;
        // Only one answer is given, so the second dialog is the one that is cancelled. Unlike a
        // cancel in the first dialog, this leaves the panels disabled.
        Run(&CAppActions::compareClusterings, {ResultFile("run1.dat", {{"1", "g"}})});
        EXPECT_EQ(workspace.clusterComparisonMode, mode);
        EXPECT_EQ(SetNames(), names);
        EXPECT_TRUE(messages.shown.empty());
        ExpectStoppedWithPanelsDisabled();
        // Gives the next mode a fresh fixture. The SetUp after the last pass leaves one for the
        // framework's own TearDown to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(ClusterComparisonTest, UnreadableFirstFileShowsTheMessage) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    // PathOf only names a path in the temporary folder; no file is written there.
    Run(&CAppActions::compareClusterings, {temp.PathOf("missing.dat")});
    EXPECT_EQ(messages.shown, std::vector<std::string>{kCannotOpenFile});
    EXPECT_EQ(files.requests.size(), 2u);  // no second dialog
    // The document is gone after the failure, while the sets loaded earlier stay in the
    // collection.
    EXPECT_EQ(app->GetDocument(), nullptr);
    EXPECT_EQ(SetNames(), names);
}

TEST_F(ClusterComparisonTest, FilesThatCannotBeReadStopSilently) {
    struct Case {
        const char* what;
        // The first file exists when it is chosen and is deleted as the second dialog opens, so it
        // fails only when it is read, after the point where a missing file gives a message.
        bool firstGoesAway;
        // The sets left afterwards: none when the first file is lost, those of the first file when
        // only the second cannot be read.
        std::vector<std::string> sets;
    };
    const Case cases[] = {
        {"first file gone before it is read", true, {}},
        {"second file unreadable", false, {"1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBetweenDialogsChooser chooser;
        settings = std::make_unique<CAppSettings>(QString::fromStdString(temp.PathOf("p.ini")));
        // The application is built anew around this case's chooser, whose answers are filled in
        // further down.
        app = std::make_unique<CTavrinApp>(workspace, CAppServices{chooser, messages, *settings});
        StartWithPanels();
        files.answers.clear();
        const std::string first = ResultFile("run1.dat", {{"1", "g1"}, {"2", "g2"}});
        const std::string second =
            c.firstGoesAway ? ResultFile("run2.dat", {{"1", "g1"}}) : temp.PathOf("missing.dat");
        chooser.answers = {std::vector<std::string>{first}, std::vector<std::string>{second}};
        if (c.firstGoesAway) {
            chooser.before = [&first] { std::remove(first.c_str()); };
        }
        ASSERT_TRUE(app->Actions().Run(app->Actions().compareClusterings));
        ProcessEvents();
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_EQ(SetNames(), c.sets);
        // The mode is already that of a comparison although the load stopped half way, whereas
        // cancelling the second dialog leaves it as it was.
        EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
        ExpectStoppedWithPanelsDisabled();
        // The chooser lives for one pass of the loop, so the application that uses it has to go
        // first.
        app.reset();
    }
}

TEST_F(ClusterComparisonTest, SetsBeyondTheCapGetNoTab) {
    struct Case {
        int firstClusters;
        int secondClusters;
        int fromFirst;  // of the 128 sets
    };
    // With 130 + 5 clusters the first file alone fills the 128 places and the second adds nothing.
    // With 100 + 100 the second adds 28, c000 to c027, so the last set is its c027.
    for (const Case c : {Case{130, 5, 128}, Case{100, 100, 100}}) {
        SCOPED_TRACE(std::to_string(c.firstClusters) + "+" + std::to_string(c.secondClusters));
        StartWithPanels();
        Run(&CAppActions::compareClusterings,
            {ManyClusters("one", c.firstClusters), ManyClusters("two", c.secondClusters)});
        ASSERT_EQ(workspace.collection.GetCount(), 128);
        EXPECT_EQ(Tabs().GetTabCount(), 128);
        EXPECT_EQ(SetNames(), TabTitles());
        // The first 128 ids of a longer file are the byte-wise smallest.
        EXPECT_EQ(workspace.collection.GetSet(127)->name, c.fromFirst == 128 ? "c127" : "c027");
        const auto& labels = workspace.collection.labels;
        // Both files use the same ids, so only the labels can tell how many sets each of them
        // gave.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "one"), c.fromFirst);
        EXPECT_EQ(std::count(labels.begin(), labels.end(), "two"), 128 - c.fromFirst);
        TearDown();
        SetUp();
    }
}

TEST_F(ClusterComparisonTest, OnlyTheOtherImportsClearTheModeEvenWhenCancelled) {
    StartWithPanels();
    // Covers the dialogs that are not file choosers; the file choosers are cancelled by having no
    // answers left.
    app->SetDialogRunner([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
    for (Command command :
         {&CAppActions::fileOpen, &CAppActions::openList, &CAppActions::importKestrix}) {
        SCOPED_TRACE(command);
        Run(&CAppActions::compareClusterings,
            {ResultFile("a.dat", {{"1", "x"}}), ResultFile("b.dat", {{"1", "x"}})});
        // The mode has to be set anew in every pass, or the check after the command would hold
        // without the command having done anything.
        ASSERT_EQ(workspace.clusterComparisonMode, ComparisonMode::kClusterings);
        Run(command);  // every dialog cancelled
        EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    }
}
