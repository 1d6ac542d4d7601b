/*
 * Runs enrichments through the whole main frame: a menu item opens the dialog, the results land in
 * a tab, and a clicked category reaches the element list, the set collection, the matrix and the
 * saved session. SetUp opens a gene-set file and installs a dialog runner that fills in the
 * enrichment dialog from the fixture's fields and presses OK, so a test sets categoryMin or
 * collectionToAdd before it chooses the menu item. File choices are scripted too, and must be
 * queued before the action that asks for them. The results table can be read only after a run has
 * succeeded.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "gui/frames/MainFrame.h"
#include "gui/frames/TabDockBar.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/support/Screenshot.h"

namespace {

// A collection of four gene sets opened as sets, then the first of them tested against the
// collection itself: SMALL_A is most enriched in it.
class EnrichmentWindowTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        std::string gmt = "SMALL_A\tfirst\tg1\tg2\tg3\tg4\n";
        gmt += "SMALL_B\tsecond\tg1\tg2\tg5\tg6\n";
        gmt += "OTHER\tthird\tg7\tg8\tg9\tg10\n";
        gmt += "WIDE\tfourth\tg1\tg3\tg5\tg7\tg9\tg11\tg12\n";
        // The four sets together hold g1 to g12, hence the background of 12. The file serves both
        // as the loaded sets and as the collection they are tested against.
        collectionPath = temp.Write("pathways.gmt", gmt);
        app->Imports().OpenGeneSetFile(collectionPath);
        ProcessEvents();
        view = ShowTheMatrix();
        ASSERT_NE(view, nullptr);
        // The dialog is driven through its controls, then OK or Cancel.
        app->SetDialogRunner([this](QDialog& dialog) {
            auto* enrichment = dynamic_cast<CEnrichmentDlg*>(&dialog);
            if (enrichment == nullptr) {
                // The casts give each return of the lambda the type int, as its deduced return
                // type needs; dialog.result() is an int already.
                return static_cast<int>(QDialog::Rejected);
            }
            dialog.show();
            if (!QTest::qWaitForWindowExposed(&dialog)) {
                return static_cast<int>(QDialog::Rejected);
            }
            offered.clear();
            auto* list = dialog.findChild<QListWidget*>("enrichmentCollections");
            for (int row = 0; row < list->count(); ++row) {
                // The full path is read from the item's data, since the row's text is only the
                // file name. This comes before a collection is added, so offered holds just what
                // the dialog came up with.
                offered.push_back(list->item(row)->data(Qt::UserRole).toString().toStdString());
            }
            if (!collectionToAdd.empty()) {
                files.answers.push_back(std::vector<std::string>{collectionToAdd});
                QTest::mouseClick(dialog.findChild<QPushButton*>("addCollection"), Qt::LeftButton);
            }
            auto* smallest = dialog.findChild<QSpinBox*>("categoryMin");
            QTest::mouseClick(smallest, Qt::LeftButton);
            QTest::keyClick(smallest, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(smallest, categoryMin);
            QTest::mouseClick(dialog.findChild<QPushButton*>("ok"), Qt::LeftButton);
            // If OK is refused, the dialog stays open and its result is still Rejected, so the
            // caller sees the same as a cancel.
            return dialog.result();
        });
    }
    const CPermMatrix& Matrix() const { return workspace.matrix; }
    // Labels stand right of the last column, so x is the grid's width plus 20 pixels, less the
    // scroll; y is the middle of the set's row. With 12 columns of 20 pixels, unscrolled, x is 12
    // * 20 + 20 = 260.
    QPoint OverLabel(int set) const {
        const int s = view->Layout().CellSize();
        return {Matrix().GetVisibleColumnCount() * s + 20 - view->ScrollX(),
                view->Layout().GridTop() + Matrix().RowOfSet(set) * s + s / 2};
    }
    // Gives the first set of that name, or -1. Once a category has been added as a set, two sets
    // can share a name, as SMALL_B does, so the tests reach the added one by index.
    int SetNamed(const std::string& name) const {
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            if (workspace.collection.GetSet(k)->name == name)
                return k;
        }
        return -1;
    }
    // Results() is null until a run succeeds, so call this only after one.
    QTableWidget* Table() const {
        return Frame().Enrichment().Results()->findChild<QTableWidget*>("enrichmentTable");
    }

    std::string collectionPath;
    CPermMatrixView* view = nullptr;
    // Lower than the sizes of the fixture's sets, 4 to 7, which a minimum of 10 would leave out
    // altogether.
    QString categoryMin = "2";
    std::string collectionToAdd;
    std::vector<std::string> offered;
};

TEST_F(EnrichmentWindowTest, ASetsEnrichmentOpensItsTabAndItsCategoriesCanBeMarkedAndAdded) {
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("SMALL_A")), "enrichSet"));
    ProcessEvents();
    EXPECT_EQ(offered, (std::vector<std::string>{collectionPath}));  // the loaded collection
    // The text after << is evaluated only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
    CEnrichmentResultsView* results = Frame().Enrichment().Results();
    ASSERT_NE(results, nullptr);
    QTabWidget* tabs = Frame().HorizontalBar()->TabControl();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), "Enrichment");
    EXPECT_EQ(tabs->currentWidget(), results);
    EXPECT_EQ(Named<QLabel>(*results, "enrichmentStatement")->text(),
              "the set SMALL_A: background: 12 loaded elements");
    ASSERT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Table()->item(0, CEnrichmentResultsView::kCategory)->text(), "SMALL_A");
    EXPECT_EQ(Frame().Enrichment().LastSettings().bounds.minSize, 2);

    // A click on SMALL_B lists its two elements of the selection with their sets.
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {},
                      Table()->visualItemRect(Table()->item(1, 0)).center());
    // SMALL_B shares two of its four elements with SMALL_A, WIDE two of its seven, so SMALL_B
    // ranks second. The checks below rely on this row.
    ASSERT_EQ(Table()->item(1, 0)->text(), "SMALL_B");
    CReportListCtrl* list = Frame().GetRankingPanel()->ElementList();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "g1");
    EXPECT_EQ(list->topLevelItem(1)->text(0), "g2");
    SaveScreenshot(Frame(), "enrichment-window");

    const int before = workspace.collection.GetCount();
    QTest::mouseClick(Named<QPushButton>(*results, "addCategoryAsSet"), Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(workspace.collection.GetCount(), before + 1);
    // A new set goes to the end, so the old count is its index.
    const CSet& added = *workspace.collection.GetSet(before);
    EXPECT_EQ(added.name, "SMALL_B");
    // g5 and g6 are in the category but not in the selection, so the new set does without them.
    EXPECT_EQ(added.elements, (std::vector<std::string>{"g1", "g2"}));
    EXPECT_EQ(workspace.matrix.GetSetCount(), before + 1);  // the matrix was rebuilt with it

    // The collections used are offered again by the next run, from the settings.
    EXPECT_EQ(settings->RecentCollections(), QStringList{QString::fromStdString(collectionPath)});
}

TEST_F(EnrichmentWindowTest, ABoundThatLeavesNoCategoryIsToldAndShowsNothing) {
    categoryMin = "100";
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(0), "enrichSet"));
    ProcessEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    // The runner leaves the upper bound alone, so 500 is the dialog's default.
    EXPECT_EQ(messages.shown[0],
              "Enrichment of the set " + workspace.collection.GetSet(0)->name +
                  ": no category of the collection has between 100 and 500 elements in the "
                  "background");
    EXPECT_EQ(Frame().Enrichment().Results(), nullptr);
    EXPECT_EQ(Frame().HorizontalBar()->TabControl()->count(), 1);

    // Refused after a run, the results of that run stay on show.
    categoryMin = "2";
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("SMALL_A")), "enrichSet"));
    ProcessEvents();
    ASSERT_NE(Frame().Enrichment().Results(), nullptr);
    categoryMin = "100";
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("OTHER")), "enrichSet"));
    ProcessEvents();
    // Two messages in all: one from each refused run, none from the run that went through.
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(Named<QLabel>(*Frame().Enrichment().Results(), "enrichmentStatement")->text(),
              "the set SMALL_A: background: 12 loaded elements");
    EXPECT_EQ(Table()->rowCount(), 4);
}

// The example sets, the cell-cycle set tested against the example collection: the picture
// of the results tab in the documentation (saved when TAVRIN_SCREENSHOT_DIR is set).
TEST_F(EnrichmentWindowTest, TheExampleCellCycleSetAgainstTheExampleCollection) {
    std::vector<std::string> paths;
    for (const char* name :
         {"apoptosis.csv", "cell_cycle.txt", "dna_repair.txt", "glycolysis.txt", "hypoxia.txt",
          "interferon.txt", "p53_core.genes.txt", "p53_targets.txt", "wnt_signaling.txt"}) {
        paths.push_back(std::string(TAVRIN_EXAMPLES_DIR) + "/" + name);
    }
    view = OpenSetsInTheMatrix(paths);
    // Whatever opening the nine files reported is dropped, so the check after the run sees only
    // what came of the enrichment.
    messages.shown.clear();
    collectionToAdd = std::string(TAVRIN_EXAMPLES_DIR) + "/signalling_and_metabolism.gmt";
    categoryMin = "3";
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("cell_cycle")), "enrichSet"));
    ProcessEvents();
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_NE(Frame().Enrichment().Results(), nullptr);
    EXPECT_EQ(Table()->item(0, CEnrichmentResultsView::kCategory)->text(), "G1_S_TRANSITION");
    EXPECT_EQ(Table()->item(0, CEnrichmentResultsView::kOverlap)->text(), "16");
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {},
                      Table()->visualItemRect(Table()->item(1, 0)).center());
    EXPECT_EQ(Frame().GetRankingPanel()->ElementList()->topLevelItemCount(), 13);
    // The window size and dock height serve the picture only; the checks are done by now.
    Frame().resize(1400, 900);
    Frame().resizeDocks({Frame().HorizontalBar()}, {330}, Qt::Vertical);
    ProcessEvents();
    SaveScreenshot(Frame(), "enrichment-tab");
}

TEST_F(EnrichmentWindowTest, TheElementListOffersItsElementsForEnrichment) {
    // These are exactly the elements of OTHER, so it has to come first with an overlap of 4.
    Frame().GetRankingPanel()->ShowElements({"g7", "g8", "g9", "g10"});
    CReportListCtrl* list = Frame().GetRankingPanel()->ElementList();
    QAction* enrich = list->findChild<QAction*>("enrichElements");
    ASSERT_NE(enrich, nullptr);
    ASSERT_TRUE(list->actions().contains(enrich));  // the list's context menu
    // Triggering the action stands in for opening the menu and choosing it.
    enrich->trigger();
    ProcessEvents();
    ASSERT_NE(Frame().Enrichment().Results(), nullptr);
    EXPECT_EQ(Table()->item(0, CEnrichmentResultsView::kCategory)->text(), "OTHER");
    EXPECT_EQ(Table()->item(0, CEnrichmentResultsView::kOverlap)->text(), "4");
}

}  // namespace

namespace {

TEST_F(EnrichmentWindowTest, ASessionKeepsTheEnrichmentSettingsAndTheAddedSets) {
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("SMALL_A")), "enrichSet"));
    ProcessEvents();
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {},
                      Table()->visualItemRect(Table()->item(1, 0)).center());
    QTest::mouseClick(Named<QPushButton>(*Frame().Enrichment().Results(), "addCategoryAsSet"),
                      Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(workspace.collection.GetCount(), 5);
    const std::string session = temp.PathOf("work.tavrin");
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(app->Actions().Run(app->Actions().saveSession));

    // Clears the settings in memory, so the values checked after opening can only have come from
    // the session file.
    Frame().Enrichment().SetLastSettings({});
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(app->Actions().Run(app->Actions().openSession));
    ProcessEvents();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_EQ(workspace.collection.GetCount(), 5);
    // Sets 0 to 3 come from the gene-set file, so index 4 is the added one; SetNamed would find
    // the original SMALL_B.
    const CSet& added = *workspace.collection.GetSet(4);
    EXPECT_EQ(added.name, "SMALL_B");
    EXPECT_EQ(added.elements, (std::vector<std::string>{"g1", "g2"}));
    const CEnrichmentSettings& restored = Frame().Enrichment().LastSettings();
    EXPECT_EQ(restored.collections, (std::vector<std::string>{collectionPath}));
    EXPECT_EQ(restored.bounds.minSize, 2);
    // Saved again, the added set stays one set, not two.
    EXPECT_EQ(Frame().Enrichment().AddedSets().size(), 1u);
}

}  // namespace

namespace {

// Sorted by SMALL_B, the four columns of its elements come first (p = 4 / 12 each, the
// others 1), in the order they had.
TEST_F(EnrichmentWindowTest, ACategoryOrdersTheMatrixColumns) {
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabel(SetNamed("SMALL_A")), "enrichSet"));
    ProcessEvents();
    auto* sort = Named<QPushButton>(*Frame().Enrichment().Results(), "sortColumnsByCategory");
    EXPECT_FALSE(sort->isEnabled());  // no category chosen
    QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {},
                      Table()->visualItemRect(Table()->item(1, 0)).center());
    ASSERT_EQ(Table()->item(1, 0)->text(), "SMALL_B");
    // The elements of SMALL_B in column order before the sort, to show afterwards that columns
    // with equal p keep their order.
    std::vector<std::string> before;
    // The set's index is also its bit in each column's membership.
    const auto b = static_cast<std::size_t>(SetNamed("SMALL_B"));
    for (std::size_t c = 0; c < Matrix().Elements().size(); ++c) {
        if (Matrix().Membership()[c].Test(b))
            before.push_back(Matrix().Elements()[c]);
    }
    ASSERT_EQ(before.size(), 4u);
    ASSERT_TRUE(sort->isEnabled());
    QTest::mouseClick(sort, Qt::LeftButton);
    // Read straight after the click, with no events processed between, so the sort has to be
    // finished within the click.
    const std::vector<std::string> first(Matrix().Elements().begin(),
                                         Matrix().Elements().begin() + 4);
    EXPECT_EQ(first, before);
    for (std::size_t c = 4; c < Matrix().Elements().size(); ++c) {
        EXPECT_FALSE(Matrix().Membership()[c].Test(b)) << Matrix().Elements()[c];
    }
}

}  // namespace
