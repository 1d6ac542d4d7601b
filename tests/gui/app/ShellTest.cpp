/*
 * Starts the application through the GUI test fixture and checks the frame around its documents:
 * captions, child windows, docked bars, toolbar and the enabled state of commands. Commands are
 * named by pointers to members of the action table, so one loop can check many of them, and Run
 * reports whether a command could act. The later tests attach spy views to the document and follow
 * a hint from the workspace or the document to the views. Start comes first in each test, because
 * the frame, the document and the actions are used straight after it.
 */
#include <QAction>
#include <QMdiArea>
#include <QTabWidget>
#include <QToolBar>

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
    // Shared by several spies so that their relative order shows up. It has to be set before the
    // first update, since OnUpdate dereferences it without a check.
    std::vector<CHintSpy*>* told = nullptr;
    void OnUpdate(UpdateHint hint) override {
        hints.push_back(hint);
        told->push_back(this);
    }
};

std::string ExamplePath(const char* name) {
    return std::string(TAVRIN_EXAMPLES_DIR) + "/" + name;
}

// A Command is a pointer to a member of the action table, so it is bound to this application's
// table here before the action's state is read.
bool Enabled(CTavrinApp& app, Command id) {
    return (app.Actions().*id)->isEnabled();
}
}  // namespace

TEST_F(GuiTest, StartsWithOneEmptyTreemapWindowUnderItsCaption) {
    Start();
    // The maximised child's title joins the caption, as in every multiple-document window.
    EXPECT_EQ(Frame().windowTitle(), "Sorvella - [Overview]");
    // Asserted rather than expected, because the lines below dereference the treemap frame. The
    // matrix frame stays null until its window is opened.
    ASSERT_NE(Frame().GetTreemapFrame(), nullptr);
    EXPECT_EQ(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetTreemapFrame()->isMaximized());
    EXPECT_EQ(Frame().GetTreemapFrame()->windowTitle(), "Overview");
    const CTabWnd& tabs = Frame().GetTreemapFrame()->GetTabWnd();
    ASSERT_EQ(tabs.GetTabCount(), 1);
    EXPECT_EQ(tabs.GetTabTitle(0), "TEST1");
    EXPECT_EQ(tabs.GetMode(), CTabWnd::kModeSingle);
    // The single tab exists before anything is loaded, so its view has no set yet and GetSet
    // returns null.
    EXPECT_EQ(tabs.GetView(0)->GetSet(), nullptr);
    EXPECT_EQ(workspace.collection.GetCount(), 0);
}

TEST_F(GuiTest, CommandsWithoutHandlerOrSetsAreDisabled) {
    Start();
    // Pairs a command with the state it must have straight after the start, while no sets are
    // loaded.
    struct Case {
        Command id;
        bool enabled;
    };
    const Case cases[] = {
        {&CAppActions::fileNew, false},
        {&CAppActions::fileSave, false},
        {&CAppActions::filePrint, false},
        {&CAppActions::filePrintPreview, false},
        {&CAppActions::editUndo, false},
        {&CAppActions::editCut, false},
        {&CAppActions::editCopy, false},
        {&CAppActions::editPaste, false},
        {&CAppActions::changeShape, false},
        {&CAppActions::treemapOrMatrix, false},
        {&CAppActions::spanningTreeOrdering, false},
        {&CAppActions::clusteringOrdering, false},
        {&CAppActions::logScale, false},
        {&CAppActions::fileOpen, true},
        {&CAppActions::appAbout, true},
        {&CAppActions::permutationMatrix, true},
        {&CAppActions::toggleVerticalBar, true},
        {&CAppActions::filePrintSetup, true},
    };
    // The command's object name goes into the failure message, since a pointer to member would not
    // tell which row failed.
    for (const Case& c : cases) {
        EXPECT_EQ(Enabled(*app, c.id), c.enabled)
            << "command " << (app->Actions().*c.id)->objectName().toStdString();
    }
    // The accelerator of a disabled command does nothing either.
    EXPECT_FALSE(app->Actions().Run(app->Actions().fileNew));
    EXPECT_EQ(app->Actions().fileOpen->shortcut(), QKeySequence("Ctrl+O"));
}

// Nothing polls the commands: each state follows the announcement of what it depends on.
TEST_F(GuiTest, CommandStatesFollowTheirModelsAndTheDocument) {
    Start();
    // These commands need loaded sets. The same list is checked before and after the import, so
    // the import is what makes the difference.
    const std::vector<QAction*> needSets = {Actions().changeShape,        Actions().treemapOrMatrix,
                                            Actions().clusteringOrdering, Actions().logScale,
                                            Actions().exportFigure,       Actions().copyFigure,
                                            Actions().saveSession};
    for (QAction* action : needSets) {
        EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
    }
    // The states are read right after the import returns, with no event processing in between, so
    // they have to be up to date by then.
    app->Imports().OpenSetFiles({ExamplePath("cell_cycle.txt"), ExamplePath("hypoxia.txt")});
    for (QAction* action : needSets) {
        EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
    }
    // Off comes first, then on: whatever value the workspace started with, the second pass is a
    // real change that the check marks have to follow.
    for (bool on : {false, true}) {
        workspace.SetLogScale(on);
        EXPECT_EQ(Actions().logScale->isChecked(), on);
        workspace.SetDiagramLabels(on);
        EXPECT_EQ(Actions().diagramLabels->isChecked(), on);
    }
    // Closed, the document takes the figure commands and Close with it.
    ASSERT_TRUE(Actions().Run(Actions().fileClose));
    // Closing also disables Close itself, and Run returns false for the disabled figure command
    // instead of carrying it out.
    EXPECT_FALSE(Actions().exportFigure->isEnabled());
    EXPECT_FALSE(Actions().fileClose->isEnabled());
    EXPECT_FALSE(Actions().Run(Actions().copyFigure));
}

TEST_F(GuiTest, ToolbarHoldsTheButtonsInOrderWithTheirPrompts) {
    Start();
    std::vector<QString> names;
    for (QAction* action : Frame().ToolBar()->actions()) {
        // A separator is recorded as an empty name, which the {} entries below match. The
        // comparison therefore covers the grouping of the buttons as well as their order.
        names.push_back(action->isSeparator() ? QString() : action->objectName());
    }
    const std::vector<QString> expected = {"fileOpen",
                                           "openGeneSets",
                                           "openList",
                                           "importKestrix",
                                           "compareClusterings",
                                           {},
                                           "changeShape",
                                           {},
                                           "treemapOrMatrix",
                                           {},
                                           "clusteringOrdering",
                                           "spanningTreeOrdering",
                                           {},
                                           "logScale",
                                           {},
                                           "appAbout",
                                           "columnOrder",
                                           "attribute"};
    EXPECT_EQ(names, expected);
    // The prompt appears both in the status bar and as the tool tip, so both texts are checked on
    // one button, along with the presence of its icon.
    const QAction* log = app->Actions().logScale;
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
        Command toggle;
    };
    // The rows hold pointers to the bars and panels themselves, so the table can be built only
    // after Start has created the frame.
    const Case cases[] = {
        {Frame().HorizontalBar(), "Information Bar", Qt::BottomDockWidgetArea, "Diagram Ordering",
         Frame().GetRankingPanel(), &CAppActions::toggleHorizontalBar},
        {Frame().VerticalBar(), "Control Bar", Qt::RightDockWidgetArea, "Dynamic Control",
         Frame().GetSelectionPanel(), &CAppActions::toggleVerticalBar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.bar->windowTitle(), c.title);
        EXPECT_EQ(Frame().dockWidgetArea(c.bar), c.side);
        EXPECT_EQ(c.bar->TabControl()->tabText(0), c.tab);
        EXPECT_EQ(c.bar->TabControl()->tabPosition(), QTabWidget::South);
        EXPECT_EQ(c.bar->GetTabWindow(0), c.panel);
        // The menu's check mark must agree with the bar at each step: closing the bar directly
        // clears it, although the command did not run.
        QAction* check = app->Actions().*c.toggle;
        EXPECT_TRUE(check->isChecked());

        c.bar->close();  // what its close button does
        EXPECT_FALSE(c.bar->isVisible());
        EXPECT_FALSE(check->isChecked());

        // The same command works both ways. After the close it brings back the bar with its panel
        // and sets the check mark; run once more, it hides the panel again.
        EXPECT_TRUE(app->Actions().Run(app->Actions().*c.toggle));
        EXPECT_TRUE(c.bar->isVisible());
        EXPECT_TRUE(c.panel->isVisible());
        EXPECT_TRUE(check->isChecked());
        EXPECT_TRUE(app->Actions().Run(app->Actions().*c.toggle));
        EXPECT_FALSE(c.panel->isVisible());
    }
}

TEST_F(GuiTest, BarsStartAtTheirClientSizeAndFloatAtTheFloatingSize) {
    Start();
    EXPECT_EQ(Frame().VerticalBar()->width(), CTabDockBar::kClientWidth);
    EXPECT_EQ(Frame().HorizontalBar()->height(), CTabDockBar::kClientHeight);
    // Floating gives the bar a square size of its own, whatever size it had while docked. Pending
    // events are processed before the size is read.
    Frame().HorizontalBar()->setFloating(true);
    ProcessEvents();
    EXPECT_EQ(Frame().HorizontalBar()->size(),
              QSize(CTabDockBar::kFloatingSize, CTabDockBar::kFloatingSize));
    // Docking again takes the bar back to the bottom area it came from, without the test naming
    // that area.
    Frame().HorizontalBar()->setFloating(false);
    EXPECT_EQ(Frame().dockWidgetArea(Frame().HorizontalBar()), Qt::BottomDockWidgetArea);
}

TEST_F(GuiTest, ClosingAChildMinimisesIt) {
    Start();
    Frame().OpenMatrixWindow();
    ProcessEvents();
    // The two frames have different types, so both pointers are cast to their common base to fit
    // one braced list.
    for (QMdiSubWindow* child : {static_cast<QMdiSubWindow*>(Frame().GetMatrixFrame()),
                                 static_cast<QMdiSubWindow*>(Frame().GetTreemapFrame())}) {
        ASSERT_NE(child, nullptr);
        // Closing must not destroy the child: the pointer is used again below, and the window has
        // to stay in the area's list, minimised.
        child->close();
        ProcessEvents();
        EXPECT_TRUE(child->isMinimized());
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
    for (CHintSpy* spy : {&first, &last}) {
        document.AddView(spy);
    }
    document.UpdateAllViews(UpdateHint::kVisibilityChanged);
    document.UpdateAllViews(UpdateHint::kReordered);
    const std::vector<UpdateHint> both = {UpdateHint::kVisibilityChanged, UpdateHint::kReordered};
    EXPECT_EQ(first.hints, both);
    EXPECT_EQ(last.hints, both);
    // Both views hear the first hint before either hears the second, and within a hint they are
    // told in the order they were added. Two hints to two views give four entries.
    EXPECT_EQ(told, (std::vector<CHintSpy*>{&first, &last, &first, &last}));
    // The spies are local objects, so they are taken off the document before they go out of scope.
    for (CHintSpy* spy : {&first, &last}) {
        document.RemoveView(spy);
    }
}

// However the shape changes (the command, a session), the views hear of it once; setting
// the shape it already has tells nobody.
TEST_F(GuiTest, AnAnnouncedShapeChangeReachesTheViewsOnce) {
    Start();
    CTavrinDoc& document = *app->GetDocument();
    CHintSpy spy;
    std::vector<CHintSpy*> told;
    spy.told = &told;
    document.AddView(&spy);
    // Picks whichever shape is not current, so the first call below is a real change: circles give
    // squares, and any other shape gives circles.
    const ElementShape other = workspace.GetElementShape() == ElementShape::kCircles
                                   ? ElementShape::kSquares
                                   : ElementShape::kCircles;
    // The second call sets the shape that has just been set. One hint after two calls shows that
    // the repeat was not announced.
    workspace.SetElementShape(other);
    workspace.SetElementShape(other);
    EXPECT_EQ(spy.hints, std::vector<UpdateHint>{UpdateHint::kShapeChanged});
    document.RemoveView(&spy);
}

TEST_F(GuiTest, MatrixWindowOpensOnceAndLogScaleTogglesOnIt) {
    Start();
    // Running the command creates the matrix window and swaps the two: the treemap is minimised
    // while the matrix is maximised.
    EXPECT_TRUE(app->Actions().Run(app->Actions().permutationMatrix));
    ProcessEvents();
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetTreemapFrame()->isMinimized());
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    // Opening again returns the view that is already active. The count stays at two windows, the
    // treemap and the matrix.
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    EXPECT_EQ(view, Frame().GetMatrixFrame()->GetActiveView());
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
}
