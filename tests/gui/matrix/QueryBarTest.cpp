// The query bar above the matrix, driven through its real controls on the example sets and
// the example attribute table: queries typed or built from the combos mark their elements
// in the bars, the data tip and the element list; errors are refused at their place; a
// query's elements become a set that sessions keep, or go to the enrichment.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/attributes/QueryMarks.h"
#include "core/diagrams/RegionAnchors.h"
#include "core/stats/EnrichmentSelections.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/MainFrame.h"
#include "gui/help/HelpWindow.h"
#include "gui/import/AttributeLoadDlg.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/matrix/QueryBar.h"
#include "gui/matrix/QueryRow.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/support/Screenshot.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;
// Whether an element (by name) matches, written as C++ over the table's values.
using Reference = std::function<bool(const std::string& element)>;

// Fixture state lives in view and bar, which OpenSets fills, so a test opens sets before it
// touches either. LoadAttributes then puts the table into the workspace, and the typing helpers
// work on the rows of bar. Expected results come from Value and Category, read straight from the
// table, so a query's parser and evaluator are compared with plain C++ and not with themselves.
class QueryBarTest : public GuiTest {
protected:
    // The base fixture is set up before Start is called. No sets are opened here, because the
    // tests differ in which files they need.
    void SetUp() override {
        GuiTest::SetUp();
        Start();
    }

    void OpenExamples() {
        // The order of the names matters: it gives the sets their indices, counted from 0.
        // cell_cycle gets 1, dna_repair 2 and p53_targets 7, and the Venn diagram test picks its
        // three sets by those numbers. A name inserted before them would shift them.
        std::vector<std::string> paths;
        for (const char* name :
             {"apoptosis.csv", "cell_cycle.txt", "dna_repair.txt", "glycolysis.txt", "hypoxia.txt",
              "interferon.txt", "p53_core.genes.txt", "p53_targets.txt", "wnt_signaling.txt"}) {
            paths.push_back(std::string(TAVRIN_EXAMPLES_DIR) + "/" + name);
        }
        OpenSets(paths);
    }

    // Results go into view and bar instead of a return value, since ASSERT_NE compiles only in a
    // function returning void. Each call overwrites both pointers, so a test that imports twice
    // works on the widgets of the latest import.
    void OpenSets(const std::vector<std::string>& paths) {
        view = OpenSetsInTheMatrix(paths);
        ASSERT_NE(view, nullptr);
        bar = Frame().GetMatrixFrame()->GetQueryBar();
        ASSERT_NE(bar, nullptr);
    }

    // File > Load Element Attributes... with the dialog's first column as the key.
    void LoadAttributes(const std::string& path = std::string(TAVRIN_EXAMPLES_DIR) +
                                                  "/expression_attributes.tsv") {
        // The answer to the file prompt has to be queued, and the dialog runner installed, before
        // the action runs, because both are asked for while Run is still under way.
        files.answers.push_back(std::vector<std::string>{path});
        app->SetDialogRunner([](QDialog& dialog) {
            // A dialog of another type is answered like a cancel. The runner stays installed after
            // this helper, so a test that expects a further dialog sets its own runner afterwards.
            if (dynamic_cast<CAttributeLoadDlg*>(&dialog) == nullptr) {
                return static_cast<int>(QDialog::Rejected);
            }
            dialog.show();
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            // A QDialog's result is Rejected until it is accepted, so an OK click that the dialog
            // does not take counts as a cancel, and the check on the table below fails.
            return dialog.result();
        });
        ASSERT_TRUE(Actions().Run(Actions().loadAttributes));
        ProcessEvents();
        ASSERT_FALSE(workspace.attributes.Empty());
    }

    // The attribute must be a column of the table, as FindColumn's result is used without a check.
    // An element outside the table gives NAN, for which <, >, <= and >= are all false, so it
    // matches none of the numeric references.
    double Value(const std::string& attribute, const std::string& element) const {
        const CElementAttributes& a = workspace.attributes;
        const int e = a.ElementOf(element);
        return e < 0 ? NAN : a.Column(a.FindColumn(attribute)).values[static_cast<std::size_t>(e)];
    }
    // The text counterpart of Value, with the same need for an existing column. An element outside
    // the table gives an empty string, which equals neither "up", "down" nor "unchanged".
    std::string Category(const std::string& attribute, const std::string& element) const {
        const CElementAttributes& a = workspace.attributes;
        const int e = a.ElementOf(element);
        return e < 0 ? std::string()
                     : a.Column(a.FindColumn(attribute)).Text(static_cast<std::size_t>(e));
    }
    // Counts over the attribute table's element names, not over one column of the matrix. This is
    // the number that a row's status is compared with.
    int CountMatching(const Reference& matches) const {
        const auto& names = workspace.attributes.ElementNames();
        return static_cast<int>(std::count_if(names.begin(), names.end(), matches));
    }

    // Needs at least one row, since the index is the count less one. The row is looked up at each
    // call, so after a click on the button that adds a query it is the new one.
    CQueryRow& LastRow() const { return *bar->Row(bar->RowCount() - 1); }
    template <typename Widget>
    Widget* In(CQueryRow& row, const char* name) const {
        return Named<Widget>(row, name);
    }
    // Steps a combo down from its first entry with the arrow keys, as a user would.
    static void Choose(QComboBox* combo, int steps) {
        // Home makes the steps count from entry 0 whatever was chosen before, so 0 steps selects
        // the first entry and 3 the fourth. The combo needs the focus first for the keys to act on
        // it.
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(combo, Qt::Key_Down);
        }
    }
    static void TypeInto(QLineEdit* edit, const std::string& text) {
        // The old text is selected and deleted before typing, so the field ends up holding exactly
        // the given text. With an empty text it simply ends up empty, which the refusal tests use.
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
    // Switches the row to an expression, types it and presses Enter.
    void TypeExpression(CQueryRow& row, const std::string& text) const {
        // Mode entry 1 is the expression. On a row already in that mode, Home still passes through
        // entry 0 and back, so the edit is filled after the switch and not before, and whatever
        // the switch left in it is replaced.
        Choose(In<QComboBox>(row, CQueryRow::kMode), 1);
        QLineEdit* edit = In<QLineEdit>(row, CQueryRow::kExpression);
        TypeInto(edit, text);
        // Enter applies the query. The events are processed before returning, so a caller can read
        // the marks and the status straight away.
        QTest::keyClick(edit, Qt::Key_Return);
        ProcessEvents();
    }
    QString Status(CQueryRow& row) const { return In<QLabel>(row, CQueryRow::kStatus)->text(); }

    // A shown column in the view's first screenful with the most elements matching.
    int ColumnWithMostMatches(const Reference& matches) const {
        // Returns the matrix's own column index, which differs from the place on screen once
        // columns are reordered or hidden. It is -1 if no column in reach has a match, so callers
        // check it before use.
        const CPermMatrix& m = workspace.matrix;
        const int s = view->Layout().CellSize();
        int best = -1;
        long bestCount = 0;
        for (int c = 0; c < m.GetColumnCount(); ++c) {
            const int screen = m.ScreenColumn(c);
            // A negative screen column is not shown, and one whose right edge lies beyond the
            // viewport can't be pointed at with certainty. With cells of 10 pixels and a width of
            // 95, screen column 8 ends at 90 and counts, while 9 ends at 100 and is passed over.
            // The sum leaves out scrolling, so it holds for a view at its left end.
            if (screen < 0 || (screen + 1) * s > view->viewport()->width()) {
                continue;
            }
            const auto names = ColumnElementNames(m, c);
            const long count = std::count_if(names.begin(), names.end(), matches);
            // The strict comparison keeps the lowest index among equals, and it keeps out columns
            // without a match, as bestCount starts at 0.
            if (count > bestCount) {
                best = c;
                bestCount = count;
            }
        }
        return best;
    }
    // Gives the middle of the column's first cell below the label band, in viewport coordinates.
    // Screen column 3 with cells of 12 pixels and no scrolling gives x = 3 * 12 + 6 = 42.
    QPoint OverHeader(int column) const {
        const int s = view->Layout().CellSize();
        return {workspace.matrix.ScreenColumn(column) * s + s / 2 - view->ScrollX(),
                view->Layout().LabelBand() + s / 2};
    }
    // Draws the view into a recorder instead of onto the screen, so a test can look for a fill of
    // a given colour without reading pixels.
    std::vector<Call> Recorded() const {
        CRecordingDrawContext dc;
        view->Draw(dc);
        return dc.DrawingCalls();
    }

    CPermMatrixView* view = nullptr;
    CQueryBar* bar = nullptr;
};

TEST_F(QueryBarTest, ShowsOnlyOnceAttributesAreLoaded) {
    OpenExamples();
    EXPECT_TRUE(bar->isHidden());
    LoadAttributes();
    EXPECT_FALSE(bar->isHidden());
    ASSERT_EQ(bar->RowCount(), 1);
    // The attribute combo offers every column of the table but the key.
    QComboBox* attribute = In<QComboBox>(LastRow(), CQueryRow::kAttribute);
    // The order is compared too, not just the names, because other tests reach an attribute by a
    // number of key steps: 0 is log2FoldChange, 1 padj, 2 baseMean and 3 regulation.
    QStringList offered;
    for (int i = 0; i < attribute->count(); ++i) {
        offered << attribute->itemText(i);
    }
    EXPECT_EQ(offered, (QStringList{"log2FoldChange", "padj", "baseMean", "regulation"}));
    // F1 over the bar opens the page about it.
    EXPECT_EQ(HelpPageFor(attribute), "attributes.html#querybar");
}

TEST_F(QueryBarTest, ATypedQueryMarksItsElementsInTheBarsTheTipAndTheElementList) {
    OpenExamples();
    LoadAttributes();
    const std::string text = "log2FoldChange > 1 and padj < 0.05";
    // The same condition as the text above, written by hand. The two have to be changed together.
    const Reference reference = [this](const std::string& e) {
        return Value("log2FoldChange", e) > 1 && Value("padj", e) < 0.05;
    };
    TypeExpression(LastRow(), text);
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    EXPECT_EQ(workspace.queryMarks[0].text, text);
    const int matching = CountMatching(reference);
    // Without a match the comparisons below would hold for a query that marks nothing at all.
    ASSERT_GT(matching, 0);
    EXPECT_EQ(Status(LastRow()), QString("%1 elements").arg(matching));

    // The column with the most matches: its count in the tip, its share of the bar filled.
    const int column = ColumnWithMostMatches(reference);
    ASSERT_GE(column, 0);
    const auto names = ColumnElementNames(workspace.matrix, column);
    // The count is taken over the elements of this one column, so it is at most names.size(), the
    // second number in the tip.
    const long inColumn = std::count_if(names.begin(), names.end(), reference);
    QTest::mouseMove(view->viewport(), OverHeader(column));
    // The hover is confirmed before the tip is read, so a pointer that missed the column fails
    // here and not as a puzzling difference in the text.
    ASSERT_EQ(view->Hover().column, column);
    // A line reads like "log2FoldChange > 1 and padj < 0.05: 5 of 12". The numbers are put into
    // the second piece before the two are joined, so a percent sign in a query would not be taken
    // for a place marker.
    EXPECT_TRUE(view->Tip().Lines().contains(QString::fromStdString(text) +
                                             QString(": %1 of %2").arg(inColumn).arg(names.size())))
        << view->Tip().Lines().join("|").toStdString();
    const COLORREF colour = workspace.queryMarks[0].colour;
    const std::vector<Call> calls = Recorded();
    // Kind and colour are enough here. The size and place of the filled part are not compared.
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const Call& call) {
        return call.kind == Kind::FillRect && call.color == colour;
    }));

    // The element list gets a column for the query after the attributes' columns, ticked on
    // the matching elements.
    Frame().GetRankingPanel()->ShowElements(names);
    CReportListCtrl* list = Frame().GetRankingPanel()->ElementList();
    // Two columns come before the attributes: the element and the sets it belongs to. With the
    // four attributes of the example table the query's column is 6, and the list has 7 columns.
    const int queryColumn = 2 + workspace.attributes.ColumnCount();
    ASSERT_EQ(list->columnCount(), queryColumn + 1);
    EXPECT_EQ(list->headerItem()->text(queryColumn), QString::fromStdString(text));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const std::string element = list->topLevelItem(row)->text(0).toStdString();
        // This checks both directions: a matching element must have some text in the query's
        // column, and one that doesn't match must have none.
        EXPECT_EQ(list->topLevelItem(row)->text(queryColumn).isEmpty(), !reference(element))
            << element;
    }

    // A second query stacks after the first; its colour is the next slot's.
    QTest::mouseClick(Named<QPushButton>(*bar, CQueryBar::kAddQuery), Qt::LeftButton);
    ASSERT_EQ(bar->RowCount(), 2);
    TypeExpression(LastRow(), "regulation == \"down\"");
    ASSERT_EQ(workspace.queryMarks.size(), 2u);
    // The first query's colour was copied into colour further up, so it can be compared after the
    // list of marks has grown.
    EXPECT_NE(workspace.queryMarks[1].colour, colour);
    // The list is not filled again by the test. It has to gain the column, here its eighth, from
    // the new query alone.
    EXPECT_EQ(list->columnCount(), queryColumn + 2);
    // The panel's Venn diagram of three sets writes each region's query counts first.
    CSetSelectionFormView* selection = Frame().GetSelectionPanel();
    selection->SetDiagramKind(DiagramKind::kVenn);
    Frame().SetDiagramGroup(1, 2, 7);  // cell_cycle, dna_repair, p53_targets
    ProcessEvents();
    CRecordingDrawContext diagramDc;
    selection->DiagramView()->Draw(diagramDc);
    const CDiagramModel& model = selection->DiagramView()->Diagram().Model();
    // The counts are indexed by region and then by query, in the order of the marks, so c[0]
    // belongs to the first query and c[1] to the second.
    const RegionQueryCounts counts = QueryCountsPerRegion(
        workspace.collection, model, workspace.attributes, workspace.queryMarks);
    // A multiset, because two regions can carry the same text, which must then be written twice.
    // Where each text stands is not compared.
    std::multiset<std::string> expected;
    for (int region = 1; region <= 7; ++region) {
        // Regions without elements are expected to have no label. For one with 14 elements, of
        // which 2 match the first query and 1 the second, the text is "2 / 1 / 14".
        if (const long n = ExclusiveCount(model, region); n > 0) {
            const auto& c = counts[static_cast<std::size_t>(region)];
            expected.insert(std::to_string(c[0]) + " / " + std::to_string(c[1]) + " / " +
                            std::to_string(n));
        }
    }
    std::multiset<std::string> written;
    for (const Call& call : diagramDc.CallsOf(Kind::TextOut)) {
        // The separator picks the count labels out of the diagram's other texts. Cutting at the
        // first digit drops whatever a label has in front of its numbers.
        if (call.text.find(" / ") != std::string::npos) {
            written.insert(call.text.substr(call.text.find_first_of("0123456789")));
        }
    }
    EXPECT_EQ(written, expected);
    Frame().resize(1400, 900);
    ProcessEvents();
    SaveScreenshot(Frame(), "query-bar");
    // The action is a toggle: this run leaves the matrix for the picture of the overview, and the
    // second run below returns to it for the rest of the test.
    ASSERT_TRUE(Actions().Run(Actions().treemapOrMatrix));
    ProcessEvents();
    SaveScreenshot(Frame(), "query-overview");
    ASSERT_TRUE(Actions().Run(Actions().treemapOrMatrix));
    ProcessEvents();

    // Removing the first leaves the second alone in the marks and the list.
    QTest::mouseClick(In<QToolButton>(*bar->Row(0), CQueryRow::kRemove), Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    EXPECT_EQ(workspace.queryMarks[0].text, "regulation == \"down\"");
    EXPECT_EQ(list->columnCount(), queryColumn + 1);
}

TEST_F(QueryBarTest, ConditionsBuiltFromTheControlsMarkWhatTheySay) {
    OpenExamples();
    LoadAttributes();
    struct Case {
        int attribute;  // steps down the attribute combo
        int op;         // steps down the comparison combo
        std::string value, high;
        std::string text;
        Reference reference;
    };
    // The cases run one after another on the same row, so each also checks that a new condition
    // replaces the one before. The text is what the row must make of the controls: the value typed
    // as up, down has to come out as a quoted list in brackets.
    const std::vector<Case> cases = {
        {1, 0, "0.01", "", "padj < 0.01",
         [this](const std::string& e) { return Value("padj", e) < 0.01; }},
        {0, 3, "-1", "", "log2FoldChange >= -1",
         [this](const std::string& e) { return Value("log2FoldChange", e) >= -1; }},
        {2, 6, "50", "150", "baseMean between 50 and 150",
         [this](const std::string& e) {
             return Value("baseMean", e) >= 50 && Value("baseMean", e) <= 150;
         }},
        // A categorical attribute offers =, ≠, one of and contains.
        {3, 2, "up, down", "", "regulation in (\"up\", \"down\")",
         [this](const std::string& e) {
             return Category("regulation", e) == "up" || Category("regulation", e) == "down";
         }},
        {3, 3, "chang", "", "regulation contains \"chang\"",
         [this](const std::string& e) { return Category("regulation", e) == "unchanged"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CQueryRow& row = LastRow();
        // The attribute goes first because the comparisons on offer depend on it: three steps down
        // mean >= for a number but contains for a text.
        Choose(In<QComboBox>(row, CQueryRow::kAttribute), c.attribute);
        Choose(In<QComboBox>(row, CQueryRow::kOperator), c.op);
        QLineEdit* high = In<QLineEdit>(row, CQueryRow::kHighValue);
        // The second value belongs to "between" alone, so the field shows in the one case that has
        // a high value and is hidden in the others.
        EXPECT_EQ(high->isVisible(), !c.high.empty());
        TypeInto(In<QLineEdit>(row, CQueryRow::kValue), c.value);
        if (!c.high.empty()) {
            TypeInto(high, c.high);
        }
        QTest::mouseClick(In<QToolButton>(row, CQueryRow::kApply), Qt::LeftButton);
        ProcessEvents();
        // One mark, not one per case: applying the row again changes its query and does not add
        // another.
        ASSERT_EQ(workspace.queryMarks.size(), 1u);
        EXPECT_EQ(workspace.queryMarks[0].text, c.text);
        const int matching = CountMatching(c.reference);
        // Guards against a case that agrees merely because neither side matches anything.
        EXPECT_GT(matching, 0);
        EXPECT_EQ(Status(row), QString("%1 elements").arg(matching));
    }
    // Turned into an expression, the last condition is there to edit on.
    Choose(In<QComboBox>(LastRow(), CQueryRow::kMode), 1);
    EXPECT_EQ(In<QLineEdit>(LastRow(), CQueryRow::kExpression)->text(),
              "regulation contains \"chang\"");
}

TEST_F(QueryBarTest, AnExpressionWithAnErrorIsRefusedAtItsPlace) {
    OpenExamples();
    LoadAttributes();
    // A valid query goes first, so the first refusal has a mark to take away.
    TypeExpression(LastRow(), "padj < 0.05");
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    // Positions count characters from 1. "padj < 0.05 and" has 15 characters, so 16 is the place
    // just after its end, where an operand is still expected. In the second text the f of foo is
    // character 17, and in the last the > is character 12.
    const struct {
        std::string text;
        std::size_t position;
        std::string says;
    } cases[] = {
        {"padj < 0.05 and", 16, "at character 16: "},
        {"padj < 0.05 and foo > 1", 17, "unknown attribute \"foo\""},
        {"(padj < 0.05", 13, "at character 13: "},
        {"regulation > 1", 12, "holds text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TypeExpression(LastRow(), c.text);
        // Refused, the row marks nothing until it is right.
        EXPECT_TRUE(workspace.queryMarks.empty());
        const std::string status = Status(LastRow()).toStdString();
        // The colon is part of the search, so a position of 1 could not pass by being found at the
        // front of 12.
        EXPECT_NE(status.find("at character " + std::to_string(c.position) + ":"),
                  std::string::npos)
            << status;
        EXPECT_NE(status.find(c.says), std::string::npos) << status;
        // The cursor counts from 0 and the message from 1. For position 17 the cursor stands at
        // 16, right before foo; for 16 it stands at 15, the end of the text.
        EXPECT_EQ(In<QLineEdit>(LastRow(), CQueryRow::kExpression)->cursorPosition(),
                  static_cast<int>(c.position) - 1);
    }
}

// A position counts only in text the user typed: a condition built from the controls names
// the text it was turned into, and an empty query says what to do, both without a position.
TEST_F(QueryBarTest, ARefusedConditionOrEmptyQueryNamesNoPositionTheUserNeverTyped) {
    OpenExamples();
    LoadAttributes();
    CQueryRow& row = LastRow();
    Choose(In<QComboBox>(row, CQueryRow::kAttribute), 1);  // padj
    Choose(In<QComboBox>(row, CQueryRow::kOperator), 0);   // <
    // The status quotes the condition as it was put together. With no value nothing follows the
    // operator, so the second text has no blank between < and the colon.
    const struct {
        std::string value;
        std::string says;
    } cases[] = {
        {"small", "padj < small: expected a number"},
        {"", "padj <: expected a number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        TypeInto(In<QLineEdit>(row, CQueryRow::kValue), c.value);
        QTest::mouseClick(In<QToolButton>(row, CQueryRow::kApply), Qt::LeftButton);
        ProcessEvents();
        EXPECT_TRUE(workspace.queryMarks.empty());
        const std::string status = Status(row).toStdString();
        // Searching backwards from position 0 finds the text only at the very start, so this means
        // "begins with".
        EXPECT_EQ(status.rfind(c.says, 0), 0u) << status;
        EXPECT_EQ(status.find("at character"), std::string::npos) << status;
    }
    // An expression emptied.
    Choose(In<QComboBox>(row, CQueryRow::kMode), 1);
    QLineEdit* expression = In<QLineEdit>(row, CQueryRow::kExpression);
    // Switching the mode can bring the condition's text into the edit, so it is cleared by hand
    // before Enter applies the empty expression.
    expression->selectAll();
    QTest::keyClick(expression, Qt::Key_Delete);
    QTest::keyClick(expression, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(Status(row), "choose an attribute, or type an expression");
}

TEST_F(QueryBarTest, AQueryTakesAColourAndBecomesASetThatTheSessionKeepsWithIt) {
    OpenExamples();
    LoadAttributes();
    const std::string text = "padj < 0.001";
    TypeExpression(LastRow(), text);
    // A colour of the user's choice.
    bar->SetColourChooser([](COLORREF) { return Rgb(10, 20, 30); });
    QTest::mouseClick(In<QToolButton>(LastRow(), CQueryRow::kColour), Qt::LeftButton);
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    EXPECT_EQ(workspace.queryMarks[0].colour, Rgb(10, 20, 30));

    // Both lists are sorted before they are compared, so the test doesn't depend on the order in
    // which the new set holds its elements.
    std::vector<std::string> expected;
    for (const std::string& e : workspace.attributes.ElementNames()) {
        if (Value("padj", e) < 0.001) {
            expected.push_back(e);
        }
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_FALSE(expected.empty());
    // The old count doubles as the index of the set about to be added, as sets are numbered from
    // 0: with 9 sets loaded the new one is GetSet(9), and the count becomes 10.
    const int before = workspace.collection.GetCount();
    Named<QAction>(LastRow(), CQueryRow::kAddAsSet)->trigger();
    ProcessEvents();
    ASSERT_EQ(workspace.collection.GetCount(), before + 1);
    const CSet& added = *workspace.collection.GetSet(before);
    EXPECT_EQ(added.name, text);
    std::vector<std::string> elements = added.elements;
    std::sort(elements.begin(), elements.end());
    EXPECT_EQ(elements, expected);
    // The matrix shows the new set's row; the query still marks its elements.
    EXPECT_GE(workspace.matrix.RowOfSet(before), 0);
    ASSERT_EQ(workspace.queryMarks.size(), 1u);

    // The exported list holds the same elements, one a line.
    const std::string exported = temp.PathOf("query.txt");
    files.answers.push_back(std::vector<std::string>{exported});
    Named<QAction>(LastRow(), CQueryRow::kExport)->trigger();
    std::string lines;
    // Expected is already sorted, so the file must list the elements in that order as well, each
    // ending in a newline, the last one included.
    for (const std::string& e : expected) {
        lines += e + "\n";
    }
    EXPECT_EQ(ReadWholeFile(exported), lines);

    const std::string session = temp.PathOf("with-query.tavrin");
    // Saving and opening happen in the same running program, so the restored state has to replace
    // what is still loaded.
    ASSERT_TRUE(app->Sessions().SaveSession(session));
    ASSERT_TRUE(app->Sessions().OpenSession(session));
    ProcessEvents();
    // The session's table takes the place of the one loaded, not beside it.
    EXPECT_EQ(workspace.attributes.ColumnCount(), 4);
    ASSERT_EQ(workspace.collection.GetCount(), before + 1);
    EXPECT_EQ(workspace.collection.GetSet(before)->name, text);
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    EXPECT_EQ(workspace.queryMarks[0].text, text);
    EXPECT_EQ(workspace.queryMarks[0].colour, Rgb(10, 20, 30));
    // The bar is fetched anew because the fixture's pointer is assigned in OpenSets alone, and
    // opening a session doesn't go through it.
    CQueryBar* reopened = Frame().GetMatrixFrame()->GetQueryBar();
    ASSERT_EQ(reopened->RowCount(), 1);
    EXPECT_EQ(In<QLineEdit>(*reopened->Row(0), CQueryRow::kExpression)->text(),
              QString::fromStdString(text));
}

TEST_F(QueryBarTest, AQuerysElementsGoToTheEnrichment) {
    OpenExamples();
    LoadAttributes();
    TypeExpression(LastRow(), "regulation == \"up\"");
    QString about;
    // This replaces the runner that LoadAttributes installed, which would turn the enrichment
    // dialog away, so it has to come after that call. The label's text is copied while the dialog
    // is open, since the dialog is handed over for the length of the call.
    app->SetDialogRunner([this, &about](QDialog& dialog) {
        if (dynamic_cast<CEnrichmentDlg*>(&dialog) == nullptr) {
            return static_cast<int>(QDialog::Rejected);
        }
        dialog.show();
        about = dialog.findChild<QLabel*>()->text();
        return RunEnrichmentDialog(
            dialog, files, std::string(TAVRIN_EXAMPLES_DIR) + "/signalling_and_metabolism.gmt", 3);
    });
    // Cleared so that a message found afterwards comes from the enrichment and not from loading.
    messages.shown.clear();
    Named<QAction>(LastRow(), CQueryRow::kEnrichment)->trigger();
    ProcessEvents();
    EXPECT_TRUE(about.contains("the query regulation == \"up\"")) << about.toStdString();
    // The streamed part is evaluated only when the check fails, and then the list has a front
    // element to show.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_NE(Frame().Enrichment().Results(), nullptr);
}

// Another import joins the table to other elements: the marks follow them, and the views
// draw the new matrix's shares and tip from the new matches.
TEST_F(QueryBarTest, MarksFollowTheElementsOfAnotherImport) {
    OpenExamples();
    LoadAttributes();
    TypeExpression(LastRow(), "regulation == \"down\"");
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    // OpenSets also moves view and bar on to the new import. The query is not typed again, so the
    // mark that follows must have been carried over.
    OpenSets({std::string(TAVRIN_EXAMPLES_DIR) + "/hypoxia.txt",
              std::string(TAVRIN_EXAMPLES_DIR) + "/glycolysis.txt"});
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    // One entry for each element name of the table, in the same order, nonzero for a match. The
    // sizes are compared first because the loop uses one index for both.
    const std::vector<std::uint8_t>& matches = workspace.queryMarks[0].matches;
    ASSERT_EQ(matches.size(), workspace.attributes.ElementNames().size());
    for (std::size_t e = 0; e < matches.size(); ++e) {
        const std::string& name = workspace.attributes.ElementNames()[e];
        EXPECT_EQ(matches[e] != 0, Category("regulation", name) == "down") << name;
    }
    // The new window's bar shows the query as marked.
    ASSERT_EQ(bar->RowCount(), 1);
    EXPECT_EQ(bar->Row(0)->MarkedText(), "regulation == \"down\"");
    // The column is searched for again, as the former one belonged to a matrix that has been
    // replaced.
    const Reference down = [this](const std::string& e) {
        return Category("regulation", e) == "down";
    };
    const int column = ColumnWithMostMatches(down);
    ASSERT_GE(column, 0);
    const auto names = ColumnElementNames(workspace.matrix, column);
    QTest::mouseMove(view->viewport(), OverHeader(column));
    EXPECT_TRUE(
        view->Tip().Lines().contains(QString("regulation == \"down\": %1 of %2")
                                         .arg(std::count_if(names.begin(), names.end(), down))
                                         .arg(names.size())));
}

// At 128 sets, "Add as a Set" says why it adds nothing.
TEST_F(QueryBarTest, AddingAsASetAt128SetsSaysWhyNot) {
    std::vector<std::string> paths;
    std::string table = "gene\tv\n";
    // Each set gets a single element of its own, and the table gives that element the set's number
    // as its value: g0 has 0 and g127 has 127.
    for (int s = 0; s < kMaxSets; ++s) {
        const std::string element = "g" + std::to_string(s);
        paths.push_back(temp.Write("set" + std::to_string(s) + ".txt", element + "\n"));
        table += element + "\t" + std::to_string(s) + "\n";
    }
    OpenSets(paths);
    LoadAttributes(temp.Write("v.tsv", table));
    // Matches g0 to g9, so there are ten elements to add and the number of sets is the one
    // obstacle.
    TypeExpression(LastRow(), "v < 10");
    ASSERT_EQ(workspace.queryMarks.size(), 1u);
    messages.shown.clear();
    Named<QAction>(LastRow(), CQueryRow::kAddAsSet)->trigger();
    // The count must stay at the limit, and exactly one message must have been shown, which names
    // the reason.
    EXPECT_EQ(workspace.collection.GetCount(), kMaxSets);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find("128 sets are loaded"), std::string::npos)
        << messages.shown[0];
}

}  // namespace
