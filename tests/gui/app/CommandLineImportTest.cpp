#include <algorithm>
#include <string>
#include <vector>

#include <QMdiArea>
#include <QTest>

#include "gui/app/CommandLine.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/support/ImportTestSupport.h"

namespace {
std::string Example(const char* name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}
}  // namespace

// The command line answers the imports' file dialogs; no dialog is shown.
TEST_F(ImportTest, CommandLineImportsLoadWithoutDialogs) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> sortedSets;
        ComparisonMode mode;
    };
    const Case cases[] = {
        {{"--sets", Example("cell_cycle.txt"), Example("dna_repair.txt"), Example("hypoxia.txt")},
         {"cell_cycle", "dna_repair", "hypoxia"},
         ComparisonMode::kNone},
        {{"--list", Example("pathways.list.txt")},
         {"apoptosis", "cell_cycle", "dna_repair", "glycolysis", "hypoxia", "interferon"},
         ComparisonMode::kNone},
        {{"--kestrix", Example("experiment.se"), Example("experiment.gce"), "--min-genes", "40",
          "--max-p", "0.02"},
         {"apoptotic process", "cell cycle", "inflammatory response"},
         ComparisonMode::kNone},
        {{"--clusters", Example("kmeans_run1.dat"), Example("hierarchical_run2.dat")},
         {"1", "1", "10", "2", "2", "3", "3", "4", "4", "5", "5", "6", "7", "8", "9"},
         ComparisonMode::kClusterings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::string error;
        const auto line = ParseAppCommandLine(c.args, error);
        ASSERT_TRUE(line) << error;
        // As at start: the window is shown, the import runs, and only then does the window
        // become active.
        ASSERT_TRUE(app->InitInstance(*line));
        workspace.clusterComparisonMode =
            c.mode == ComparisonMode::kNone ? ComparisonMode::kClusterings : ComparisonMode::kNone;
        app->RunCommandLineImport(*line);
        Frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        ProcessEvents();
        EXPECT_TRUE(files.requests.empty());
        EXPECT_TRUE(messages.shown.empty());
        auto names = SetNames();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.sortedSets);
        EXPECT_EQ(workspace.clusterComparisonMode, c.mode);
        EXPECT_EQ(Tabs().GetTabCount(), static_cast<int>(c.sortedSets.size()));
        ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
        // The import ends on the matrix, in front of the overview.
        EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), Frame().GetMatrixFrame());
        // The first move over a column's label, before any click, already highlights it
        // (once the background ordering has shown its order, which forgets the hover).
        Frame().FinishBackgroundWork();
        CPermMatrixView& view = *Frame().GetMatrixFrame()->GetActiveView();
        // Each case points at another pixel of the cell: a move to where the pointer already
        // is would not be delivered.
        const int cell = view.Layout().CellSize();
        const int x = 1 + static_cast<int>(&c - cases) % (cell - 1);
        QTest::mouseMove(view.viewport(),
                         QPoint(x - view.ScrollX(), view.Layout().LabelBand() + cell / 2));
        EXPECT_EQ(view.Hover().column, workspace.matrix.ColumnAtScreenPosition(0));
        TearDown();
        SetUp();
    }
}

TEST_F(ImportTest, CommandLineKestrixDefaultsToTheDialogsThresholds) {
    std::string error;
    const auto line = ParseAppCommandLine(
        {"--kestrix", Example("experiment.se"), Example("experiment.gce")}, error);
    ASSERT_TRUE(line) << error;
    StartWithPanels();
    app->RunCommandLineImport(*line);
    // 30 genes and 0.05: "response to hypoxia" with its 0.05 is not kept.
    auto names = SetNames();
    std::sort(names.begin(), names.end());
    // Seven sets, against three from the same files with the stricter 40 and 0.02 above.
    EXPECT_EQ(names, (std::vector<std::string>{
                         "DNA repair", "Wnt signaling pathway", "apoptotic process", "cell cycle",
                         "inflammatory response", "regulation of apoptotic process",
                         "signal transduction by p53 class mediator"}));
}
