#include "gui/matrix/PermMatrixView.h"

#include <sys/resource.h>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidgetItem>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/app/TavrinDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabWnd.h"
#include "gui/selection/ReportListCtrl.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/treemap/TavrinView.h"
#include "qt/QtDrawContext.h"
#include "support/FailingTarget.h"
#include "support/RecordingDrawContext.h"

namespace {

using Kind = CRecordingDrawContext::Kind;
using Call = CRecordingDrawContext::Call;

constexpr COLORREF kRed = Rgb(255, 0, 0);

// Sets a {g1, g2, g3}, b {g2, g4}, c {g2, g5, g6, g7}: columns g1, g2 (all three), g4
// and g5 (g5, g6, g7 merged, only in c).
class PermMatrixViewTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Start();
        view = OpenSetsInTheMatrix(std::vector<std::string>{
            temp.Write("a.txt", "g1\ng2\ng3\n"), temp.Write("b.txt", "g2\ng4\n"),
            temp.Write("c.txt", "g2\ng5\ng6\ng7\n")});
        ASSERT_NE(view, nullptr);
        RecordMenus();
    }

    // Right-clicks at point and chooses the named action of the menu, which is not recorded.
    void Choose(const char* actionName, const QPoint& point) {
        EXPECT_TRUE(ChooseFromMatrixMenu(*view, point, actionName));
        RecordMenus();
    }
    // Menus that open are recorded and closed without a choice.
    void RecordMenus() {
        view->SetMenuTracker([this](CPermMatrixView::Menu menuId, QMenu& menu, const QPoint&) {
            openedMenus.push_back(menuId);
            for (QAction* action : menu.actions())
                menuTexts.push_back(action->text().toStdString());
        });
    }

    CPermMatrix& Matrix() { return workspace.matrix; }
    // A column shaded and its header red, as the pointer over it shows.
    bool HoversAColumn() const {
        const CMatrixHover& hover = view->Hover();
        return hover.set == -1 && hover.column >= 0 &&
               hover.column < workspace.matrix.GetColumnCount();
    }
    const CPermMatrix& Matrix() const { return workspace.matrix; }
    QWidget* Port() const { return view->viewport(); }
    const CMatrixLayout& Layout() const { return view->Layout(); }
    const CMatrixHover& Hover() const { return view->Hover(); }

    int Column(const std::string& label) const {
        const auto& e = Matrix().Elements();
        const auto it = std::find(e.begin(), e.end(), label);
        return it == e.end() ? -1 : static_cast<int>(it - e.begin());
    }
    // The middle of a column's glyph cell, of a set's row in a column, and of a set's label.
    QPoint OverHeader(int column) const {
        const int s = Layout().CellSize();
        return {Matrix().ScreenColumn(column) * s + s / 2 - view->ScrollX(),
                Layout().LabelBand() + s / 2};
    }
    QPoint OverCell(int column, int set) const {
        const int s = Layout().CellSize();
        return {Matrix().ScreenColumn(column) * s + s / 2 - view->ScrollX(),
                Layout().GridTop() + Matrix().RowOfSet(set) * s + s / 2};
    }
    QPoint OverLabel(int set) const {
        const int s = Layout().CellSize();
        return {Matrix().GetVisibleColumnCount() * s + 20 - view->ScrollX(),
                Layout().GridTop() + Matrix().RowOfSet(set) * s + s / 2};
    }

    std::vector<Call> Recorded() const {
        CRecordingDrawContext dc;
        view->Draw(dc);
        return dc.DrawingCalls();
    }

    // 300 more columns (element i in the sets of the bits of i), which do not fit the view.
    void MakeWide() {
        std::vector<std::vector<std::string>> sets(9);
        for (int i = 1; i <= 300; ++i) {
            for (int k = 0; k < 9; ++k) {
                if ((i >> k) & 1)
                    sets[static_cast<std::size_t>(k)].push_back("e" + std::to_string(i));
            }
        }
        for (int k = 0; k < 9; ++k) {
            workspace.collection.AddSetFromList("w" + std::to_string(k),
                                                sets[static_cast<std::size_t>(k)]);
        }
        view->RebuildMatrix();
    }

    std::vector<std::string> SetNames() const {
        std::vector<std::string> names;
        for (int k = 0; k < workspace.collection.GetCount(); ++k)
            names.push_back(workspace.collection.GetSet(k)->name);
        return names;
    }

    CPermMatrixView* view = nullptr;
    std::vector<CPermMatrixView::Menu> openedMenus;
    std::vector<std::string> menuTexts;
};

// Lowers the process's file size limit for as long as it lives; past it writes fail with
// EFBIG instead of raising SIGXFSZ.
class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min(bytes, saved_.rlim_max);
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~CFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

bool HasRedText(const std::vector<Call>& calls, const std::string& text) {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.kind == Kind::TextOut && c.text == text && c.color == kRed;
    });
}

int RedUnderlines(const std::vector<Call>& calls) {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const Call& c) {
        return c.kind == Kind::Line && c.pen == CPen::Solid(3, kRed);
    }));
}

}  // namespace

TEST_F(PermMatrixViewTest, OpeningRebuildsMeasuresAndSizesTheCells) {
    EXPECT_EQ(Matrix().GetColumnCount(), 4);
    EXPECT_GT(Layout().LabelBand(), 0);
    EXPECT_EQ(Layout().GridTop(), Layout().LabelBand() + Layout().HeaderHeight());
    EXPECT_GT(Layout().SetLabelWidth(), 0);
    // Sized to the view: the columns and set labels fit its width.
    EXPECT_GT(Layout().CellSize(), 30);
    EXPECT_LE(4 * Layout().CellSize() + Layout().SetLabelWidth(), Port()->width());
}

// The rebuild measures on a one-pixel target that paints nothing; a full draw on the
// screen must find the same sizes, or the cells would be sized for a different picture.
TEST_F(PermMatrixViewTest, MeasuringDrawFindsTheSizesOfAFullDraw) {
    // Hidden, the view does not repaint, so the sizes are those of the measuring draw.
    Frame().GetMatrixFrame()->hide();
    CPaintCounter paints(Port());
    const int measuredAt = Layout().CellSize();
    view->RebuildMatrix();
    ASSERT_EQ(paints.paints, 0);
    const int band = Layout().LabelBand();
    const int top = Layout().GridTop();
    const int labels = Layout().SetLabelWidth();
    // The sizes depend on the cell size, which the rebuild has set since it measured.
    view->Layout().SetCellSize(measuredAt);
    QImage full(Port()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&full);
        CQtDrawContext dc(painter);
        view->Draw(dc);
    }
    EXPECT_EQ(Layout().LabelBand(), band);
    EXPECT_EQ(Layout().GridTop(), top);
    EXPECT_EQ(Layout().SetLabelWidth(), labels);
}

// Small cells take a smaller label font and so a lower label band. A rebuild that starts
// from small cells and sizes them large must size them for the band it then draws, or the
// last set row ends below the view.
TEST_F(PermMatrixViewTest, CellsAreSizedForTheBandTheirLabelFontDraws) {
    view->Layout().SetCellSize(10);
    view->RebuildMatrix();
    const int sized = Layout().CellSize();
    ASSERT_GE(sized, 20);
    QImage full(Port()->size(), QImage::Format_RGB32);
    {
        QPainter painter(&full);
        CQtDrawContext dc(painter);
        view->Draw(dc);
    }
    EXPECT_LE(Layout().GridTop() + 3 * sized, Port()->height());
    view->Layout().ComputeCellSize(Port()->width(), Port()->height());
    EXPECT_EQ(Layout().CellSize(), sized);
}

TEST_F(PermMatrixViewTest, HoverOverHeaderLabelAndCell) {
    const int g2 = Column("g2");
    QTest::mouseMove(Port(), OverHeader(g2));
    EXPECT_EQ(Hover().column, g2);
    EXPECT_EQ(Hover().set, -1);
    EXPECT_TRUE(HasRedText(Recorded(), "g2"));

    QTest::mouseMove(Port(), OverLabel(1));
    EXPECT_EQ(Hover().set, 1);
    EXPECT_EQ(Hover().column, Matrix().GetColumnCount());
    std::vector<Call> calls = Recorded();
    EXPECT_EQ(RedUnderlines(calls), 1);
    const COLORREF b = workspace.collection.GetSet(1)->color;
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.kind == Kind::Rectangle && c.pen == CPen::Solid(2, b);
    }));

    QTest::mouseMove(Port(), OverCell(g2, 2));
    EXPECT_EQ(Hover().set, 2);
    calls = Recorded();
    EXPECT_EQ(RedUnderlines(calls), 1);
    EXPECT_TRUE(HasRedText(calls, "g2"));
    // g2 lies in all three sets: the other two labels get the pale underline.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const Call& c) {
                                return c.kind == Kind::Line &&
                                       c.pen == CPen::Solid(3, Rgb(255, 165, 165));
                            }),
              2);
}

TEST_F(PermMatrixViewTest, RedrawsOnlyWhenTheHoveredCellChanges) {
    const int g2 = Column("g2");
    QTest::mouseMove(Port(), OverCell(g2, 0));
    CPaintCounter paints(Port());
    QTest::mouseMove(Port(), OverCell(g2, 0) + QPoint(1, 1));
    EXPECT_EQ(paints.paints, 0);
    QTest::mouseMove(Port(), OverCell(g2, 1));
    EXPECT_EQ(paints.paints, 1);
    // A leave clears the hover; coming back onto the same cell shows it again at once (the
    // picture after the leave has none), and further moves within the cell keep it.
    QEvent leave(QEvent::Leave);
    QCursor::setPos(view->mapToGlobal(QPoint(-50, -50)));
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_EQ(Hover().set, -1);
    const int afterLeave = paints.paints;
    QTest::mouseMove(Port(), OverCell(g2, 1));
    EXPECT_EQ(paints.paints, afterLeave + 1);
    EXPECT_EQ(Hover().set, 1);
    QTest::mouseMove(Port(), OverCell(g2, 1) + QPoint(1, 1));
    EXPECT_EQ(paints.paints, afterLeave + 1);
}

// A rebuild (a finished background ordering makes one) forgets the hover; the next move,
// even within the same cell, shows it again instead of waiting for another cell or a click.
TEST_F(PermMatrixViewTest, AMoveAfterARebuildShowsTheHoverAgain) {
    const int g2 = Column("g2");
    QTest::mouseMove(Port(), OverCell(g2, 1));
    ASSERT_EQ(Hover().set, 1);
    view->RebuildMatrix();
    ProcessEvents();
    ASSERT_EQ(Hover().set, -1);
    CPaintCounter paints(Port());
    QTest::mouseMove(Port(), OverCell(Column("g2"), 1) + QPoint(1, 1));
    EXPECT_EQ(Hover().set, 1);
    EXPECT_EQ(paints.paints, 1);
}

TEST_F(PermMatrixViewTest, RightClickOpensTheMenuOfWhatIsUnderThePointer) {
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverHeader(Column("g4")));
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverLabel(0));
    EXPECT_EQ(openedMenus, (std::vector<CPermMatrixView::Menu>{CPermMatrixView::Menu::kElement,
                                                               CPermMatrixView::Menu::kSet}));
    // Each menu ends in a separator and "Enrichment...".
    EXPECT_EQ(menuTexts.front(), "Export set information about this element");
    EXPECT_EQ(menuTexts[8], "Enrichment...");
    EXPECT_EQ(menuTexts[9], "Export element information about this set");
    EXPECT_EQ(menuTexts.back(), "Enrichment...");
    EXPECT_EQ(menuTexts.size(), 9u + 8u);

    // A filled cell, empty space, and no visible set open nothing.
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverCell(Column("g2"), 0));
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverCell(Column("g4"), 0));
    for (int k = 0; k < 3; ++k)
        workspace.collection.HideSet(k);
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverHeader(0));
    EXPECT_EQ(openedMenus.size(), 2u);
}

TEST_F(PermMatrixViewTest, ElementCommandsReorderTheColumnsOfThisViewOnly) {
    const int g4 = Column("g4");
    QTest::mouseMove(Port(), OverHeader(g4));
    CPaintCounter treemapPaints(Frame().GetTreemapFrame()->GetTabWnd().GetView(0));
    Choose("moveColumnToEnd", OverHeader(g4));  // move to the right end
    EXPECT_EQ(Matrix().Elements().back(), "g4");
    Choose("sortColumnsByName", OverHeader(0));  // alphabetically
    EXPECT_EQ(Matrix().Elements(), (std::vector<std::string>{"g1", "g2", "g4", "g5"}));
    Choose("sortColumnsByMembership", OverHeader(0));  // by memberships: g2 first
    EXPECT_EQ(Matrix().Elements().front(), "g2");
    ProcessEvents();
    EXPECT_EQ(treemapPaints.paints, 0);
}

TEST_F(PermMatrixViewTest, SetCommandsReorderTheCollectionAndRebuild) {
    Choose("sortSetsByCardinality", OverLabel(0));  // by cardinality
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(Matrix().SetColours()[0], workspace.collection.GetSet(0)->color);
    Choose("sortSetsByName", OverLabel(0));  // alphabetically
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"a", "b", "c"}));
    QTest::mouseMove(Port(), OverLabel(2));
    Choose("moveSetToTop", OverLabel(2));  // move c to the top
    EXPECT_EQ(SetNames(), (std::vector<std::string>{"c", "a", "b"}));
    // The rebuilt matrix has its rows in the new order.
    const int g5 = Column("g5");
    ASSERT_GE(g5, 0);
    EXPECT_TRUE(Matrix().Membership()[static_cast<std::size_t>(g5)].Test(0));
}

TEST_F(PermMatrixViewTest, ExportsWriteTheMembershipsOfASetAndOfAMergedColumn) {
    const std::string setPath = temp.PathOf("set.txt");
    files.answers.push_back(std::vector<std::string>{setPath});
    Choose("exportSet", OverLabel(0));
    // In the set's element order, which the Open command sorts by memberships.
    EXPECT_EQ(ReadWholeFile(setPath), "g2\t{a}, {b}, {c}\ng1\t{a}\ng3\t{a}\n");
    EXPECT_EQ(files.requests.back().defaultExtension, "txt");
    EXPECT_EQ(files.requests.back().proposedName, "a");
    EXPECT_EQ(files.requests.back().filter, "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||");

    const std::string columnPath = temp.PathOf("column.txt");
    files.answers.push_back(std::vector<std::string>{columnPath});
    Choose("exportColumn", OverHeader(Column("g5")));
    EXPECT_EQ(ReadWholeFile(columnPath), "g5\t{c}\ng6\t{c}\ng7\t{c}\n");
    EXPECT_EQ(files.requests.back().proposedName, "g5");

    // The dialog's end clears the hover as a leave would: no column stays shaded.
    EXPECT_FALSE(HoversAColumn());

    // Cancelled: nothing written, and the hover cleared too.
    Choose("exportColumn", OverHeader(Column("g1")));
    EXPECT_EQ(ReadWholeFile(columnPath), "g5\t{c}\ng6\t{c}\ng7\t{c}\n");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(HoversAColumn());
}

TEST_F(PermMatrixViewTest, ExportToAnUnwritablePathNamesTheFileAndWritesNothing) {
    const std::string path = temp.PathOf("missing/set.txt");
    files.answers.push_back(std::vector<std::string>{path});
    Choose("exportSet", OverLabel(0));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(path), std::string::npos);
    EXPECT_TRUE(ReadWholeFile(path).empty());
}

// With a and c hidden only b is shown: g2 and g4 share its one column; g1, g3 and g5 to g7
// lie in no visible set, so their column is hidden and no click reaches it.
TEST_F(PermMatrixViewTest, ExportsWithHiddenSetsListEveryMembershipAndSkipTheHiddenColumn) {
    workspace.collection.HideSet(0);
    workspace.collection.HideSet(2);
    ASSERT_EQ(Matrix().GetVisibleColumnCount(), 1);
    ProcessEvents();

    const std::string columnPath = temp.PathOf("column.txt");
    files.answers.push_back(std::vector<std::string>{columnPath});
    QTest::mouseMove(Port(), OverHeader(Column("g2")));
    Choose("exportColumn", OverHeader(Column("g2")));
    EXPECT_EQ(ReadWholeFile(columnPath), "g2\t{a}, {b}, {c}\ng4\t{b}\n");

    const std::string setPath = temp.PathOf("set.txt");
    files.answers.push_back(std::vector<std::string>{setPath});
    Choose("exportSet", OverLabel(1));
    EXPECT_EQ(ReadWholeFile(setPath), "g2\t{a}, {b}, {c}\ng4\t{b}\n");

    // Where the hidden column would be drawn next there is b's label, which opens the set
    // menu, never the element menu.
    const int s = Layout().CellSize();
    QTest::mouseClick(Port(), Qt::RightButton, {}, QPoint(s + s / 2, Layout().LabelBand() + s / 2));
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverLabel(1));
    EXPECT_EQ(openedMenus, (std::vector<CPermMatrixView::Menu>{CPermMatrixView::Menu::kSet}));
    EXPECT_TRUE(messages.shown.empty());
}

// The export fails after the chooser has named a file; what was on disk stays as it was.
TEST_F(PermMatrixViewTest, FailedExportLeavesTheExistingFileIntact) {
    const std::string old = "old line\r\nsecond line\r\n";
    struct Case {
        const char* what;
        std::string existing;  // a file already on disk
        std::string path;      // what the chooser answers
        bool fileSizeLimit;    // writes fail past a few bytes
        int reason;            // errno
    };
    const Case cases[] = {
        {"path under a regular file", temp.Write("plain.txt", old),
         temp.PathOf("plain.txt") + "/child.txt", false, ENOTDIR},
        {"write fails over the file itself", temp.Write("earlier.txt", old),
         temp.PathOf("earlier.txt"), true, EFBIG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.shown.clear();
        files.answers.push_back(std::vector<std::string>{c.path});
        {
            // Root writes past permission bits, but not past the file size limit.
            const CFileSizeLimit limit(c.fileSizeLimit ? 8 : RLIM_INFINITY);
            Choose("exportSet", OverLabel(0));
        }
        EXPECT_EQ(ReadWholeFile(c.existing), old);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(c.path), std::string::npos) << messages.shown[0];
        EXPECT_TRUE(NamesSystemReason(messages.shown[0], c.reason));
    }
    // No temporary file is left beside the kept one.
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path())) {
        EXPECT_EQ(entry.path().filename().string().rfind("earlier.txt.", 0), std::string::npos)
            << entry.path();
    }
}

TEST_F(PermMatrixViewTest, WideMatricesScrollAndHitTestingFollows) {
    MakeWide();
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    ProcessEvents();
    const int last = Matrix().GetColumnCount() - 1;
    QTest::mouseMove(Port(), OverHeader(last));
    EXPECT_EQ(Hover().column, last);
    const std::vector<Call> calls = Recorded();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return c.kind == Kind::TextOut && c.color == kRed &&
               c.text.rfind(Matrix().Elements().back(), 0) == 0;
    }));
    // The set labels right of the columns can be reached and opened.
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverLabel(3));
    EXPECT_EQ(openedMenus, (std::vector<CPermMatrixView::Menu>{CPermMatrixView::Menu::kSet}));
}

TEST_F(PermMatrixViewTest, ShiftWheelScrollsSidewaysByWheelSteps) {
    MakeWide();
    QScrollBar* bar = view->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 3 * QApplication::wheelScrollLines() * Layout().CellSize());
    const int step = QApplication::wheelScrollLines() * Layout().CellSize();
    struct Turn {
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        int scrolled;  // by how much the scroll position moves
    };
    const Turn turns[] = {
        {{0, -120}, Qt::ShiftModifier, step},  // down with Shift: to the right
        {{0, -240}, Qt::ShiftModifier, 2 * step},
        {{0, 120}, Qt::ShiftModifier, -step},  // up with Shift: back to the left
        {{0, -120}, Qt::NoModifier, 0},        // upright without Shift: nothing to scroll
        {{-120, 0}, Qt::NoModifier, step},     // a sideways wheel scrolls as it is
    };
    for (const Turn& turn : turns) {
        const int before = bar->value();
        const QPoint at(Port()->width() / 2, Port()->height() / 2);
        QWheelEvent wheel(at, Port()->mapToGlobal(at), QPoint(), turn.angle, Qt::NoButton,
                          turn.modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Port(), &wheel);
        EXPECT_EQ(bar->value() - before, turn.scrolled)
            << "angle " << turn.angle.x() << "," << turn.angle.y();
    }
}

// Cancel pressed in the progress dialog at its first report: a rebuild keeps the columns
// in the order they were built in (that of their first elements' names), a column ordering
// keeps the order it found.
TEST_F(PermMatrixViewTest, CancelInTheProgressDialogKeepsTheColumnOrder) {
    MakeWide();
    std::vector<std::string> byName = Matrix().Elements();
    std::sort(byName.begin(), byName.end());
    // The clustering that a rebuild re-applies does not keep the names' order here.
    ASSERT_EQ(Matrix().GetColumnOrder(), ColumnOrder::Clustering);
    ASSERT_NE(Matrix().Elements(), byName);

    int reports = 0;
    view->SetProgressObserver([&reports](QProgressDialog& dialog) {
        ++reports;
        EXPECT_EQ(dialog.labelText(), "Ordering...");
        QPushButton* cancel = dialog.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), "Cancel");
        cancel->click();
    });
    view->RebuildMatrix();
    EXPECT_GE(reports, 1);
    EXPECT_EQ(Matrix().Elements(), byName);

    Choose("sortColumnsByMembership", OverHeader(0));  // by memberships, no progress to report
    const std::vector<std::string> byMemberships = Matrix().Elements();
    reports = 0;
    Choose("orderColumnsByClustering", OverHeader(0));  // clustering, cancelled
    EXPECT_GE(reports, 1);
    EXPECT_EQ(Matrix().Elements(), byMemberships);
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::ByMembership);
}

// The columns a rebuild that orders at once gives for the same sets and visibility.
std::vector<std::string> ColumnsOrderedAtOnce(const CSetCollection& collection) {
    CWorkspace fresh(1u);
    for (int k = 0; k < collection.GetCount(); ++k) {
        const CSet& set = *collection.GetSet(k);
        fresh.collection.AddSetFromList(set.name, set.elements);
    }
    for (int k = 0; k < collection.GetCount(); ++k) {
        if (!collection.IsVisible(static_cast<unsigned>(k)))
            fresh.collection.HideSet(k);
    }
    fresh.matrix.Rebuild();
    return fresh.matrix.Elements();
}

QString OrderingText(const CPermMatrixView& view) {
    const QLabel* label = view.OrderingStatus()->findChild<QLabel*>();
    return label == nullptr ? QString() : label->text();
}

// A set ticked off while a rebuild's clustering runs: the matrix shows the change at once,
// the running ordering gives way to one for the new columns, and the order that ends up
// shown is the one a rebuild that orders at once gives.
TEST_F(PermMatrixViewTest, TickDuringABackgroundOrderingShowsAtOnceAndEndsInTheFullOrder) {
    view->SetBackgroundOrderingFrom(100);
    view->BackgroundOrdering().HoldAtFirstReport();
    MakeWide();
    ProcessEvents();
    view->BackgroundOrdering().WaitUntilHeld();
    ProcessEvents();
    ASSERT_NE(view->OrderingStatus(), nullptr);
    EXPECT_TRUE(Frame().statusBar()->isAncestorOf(view->OrderingStatus()));
    EXPECT_TRUE(view->OrderingStatus()->isVisible());
    EXPECT_EQ(OrderingText(*view), QString::fromUtf8("Ordering columns\u2026 0%"));
    const int columnsWithAll = Matrix().GetVisibleColumnCount();

    // The ordering that replaces the running one waits too, so that its run can be seen.
    view->BackgroundOrdering().HoldAtFirstReport();
    CPaintCounter counter(Port());
    QTreeWidgetItem* rowA = Frame().GetSelectionPanel()->SetList()->topLevelItem(0);
    rowA->setCheckState(0, Qt::Unchecked);
    ProcessEvents();
    EXPECT_FALSE(workspace.collection.IsVisible(0));
    EXPECT_LT(Matrix().GetVisibleColumnCount(), columnsWithAll);  // g1 and g3 went with a
    EXPECT_GE(counter.paints, 1);
    view->BackgroundOrdering().WaitUntilHeld();
    ASSERT_TRUE(Matrix().PendingColumnOrder());
    EXPECT_TRUE(view->OrderingStatus()->isVisible());

    view->BackgroundOrdering().Resume();
    view->FinishBackgroundOrderingNow();
    EXPECT_FALSE(Matrix().PendingColumnOrder());
    EXPECT_FALSE(view->OrderingStatus()->isVisible());
    EXPECT_EQ(Matrix().Elements(), ColumnsOrderedAtOnce(workspace.collection));
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::Clustering);
}

// What the window's picture waits for: an ordering started by a rebuild ends and is shown.
TEST_F(PermMatrixViewTest, FinishingTheBackgroundWorkShowsTheFullOrder) {
    view->SetBackgroundOrderingFrom(100);
    MakeWide();
    ASSERT_TRUE(Matrix().PendingColumnOrder());
    Frame().FinishBackgroundWork();
    EXPECT_FALSE(Matrix().PendingColumnOrder());
    EXPECT_FALSE(view->OrderingStatus()->isVisible());
    EXPECT_EQ(Matrix().Elements(), ColumnsOrderedAtOnce(workspace.collection));
}

// Cancel in the status bar: the columns stay in the order they are shown in.
TEST_F(PermMatrixViewTest, CancelInTheStatusBarKeepsTheShownOrder) {
    view->SetBackgroundOrderingFrom(100);
    view->BackgroundOrdering().HoldAtFirstReport();
    MakeWide();
    ProcessEvents();
    view->BackgroundOrdering().WaitUntilHeld();
    const std::vector<std::string> shown = Matrix().Elements();
    ASSERT_NE(shown, ColumnsOrderedAtOnce(workspace.collection));

    QPushButton* cancel = view->OrderingStatus()->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    ProcessEvents();
    EXPECT_FALSE(view->OrderingStatus()->isVisible());
    EXPECT_EQ(Matrix().Elements(), shown);
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::Clustering);
}

// A context menu and its command act on the columns the user saw when opening it.
TEST_F(PermMatrixViewTest, AnOrderReadyWhileAMenuIsOpenWaitsForItsEnd) {
    view->SetBackgroundOrderingFrom(100);
    view->BackgroundOrdering().HoldAtFirstReport();
    MakeWide();
    ProcessEvents();
    view->BackgroundOrdering().WaitUntilHeld();
    const std::vector<std::string> shown = Matrix().Elements();
    std::vector<std::string> duringMenu;
    view->SetMenuTracker([&](CPermMatrixView::Menu, QMenu&, const QPoint&) {
        view->BackgroundOrdering().Resume();
        view->FinishBackgroundOrderingNow();
        duringMenu = Matrix().Elements();
    });
    QTest::mouseClick(Port(), Qt::RightButton, {}, OverHeader(0));
    ASSERT_FALSE(duringMenu.empty());
    EXPECT_EQ(duringMenu, shown);
    EXPECT_EQ(Matrix().Elements(), ColumnsOrderedAtOnce(workspace.collection));
    EXPECT_FALSE(view->OrderingStatus()->isVisible());
}

TEST_F(PermMatrixViewTest, LogScaleCommandSwitchesTheTitle) {
    auto title = [this] {
        for (const Call& c : Recorded()) {
            if (c.kind == Kind::TextOut && c.text.rfind("Intersection size", 0) == 0)
                return c.text;
        }
        return std::string();
    };
    EXPECT_EQ(title(), "Intersection size (exclusive)");
    ASSERT_TRUE(app->Actions().Run(app->Actions().logScale));
    EXPECT_EQ(title(), "Intersection size (exclusive, log10(1 + n))");
}

// Pictures of the three hover situations at 1600 x 1000, written only when
// TAVRIN_SCREENSHOT_DIR names a folder, for looking at.
TEST_F(PermMatrixViewTest, ScreenshotsUnderHoverOnRequest) {
    const QString dir = qEnvironmentVariable("TAVRIN_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        GTEST_SKIP() << "TAVRIN_SCREENSHOT_DIR not set";
    }
    Frame().resize(1600, 1000);
    ProcessEvents();
    const std::pair<const char*, QPoint> shots[] = {
        {"column", OverHeader(Column("g2"))},
        {"label", OverLabel(1)},
        {"cell", OverCell(Column("g2"), 2)},
    };
    for (const auto& [name, point] : shots) {
        QTest::mouseMove(Port(), point);
        EXPECT_TRUE(Frame().grab().save(dir + "/matrix-" + name + ".png"));
    }
}

// The toolbar's order box orders the columns when a keystroke picks another entry, and shows
// the order a column menu chose.
TEST_F(PermMatrixViewTest, OrderBoxSwitchesTheOrderAndShowsAMenuOrdering) {
    QComboBox* box = Frame().ColumnOrderCombo();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEnabled());
    box->setCurrentIndex(box->findData(static_cast<int>(ColumnOrder::ByDegreeThenSize)));
    box->setFocus();
    // Down to "By sets", then up to "By degree, then size", each one an ordering.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::BySets);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::ByDegreeThenSize);
    // g1, g4, g5 lie in one set each, g5 with three elements first; g2 in all three.
    EXPECT_EQ(Matrix().Elements(), (std::vector<std::string>{"g5", "g1", "g4", "g2"}));

    Choose("sortColumnsByName", OverHeader(Column("g2")));
    EXPECT_EQ(Matrix().GetColumnOrder(), ColumnOrder::ByName);
    EXPECT_EQ(box->currentText(), "Alphabetically");
    EXPECT_TRUE(app->Actions().sortColumns[2]->isChecked());
}

// Dots and lines draw the same columns in the same places: the pointer over a cell, a
// header or a label hovers what it hovers in the grey squares, and its menu acts there.
TEST_F(PermMatrixViewTest, DotStyleHitsTheSameColumnsAsTheGreySquares) {
    const std::vector<QPoint> points = {OverHeader(Column("g4")), OverCell(Column("g2"), 1),
                                        OverLabel(2), OverCell(Column("g5"), 2)};
    std::vector<CMatrixHover> grey;
    for (const QPoint& point : points) {
        QTest::mouseMove(Port(), point);
        grey.push_back(Hover());
    }
    ASSERT_TRUE(app->Actions().Run(app->Actions().dotCells));
    ASSERT_EQ(Layout().Look().cells, MatrixCellStyle::kDotsAndLines);
    for (std::size_t i = 0; i < points.size(); ++i) {
        QTest::mouseMove(Port(), points[(i + 1) % points.size()]);
        QTest::mouseMove(Port(), points[i]);
        EXPECT_EQ(Hover(), grey[i]) << i;
    }
    std::vector<Call> calls = Recorded();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const Call& c) { return c.kind == Kind::FillEllipse; }));
    // The element menu over g4's header moves g4, as it does in the grey squares.
    Choose("moveColumnToEnd", OverHeader(Column("g4")));
    EXPECT_EQ(Matrix().Elements().back(), "g4");
}

// Over a set's label the tooltip holds the set's whole name.
TEST_F(PermMatrixViewTest, SetLabelTooltipHoldsTheWholeName) {
    QTest::mouseMove(Port(), OverLabel(1));
    EXPECT_EQ(Port()->toolTip(), QString::fromStdString(workspace.collection.GetSet(1)->name));
    QTest::mouseMove(Port(), OverCell(Column("g2"), 0));
    EXPECT_TRUE(Port()->toolTip().isEmpty());
}
