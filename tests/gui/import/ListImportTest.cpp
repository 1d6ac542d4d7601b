/*
 * Runs the openList action against small text files and checks what it leaves behind in the
 * workspace, the tabs, the frames and the messages. The tests hand Run the path the file dialog is
 * to answer with, or no path to play a cancelled dialog. Those about failure and replacement first
 * load two sets, so that kept or dropped data can be told apart from an empty start.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "core/model/Set.h"
#include "gui/app/TavrinDoc.h"
#include "gui/support/ImportTestSupport.h"
#include "gui/treemap/TavrinView.h"

namespace {
constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";

class ListImportTest : public ImportTest {
protected:
    // Compares names exactly, so "a" and "A" are different sets. The result points into the
    // collection, or is null when no set has the name; callers assert on it before reading
    // elements.
    const CSet* SetNamed(const std::string& name) const {
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            if (workspace.collection.GetSet(k)->name == name) {
                return workspace.collection.GetSet(k);
            }
        }
        return nullptr;
    }
};
}  // namespace

TEST_F(ListImportTest, MakesOneSetPerNameInTabsOfTheHashOrder) {
    StartWithPanels();
    // Starts from a mode other than kNone, so the check after the import proves a reset.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    // The names hash to the buckets a 12, A 14, B 15; the single-field line belongs to B.
    const std::string path = temp.Write("pathways.txt", "g1\tA\ng2\tB\ng5\ng3\tA\ng4\ta\n");
    Run(&CAppActions::openList, {path});

    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Open a data file to explore");
    EXPECT_EQ(files.requests[0].defaultExtension, "txt");
    EXPECT_FALSE(files.requests[0].multipleSelection);
    // rfind limited to position 0 can match only at the start, so a result of 0 means the filter
    // begins with this entry.
    EXPECT_EQ(files.requests[0].filter.rfind("All Supported Files (*.txt;*.csv;*.exp;*.xls)|", 0),
              0u);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_EQ(app->GetDocument()->GetPathName(), path);

    ASSERT_EQ(workspace.collection.GetCount(), 3);
    EXPECT_EQ(TabTitles(), (std::vector<std::string>{"a", "A", "B"}));
    EXPECT_EQ(Tabs().GetMode(), CTabWnd::kModeOverview);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Tabs().GetView(k)->setIndex, k) << k;
        EXPECT_TRUE(workspace.collection.IsVisible(static_cast<unsigned>(k))) << k;
    }
    ASSERT_NE(SetNamed("A"), nullptr);
    ASSERT_NE(SetNamed("B"), nullptr);
    ASSERT_NE(SetNamed("a"), nullptr);
    // Elements keep file order, and a name may return later: g3 joins g1 in A although the lines
    // of g2 and g5 stand between them.
    EXPECT_EQ(SetNamed("A")->elements, (std::vector<std::string>{"g1", "g3"}));
    EXPECT_EQ(SetNamed("B")->elements, (std::vector<std::string>{"g2", "g5"}));
    EXPECT_EQ(SetNamed("a")->elements, (std::vector<std::string>{"g4"}));
    EXPECT_TRUE(std::all_of(workspace.collection.labels.begin(), workspace.collection.labels.end(),
                            [](const std::string& label) { return label.empty(); }));

    // The overview was hidden at the start; the import ends on the matrix window with the
    // panels enabled and refreshed.
    EXPECT_FALSE(Frame().GetTreemapFrame()->isVisible());
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(ListImportTest, CancelOnlyClearsTheComparisonMode) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    CTabFrameWnd* frame = Frame().GetTreemapFrame();
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    // Without a path the dialog counts as cancelled, yet the mode set above must still be cleared.
    Run(&CAppActions::openList);
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_EQ(SetNames(), names);
    // The same frame pointer as before shows that the overview was not rebuilt.
    EXPECT_EQ(Frame().GetTreemapFrame(), frame);
    EXPECT_TRUE(messages.shown.empty());
    ExpectPanelsUnchanged();
}

TEST_F(ListImportTest, UnreadableFileShowsTheMessageAndKeepsTheSets) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    // The path is only formed, no file is written there, so opening it fails.
    Run(&CAppActions::openList, {temp.PathOf("missing.txt")});
    EXPECT_EQ(messages.shown, std::vector<std::string>{kCannotOpenFile});
    // The document and the overview frame are gone after the failure, while the two sets stay in
    // the collection.
    EXPECT_EQ(app->GetDocument(), nullptr);
    EXPECT_EQ(Frame().GetTreemapFrame(), nullptr);
    EXPECT_EQ(SetNames(), names);
    ExpectPanelsUnchanged();
}

TEST_F(ListImportTest, BlankFileEmptiesTheCollectionAndStillEndsTheImport) {
    StartWithPanels();
    LoadTwoSets();
    Run(&CAppActions::openList, {temp.Write("blank.txt", "\n  \n\t\n")});
    EXPECT_EQ(workspace.collection.GetCount(), 0);
    // One tab remains even with no set to show.
    EXPECT_EQ(Tabs().GetTabCount(), 1);
    EXPECT_NE(Frame().GetMatrixFrame(), nullptr);
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(ListImportTest, NamesAfterThe128thGetNoSetAndNoTab) {
    StartWithPanels();
    std::string text;
    // Makes 130 distinct names, S0 to S129, two more than the 128 that get a set.
    for (int k = 0; k < 130; ++k) {
        text += "e" + std::to_string(k) + "\tS" + std::to_string(k) + "\n";
    }
    Run(&CAppActions::openList, {temp.Write("many.txt", text)});
    ASSERT_EQ(workspace.collection.GetCount(), 128);
    EXPECT_EQ(Tabs().GetTabCount(), 128);
    // Every tab shows its own set and carries the name of a loaded set.
    auto names = SetNames();
    auto titles = TabTitles();
    // Both lists are sorted because only the names matter here, not the order of the tabs.
    std::sort(names.begin(), names.end());
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles, names);
    EXPECT_EQ(Tabs().GetView(127)->setIndex, 127);
}
