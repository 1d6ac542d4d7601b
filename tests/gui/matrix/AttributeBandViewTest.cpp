// The attribute band in the window, the orderings by an attribute, the element list's
// attribute columns and a chosen enrichment category's marks, all through real events on the
// example sets and the example attribute table.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/diagrams/RegionAnchors.h"
#include "core/stats/EnrichmentSelections.h"
#include "gui/app/AppActions.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/import/AttributeLoadDlg.h"
#include "gui/matrix/AttributeCombo.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "gui/stats/EnrichmentDlg.h"
#include "gui/stats/EnrichmentResultsView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/support/Screenshot.h"
#include "gui/treemap/TavrinView.h"
#include "render/matrix/AttributeBand.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

namespace {

using Call = CRecordingDrawContext::Call;
using Kind = CRecordingDrawContext::Kind;

constexpr const char* kLfc = "log2FoldChange";

// The nine example set files in the matrix window, the example attribute table loaded
// through its dialog; the enrichment dialog, when it comes, takes the example collection with
// categories of 3 or more.
class AttributeBandViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        app->SetDialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
        std::vector<std::string> paths;
        for (const char* name :
             {"apoptosis.csv", "cell_cycle.txt", "dna_repair.txt", "glycolysis.txt", "hypoxia.txt",
              "interferon.txt", "p53_core.genes.txt", "p53_targets.txt", "wnt_signaling.txt"}) {
            paths.push_back(Example(name));
        }
        view = OpenSetsInTheMatrix(paths);
        ASSERT_NE(view, nullptr);
    }
    static std::string Example(const char* name) {
        return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
    }
    int RunDialog(QDialog& dialog) {
        dialog.show();
        if (dynamic_cast<CAttributeLoadDlg*>(&dialog) != nullptr) {
            QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
            return dialog.result();
        }
        if (dynamic_cast<CEnrichmentDlg*>(&dialog) != nullptr) {
            return RunEnrichmentDialog(dialog, files, Example("signalling_and_metabolism.gmt"), 3);
        }
        return static_cast<int>(QDialog::Rejected);
    }
    void LoadAttributes() {
        files.answers.push_back(std::vector<std::string>{Example("expression_attributes.tsv")});
        ASSERT_TRUE(Actions().Run(Actions().loadAttributes));
        ProcessEvents();
        ASSERT_FALSE(workspace.attributes.Empty());
    }
    // Opens the combo's list and clicks the entry with that text, as a user would.
    static void ChooseInPopup(QComboBox* combo, const QString& text) {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QRect item = list->visualRect(list->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        ProcessEvents();
    }
    bool Offered(QComboBox* combo, const QString& text) const {
        const int index = combo->findText(text);
        return index >= 0 &&
               (combo->model()->flags(combo->model()->index(index, 0)) & Qt::ItemIsEnabled) != 0;
    }
    QComboBox* OrderCombo() const { return Frame().ColumnOrderCombo(); }
    QComboBox* AttributeChoice() const { return Frame().AttributeCombo(); }

    // The values of the attribute the column's elements have, ascending.
    std::vector<double> ValuesOf(int column, const std::string& attribute) const {
        const CElementAttributes& a = workspace.attributes;
        const CAttributeColumn& values = a.Column(a.FindColumn(attribute));
        std::vector<double> found;
        for (const std::string& name : ColumnElementNames(workspace.matrix, column)) {
            const int e = a.ElementOf(name);
            if (e >= 0 && values.HasValue(static_cast<std::size_t>(e))) {
                found.push_back(values.values[static_cast<std::size_t>(e)]);
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    static double Median(const std::vector<double>& sorted) {
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }
    // The shown column in the first screenful with the most values.
    int FullestColumn(const std::string& attribute) const {
        const CPermMatrix& m = workspace.matrix;
        const int s = view->Layout().CellSize();
        int best = -1;
        std::size_t most = 0;
        for (int c = 0; c < m.GetColumnCount(); ++c) {
            const int screen = m.ScreenColumn(c);
            if (m.IsColumnShown(c) && (screen + 1) * s <= view->viewport()->width() &&
                ValuesOf(c, attribute).size() > most) {
                best = c;
                most = ValuesOf(c, attribute).size();
            }
        }
        return best;
    }
    // A point inside the column's plot of the band.
    QPoint OverBand(int column) const {
        const CMatrixLayout& l = view->Layout();
        const int s = l.CellSize();
        const int bandTop =
            l.LabelBand() + s + l.BarBandHeight() + l.DeviationBandHeight() + l.CategoryRowHeight();
        return {workspace.matrix.ScreenColumn(column) * s + s / 2 - view->ScrollX(),
                bandTop + CAttributeBand::kTitleHeight + CAttributeBand::kPlotHeight / 2};
    }
    std::vector<Call> Recorded() const {
        CRecordingDrawContext dc;
        view->Draw(dc);
        return dc.DrawingCalls();
    }
    int SetNamed(const std::string& name) const {
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            if (workspace.collection.GetSet(k)->name == name) {
                return k;
            }
        }
        return -1;
    }

    CPermMatrixView* view = nullptr;
};

TEST_F(AttributeBandViewTest, TheComboDrawsTheBandUnderTheBarsAndItsTipGivesTheColumnsStatistics) {
    EXPECT_FALSE(AttributeChoice()->isEnabled());  // nothing to choose before a table
    LoadAttributes();
    ASSERT_TRUE(AttributeChoice()->isEnabled());
    // What lies between the size bars' foot and the first set row.
    const auto underTheBars = [this] {
        const CMatrixLayout& l = view->Layout();
        return l.GridTop() - l.LabelBand() - l.CellSize() - l.BarBandHeight();
    };
    EXPECT_EQ(underTheBars(), 0);
    ChooseInPopup(AttributeChoice(), kLfc);
    EXPECT_EQ(workspace.bandAttribute, kLfc);
    EXPECT_EQ(view->Layout().AttributeBandHeight(), CAttributeBand::kHeight);
    EXPECT_EQ(underTheBars(), CAttributeBand::kHeight);

    // Over the band of the fullest column: its count, mean, median, quartiles and test.
    const int column = FullestColumn(kLfc);
    ASSERT_GE(column, 0);
    const std::vector<double> values = ValuesOf(column, kLfc);
    ASSERT_GE(values.size(), 3u);
    const QPoint pointer = view->viewport()->mapToGlobal(OverBand(column));
    QCursor::setPos(pointer);
    QTest::mouseMove(view->viewport(), OverBand(column));
    ProcessEvents();
    ASSERT_EQ(view->Hover().column, column);
    // The tip is on screen, just below the resting pointer, not only filled.
    ASSERT_EQ(CDataTip::Current(), &view->Tip());
    EXPECT_TRUE(view->Tip().isVisible());
    EXPECT_GT(view->Tip().y(), pointer.y());
    EXPECT_LT(std::abs(view->Tip().x() - pointer.x()), 40);
    const QStringList lines = view->Tip().Lines();
    double mean = 0;
    for (const double v : values) {
        mean += v / static_cast<double>(values.size());
    }
    EXPECT_TRUE(lines.contains(QString("%1: %2 with values").arg(kLfc).arg(values.size())))
        << lines.join("|").toStdString();
    EXPECT_TRUE(lines.contains(QString::fromStdString("mean " + ShortNumber(mean) + ", median " +
                                                      ShortNumber(Median(values)))))
        << lines.join("|").toStdString();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString& line) { return line.startsWith("quartiles "); }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith("median difference ") && line.contains(", p ") &&
               line.contains(", q ");
    })) << lines.join("|").toStdString();

    // A box per shown column with values is drawn in the window.
    const std::vector<Call> calls = Recorded();
    const auto boxes = std::count_if(calls.begin(), calls.end(), [](const Call& call) {
        return call.kind == Kind::Rectangle && call.brush == CBrush::Solid(Rgb(190, 205, 235));
    });
    EXPECT_GT(boxes, 0);
    Frame().resize(1400, 900);
    ProcessEvents();
    SaveScreenshot(Frame(), "matrix-attribute-band-window");

    ChooseInPopup(AttributeChoice(), "No attribute band");
    EXPECT_EQ(workspace.bandAttribute, "");
    EXPECT_EQ(underTheBars(), 0);
}

// The order combo offers the median and the mean of the band's attribute once one is
// chosen; by the median the shown columns run from the largest median down, those without
// values last; the View menu's entry says the same.
TEST_F(AttributeBandViewTest, TheOrderComboSortsTheColumnsByTheBandAttributesMedian) {
    LoadAttributes();
    EXPECT_FALSE(Offered(OrderCombo(), "By attribute median"));
    ChooseInPopup(AttributeChoice(), kLfc);
    const QString byMedian = QString("By median of %1").arg(kLfc);
    ASSERT_TRUE(Offered(OrderCombo(), byMedian));
    EXPECT_TRUE(Offered(OrderCombo(), QString("By mean of %1").arg(kLfc)));
    ChooseInPopup(OrderCombo(), byMedian);
    EXPECT_EQ(workspace.matrix.GetColumnOrder(), ColumnOrder::ByAttributeMedian);
    EXPECT_EQ(OrderCombo()->currentText(), byMedian);
    std::vector<double> medians;
    bool valuesEnded = false;
    for (const int c : workspace.matrix.ShownColumns()) {
        const std::vector<double> values = ValuesOf(c, kLfc);
        if (values.empty()) {
            valuesEnded = true;
            continue;
        }
        EXPECT_FALSE(valuesEnded) << "a column with values after one without";
        medians.push_back(Median(values));
    }
    ASSERT_GT(medians.size(), 5u);
    EXPECT_TRUE(std::is_sorted(medians.rbegin(), medians.rend()));
    const auto entry = std::find_if(
        Actions().sortColumns.begin(), Actions().sortColumns.end(), [](QAction* action) {
            return action->data().toInt() == static_cast<int>(ColumnOrder::ByAttributeMedian);
        });
    ASSERT_NE(entry, Actions().sortColumns.end());
    EXPECT_EQ((*entry)->text(), byMedian);
    EXPECT_TRUE((*entry)->isChecked());
}

// A session keeps the band's attribute and the ordering by its median: opened again, the
// combo shows it, the band is drawn and the columns keep the ordering.
TEST_F(AttributeBandViewTest, ASessionKeepsTheBandAndTheOrderingByItsMedian) {
    LoadAttributes();
    ChooseInPopup(AttributeChoice(), kLfc);
    ChooseInPopup(OrderCombo(), QString("By median of %1").arg(kLfc));
    const std::vector<std::string> columns = workspace.matrix.Elements();
    const std::string session = temp.PathOf("band.tavrin");
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(Actions().Run(Actions().saveSession));

    ChooseInPopup(AttributeChoice(), "No attribute band");
    ChooseInPopup(OrderCombo(), "Alphabetically");
    messages.shown.clear();
    files.answers.push_back(std::vector<std::string>{session});
    ASSERT_TRUE(Actions().Run(Actions().openSession));
    ProcessEvents();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.size() << " messages";
    view = Frame().OpenMatrixWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(workspace.bandAttribute, kLfc);
    EXPECT_EQ(AttributeChoice()->currentText(), kLfc);
    EXPECT_EQ(view->Layout().AttributeBandHeight(), CAttributeBand::kHeight);
    EXPECT_EQ(workspace.matrix.GetColumnOrder(), ColumnOrder::ByAttributeMedian);
    EXPECT_EQ(workspace.orderAttribute, kLfc);
    EXPECT_EQ(workspace.matrix.Elements(), columns);
}

// The element list of a column has a column per attribute, each row its element's values;
// the saved list writes them under a header.
TEST_F(AttributeBandViewTest, TheElementListShowsEveryAttributeOfItsElements) {
    LoadAttributes();
    const int column = FullestColumn(kLfc);
    ASSERT_GE(column, 0);
    const int s = view->Layout().CellSize();
    QTest::mouseMove(view->viewport(), {workspace.matrix.ScreenColumn(column) * s + s / 2,
                                        view->Layout().LabelBand() + s / 2});
    ProcessEvents();
    CReportListCtrl* list = Frame().GetRankingPanel()->ElementList();
    const CElementAttributes& attributes = workspace.attributes;
    ASSERT_EQ(list->columnCount(), 2 + attributes.ColumnCount());
    ASSERT_EQ(list->topLevelItemCount(),
              static_cast<int>(ColumnElementNames(workspace.matrix, column).size()));
    for (int a = 0; a < attributes.ColumnCount(); ++a) {
        EXPECT_EQ(list->headerItem()->text(2 + a).toStdString(), attributes.Column(a).name);
    }
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const std::string element = list->topLevelItem(row)->text(0).toStdString();
        const int e = attributes.ElementOf(element);
        for (int a = 0; a < attributes.ColumnCount(); ++a) {
            EXPECT_EQ(list->topLevelItem(row)->text(2 + a).toStdString(),
                      e < 0 ? "" : attributes.Column(a).Text(static_cast<std::size_t>(e)))
                << element;
        }
    }
    const std::string saved = temp.PathOf("elements.txt");
    files.answers.push_back(std::vector<std::string>{saved});
    QTest::mouseClick(Named<QPushButton>(*Frame().GetRankingPanel(), CRFFFormView::kSaveButton),
                      Qt::LeftButton);
    const std::string text = ReadWholeFile(saved);
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "element\tsets\tlog2FoldChange\tpadj\tbaseMean\tregulation");
}

// A click on a category of the results marks its elements in the overview, the matrix and
// the diagram, gives the matrix a row of the columns enriched for it, and offers ordering
// by it in the order combo.
TEST_F(AttributeBandViewTest, AChosenCategoryIsMarkedInEveryViewAndOrdersTheColumns) {
    const int s = view->Layout().CellSize();
    const int cellCycle = SetNamed("cell_cycle");
    ASSERT_GE(cellCycle, 0);
    const QPoint label{workspace.matrix.GetVisibleColumnCount() * s + 20 - view->ScrollX(),
                       view->Layout().GridTop() + workspace.matrix.RowOfSet(cellCycle) * s + s / 2};
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, label, "enrichSet"));
    ProcessEvents();
    ASSERT_NE(Frame().Enrichment().Results(), nullptr);
    EXPECT_FALSE(Offered(OrderCombo(), "By category q"));
    auto* table = Frame().Enrichment().Results()->findChild<QTableWidget*>("enrichmentTable");
    ASSERT_NE(table, nullptr);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(0, 0)).center());
    ProcessEvents();
    const std::string category = table->item(0, 0)->text().toStdString();
    ASSERT_TRUE(workspace.chosenCategory.Chosen());
    EXPECT_EQ(workspace.chosenCategory.Name(), category);
    const std::vector<std::string> marked = workspace.chosenCategory.elements;
    ASSERT_FALSE(marked.empty());

    // The matrix: a row for the category and a share of the bars in its colour.
    EXPECT_EQ(view->Layout().CategoryRowHeight(), view->Layout().CellSize());
    const std::vector<Call> calls = Recorded();
    // Its title, the name cut in its middle where the labels are narrower.
    const std::string title = CMatrixRenderer::CategoryRowTitle(category);
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [&](const Call& call) {
                                return call.kind == Kind::TextOut &&
                                       call.text.starts_with(title.substr(0, 1)) &&
                                       call.text.ends_with(title.substr(category.size()));
                            }))
        << [&] {
               std::string texts;
               for (const Call& call : calls) {
                   texts += call.kind == Kind::TextOut ? call.text + "|" : "";
               }
               return texts;
           }();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const Call& call) {
        return call.kind == Kind::FillRect && call.brush.color == CCategoryChoice::kMarkColour;
    }));

    SaveScreenshot(Frame(), "category-marks-matrix");

    // The overview rings the marked elements.
    ASSERT_TRUE(Actions().Run(Actions().treemapOrMatrix));
    ProcessEvents();
    SaveScreenshot(Frame(), "category-marks-overview");
    CRecordingDrawContext overview;
    Frame().GetTreemapFrame()->GetActiveView()->Draw(overview);
    const std::vector<Call> overviewCalls = overview.DrawingCalls();
    const auto rings =
        std::count_if(overviewCalls.begin(), overviewCalls.end(), [](const Call& call) {
            return call.kind == Kind::Ellipse && call.pen.color == CCategoryChoice::kMarkColour;
        });
    EXPECT_GT(rings, 0);

    // The diagram of cell_cycle and dna_repair writes the marked count before each count.
    Frame().SetDiagramGroup(cellCycle, SetNamed("dna_repair"), -1);
    ProcessEvents();
    CDiagramView* diagram = Frame().GetSelectionPanel()->DiagramView();
    const std::array<int, 8> counts = MarkedCountsPerRegion(
        workspace.collection, diagram->Diagram().Model(), workspace.chosenCategory);
    EXPECT_GT(counts[kRegionSetA] + counts[kRegionAB], 0);
    CRecordingDrawContext diagramDc;
    diagram->Draw(diagramDc);
    const std::string aText = std::to_string(counts[kRegionSetA]) + " / " +
                              std::to_string(ExclusiveCount(diagram->Diagram().Model(), 1));
    const std::vector<Call> diagramCalls = diagramDc.DrawingCalls();
    EXPECT_TRUE(std::any_of(diagramCalls.begin(), diagramCalls.end(), [&](const Call& call) {
        return call.text == aText;
    })) << aText;

    // Ordering by the category: the columns with the smallest p first.
    ASSERT_TRUE(Actions().Run(Actions().treemapOrMatrix));
    ProcessEvents();
    const QString byCategory = QString::fromStdString("By q of " + category);
    ASSERT_TRUE(Offered(OrderCombo(), byCategory));
    ChooseInPopup(OrderCombo(), byCategory);
    EXPECT_EQ(workspace.matrix.GetColumnOrder(), ColumnOrder::ByCategory);
    const std::vector<CSelectionSignificance> significance = ColumnSignificance(
        workspace.chosenCategory, workspace.matrix, workspace.collection.visibleSets);
    for (std::size_t c = 1; c < significance.size(); ++c) {
        EXPECT_LE(significance[c - 1].logP, significance[c].logP) << c;
    }

    // A new import drops the category, which was tested on the old sets' background: no
    // row, no marks, and the columns no longer follow it.
    files.answers.push_back(
        std::vector<std::string>{Example("cell_cycle.txt"), Example("hypoxia.txt")});
    ASSERT_TRUE(Actions().Run(Actions().fileOpen));
    ProcessEvents();
    EXPECT_FALSE(workspace.chosenCategory.Chosen());
    EXPECT_NE(workspace.matrix.GetColumnOrder(), ColumnOrder::ByCategory);
    view = Frame().OpenMatrixWindow();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Layout().CategoryRowHeight(), 0);
    EXPECT_FALSE(Offered(OrderCombo(), "By category q"));
}

}  // namespace
