#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <sstream>
#include <string>
#include <vector>

#include "gui/frames/MainFrame.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/support/PanelsFixture.h"
#include "support/RecordingDrawContext.h"
#include "support/TempDir.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr int kSets = 100;
constexpr int kSamples = 280;

// A hundred gene sets over 280 samples, as mutation data gives them: set k holds the
// samples i for which a fixed mix of i and k falls below a rate that shrinks with k.
// Nearly every sample has a pattern of its own, so the matrix is far wider and taller
// than the 1600 x 1000 window.
class MatrixAtScaleTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        Frame().resize(1600, 1000);
        std::vector<std::string> paths;
        for (int k = 0; k < kSets; ++k) {
            std::string samples;
            for (int i = 0; i < kSamples; ++i) {
                const unsigned mix = static_cast<unsigned>(i * 2654435761u + k * 40503u) >> 7;
                if (mix % 100 < static_cast<unsigned>(2 + 30 / (k + 1)) || i == k)
                    samples += "sample" + std::to_string(i) + "\n";
            }
            paths.push_back(temp.Write("gene" + std::to_string(k) + ".txt", samples));
        }
        view = OpenSetsInTheMatrix(paths);
        ASSERT_NE(view, nullptr);
        view->SetMenuTracker([this](CPermMatrixView::Menu menuId, QMenu&, const QPoint&) {
            openedMenus.push_back(menuId);
            return 0;
        });
    }

    const CPermMatrix& Matrix() const { return workspace.matrix; }
    QWidget* Port() const { return view->viewport(); }
    const CMatrixLayout& Layout() const { return view->Layout(); }
    const CMatrixHover& Hover() const { return view->Hover(); }

    // The middle of a set's row, near the view's right edge where the labels are pinned.
    QPoint OverLabelOf(int set) const {
        const int s = Layout().CellSize();
        return {Port()->width() - 10,
                Layout().GridTop() + Matrix().RowOfSet(set) * s + s / 2 - view->ScrollY()};
    }
    void Wheel(QPoint angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at(Port()->width() / 2, Port()->height() / 2);
        QWheelEvent wheel(at, Port()->mapToGlobal(at), QPoint(), angle, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Port(), &wheel);
    }
    void Key(int key) {
        QTest::keyClick(view, static_cast<Qt::Key>(key));
        ProcessEvents();
    }
    // The last row lies wholly in the view, and the pointer over its label hovers it.
    void ExpectLastRowReachable() {
        const int last = kSets - 1;
        const QPoint at = OverLabelOf(last);
        EXPECT_LE(at.y() + Layout().CellSize() / 2, Port()->height());
        QTest::mouseMove(Port(), at);
        EXPECT_EQ(Hover().set, last);
        EXPECT_EQ(Hover().column, Matrix().GetColumnCount());
    }

    CPermMatrixView* view = nullptr;
    std::vector<CPermMatrixView::Menu> openedMenus;
};

}  // namespace

TEST_F(MatrixAtScaleTest, LastRowIsReachableByWheelAndByTheKeyboard) {
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    for (int turn = 0; turn < 100 && bar->value() < bar->maximum(); ++turn)
        Wheel({0, -120});
    EXPECT_EQ(bar->value(), bar->maximum());
    ExpectLastRowReachable();

    Key(Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    Key(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);
    Key(Qt::Key_Up);
    Key(Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    ExpectLastRowReachable();
}

// Scrolled to the end, the header is still where it was: the pointer over a glyph hovers
// that column and opens the element menu; the rows under the header are not hit.
TEST_F(MatrixAtScaleTest, PinnedHeaderIsHitWhereverTheRowsAreScrolled) {
    Key(Qt::Key_End);
    ASSERT_GT(view->ScrollY(), 0);
    const int s = Layout().CellSize();
    const QPoint glyph(3 * s + s / 2, Layout().LabelBand() + s / 2);
    QTest::mouseClick(Port(), Qt::RightButton, {}, glyph);
    EXPECT_EQ(Hover().set, -1);
    EXPECT_EQ(Matrix().ScreenColumn(Hover().column), 3);
    EXPECT_EQ(openedMenus, (std::vector<CPermMatrixView::Menu>{CPermMatrixView::Menu::kElement}));

    // The first row below the header is the one scrolled there.
    const QPoint belowHeader(3 * s + s / 2, Layout().GridTop() + s / 2);
    QTest::mouseMove(Port(), belowHeader);
    const int firstShownRow = view->ScrollY() / s;
    EXPECT_EQ(Matrix().RowOfSet(Hover().set), firstShownRow);
}

// Scrolled to the last row and the last column, the menu's commands act on what is under
// the pointer: the set whose label it is over, the column whose pinned glyph it is over.
TEST_F(MatrixAtScaleTest, MenuCommandsActOnWhatIsUnderThePointerWhenScrolled) {
    Key(Qt::Key_End);
    view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
    ProcessEvents();
    ASSERT_GT(view->ScrollY(), 0);
    ASSERT_GT(view->ScrollX(), 0);

    const int last = kSets - 1;
    const std::string setPath = temp.PathOf("set.txt");
    files.answers.push_back(std::vector<std::string>{setPath});
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, OverLabelOf(last), "exportSet"));
    const CSet& set = *workspace.collection.GetSet(last);
    std::string expected;
    for (int j = 0; j < set.GetElementCount(); ++j)
        expected += set.GetElement(j) + "\t";
    std::string written;
    std::istringstream lines(ReadWholeFile(setPath));
    for (std::string line; std::getline(lines, line);)
        written += line.substr(0, line.find('\t') + 1);
    EXPECT_EQ(written, expected);

    const int s = Layout().CellSize();
    const int shown = view->ScrollX() / s + 2;  // the third column in view
    const QPoint glyph(2 * s + s / 2 - view->ScrollX() % s, Layout().LabelBand() + s / 2);
    const std::string columnPath = temp.PathOf("column.txt");
    files.answers.push_back(std::vector<std::string>{columnPath});
    ASSERT_TRUE(ChooseFromMatrixMenu(*view, glyph, "exportColumn"));
    int column = 0;
    while (column < Matrix().GetColumnCount() && Matrix().ScreenColumn(column) != shown)
        ++column;
    ASSERT_LT(column, Matrix().GetColumnCount());
    const std::string label = Matrix().Elements()[static_cast<std::size_t>(column)];
    EXPECT_EQ(ReadWholeFile(columnPath).substr(0, label.size() + 1), label + "\t");
}

// At every horizontal position the set labels are drawn inside the view, and the pointer
// at the right edge is over a set's label.
TEST_F(MatrixAtScaleTest, RowTitlesStayInTheViewAtEveryHorizontalPosition) {
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    int positions = 0;
    for (bool end = false; !end; ++positions) {
        end = bar->value() == bar->maximum();
        CRecordingDrawContext dc({view->ScrollX(), view->ScrollY(),
                                  view->ScrollX() + Port()->width(),
                                  view->ScrollY() + Port()->height()});
        view->Draw(dc);
        int labels = 0;
        for (const Call& c : dc.CallsOf(Kind::TextOut)) {
            if (c.text.rfind("[", 0) != 0 || c.text.find("] gene") == std::string::npos)
                continue;
            ++labels;
            EXPECT_GE(c.from.x, view->ScrollX()) << c.text;
            EXPECT_LE(c.from.x + Layout().SetLabelWidth(), view->ScrollX() + Port()->width())
                << c.text;
        }
        EXPECT_GT(labels, 10) << "at " << bar->value();
        if (positions % 50 == 0) {
            QTest::mouseMove(Port(), OverLabelOf(2));
            EXPECT_EQ(Hover().set, 2) << "at " << bar->value();
        }
        Key(Qt::Key_Right);
    }
    EXPECT_GT(positions, 50);
}

TEST_F(MatrixAtScaleTest, UntickingAllButFiveSetsMakesTheCellsAtLeastThreeTimesLarger) {
    const int before = Layout().CellSize();
    CSetSelectionFormView& panel = *Frame().GetSelectionPanel();
    QTest::mouseClick(panel.findChild<QPushButton*>(CSetSelectionFormView::kUncheckAll),
                      Qt::LeftButton);
    for (int row = 0; row < 5; ++row)
        ClickCheckBox(*panel.SetList(), row);
    ProcessEvents();
    ASSERT_EQ(workspace.collection.CountVisible(), 5);
    EXPECT_GE(Layout().CellSize(), 3 * before);
    // The five rows and their header fit the view.
    EXPECT_EQ(view->verticalScrollBar()->maximum(), 0);
}
