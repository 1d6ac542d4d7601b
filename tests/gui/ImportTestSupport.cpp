/*
 * Puts recording panels into the frame's bars, runs commands with queued file-dialog answers, and
 * reads back set names, tab titles and panel calls. StartWithPanels has to run first, because it
 * sets the selection and ranking pointers that the loading and checking helpers dereference.
 */
#include "gui/ImportTestSupport.h"

#include "frames/TabDockBar.h"

void ImportTest::StartWithPanels() {
    Start();
    // Put in front of the bars' pages, so the frame's panel accessors return them.
    selection = new CRecordingPanel;
    ranking = new CRecordingPanel;
    Frame().VerticalBar()->AddTab(0, "Dynamic Control", selection);
    Frame().HorizontalBar()->AddTab(0, "Diagram Ordering", ranking);
    ASSERT_EQ(Frame().GetSelectionPanel(), selection);
    ASSERT_EQ(Frame().GetRankingPanel(), ranking);
}

void ImportTest::Run(int commandId, const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        // Each string answers a dialog of its own, whereas LoadTwoSets queues both paths as the
        // answer to one dialog.
        files.answers.push_back(std::vector<std::string>{answer});
    }
    ASSERT_TRUE(app->Commands().Execute(commandId));
    ProcessEvents();
}

std::vector<std::string> ImportTest::SetNames() const {
    std::vector<std::string> names;
    for (int k = 0; k < workspace.collection.GetCount(); ++k) {
        names.push_back(workspace.collection.GetSet(k)->name);
    }
    return names;
}

std::vector<std::string> ImportTest::TabTitles() const {
    std::vector<std::string> titles;
    for (int k = 0; k < Tabs().GetTabCount(); ++k) {
        titles.push_back(Tabs().GetTabTitle(k));
    }
    return titles;
}

std::vector<std::string> ImportTest::LoadTwoSets() {
    const std::vector<std::string> paths = {temp.Write("kept1.txt", "k1\nk2\n"),
                                            temp.Write("kept2.txt", "k2\nk3\n")};
    files.answers.push_back(paths);
    app->Commands().Execute(cmd::kFileOpen);
    ProcessEvents();
    // Drops the calls recorded while loading, so later checks see just those of the import under
    // test.
    selection->calls.clear();
    ranking->calls.clear();
    return {"kept1", "kept2"};
}

void ImportTest::ExpectStoppedWithPanelsDisabled() const {
    ASSERT_NE(Frame().GetTreemapFrame(), nullptr);
    EXPECT_FALSE(Frame().GetTreemapFrame()->isVisible());
    EXPECT_EQ(Frame().GetMatrixFrame(), nullptr);
    EXPECT_FALSE(selection->controlsEnabled);
    EXPECT_FALSE(ranking->controlsEnabled);
    // Exact equality: one disable and nothing after it, so a refresh, recompute or second disable
    // fails too.
    EXPECT_EQ(selection->calls, std::vector<std::string>{"disable"});
    EXPECT_EQ(ranking->calls, std::vector<std::string>{"disable"});
}
