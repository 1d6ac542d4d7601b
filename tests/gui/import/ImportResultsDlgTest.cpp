/*
 * Drives the results import dialog with mouse and keyboard and checks its start values, path
 * fields, thresholds and layout. A scripted chooser takes the place of the file dialog: each press
 * of an Open button takes the next queued answer and records the request. Tests that press those
 * buttons queue their answers first, then act on the controls and read the dialog's public paths
 * and thresholds. The paths change as soon as the chooser answers, the thresholds when the dialog
 * is accepted.
 */
#include "gui/import/ImportResultsDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <climits>
#include <deque>
#include <string>
#include <vector>

#include "gui/import/NumericEdit.h"
#include "gui/support/Screenshot.h"

namespace {

using Dlg = CImportResultsDlg;

// Answers the Open buttons from a script and remembers what was asked.
struct CScriptedChooser {
    // Used front first, one for each press of an Open button, so a test must queue as many answers
    // as it makes presses. An empty string stands for a cancelled chooser.
    std::deque<QString> answers;
    std::vector<COpenFileRequest> requests;
    std::vector<QWidget*> owners;

    COpenFileChooser Chooser() {
        // The returned function holds a pointer to this object, which therefore has to outlive the
        // dialog and stay where it is.
        return [this](QWidget* owner, const COpenFileRequest& request) {
            owners.push_back(owner);
            requests.push_back(request);
            QString answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
};

template <typename Widget>
Widget* Control(const QDialog& dialog, const char* id) {
    return dialog.findChild<Widget*>(id);
}

class ImportResultsDlgTest : public testing::Test {
protected:
    // Focus and typed keys need an active window, hence the wait. Tests that just read or set
    // texts can do without it.
    void Show() {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    CNumericEdit* GeneCount() const { return Control<CNumericEdit>(dialog, Dlg::kIdcGeneCount); }
    CNumericEdit* PValue() const { return Control<CNumericEdit>(dialog, Dlg::kIdcPValue); }
    void Click(const char* id) {
        QTest::mouseClick(Control<QPushButton>(dialog, id), Qt::LeftButton);
    }
    // Replaces the whole text of a field as a user would: click into it, select all, type.
    void Retype(CNumericEdit* edit, const char* text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Declared before dialog so that it exists when its chooser is passed on and is destroyed
    // after the dialog.
    CScriptedChooser script;
    Dlg dialog{nullptr, script.Chooser()};
};

TEST_F(ImportResultsDlgTest, ShowsItsControlsWithTheStartValues) {
    EXPECT_EQ(dialog.objectName(), Dlg::kDialogName);
    EXPECT_EQ(dialog.windowTitle(), "Import Kestrix Results");
    struct Case {
        const char* id;
        const char* text;
    };
    for (const Case& c : {Case{Dlg::kIdcOpenSummary, "Open"}, Case{Dlg::kIdcOpenGenes, "Open"},
                          Case{Dlg::kIdOk, "OK"}, Case{Dlg::kIdCancel, "Cancel"}}) {
        ASSERT_NE(Control<QPushButton>(dialog, c.id), nullptr) << c.id;
        EXPECT_EQ(Control<QPushButton>(dialog, c.id)->text(), c.text) << c.id;
    }
    for (const char* id : {Dlg::kIdcSummaryPath, Dlg::kIdcGenePath}) {
        ASSERT_NE(Control<QLineEdit>(dialog, id), nullptr) << id;
        EXPECT_TRUE(Control<QLineEdit>(dialog, id)->isReadOnly()) << id;
        EXPECT_EQ(Control<QLineEdit>(dialog, id)->text(), "") << id;
    }
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        labels << label->text();
    }
    for (const char* text : {"GO Category Summary Report File:", "Gene Category Report File:",
                             "# of genes >=", "At least one p-value <="}) {
        EXPECT_TRUE(labels.contains(text)) << text;
    }
    ASSERT_NE(GeneCount(), nullptr);
    ASSERT_NE(PValue(), nullptr);
    EXPECT_EQ(GeneCount()->text(), "30");
    EXPECT_EQ(PValue()->text(), "0.05");

    Show();
    // Showing the dialog puts the focus on the p-value field and must leave the start values as
    // they are.
    EXPECT_TRUE(PValue()->hasFocus());
    EXPECT_EQ(GeneCount()->text(), "30");
    EXPECT_EQ(PValue()->text(), "0.05");
    EXPECT_TRUE(Control<QPushButton>(dialog, Dlg::kIdOk)->isDefault());
}

TEST_F(ImportResultsDlgTest, OpenButtonsAskForTheirReportAndCancelEmptiesThePath) {
    script.answers = {"/data/run.se", "/data/run.gce", ""};
    Show();
    Click(Dlg::kIdcOpenSummary);
    Click(Dlg::kIdcOpenGenes);
    EXPECT_EQ(dialog.summaryPath, "/data/run.se");
    EXPECT_EQ(dialog.genePath, "/data/run.gce");
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kIdcSummaryPath)->text(), "/data/run.se");
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kIdcGenePath)->text(), "/data/run.gce");

    Click(Dlg::kIdcOpenSummary);  // cancelled
    // A cancelled chooser clears both the member and the field instead of keeping the earlier
    // path, and leaves the other report alone.
    EXPECT_EQ(dialog.summaryPath, "");
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kIdcSummaryPath)->text(), "");
    EXPECT_EQ(Control<QLineEdit>(dialog, Dlg::kIdcGenePath)->text(), "/data/run.gce");

    ASSERT_EQ(script.requests.size(), 3u);
    EXPECT_EQ(script.owners.front(), &dialog);
    const COpenFileRequest& summary = script.requests[0];
    EXPECT_EQ(summary.title, "GO Category Summary Report File");
    EXPECT_EQ(summary.defaultSuffix, "se");
    EXPECT_EQ(summary.filter, "GO Category Summary Report File (*.se *.txt)");
    const COpenFileRequest& genes = script.requests[1];
    EXPECT_EQ(genes.title, "Gene Category Summary Report File");
    EXPECT_EQ(genes.defaultSuffix, "gce");
    EXPECT_EQ(genes.filter, "Gene Category Summary Report File (*.gce *.txt)");
}

TEST_F(ImportResultsDlgTest, OkReadsTheThresholdsFromTheTypedTexts) {
    script.answers = {"/data/run.se", "/data/run.gce"};
    Show();
    Click(Dlg::kIdcOpenSummary);
    Click(Dlg::kIdcOpenGenes);
    Retype(GeneCount(), "45");
    Retype(PValue(), "0.1");
    Click(Dlg::kIdOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.minGenes, 45);
    EXPECT_DOUBLE_EQ(dialog.maxPValue, 0.1);
    EXPECT_EQ(dialog.summaryPath, "/data/run.se");
    EXPECT_EQ(dialog.genePath, "/data/run.gce");
}

TEST_F(ImportResultsDlgTest, GeneCountIsTruncatedTowardZeroAndSaturates) {
    struct Case {
        const char* text;
        int minGenes;
    };
    for (const Case& c :
         {Case{"45.9", 45}, Case{"0.99", 0}, Case{"x", 0}, Case{"99999999999", INT_MAX}}) {
        // setText gets past the key filter, which refuses a point in this field. 45.9 gives 45;
        // 0.99 gives 0 where rounding would give 1; text that is no number gives 0; a value above
        // the int range gives INT_MAX.
        GeneCount()->setText(c.text);
        dialog.accept();
        EXPECT_EQ(dialog.minGenes, c.minGenes) << c.text;
    }
}

TEST_F(ImportResultsDlgTest, FieldsRefuseMinusPointInCountAndAThirdDecimal) {
    int beeps = 0;
    GeneCount()->SetBeep([&beeps] { ++beeps; });
    PValue()->SetBeep([&beeps] { ++beeps; });
    Show();
    QTest::mouseClick(GeneCount(), Qt::LeftButton);
    // At the start of the text a minus would be in its usual place, so it is the sign that is
    // refused and not its position.
    GeneCount()->setCursorPosition(0);
    QTest::keyClick(GeneCount(), '-');
    GeneCount()->end(false);
    QTest::keyClick(GeneCount(), '.');
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(GeneCount()->text(), "30");

    QTest::mouseClick(PValue(), Qt::LeftButton);
    PValue()->setCursorPosition(0);
    QTest::keyClick(PValue(), '-');
    PValue()->end(false);
    QTest::keyClick(PValue(), '1');
    EXPECT_EQ(beeps, 4);
    EXPECT_EQ(PValue()->text(), "0.05");
    // With the last digit gone, 0.0 has one decimal and takes another without a beep, so the count
    // stays at 4.
    PValue()->backspace();
    QTest::keyClick(PValue(), '9');
    EXPECT_EQ(PValue()->text(), "0.09");
    EXPECT_EQ(beeps, 4);
}

TEST_F(ImportResultsDlgTest, CancelLeavesTheThresholdsUnread) {
    Show();
    Retype(GeneCount(), "5");
    Click(Dlg::kIdCancel);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The field reads 5, but the thresholds are read on OK, so the start value 30 remains.
    EXPECT_EQ(dialog.minGenes, 30);
}

// Every control lies inside the dialog and none covers another.
TEST_F(ImportResultsDlgTest, ControlsDoNotOverlap) {
    Show();
    QList<QWidget*> controls;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        if (qobject_cast<QLabel*>(child) || qobject_cast<QLineEdit*>(child) ||
            qobject_cast<QPushButton*>(child)) {
            controls << child;
        }
    }
    // Four buttons, four labels, two path fields and two threshold fields make 12. The check keeps
    // the loops from passing with too few controls.
    ASSERT_GE(controls.size(), 12);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // Mapped to the dialog because a child's own position is relative to its parent, which may
        // be a nested widget.
        const QRect a(controls[i]->mapTo(&dialog, QPoint()), controls[i]->size());
        EXPECT_TRUE(dialog.rect().contains(a)) << controls[i]->objectName().toStdString();
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect b(controls[j]->mapTo(&dialog, QPoint()), controls[j]->size());
            EXPECT_FALSE(a.intersects(b)) << controls[i]->objectName().toStdString() << " / "
                                          << controls[j]->objectName().toStdString();
        }
    }
    SaveScreenshot(dialog, "import-results-dialog");
}

}  // namespace
