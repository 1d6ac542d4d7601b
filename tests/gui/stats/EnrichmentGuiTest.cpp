/*
 * Drives the enrichment dialog and the results table with simulated clicks and keys and checks
 * what the user would see. The dialog fixture works with a scripted file chooser and scripted
 * messages, so a test queues an answer, presses a button and reads the settings or messages that
 * come out. The results fixture computes a real run over 40 loaded elements from a gene-set file
 * it writes, then hands it to the view, where the tests sort, search, click rows and export. Row
 * numbers there mean rows as currently sorted.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/model/SetCollection.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/support/Screenshot.h"

namespace {

// The click gives the field focus, then its whole content is selected and deleted; without that
// the keys would join the old text, and a 10 in a spin box would not become 3.
void Retype(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Space on the current row of the list toggles its tick, as a user would.
void ToggleRow(QListWidget* list, int row) {
    list->setFocus();
    // The click at the centre of the row only makes it current; the tick changes with the key that
    // follows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QTest::keyClick(list->viewport(), Qt::Key_Space);
}

class EnrichmentDlgTest : public ::testing::Test {
protected:
    void Open(const CEnrichmentSettings& last = {}) {
        // The new dialog is built before the assignment destroys the old one, so last may come
        // from the dialog being replaced. A reference into that old dialog must not be used after
        // this statement.
        dialog = std::make_unique<CEnrichmentDlg>(
            nullptr, files, messages,
            std::vector<std::string>{"/data/loaded.gmt", "/data/recent.gmt"}, last,
            "the set cell_cycle");
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void Ok() { QTest::mouseClick(Named<QPushButton>(*dialog, "ok"), Qt::LeftButton); }
    QListWidget* List() { return Named<QListWidget>(*dialog, "enrichmentCollections"); }

    // The dialog is handed the chooser and the messages, so both are declared before it: members
    // are destroyed in reverse order.
    CScriptedFileChooser files;
    CScriptedMessages messages;
    std::unique_ptr<CEnrichmentDlg> dialog;
};

TEST_F(EnrichmentDlgTest, OffersTheLoadedCollectionFirstAndKeepsWhatIsChosen) {
    Open();
    ASSERT_EQ(List()->count(), 2);
    EXPECT_EQ(List()->item(0)->text(), "loaded.gmt");
    EXPECT_EQ(List()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(List()->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Named<QSpinBox>(*dialog, "categoryMin")->value(), 10);
    EXPECT_EQ(Named<QSpinBox>(*dialog, "categoryMax")->value(), 500);
    EXPECT_TRUE(Named<QRadioButton>(*dialog, "loadedBackground")->isChecked());

    // The answer is queued first because the chooser is asked for its file while the click is
    // handled.
    files.answers.push_back(std::vector<std::string>{"/data/more.gmx"});
    QTest::mouseClick(Named<QPushButton>(*dialog, "addCollection"), Qt::LeftButton);
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->item(2)->checkState(), Qt::Checked);
    ToggleRow(List(), 0);
    EXPECT_EQ(List()->item(0)->checkState(), Qt::Unchecked);
    Retype(Named<QSpinBox>(*dialog, "categoryMin"), "3");
    Retype(Named<QSpinBox>(*dialog, "categoryMax"), "40");
    files.answers.push_back(std::vector<std::string>{"/data/universe.txt"});
    QTest::mouseClick(Named<QPushButton>(*dialog, "chooseBackgroundFile"), Qt::LeftButton);
    EXPECT_TRUE(Named<QRadioButton>(*dialog, "fileBackground")->isChecked());
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.shown.empty());
    const CEnrichmentSettings& chosen = dialog->Settings();
    EXPECT_EQ(chosen.collections, (std::vector<std::string>{"/data/more.gmx"}));
    EXPECT_EQ(chosen.bounds.minSize, 3);
    EXPECT_EQ(chosen.bounds.maxSize, 40);
    EXPECT_EQ(chosen.background, CEnrichmentBackground::Kind::kList);
    EXPECT_EQ(chosen.backgroundFile, "/data/universe.txt");

    // Opened again from those settings, it shows them.
    Open(chosen);
    // Two rows come from the paths Open passes, the third from the settings. The loaded
    // collection, ticked under default settings, is now unticked: the earlier choice wins.
    ASSERT_EQ(List()->count(), 3);
    EXPECT_EQ(List()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(List()->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(Named<QSpinBox>(*dialog, "categoryMin")->value(), 3);
    EXPECT_EQ(Named<QLineEdit>(*dialog, "backgroundFile")->text(), "/data/universe.txt");
}

TEST_F(EnrichmentDlgTest, StaysOpenWithAMessageUntilTheChoicesAreComplete) {
    Open();
    ToggleRow(List(), 0);
    Ok();
    EXPECT_EQ(messages.shown, (std::vector<std::string>{"Tick at least one gene-set collection."}));
    EXPECT_TRUE(dialog->isVisible());
    ToggleRow(List(), 1);

    QTest::mouseClick(Named<QRadioButton>(*dialog, "countBackground"), Qt::LeftButton);
    Retype(Named<QLineEdit>(*dialog, "backgroundCount"), "20,000");
    Ok();
    EXPECT_EQ(messages.shown.back(), "The background takes a whole number of elements.");
    EXPECT_TRUE(dialog->isVisible());
    Retype(Named<QLineEdit>(*dialog, "backgroundCount"), "20000");
    Ok();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Settings().collections, (std::vector<std::string>{"/data/recent.gmt"}));
    EXPECT_EQ(dialog->Settings().background, CEnrichmentBackground::Kind::kCount);
    EXPECT_EQ(dialog->Settings().backgroundCount, 20000);
}

// Sets A = {g1 ... g12} and B = {g1 ... g40}; categories of the selection A: ALL_A holds
// it whole (smallest p), HALF half of it, FAR none, PART_B a little.
class EnrichmentResultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> a;
        std::vector<std::string> b;
        for (int g = 1; g <= 40; ++g) {
            (g <= 12 ? a : b).push_back("g" + std::to_string(g));
        }
        // A's twelve elements join g13 to g40, so B covers all 40 and the background is 40
        // elements, not 52.
        b.insert(b.end(), a.begin(), a.end());
        collection.AddSetFromList("A", a);
        collection.AddSetFromList("B", b);
        std::string gmt = "ALL_A\tthe whole of A";
        for (const auto& g : a)
            gmt += "\t" + g;
        // Overlap with A out of size: ALL_A 12 of 12, HALF 6 of 12, PART_B 1 of 11, FAR 0 of 10.
        // None is smaller than 10, the lower bound the dialog shows for default settings, so all
        // four reach the table.
        gmt += "\nHALF\thalf of it\tg1\tg2\tg3\tg4\tg5\tg6\tg20\tg21\tg22\tg23\tg24\tg25\n";
        gmt += "FAR\tnone of it\tg30\tg31\tg32\tg33\tg34\tg35\tg36\tg37\tg38\tg39\n";
        gmt += "PART_B\tone of it\tg1\tg13\tg14\tg15\tg16\tg17\tg18\tg19\tg26\tg27\tg28\n";
        CEnrichmentSettings settings;
        settings.collections = {temp.Write("c.gmt", gmt)};
        std::string error;
        auto run = RunEnrichment(settings, collection, a, error);
        ASSERT_TRUE(run) << error;
        view = std::make_unique<CEnrichmentResultsView>(files, messages);
        view->resize(900, 300);
        view->ShowRun(std::make_shared<CEnrichmentRun>(std::move(*run)), "set A");
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    QTableWidget* Table() { return Named<QTableWidget>(*view, "enrichmentTable"); }
    std::vector<QString> Column(int column) {
        std::vector<QString> texts;
        for (int r = 0; r < Table()->rowCount(); ++r) {
            if (!Table()->isRowHidden(r))
                texts.push_back(Table()->item(r, column)->text());
        }
        return texts;
    }
    void ClickRow(int row) {
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {},
                          Table()->visualItemRect(Table()->item(row, 0)).center());
    }
    // Five pixels in from the section's left edge hits the section itself, not the boundary
    // between two, where a press can start a resize.
    void ClickHeader(int column) {
        QHeaderView* header = Table()->horizontalHeader();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    CTempDir temp;
    CSetCollection collection{1};
    CScriptedFileChooser files;
    CScriptedMessages messages;
    std::unique_ptr<CEnrichmentResultsView> view;
};

TEST_F(EnrichmentResultsTest, SortsByValueAndFindsCategories) {
    using View = CEnrichmentResultsView;
    EXPECT_EQ(Named<QLabel>(*view, "enrichmentStatement")->text(),
              "set A: background: 40 loaded elements");
    // Ranked by p: HALF shares 6 elements where chance would give 12 * 12 / 40 = 3.6, PART_B 1
    // against 3.3, FAR 0 against 3.
    EXPECT_EQ(Column(View::kCategory), (std::vector<QString>{"ALL_A", "HALF", "PART_B", "FAR"}));
    EXPECT_EQ(Column(View::kOverlap), (std::vector<QString>{"12", "6", "1", "0"}));
    ClickHeader(View::kOverlap);  // ascending k
    // Compared as text, 12 would come before 6.
    EXPECT_EQ(Column(View::kOverlap), (std::vector<QString>{"0", "1", "6", "12"}));
    ClickHeader(View::kSize);
    EXPECT_EQ(Column(View::kSize), (std::vector<QString>{"10", "11", "12", "12"}));
    ClickHeader(View::kP);  // ascending p, the numbers not their text
    EXPECT_EQ(Column(View::kCategory).front(), "ALL_A");

    // The phrase is in no category name, only in three of the descriptions, so the search must
    // cover those too. ALL_A is described as "the whole of A" and drops out.
    QTest::keyClicks(Named<QLineEdit>(*view, "enrichmentSearch"), "of it");
    EXPECT_EQ(Column(View::kCategory), (std::vector<QString>{"HALF", "PART_B", "FAR"}));
    SaveScreenshot(*view, "enrichment-results");
}

TEST_F(EnrichmentResultsTest, AChosenCategoryIsMarkedAndCanBecomeASet) {
    std::vector<std::string> marked;
    std::vector<std::pair<std::string, std::vector<std::string>>> added;
    bool room = true;
    view->onCategoryChosen = [&](const std::vector<std::string>& elements) { marked = elements; };
    view->onAddAsSet = [&](const std::string& name, const std::vector<std::string>& elements) {
        added.emplace_back(name, elements);
        return true;
    };
    view->canAddSet = [&] { return room; };
    auto* add = Named<QPushButton>(*view, "addCategoryAsSet");
    // Assigning the callbacks does not refresh the view, so the button is brought up to date
    // before it is checked.
    view->UpdateButtons();
    EXPECT_FALSE(add->isEnabled());  // nothing chosen

    ClickRow(1);  // HALF
    // Only elements shared with the selection are passed on: g20 to g25 are in HALF but not in A.
    EXPECT_EQ(marked, (std::vector<std::string>{"g1", "g2", "g3", "g4", "g5", "g6"}));
    ASSERT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].first, "HALF");
    EXPECT_EQ(added[0].second, marked);

    ClickRow(3);  // FAR: nothing of the selection to mark or add
    EXPECT_TRUE(marked.empty());
    EXPECT_FALSE(add->isEnabled());
    room = false;  // 128 sets loaded
    // ALL_A shares twelve elements with the selection, so only canAddSet can keep the button off.
    // It holds room by reference and sees the change.
    ClickRow(0);
    EXPECT_FALSE(add->isEnabled());
}

TEST_F(EnrichmentResultsTest, ExportsTheShownRowsAsTabSeparatedText) {
    QTest::keyClicks(Named<QLineEdit>(*view, "enrichmentSearch"), "HALF");
    const std::string path = temp.PathOf("out.tsv");
    files.answers.push_back(std::vector<std::string>{path});
    QTest::mouseClick(Named<QPushButton>(*view, "exportEnrichment"), Qt::LeftButton);
    const std::string text = ReadWholeFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), EnrichmentTableHeader());
    EXPECT_EQ(text.substr(text.find('\n') + 1, 5), "HALF\t");
    // One line break ends the header and one the single row the search leaves; the three filtered
    // rows are not written.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);

    CFigure exported;
    view->onExportFigure = [&](const CFigure& figure) { exported = figure; };
    QTest::mouseClick(Named<QPushButton>(*view, "exportEnrichmentFigure"), Qt::LeftButton);
    EXPECT_GT(exported.width, 0);
    EXPECT_TRUE(exported.paint);
}

}  // namespace
