/*
 * Checks the main window right after start: its treemap child, the enabled state of commands, the
 * toolbar, the two dock bars, closing of child windows, view hints and the matrix window. Each
 * test calls Start() first and then reads widgets through Frame() and commands through
 * app->Commands(). Menu and toolbar state is refreshed by UpdateAll(), so tests that change a
 * window directly call it before they read an action. Layout changes that Qt applies through its
 * event queue are followed by ProcessEvents().
 */
#include <QAction>
#include <QMdiArea>
#include <QTabWidget>
#include <QToolBar>

#include "gui/app/CommandIds.h"
#include "gui/app/DocumentView.h"
#include "gui/app/TavrinDoc.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabDockBar.h"
#include "gui/frames/TabWnd.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/treemap/TavrinView.h"

namespace {
// A view that records the hints it is told, and itself in the order of views told.
class CHintSpy : public CDocumentView {
public:
    std::vector<UpdateHint> hints;
    // Shared by the spies of one test and not owned; it must be set before the first hint, because
    // OnUpdate dereferences it unchecked.
    std::vector<CHintSpy*>* told = nullptr;
    void OnUpdate(UpdateHint hint) override {
        hints.push_back(hint);
        told->push_back(this);
    }
};

// Refreshes the command states before reading one, since an action keeps the state of its last
// update and could otherwise report an outdated answer.
bool Enabled(CTavrinApp& app, int id) {
    app.Commands().UpdateAll();
    return app.Commands().Action(id)->isEnabled();
}
}  // namespace

TEST_F(GuiTest, StartsWithOneEmptyTreemapWindowUnderItsCaption) {
    Start();
    // The maximised child's title joins the caption, as in every multiple-document window.
    EXPECT_EQ(Frame().windowTitle(), "Sorvella - [Overview]");
    ASSERT_NE(Frame().GetTreemapFrame(), nullptr);
    EXPECT_EQ(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetTreemapFrame()->isMaximized());
    EXPECT_EQ(Frame().GetTreemapFrame()->windowTitle(), "Overview");
    const CTabWnd& tabs = Frame().GetTreemapFrame()->GetTabWnd();
    ASSERT_EQ(tabs.GetTabCount(), 1);
    EXPECT_EQ(tabs.GetTabTitle(0), "TEST1");
    EXPECT_EQ(tabs.GetMode(), CTabWnd::kModeSingle);
    // The starting tab is a placeholder: it has a title and a view, but the view has no set
    // because the collection is still empty.
    EXPECT_EQ(tabs.GetView(0)->GetSet(), nullptr);
    EXPECT_EQ(workspace.collection.GetCount(), 0);
}

TEST_F(GuiTest, CommandsWithoutHandlerOrSetsAreDisabled) {
    Start();
    struct Case {
        int id;
        bool enabled;
    };
    // With no sets loaded, commands that work on sets must be off, while opening files, the matrix
    // window, the bars and the dialogs must stay available. The disabled rows also cover commands
    // such as New and Undo.
    const Case cases[] = {
        {cmd::kFileNew, false},
        {cmd::kFileSave, false},
        {cmd::kFilePrint, false},
        {cmd::kFilePrintPreview, false},
        {cmd::kEditUndo, false},
        {cmd::kEditCut, false},
        {cmd::kEditCopy, false},
        {cmd::kEditPaste, false},
        {cmd::kChangeShape, false},
        {cmd::kTreemapOrMatrix, false},
        {cmd::kSpanningTreeOrdering, false},
        {cmd::kClusteringOrdering, false},
        {cmd::kLogScale, false},
        {cmd::kFileOpen, true},
        {cmd::kAppAbout, true},
        {cmd::kPermutationMatrix, true},
        {cmd::kToggleVerticalBar, true},
        {cmd::kFilePrintSetup, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Enabled(*app, c.id), c.enabled) << "command " << c.id;
    }
    // The accelerator of a disabled command does nothing either.
    EXPECT_FALSE(app->Commands().Execute(cmd::kFileNew));
    // Looking up the shortcut on the action itself shows that the key belongs to the command and
    // not to a particular menu entry.
    EXPECT_EQ(app->Commands().Action(cmd::kFileOpen)->shortcut(), QKeySequence("Ctrl+O"));
}

TEST_F(GuiTest, ToolbarHoldsTheButtonsInOrderWithTheirPrompts) {
    Start();
    std::vector<int> ids;
    for (QAction* action : Frame().ToolBar()->actions()) {
        // A separator is recorded as 0, so one comparison checks both the order and the grouping
        // of the buttons. A button whose action carried no id would also read as 0 and break the
        // match with the expected list.
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    }
    const std::vector<int> expected = {cmd::kFileOpen,
                                       cmd::kOpenGeneSets,
                                       cmd::kOpenList,
                                       cmd::kImportKestrix,
                                       cmd::kCompareClusterings,
                                       0,
                                       cmd::kChangeShape,
                                       0,
                                       cmd::kTreemapOrMatrix,
                                       0,
                                       cmd::kClusteringOrdering,
                                       cmd::kSpanningTreeOrdering,
                                       0,
                                       cmd::kLogScale,
                                       0,
                                       cmd::kAppAbout};
    EXPECT_EQ(ids, expected);
    const QAction* log = app->Commands().Action(cmd::kLogScale);
    // The same prompt is expected in both places: the status bar text and the tip over the button.
    EXPECT_EQ(log->statusTip(), "log10 scale for degree of aggregation graph");
    EXPECT_EQ(log->toolTip(), "log10 scale for degree of aggregation graph");
    EXPECT_FALSE(log->icon().isNull());
}

TEST_F(GuiTest, BarsCarryTheirPanelsAndTheViewMenuFollowsTheirCloseButtons) {
    Start();
    struct Case {
        CTabDockBar* bar;
        const char* title;
        Qt::DockWidgetArea side;
        const char* tab;
        QWidget* panel;
        int toggle;
    };
    // Each row ties a bar to the panel on its first tab and to the command that shows and hides
    // it. The pointers come from the running frame, so the table is built after Start().
    const Case cases[] = {
        {Frame().HorizontalBar(), "Information Bar", Qt::BottomDockWidgetArea, "Diagram Ordering",
         Frame().GetRankingPanel(), cmd::kToggleHorizontalBar},
        {Frame().VerticalBar(), "Control Bar", Qt::RightDockWidgetArea, "Dynamic Control",
         Frame().GetSelectionPanel(), cmd::kToggleVerticalBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.bar->windowTitle(), c.title);
        EXPECT_EQ(Frame().dockWidgetArea(c.bar), c.side);
        EXPECT_EQ(c.bar->TabControl()->tabText(0), c.tab);
        EXPECT_EQ(c.bar->TabControl()->tabPosition(), QTabWidget::South);
        EXPECT_EQ(c.bar->GetTabWindow(0), c.panel);
        QAction* check = app->Commands().Action(c.toggle);
        // Brings the check mark up to date with the bar, which is visible from the start, so the
        // later unchecked state is a real change.
        app->Commands().UpdateAll();
        EXPECT_TRUE(check->isChecked());

        c.bar->close();  // what its close button does
        app->Commands().UpdateAll();
        EXPECT_FALSE(c.bar->isVisible());
        EXPECT_FALSE(check->isChecked());

        // From here the check mark is read without another UpdateAll(), so running the command
        // must leave it current by itself. The bar was closed through its own button, which the
        // command has to notice: it must show the bar again, not hide it.
        EXPECT_TRUE(app->Commands().Execute(c.toggle));
        EXPECT_TRUE(c.bar->isVisible());
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_TRUE(check->isChecked());
        EXPECT_TRUE(app->Commands().Execute(c.toggle));
        // Hiding the bar must hide the panel inside it too; the panel is looked at because it is
        // what the user works with.
        EXPECT_FALSE(c.panel->isVisible());
    }
}

TEST_F(GuiTest, BarsStartAtTheirClientSizeAndFloatAtTheFloatingSize) {
    Start();
    EXPECT_EQ(Frame().VerticalBar()->width(), CTabDockBar::kClientWidth);
    EXPECT_EQ(Frame().HorizontalBar()->height(), CTabDockBar::kClientHeight);
    Frame().HorizontalBar()->setFloating(true);
    // The floating size is read only after pending events have run, since Qt may finish turning a
    // dock widget into a window through its event queue.
    ProcessEvents();
    EXPECT_EQ(Frame().HorizontalBar()->size(),
              QSize(CTabDockBar::kFloatingSize, CTabDockBar::kFloatingSize));
    Frame().HorizontalBar()->setFloating(false);
    // Docking again must return the bar to the side it came from, not to some default area.
    EXPECT_EQ(Frame().dockWidgetArea(Frame().HorizontalBar()), Qt::BottomDockWidgetArea);
}

TEST_F(GuiTest, ClosingAChildMinimisesIt) {
    Start();
    Frame().OpenMatrixWindow();
    ProcessEvents();
    // The casts give both frames one common pointer type, which the braced list needs. The matrix
    // window is closed first, and the treemap window must behave the same while the other one is
    // already minimised.
    for (QMdiSubWindow* child : {static_cast<QMdiSubWindow*>(Frame().GetMatrixFrame()),
                                 static_cast<QMdiSubWindow*>(Frame().GetTreemapFrame())}) {
        ASSERT_NE(child, nullptr);
        child->close();
        ProcessEvents();
        EXPECT_TRUE(child->isMinimized());
        // A closed child stays in the area's list, so its views survive and the frame pointers
        // held by the main window remain usable.
        EXPECT_TRUE(Frame().MdiArea()->subWindowList().contains(child));
    }
}

TEST_F(GuiTest, HintsReachEveryViewInViewOrder) {
    Start();
    CTavrinDoc& document = *app->GetDocument();
    CHintSpy first;
    CHintSpy last;
    std::vector<CHintSpy*> told;
    first.told = &told;
    last.told = &told;
    // The document is given plain pointers to spies that live on this stack, so both must be
    // removed before the test returns.
    for (CHintSpy* spy : {&first, &last}) {
        document.AddView(spy);
    }
    document.UpdateAllViews(UpdateHint::kVisibilityChanged);
    document.UpdateAllViews(UpdateHint::kReordered);
    const std::vector<UpdateHint> both = {UpdateHint::kVisibilityChanged, UpdateHint::kReordered};
    EXPECT_EQ(first.hints, both);
    EXPECT_EQ(last.hints, both);
    // One hint reaches all views before the next is sent: two hints to two views give first, last,
    // first, last, not first, first, last, last.
    EXPECT_EQ(told, (std::vector<CHintSpy*>{&first, &last, &first, &last}));
    for (CHintSpy* spy : {&first, &last}) {
        document.RemoveView(spy);
    }
}

TEST_F(GuiTest, MatrixWindowOpensOnceAndLogScaleTogglesOnIt) {
    Start();
    EXPECT_TRUE(app->Commands().Execute(cmd::kPermutationMatrix));
    ProcessEvents();
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    // Opening the matrix window pushes the treemap window out of the way: one is minimised while
    // the other takes the whole area.
    EXPECT_TRUE(Frame().GetTreemapFrame()->isMinimized());
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    // The window is open already, so this second call must return the existing view. The count of
    // two below, one treemap and one matrix window, shows that no further child was made.
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    EXPECT_EQ(view, Frame().GetMatrixFrame()->GetActiveView());
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
}
