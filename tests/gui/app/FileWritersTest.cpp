/*
 * Tests the window's commands that write files: that a write replaces an older file completely,
 * that a failed write keeps the older file and gives the reason, and that a file the open data
 * came from is refused as a target. Each command is wrapped in a Writer, a name with a function
 * that queues the target path and then works the menu or button as a user would. The tests loop
 * over these writers, so the same rules are checked for each one. The path has to be queued before
 * the click, because the command asks for it during the click.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/matrix/MatrixExport.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentBackground.h"
#include "gui/frames/ChildFrame.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/matrix/QueryBar.h"
#include "gui/matrix/QueryRow.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "gui/support/PanelsFixture.h"
#include "support/FailingTarget.h"

namespace {

// Builds the list of writers that the tests below go through.
class FileWritersTest : public PanelsTest {
protected:
    // One command that writes a file; the name appears in the trace of a failing check.
    struct Writer {
        std::string name;
        // Writes to the path as the user's command does; returns the text it should write.
        std::function<std::string(const std::string& path)> write;
    };

    // The three files the window writes: both matrix exports (chosen from the context menus
    // over the first set's label and the first column's header) and the saved element list.
    std::vector<Writer> Writers() {
        // The matrix must be on show before the points below are computed, since they come from
        // its layout. The closures keep the view and the points, so they hold only while that
        // layout stays as it is.
        CPermMatrixView* view = ShowTheMatrix();
        EXPECT_NE(view, nullptr);
        const CPermMatrix& m = workspace.matrix;
        const CMatrixLayout& l = view->Layout();
        const int s = l.CellSize();
        // A point 20 pixels right of the last visible column and in the middle of the first set's
        // row. With cells of 16 pixels, 30 columns, a grid top of 100 and the set in row 2, it is
        // x = 30 * 16 + 20 = 500 and y = 100 + 32 + 8 = 140.
        const QPoint overLabel(m.GetVisibleColumnCount() * s + 20,
                               l.GridTop() + m.RowOfSet(0) * s + s / 2);
        // The middle of the column's header cell. ScreenColumn gives the place where column 0 is
        // now drawn, so with place 3 and cells of 16 pixels x is 3 * 16 + 8 = 56.
        const QPoint overHeader(m.ScreenColumn(0) * s + s / 2, l.LabelBand() + s / 2);
        return {
            {"set export",
             [this, view, overLabel](const std::string& path) {
                 // The expected text is made from the collection and not from the written file, so
                 // the comparison is independent of the writing.
                 const std::string text = SetElementsText(workspace.collection, 0);
                 files.answers.push_back(std::vector<std::string>{path});
                 EXPECT_TRUE(ChooseFromMatrixMenu(*view, overLabel, "exportSet"));
                 return text;
             }},
            {"column export",
             [this, view, overHeader](const std::string& path) {
                 files.answers.push_back(std::vector<std::string>{path});
                 EXPECT_TRUE(ChooseFromMatrixMenu(*view, overHeader, "exportColumn"));
                 return ColumnElementsText(workspace.matrix, workspace.collection, 0);
             }},
            {"saved element list",
             [this](const std::string& path) {
                 // Puts a list in the panel first; the button saves that list, and ElementListText
                 // returns the text to compare with.
                 Ranking().ShowMatrixFocus(2, -1);
                 files.answers.push_back(std::vector<std::string>{path});
                 QTest::mouseClick(Control(Ranking(), CRFFFormView::kSaveButton), Qt::LeftButton);
                 return Ranking().ElementListText();
             }},
        };
    }
};

TEST_F(FileWritersTest, AWriteReplacesAnEarlierLongerFileCompletely) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        // The file starts with longer content, so a write that did not cut it off would leave the
        // old tail behind the new text.
        const std::string path = temp.Write(writer.name + ".txt", CFailingTarget::kEarlierBytes);
        const std::string expected = writer.write(path);
        ASSERT_FALSE(expected.empty());
        // Keeps the test meaningful: if the new text were as long as the old one, a leftover tail
        // could not show.
        ASSERT_LT(expected.size(), CFailingTarget::kEarlierBytes.size());
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
    EXPECT_TRUE(messages.shown.empty());
}

// Repeats the writers under each kind of write failure.
class FileWriterFailureTest : public FileWritersTest,
                              public ::testing::WithParamInterface<EWriteFailure> {};

TEST_P(FileWriterFailureTest, KeepsTheEarlierFileAndNamesTheFileAndTheReason) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        // Setting up or an earlier writer may have left messages; only this writer's message may
        // be counted.
        messages.shown.clear();
        CFailingTarget target(temp, GetParam(), "out.txt");
        if (!target.Unavailable().empty()) {
            // Ends the whole test, so the writers after this one are skipped as well.
            GTEST_SKIP() << target.Unavailable();
        }
        // The returned text is ignored, since the write is expected to fail and the old content to
        // stay.
        writer.write(target.Path());
        target.End();
        EXPECT_TRUE(target.LeftIntact());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(target.Path()), std::string::npos) << messages.shown[0];
        EXPECT_TRUE(target.NamesReason(messages.shown[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(, FileWriterFailureTest, AllWriteFailures(), WriteFailureName);

// No write of the window replaces a file the open sets or attribute tables were read from,
// named as it is or through a link: the write is refused with its reason, the file stays.
TEST_F(FileWritersTest, NoWriteReplacesADataFileOfTheOpenSetsOrAttributes) {
    // Only g1 has an lfc above 0, so the expression "lfc > 0" further down has an element to
    // export.
    const std::string table = temp.Write("de.tsv", "gene\tlfc\ng1\t1.5\ng2\t-2\n");
    // Load returns a variant; holding the report means the table was loaded, and so became one of
    // the files that must be protected.
    ASSERT_TRUE(std::holds_alternative<CAttributeLoadReport>(workspace.attributes.Load(
        {table, "", false}, DistinctLoadedElements(workspace.collection))));
    const std::string alpha = temp.PathOf("alpha.txt");
    // Figures take their format from the name, so they meet the data files through links.
    const std::string alphaLink = temp.PathOf("alpha-link.svg");
    const std::string tableLink = temp.PathOf("table-link.svg");
    std::filesystem::create_symlink(alpha, alphaLink);
    std::filesystem::create_symlink(table, tableLink);

    std::vector<Writer> writers = Writers();
    // The added writers return an empty text because this test compares the target with its
    // content before the write and not with an expected text.
    writers.push_back({"figure export", [this](const std::string& path) {
                           files.answers.push_back(std::vector<std::string>{path});
                           EXPECT_TRUE(Actions().Run(Actions().exportFigure));
                           return std::string();
                       }});
    // The query bar's export, of the elements of "lfc > 0" typed as an expression.
    CQueryBar* bar = Frame().GetMatrixFrame()->GetQueryBar();
    bar->ShowWorkspace();
    ASSERT_GT(bar->RowCount(), 0);
    CQueryRow& row = *bar->Row(0);
    auto* mode = Named<QComboBox>(row, CQueryRow::kMode);
    mode->setFocus();
    // One press of the Down key moves the box from its current mode to the next, after which the
    // expression field is used.
    QTest::keyClick(mode, Qt::Key_Down);
    auto* expression = Named<QLineEdit>(row, CQueryRow::kExpression);
    QTest::mouseClick(expression, Qt::LeftButton);
    QTest::keyClicks(expression, "lfc > 0");
    QTest::keyClick(expression, Qt::Key_Return);
    ProcessEvents();
    // The row is captured by reference, so the query bar has to keep this row until the writers
    // have run.
    writers.push_back({"query export", [this, &row](const std::string& path) {
                           files.answers.push_back(std::vector<std::string>{path});
                           Named<QAction>(row, CQueryRow::kExport)->trigger();
                           return std::string();
                       }});
    // The enrichment of the first set against a small collection, then its two exports.
    const std::string collection =
        temp.Write("pathways.gmt", "P1\tfirst\tg1\tg2\tg3\nP2\tsecond\tg11\tg12\tg13\n");
    // Only the enrichment dialog is filled in; any other dialog is accepted as it stands, so that
    // the figure exports go on to ask for a file name. The collection's path is captured by value,
    // as the runner is kept by the application.
    app->SetDialogRunner([this, collection](QDialog& dialog) {
        // The Export Figure options are confirmed, as the fixture does.
        if (dynamic_cast<CEnrichmentDlg*>(&dialog) == nullptr) {
            dialog.accept();
            return dialog.result();
        }
        return RunEnrichmentDialog(dialog, files, collection, 2);
    });
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    const CMatrixLayout& l = view->Layout();
    const int s = l.CellSize();
    const QPoint overLabel(workspace.matrix.GetVisibleColumnCount() * s + 20,
                           l.GridTop() + workspace.matrix.RowOfSet(0) * s + s / 2);
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, overLabel, "enrichSet"));
    ProcessEvents();
    CEnrichmentResultsView* results = Frame().Enrichment().Results();
    ASSERT_NE(results, nullptr);
    for (const auto& [name, button] :
         {std::pair{"enrichment table export", "exportEnrichment"},
          std::pair{"enrichment figure export", "exportEnrichmentFigure"}}) {
        // A click on a disabled button is ignored, which would later look like a missing message.
        ASSERT_TRUE(Named<QPushButton>(*results, button)->isEnabled()) << button;
        // The button's name is copied into the closure by an init-capture; it points to a string
        // literal, so it stays valid after the loop has ended.
        writers.push_back({name, [this, results, button = button](const std::string& path) {
                               files.answers.push_back(std::vector<std::string>{path});
                               QTest::mouseClick(Named<QPushButton>(*results, button),
                                                 Qt::LeftButton);
                               return std::string();
                           }});
    }
    messages.shown.clear();
    for (const Writer& writer : writers) {
        std::vector<std::string> targets = {alphaLink, tableLink};
        // A figure export would refuse alpha.txt and de.tsv for their endings and give another
        // reason, so it gets only the two links. Five writers with four targets and two with two
        // make 24 refusals.
        if (writer.name != "figure export" && writer.name != "enrichment figure export") {
            targets.push_back(alpha);
            targets.push_back(table);
        }
        for (const std::string& target : targets) {
            SCOPED_TRACE(writer.name + " to " + target);
            messages.shown.clear();
            // Reading follows a link, so for the links this is the content of the data file behind
            // them.
            const std::string before = ReadWholeFile(target);
            writer.write(target);
            EXPECT_EQ(ReadWholeFile(target), before);
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_NE(messages.shown[0].find(target), std::string::npos) << messages.shown[0];
            EXPECT_NE(messages.shown[0].find("it is a data file of the open sets"),
                      std::string::npos)
                << messages.shown[0];
        }
    }
    // Reading cannot tell a link from a plain file with the same bytes, so the link itself is
    // checked too.
    EXPECT_TRUE(std::filesystem::is_symlink(alphaLink));
}

}  // namespace
