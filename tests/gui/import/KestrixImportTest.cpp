/*
 * Runs the whole results import from the action to the loaded sets, tabs and panels, with the
 * dialog and the file chooser scripted. A test sets script and queues paths, the action opens the
 * dialog, and Drive presses the Open buttons, types the thresholds and closes it. The two small
 * reports written by Summary and Genes are built so that each category tests one rule. Answers are
 * queued for the summary first and the genes second, in the order in which Drive presses the
 * buttons.
 */
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/app/TavrinDoc.h"
#include "gui/import/ImportResultsDlg.h"
#include "gui/import/NumericEdit.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/support/ImportTestSupport.h"
#include "gui/treemap/TavrinView.h"
#include "qt/FileFilter.h"

namespace {
using Dlg = CImportResultsDlg;

constexpr const char* kCannotOpenFile =
    "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that it is not "
    "being used in Excel.";

// What the scripted person does in the dialog: which Open buttons to press (each answered
// from the file chooser's queue), what to type into the two fields, and how to close it.
struct CDialogScript {
    bool chooseSummary = true;
    bool chooseGenes = true;
    // Null leaves the field at its start value, 30 for this one and 0.05 for the next.
    const char* geneCount = nullptr;
    const char* pValue = nullptr;
    bool ok = true;
};

class KestrixImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        app->SetDialogRunner([this](QDialog& dialog) { return Drive(dialog); });
    }

    // Called by the app in place of running the dialog; the result it returns decides whether the
    // import goes on. Open buttons are pressed even when the script ends with Cancel, so their
    // answers must be queued in that case too.
    int Drive(QDialog& dialog) {
        ++dialogsShown;
        dialog.show();
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        EXPECT_EQ(dialog.parentWidget(), &Frame());
        if (script.chooseSummary)
            Click(dialog, Dlg::kIdcOpenSummary);
        if (script.chooseGenes)
            Click(dialog, Dlg::kIdcOpenGenes);
        Retype(dialog, Dlg::kIdcGeneCount, script.geneCount);
        Retype(dialog, Dlg::kIdcPValue, script.pValue);
        Click(dialog, script.ok ? Dlg::kIdOk : Dlg::kIdCancel);
        return dialog.result();
    }
    static void Click(QDialog& dialog, const char* id) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(id), Qt::LeftButton);
    }
    // Replaces the field's text by typing, as a person would.
    static void Retype(QDialog& dialog, const char* id, const char* text) {
        if (text == nullptr)
            return;
        auto* edit = dialog.findChild<CNumericEdit*>(id);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Runs the command, answering the dialog's Open buttons with the given paths.
    void Import(const std::string& summary, const std::string& genes) {
        // Needs both choose flags set, since each press takes one answer. A test that skips a
        // button queues the other path itself.
        files.answers.push_back(std::vector<std::string>{summary});
        files.answers.push_back(std::vector<std::string>{genes});
        ASSERT_TRUE(app->Actions().Run(app->Actions().importKestrix));
        ProcessEvents();
    }

    // Five categories: 100 passes the defaults; 200 has too few genes; 300's p-values of
    // 0.05 are above the double 0.05 in single precision; 400 passes with 0.049; 500 passes
    // but has no gene entries.
    std::string Summary() const {
        // The second column is the gene count, the sixth to eighth are p-values and the last is
        // the name. Category 400 has one p-value below the limit, 0.049 between two of 0.9, and
        // that is enough to pass.
        return temp.Write("run.se",
                          "100\t30\t1\t2\t3\t0.2\t0.01\t0.5\tcell cycle\n"
                          "200\t29\t1\t2\t3\t0.001\t0.001\t0.001\ttoo small\n"
                          "300\t40\t1\t2\t3\t0.05\t0.05\t0.05\tat the threshold\n"
                          "400\t40\t1\t2\t3\t0.9\t0.049\t0.9\tjust below\n"
                          "500\t40\t1\t2\t3\t0.01\t0.01\t0.01\tno genes\n");
    }
    // Ids here are padded to seven digits, so GO:0000100 belongs to category 100 of the summary.
    // OVER gives a gene the ending _U, under and down give _D. Category 500 has no line and so
    // becomes no set.
    std::string Genes() const {
        return temp.Write("run.gce",
                          "GO Category\tProbe Set\tGene Symbol\tDirection\n"
                          "GO:0000100\tp1\tCDK1\tOVER\n"
                          "GO:0000100\tp2\tCDK2\tunder\n"
                          "GO:0000200\tp3\tTP53\tover\n"
                          "GO:0000300\tp4\tBAX\tover\n"
                          "GO:0000400\tp5\tATM\tdown\n");
    }
    // Sorted so that expected lists can be written in alphabetical order without relying on the
    // order of import.
    std::vector<std::string> SortedSetNames() const {
        auto names = SetNames();
        std::sort(names.begin(), names.end());
        return names;
    }

    CDialogScript script;
    int dialogsShown = 0;
};
}  // namespace

TEST_F(KestrixImportTest, KeepsTheLargeSignificantCategoriesAsSets) {
    StartWithPanels();
    // Ranked by pairs, the two kept categories leave a record to check.
    Frame()
        .GetRankingPanel()
        ->findChild<QComboBox*>(CRFFFormView::kDomainCombo)
        ->setCurrentIndex(0);
    // Set to another mode first, so that the reset to kNone can be seen.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    const std::string summary = Summary();
    Import(summary, Genes());

    EXPECT_EQ(dialogsShown, 1);
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "GO Category Summary Report File");
    EXPECT_EQ(files.requests[0].defaultExtension, "se");
    EXPECT_EQ(ToQtNameFilter(QString::fromStdString(files.requests[0].filter)),
              "GO Category Summary Report File (*.se *.txt)");
    EXPECT_EQ(files.requests[1].title, "Gene Category Summary Report File");
    EXPECT_EQ(files.requests[1].defaultExtension, "gce");
    EXPECT_EQ(ToQtNameFilter(QString::fromStdString(files.requests[1].filter)),
              "Gene Category Summary Report File (*.gce *.txt)");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_EQ(app->GetDocument()->GetPathName(), summary);
    // The document keeps all five categories of the report; the thresholds decide just which
    // become sets.
    EXPECT_EQ(app->GetDocument()->kestrix.categories.size(), 5u);

    EXPECT_EQ(SortedSetNames(), (std::vector<std::string>{"cell cycle", "just below"}));
    // Tab 0 carries the first kept category's id, later tabs their names.
    EXPECT_EQ(TabTitles(), (std::vector<std::string>{"GO:0000100", "just below"}));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Tabs().GetView(k)->setIndex, k);
        const CSet* set = workspace.collection.GetSet(k);
        const std::vector<std::string> expected = set->name == "cell cycle"
                                                      ? std::vector<std::string>{"CDK1_U", "CDK2_D"}
                                                      : std::vector<std::string>{"ATM_D"};
        EXPECT_EQ(set->elements, expected);
    }
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    ExpectPanelsShowTheLoadedSets();
}

TEST_F(KestrixImportTest, ThresholdsTypedIntoTheDialogDecide) {
    struct Case {
        const char* geneCount;
        const char* pValue;
        std::vector<std::string> sets;
    };
    // 29 lets in category 200, 0.06 lets in category 300, and 31 drops category 100 with its 30
    // genes. The third case expects no "too small" set, so the 29 typed before it must not carry
    // over to the next dialog.
    const Case cases[] = {
        {nullptr, "0.05", {"cell cycle", "just below"}},
        {"29", nullptr, {"cell cycle", "just below", "too small"}},
        {nullptr, "0.06", {"at the threshold", "cell cycle", "just below"}},
        {"31", nullptr, {"just below"}},
    };
    StartWithPanels();
    const std::string summary = Summary();
    const std::string genes = Genes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.geneCount ? c.geneCount : "30") + " " +
                     (c.pValue ? c.pValue : "0.05"));
        script.geneCount = c.geneCount;
        script.pValue = c.pValue;
        Import(summary, genes);
        EXPECT_EQ(SortedSetNames(), c.sets);
        EXPECT_EQ(Tabs().GetTabCount(), static_cast<int>(c.sets.size()));
    }
}

TEST_F(KestrixImportTest, RefusedCharactersBeepThroughTheMessageService) {
    StartWithPanels();
    script.geneCount = "3.5";  // the point is refused
    script.pValue = "-0.123";  // the minus and the third decimal are refused
    Import(Summary(), Genes());
    EXPECT_EQ(messages.beeps, 3);
    // The fields read 35 and 0.12.
    EXPECT_EQ(SortedSetNames(), (std::vector<std::string>{"at the threshold", "just below"}));
}

TEST_F(KestrixImportTest, CancelOnlyClearsTheComparisonMode) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    CTabFrameWnd* frame = Frame().GetTreemapFrame();
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    script.ok = false;
    Import(Summary(), Genes());
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_EQ(SetNames(), names);
    // The same pointer shows that the window was not closed and built again.
    EXPECT_EQ(Frame().GetTreemapFrame(), frame);
    EXPECT_TRUE(messages.shown.empty());
    ExpectPanelsUnchanged();
}

TEST_F(KestrixImportTest, EmptySummaryPathShowsTheMessageAndOpensNoDocument) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    // No button, no path: the summary field stays empty, and the one queued answer goes to the
    // gene report.
    script.chooseSummary = false;
    files.answers.push_back(std::vector<std::string>{Genes()});
    ASSERT_TRUE(app->Actions().Run(app->Actions().importKestrix));
    EXPECT_EQ(messages.shown, std::vector<std::string>{kCannotOpenFile});
    EXPECT_EQ(app->GetDocument(), nullptr);
    EXPECT_EQ(SetNames(), names);
}

TEST_F(KestrixImportTest, UnreadableGeneReportStopsSilentlyKeepingTheSets) {
    StartWithPanels();
    const auto names = LoadTwoSets();
    // The gene path stays empty this time. Unlike an empty summary path this gives no message, and
    // the document exists but holds no categories, not even those of the good summary.
    script.chooseGenes = false;
    files.answers.push_back(std::vector<std::string>{Summary()});
    ASSERT_TRUE(app->Actions().Run(app->Actions().importKestrix));
    ProcessEvents();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(SetNames(), names);
    EXPECT_TRUE(app->GetDocument()->kestrix.categories.empty());
    EXPECT_TRUE(app->GetDocument()->kestrix.geneCategories.empty());
    ExpectStoppedWithPanelsDisabled();
}

TEST_F(KestrixImportTest, NoKeptCategoryEmptiesTheCollectionAndStops) {
    StartWithPanels();
    LoadTwoSets();
    script.geneCount = "1000";
    Import(Summary(), Genes());
    EXPECT_TRUE(messages.shown.empty());
    // With reports that can be read but no category left, the earlier sets are gone, whereas an
    // unreadable report keeps them.
    EXPECT_EQ(workspace.collection.GetCount(), 0);
    ExpectStoppedWithPanelsDisabled();
}

TEST_F(KestrixImportTest, OnlyTheFirst128KeptCategoriesCountEvenWithoutGenes) {
    StartWithPanels();
    // 200 kept categories; the first 10 have no gene entries but still use up places.
    std::string summary;
    std::string genes = "header\n";
    for (int k = 1; k <= 200; ++k) {
        // 40 genes and p-values of 0.01 pass the start thresholds, so the limit of 128 is what
        // decides here.
        summary +=
            std::to_string(k) + "\t40\t0\t0\t0\t0.01\t0.01\t0.01\tcat" + std::to_string(k) + "\n";
        if (k > 10) {
            char id[16];
            // Pads the number to match the form in the gene report: 11 becomes GO:0000011.
            std::snprintf(id, sizeof id, "GO:%07d", k);
            genes += std::string(id) + "\tp\tgene" + std::to_string(k) + "\tover\n";
        }
    }
    Import(temp.Write("many.se", summary), temp.Write("many.gce", genes));
    // Categories 1 to 128 take the places before genes are looked up; 1 to 10 have none, which
    // leaves 128 - 10 = 118 sets. Had the empty ones been skipped first, cat129 to cat138 would
    // have come in.
    ASSERT_EQ(workspace.collection.GetCount(), 118);
    EXPECT_EQ(Tabs().GetTabCount(), 118);
    EXPECT_EQ(Tabs().GetTabTitle(0), "GO:0000011");
    const auto names = SetNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "cat128"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "cat129"), 0);
}
