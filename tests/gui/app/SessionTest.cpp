// Recent imports that run again and sessions that reopen in a restarted program.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>

#include "core/matrix/SetOrderings.h"
#include "core/model/Set.h"
#include "gui/app/CommandLine.h"
#include "gui/app/TavrinDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/ImportTestSupport.h"

namespace {

// What a session restores, read from a running program.
struct ShownState {
    // Names with their ticks, in the order of the collection, so that a changed order counts as a
    // difference too.
    std::vector<std::pair<std::string, bool>> sets;
    std::vector<std::string> columns;
    std::vector<bool> columnsShown;
    int filterThreshold = 0;
    FilterMode filterMode = FilterMode::Hide;
    // Names rather than indices, so that a failed comparison can be read without knowing the set
    // order.
    std::vector<std::string> diagram;
    DiagramKind diagramKind = DiagramKind::kFan;
    ElementShape elementShape = ElementShape::kCircles;
    CSession::RankingSettings ranking;
    CountMode countMode = CountMode::Exclusive;
    CColumnNarrowing narrowing;
    // Compares all the fields, so a new one is included at once. It also has to be filled in
    // StateOf, or both sides keep the same initial value and a lost setting passes unnoticed.
    friend bool operator==(const ShownState&, const ShownState&) = default;
};

// GoogleTest finds this by its argument type and uses it when a comparison fails. A ticked set
// prints as "down+ ", an unticked one as "early- ". Ranking, count mode and narrowing are compared
// but not printed, so two texts that look alike point to one of those.
void PrintTo(const ShownState& state, std::ostream* out) {
    for (const auto& [name, ticked] : state.sets)
        *out << name << (ticked ? "+ " : "- ");
    *out << "| " << state.columns.size() << " columns, filter " << state.filterThreshold << "/"
         << (state.filterMode == FilterMode::Grey ? "grey" : "hide") << ", diagram "
         << state.diagram.size() << " kind "
         << (state.diagramKind == DiagramKind::kVenn ? "venn" : "fan") << ", shape "
         << (state.elementShape == ElementShape::kCircles ? "circles" : "squares");
}

// The workspace and the frame have to belong to the same program, because the set indices from the
// selection panel are looked up in this collection. Both panels must exist.
ShownState StateOf(const CWorkspace& workspace, const CMainFrame& frame) {
    ShownState state;
    const CSetCollection& collection = workspace.collection;
    for (int k = 0; k < collection.GetCount(); ++k)
        state.sets.emplace_back(collection.GetSet(k)->name,
                                collection.IsVisible(static_cast<unsigned>(k)));
    state.columns = workspace.matrix.Elements();
    for (int c = 0; c < workspace.matrix.GetColumnCount(); ++c)
        state.columnsShown.push_back(workspace.matrix.IsColumnShown(c));
    state.filterThreshold = workspace.matrix.GetFilterThreshold();
    state.filterMode = workspace.matrix.GetFilterMode();
    const CSetSelectionFormView& selection = *frame.GetSelectionPanel();
    for (const int set : selection.DiagramSets())
        state.diagram.push_back(collection.GetSet(set)->name);
    state.diagramKind = selection.GetDiagramKind();
    state.elementShape = workspace.GetElementShape();
    state.ranking = frame.GetRankingPanel()->Settings();
    state.countMode = workspace.matrix.GetCountMode();
    state.narrowing = workspace.matrix.GetNarrowing();
    return state;
}

class SessionTest : public ImportTest {
protected:
    // Nine names, A to I. Six of them lie in two sets each, for instance C and D in up and down,
    // which gives the filter and the diagram something to work on.
    std::vector<std::string> FourFiles() const {
        return {temp.Write("up.txt", "A\nB\nC\nD\n"), temp.Write("down.txt", "C\nD\nE\n"),
                temp.Write("early.txt", "A\nE\nF\nG\nH\n"), temp.Write("late.txt", "B\nH\nI\n")};
    }
    void Open(const std::vector<std::string>& paths) {
        files.answers.push_back(paths);
        ASSERT_TRUE(app->Actions().Run(app->Actions().fileOpen));
        ProcessEvents();
    }
    // Entry 0 is the latest import.
    QAction* RecentEntry(int entry) {
        return app->Actions().recentFiles[static_cast<std::size_t>(entry)];
    }
    // Works on the loaded sets as a user would: orders, unticks, filters, picks a diagram.
    void WorkOnTheSets() {
        // Sorting turns up, down, early, late into down, early, late, up; the row and set numbers
        // below refer to this new order. It changes the collection directly, so the views have to
        // be told and the list refreshed before a row is unticked.
        SortSetsByName(workspace.collection);
        Frame().GetActiveDocument()->UpdateAllViews(UpdateHint::kReordered);
        CSetSelectionFormView& selection = *Frame().GetSelectionPanel();
        selection.RefreshSetList();
        // Row 1 is early after the sort.
        selection.SetList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        ProcessEvents();
        workspace.matrix.SortColumnsByName();
        // This value and those that follow differ from the initial ones in ShownState: threshold 2
        // instead of 0, grey instead of hide, Venn instead of fan. A setting that was not restored
        // therefore has a chance to show.
        selection.RestoreFilter(2, FilterMode::Grey);
        selection.SetDiagramGroup(0, 2, 3);
        selection.SetDiagramKind(DiagramKind::kVenn);
        const CSession::RankingSettings ranking{CSession::RankingSettings::Domain::kPairs, 3, 100,
                                                true, DiagramKind::kVenn};
        Frame().GetRankingPanel()->ApplySettings(ranking);
        // Reading the settings back shows that the panel took them unchanged, so a later
        // difference must come from saving or reopening.
        ASSERT_EQ(Frame().GetRankingPanel()->Settings(), ranking);
        ASSERT_TRUE(app->Actions().Run(app->Actions().changeShape));
        ProcessEvents();
        // Inclusive counts, and only the two largest intersections.
        ASSERT_TRUE(app->Actions().Run(app->Actions().countInclusive));
        CPermMatrixView* view = Frame().OpenMatrixWindow();
        ASSERT_NE(view, nullptr);
        view->SetNarrowing({2, 0, 0, kMaxSets});
        ProcessEvents();
    }
};

}  // namespace

TEST_F(SessionTest, RecentEntriesRunTheirImportAgain) {
    StartWithPanels();
    const std::vector<std::string> four = FourFiles();
    Open(four);
    const std::string list = temp.Write("pathways.txt", "g1\tA\ng2\tB\n");
    Run(&CAppActions::openList, {list});
    ASSERT_TRUE(RecentEntry(0)->isVisible());
    // The & marks the digit as the keyboard shortcut of the entry.
    EXPECT_EQ(RecentEntry(0)->text(), "&1 list pathways.txt");
    // With four files, the text names the first two and replaces the others with dots.
    EXPECT_EQ(RecentEntry(1)->text(), "&2 4 set files: up.txt, down.txt, ...");
    EXPECT_FALSE(RecentEntry(2)->isVisible());

    RecentEntry(1)->trigger();
    ProcessEvents();
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"up", "down", "early", "late"}));
    ExpectPanelsShowTheLoadedSets();
    // Running an entry again moves it to the top instead of adding a third, so the list import is
    // now entry 1, the one triggered below.
    EXPECT_EQ(RecentEntry(0)->text(), "&1 4 set files: up.txt, down.txt, ...");

    // A file that is gone: the usual message naming it, and the sets stay.
    std::filesystem::remove(list);
    RecentEntry(1)->trigger();
    ProcessEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("File cannot be opened."), std::string::npos);
    EXPECT_NE(messages.shown[0].find(list), std::string::npos);
    EXPECT_EQ(SetNames().size(), 4u);
}

TEST_F(SessionTest, SavedSessionReopensInARestartedProgram) {
    StartWithPanels();
    Open(FourFiles());
    WorkOnTheSets();
    const ShownState saved = StateOf(workspace, Frame());
    // These checks make sure that the work left its marks; without them, two untouched states
    // could compare as equal.
    ASSERT_EQ(saved.sets[1].second, false);
    // Sets 0, 2 and 3 of the sorted order.
    ASSERT_EQ(saved.diagram, (std::vector<std::string>{"down", "late", "up"}));
    ASSERT_EQ(saved.filterThreshold, 2);
    ASSERT_EQ(saved.countMode, CountMode::Inclusive);
    ASSERT_EQ(std::count(saved.columnsShown.begin(), saved.columnsShown.end(), true), 2);

    const std::string session = temp.PathOf("work.tavrin");
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(app->Actions().Run(app->Actions().saveSession));
    // The proposed name comes from the first imported file, although the sort has put down in
    // front.
    EXPECT_EQ(files.requests.back().proposedName, "up");
    ASSERT_TRUE(std::filesystem::exists(session));
    EXPECT_TRUE(messages.shown.empty());

    // A new program with a workspace of its own.
    app.reset();
    ProcessEvents();
    // A workspace of its own, so the sets found in it have to come from the session. It is
    // declared before the program that uses it and is therefore destroyed after it.
    CWorkspace restarted(42u);
    // The new program shares the scripted dialog, the recorded messages and the settings with the
    // first one.
    CTavrinApp second(restarted, CAppServices{files, messages, *settings});
    ASSERT_TRUE(second.InitInstance({}));
    second.GetMainFrame()->resize(1200, 800);
    ProcessEvents();
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(second.Actions().Run(second.Actions().openSession));
    ProcessEvents();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(StateOf(restarted, *second.GetMainFrame()), saved);
    EXPECT_TRUE(second.Actions().countInclusive->isChecked());
    // The set list shows the ticks, the slider the threshold.
    const CSetSelectionFormView& selection = *second.GetMainFrame()->GetSelectionPanel();
    EXPECT_EQ(selection.SetList()->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(selection.GetThreshold(), 2);
}

// Saving over a file the sets were read from would lose the data.
TEST_F(SessionTest, SaveSessionRefusesToReplaceAnInput) {
    StartWithPanels();
    const std::vector<std::string> four = FourFiles();
    Open(four);
    // The second input, down.txt, is chosen as the target, so checking the first file alone would
    // not be enough to refuse it.
    files.answers.push_back(std::vector<std::string>{four[1]});
    // True although nothing is saved: the refusal shows in the message and in the unchanged file.
    ASSERT_TRUE(app->Actions().Run(app->Actions().saveSession));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("it is a data file of the open sets"), std::string::npos)
        << messages.shown[0];
    EXPECT_EQ(ReadWholeFile(four[1]), "C\nD\nE\n");
}

TEST_F(SessionTest, MissingInputsAndNewerSessionsAreTold) {
    StartWithPanels();
    const std::vector<std::string> four = FourFiles();
    Open(four);
    const std::string session = temp.PathOf("work.tavrin");
    // Called directly, without a dialog, so no answer has to be queued.
    ASSERT_TRUE(app->Sessions().SaveSession(session));

    // A set file gone: told, and the others load in their saved order.
    std::filesystem::remove(four[1]);
    // A missing input does not make opening fail. It leads to two messages, first the file that is
    // gone, then the set that the saved state still names.
    EXPECT_TRUE(app->Sessions().OpenSession(session));
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_NE(messages.shown[0].find(four[1] + " are missing or cannot be read; the session is "
                                               "loaded without them."),
              std::string::npos)
        << messages.shown[0];
    EXPECT_NE(messages.shown[1].find("sets down are no longer"), std::string::npos)
        << messages.shown[1];
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"up", "early", "late"}));

    // A newer session: refused before anything changes.
    LoadTwoSets();
    messages.shown.clear();
    std::string text = ReadWholeFile(session);
    // The 12 is the length of the replaced text, quotes and blank included. Should the text be
    // absent, replace throws and the test fails instead of reopening an unchanged session.
    text.replace(text.find("\"version\": 2"), 12, "\"version\": 7");
    EXPECT_FALSE(app->Sessions().OpenSession(temp.Write("newer.tavrin", text)));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("a session of version 7"), std::string::npos);
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"kept1", "kept2"}));
    ExpectPanelsUnchanged();
}

// A pipe without a writer would block a plain open for ever; a folder is no session either.
TEST_F(SessionTest, FoldersAndPipesAreRefusedAsSessionsAtOnce) {
    StartWithPanels();
    LoadTwoSets();
    const std::string folder = temp.PathOf("folder.tavrin");
    const std::string pipe = temp.PathOf("pipe.tavrin");
    // Both paths exist on disk, so a test for existence alone would let them through.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {folder, pipe}) {
        SCOPED_TRACE(path);
        messages.shown.clear();
        EXPECT_FALSE(app->Sessions().OpenSession(path));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0], "The session " + path + " cannot be read.");
        // Checked after each path, so a refusal must leave the loaded sets alone both times.
        EXPECT_EQ(SetNames(), (std::vector<std::string>{"kept1", "kept2"}));
    }
}

TEST_F(SessionTest, WindowCommandLineOpensCollectionsAndSessions) {
    StartWithPanels();
    std::string error;
    const auto gmt = ParseAppCommandLine(
        {"--gmt", std::string(TAVRIN_EXAMPLES_DIR) + "/signalling_and_metabolism.gmt"}, error);
    // A failed parse gives an empty result, so the test stops here and prints the reason.
    ASSERT_TRUE(gmt) << error;
    app->RunCommandLineImport(*gmt);
    ProcessEvents();
    ASSERT_EQ(workspace.collection.GetCount(), 39);  // the set without genes is left out
    EXPECT_EQ(SetNames().front(), "G1_S_TRANSITION");
    ExpectPanelsShowTheLoadedSets();

    // A hidden set is something the collection file does not hold, so finding it hidden again
    // shows that the session was read and not just its input.
    workspace.collection.HideSet(0);
    const std::string session = temp.PathOf("gmt.tavrin");
    ASSERT_TRUE(app->Sessions().SaveSession(session));
    // Replaces the 39 sets, so the same count further down can only come from the reopened
    // session.
    LoadTwoSets();
    const auto reopen = ParseAppCommandLine({"--session", session}, error);
    ASSERT_TRUE(reopen) << error;
    app->RunCommandLineImport(*reopen);
    ProcessEvents();
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(workspace.collection.GetCount(), 39);
    EXPECT_FALSE(workspace.collection.IsVisible(0));
    EXPECT_TRUE(workspace.collection.IsVisible(1));
}
