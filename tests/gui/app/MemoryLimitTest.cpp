// The window under a limit of address space: an import that runs out of memory and a column
// clustering that cannot get its distances are told, and what was there stays. Each case
// runs its command in a child process with the limit (see MemoryLimit.h), with the window
// hidden: the child has none of the painting threads Qt started before the fork.
#include <QComboBox>
#include <QStatusBar>

#include <string>
#include <vector>

#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/support/GuiTestSupport.h"
#include "support/MemoryLimit.h"

namespace {

class MemoryLimitTest : public GuiTest {
protected:
    void SetUp() override {
        if (!kMemoryLimitsApply) {
            GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
        }
        GuiTest::SetUp();
        Start();
    }

    std::string SetNames() const {
        std::string names;
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            names += (k == 0 ? "" : " ") + workspace.collection.GetSet(k)->name;
        }
        return names;
    }
};

}  // namespace

TEST_F(MemoryLimitTest, AnImportWithoutMemoryIsToldOnceAndTheSetsBeforeItStay) {
    app->Imports().OpenSetFiles({temp.Write("a.txt", "x\ny\n"), temp.Write("b.txt", "y\nz\n")});
    ProcessEvents();
    ASSERT_EQ(SetNames(), "a b");
    const std::string big = temp.Write("big.txt", NamesBeyondTheMemoryLimit());

    const std::string report = RunUnderMemoryLimit(
        [&] {
            Frame().hide();
            messages.shown.clear();
            app->Imports().OpenSetFiles({big});
            ProcessEvents();
            std::string told;
            for (const std::string& message : messages.shown) {
                told += message + "\n";
            }
            return told + SetNames() + " " + std::to_string(workspace.matrix.GetColumnCount());
        },
        100u << 20);
    EXPECT_EQ(report,
              "There is not enough memory to load big.txt; the sets loaded before stay.\n"
              "a b 3");
}

// A list file of 3,000,000 names is read whole before its sets are made; under a limit that
// the reading fits and the making does not, the sets are made beside the old ones, so the old
// sets and the panels stay as they were.
TEST_F(MemoryLimitTest, AListImportWithoutMemoryKeepsTheSetsAndThePanelsBeforeIt) {
    app->Imports().OpenSetFiles({temp.Write("a.txt", "x\ny\n"), temp.Write("b.txt", "y\nz\n")});
    ProcessEvents();
    ASSERT_EQ(SetNames(), "a b");
    std::string lines;
    for (int i = 0; i < 3000000; ++i) {
        lines += "ENSG" + std::to_string(10000000 + i) + (i % 2 == 0 ? "\tbig\n" : "\tlarge\n");
    }
    const std::string list = temp.Write("big-list.txt", lines);
    lines.clear();
    lines.shrink_to_fit();

    const std::string report = RunUnderMemoryLimit(
        [&] {
            Frame().hide();
            messages.shown.clear();
            app->Imports().OpenListFile(list);
            ProcessEvents();
            std::string told;
            for (const std::string& message : messages.shown) {
                told += message + "\n";
            }
            const bool enabled = Frame()
                                     .GetRankingPanel()
                                     ->findChild<QComboBox*>(CRFFFormView::kCriterionCombo)
                                     ->isEnabled();
            return told + SetNames() + " " + std::to_string(workspace.matrix.GetColumnCount()) +
                   (enabled ? " enabled" : " disabled");
        },
        500u << 20);
    EXPECT_EQ(report,
              "There is not enough memory to load big-list.txt; the sets loaded before stay.\n"
              "a b 3 enabled");
}

// The load's threads reserve much address space of their own.
TEST_F(MemoryLimitTest, AClusteringWithoutMemoryIsToldInTheStatusBar) {
    const std::vector<std::string> sets = SetsWhoseClusteringNeedsGigabytes();
    std::vector<std::string> paths;
    for (std::size_t k = 0; k < sets.size(); ++k) {
        paths.push_back(temp.Write("c" + std::to_string(k) + ".txt", sets[k]));
    }
    const std::string report = RunUnderMemoryLimit(
        [&] {
            Frame().hide();
            app->Imports().OpenSetFiles(paths);
            Frame().FinishBackgroundWork();
            return std::to_string(messages.shown.size()) + " " +
                   Frame().statusBar()->currentMessage().toStdString();
        },
        1200u << 20);
    EXPECT_EQ(report.rfind("0 the hierarchical clustering of ", 0), 0u) << report;
    EXPECT_NE(report.find(" columns needs "), std::string::npos) << report;
    EXPECT_NE(report.find("the columns keep their order"), std::string::npos) << report;
}
