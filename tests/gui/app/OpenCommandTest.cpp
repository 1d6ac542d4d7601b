/*
 * Drives the file open command, and the window, shape and ordering commands that work on its
 * result, as a user would from the menus. Answers to the file dialog are queued beforehand and the
 * command picks them up; the requests and messages it caused are recorded and compared afterwards.
 * Results are read from three places that have to agree: the sets in the workspace, the tabs of
 * the treemap window and the child windows of the main frame. Start has to run before these are
 * used, and pending events are processed after a command before its windows are looked at.
 */
#include <sys/stat.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>

#include <algorithm>
#include <cstdlib>

#include "core/matrix/SetOrderings.h"
#include "core/model/Set.h"
#include "gui/app/DocumentView.h"
#include "gui/app/TavrinDoc.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/MainFrame.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/support/GuiTestSupport.h"
#include "gui/treemap/TavrinView.h"

namespace {
class OpenCommandTest : public GuiTest {
protected:
    // Three small set files; b shares "g2" with a, c shares "g2" and "g5" with a and b.
    std::vector<std::string> ThreeFiles() const {
        // The one name found in more than one file is g2: second in a, first in b and c. The set
        // takes the file name up to its first dot, so a.genes.txt becomes set a.
        return {temp.Write("a.genes.txt", "g1\ng2\ng3\n"), temp.Write("b.txt", "g2\ng4\n"),
                temp.Write("c.csv", "g2\ng5\ng6\ng7\n")};
    }
    // The answer has to be queued before the command runs, because the command asks for it while
    // running. Run returning true means that the command was carried out, not that the import
    // worked: the tests for unreadable files come through here as well. A failed assertion leaves
    // this helper but does not end the calling test.
    void OpenScripted(const std::vector<std::string>& paths) {
        files.answers.push_back(paths);
        ASSERT_TRUE(app->Actions().Run(app->Actions().fileOpen));
        ProcessEvents();
    }
    // Valid only while the treemap window exists; after a failed open its frame is null. Ask again
    // after each import instead of keeping the reference, since an import replaces the windows.
    CTabWnd& Tabs() const { return Frame().GetTreemapFrame()->GetTabWnd(); }
};
}  // namespace

TEST_F(OpenCommandTest, ThreeFilesGiveThreeSetsInThreeTabsInDialogOrder) {
    Start();
    // Start from a comparison mode that the import has to leave, so that finding kNone below
    // proves the reset.
    workspace.clusterComparisonMode = ComparisonMode::kClusterings;
    const auto paths = ThreeFiles();
    OpenScripted(paths);

    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Select sets to explore");
    EXPECT_EQ(files.requests[0].defaultExtension, "txt");
    EXPECT_TRUE(files.requests[0].multipleSelection);
    // With a start position of 0, rfind can match at the very beginning or not at all, so a result
    // of 0 means that the filter starts with this text.
    EXPECT_EQ(files.requests[0].filter.rfind("All Supported Files (*.txt;*.csv;*.exp;*.xls)|", 0),
              0u);
    EXPECT_EQ(workspace.clusterComparisonMode, ComparisonMode::kNone);
    EXPECT_TRUE(messages.shown.empty());

    // These two counts are assertions because the loops below index sets, tabs and views from 0 to
    // 2.
    ASSERT_EQ(workspace.collection.GetCount(), 3);
    ASSERT_EQ(Tabs().GetTabCount(), 3);
    EXPECT_EQ(Tabs().GetMode(), CTabWnd::kModeOverview);
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The tab carries the whole path, whereas the set carries the short name.
        EXPECT_EQ(Tabs().GetTabTitle(i), paths[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Tabs().GetView(i)->setIndex, i);
        EXPECT_EQ(workspace.collection.GetSet(i)->name, names[i]);
        EXPECT_TRUE(workspace.collection.IsVisible(static_cast<unsigned>(i)));
        EXPECT_EQ(Tabs().GetView(i)->objectName(), QString("setView%1").arg(i));
    }
    // The views are tiled without overlap inside the tab window, each with its grid.
    const QRect inner = Tabs().rect().adjusted(10, 10, -10, -10);
    for (int i = 0; i < 3; ++i) {
        const QRect tile = Tabs().GetView(i)->geometry();
        // The import ends on the matrix window, so the treemap may be covered or hidden.
        // isVisibleTo asks whether the view would show if the tab window did.
        EXPECT_TRUE(Tabs().GetView(i)->isVisibleTo(&Tabs())) << i;
        EXPECT_FALSE(tile.isEmpty()) << i;
        EXPECT_TRUE(inner.contains(tile)) << i;
        // Comparing with the earlier views only takes each pair once: 1 with 0, then 2 with 0 and
        // 1.
        for (int j = 0; j < i; ++j) {
            EXPECT_FALSE(tile.intersects(Tabs().GetView(j)->geometry())) << i << " " << j;
        }
        EXPECT_FALSE(workspace.collection.GetSet(i)->cellRects.front().IsEmpty()) << i;
    }
    // One document stands for the whole import and is named after the first file.
    EXPECT_EQ(app->GetDocument()->GetPathName(), paths[0]);
    // The recent list holds the whole import.
    ASSERT_FALSE(settings->RecentImports().isEmpty());
    // Looking for the last path shows that the entry was not cut down to the first file.
    EXPECT_NE(settings->RecentImports().front().toStdString().find(paths[2]), std::string::npos);
    // The import ends on the matrix window, maximised.
    ASSERT_NE(Frame().GetMatrixFrame(), nullptr);
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
}

TEST_F(OpenCommandTest, OpeningAgainReplacesTheDataAndTheWindows) {
    Start();
    OpenScripted(ThreeFiles());
    const std::string only = temp.Write("only.txt", "x\ny\n");
    OpenScripted({only});
    EXPECT_EQ(workspace.collection.GetCount(), 1);
    EXPECT_EQ(Tabs().GetTabCount(), 1);
    EXPECT_EQ(Tabs().GetTabTitle(0), only);
    EXPECT_EQ(Tabs().GetView(0)->setIndex, 0);
    // One treemap and one matrix window. Four children would mean that those of the first import
    // were left behind.
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), 2);
}

TEST_F(OpenCommandTest, FailuresStopWithTheirMessages) {
    Start();
    OpenScripted(ThreeFiles());
    const int setsBefore = workspace.collection.GetCount();

    // Cancelled: nothing happens.
    files.answers.push_back(std::nullopt);
    // The answer is queued by hand because OpenScripted takes a list of paths and cannot express a
    // cancelled dialog. Cancelling still counts as a command that ran.
    EXPECT_TRUE(app->Actions().Run(app->Actions().fileOpen));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(Frame().GetTreemapFrame(), nullptr);

    // An unreadable first file: the message, no document window, the sets stay.
    OpenScripted({temp.PathOf("missing.txt")});
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0],
              "File cannot be opened.\n\nIf you are opening an Excel file, please make sure that "
              "it is not being used in Excel.");
    // The old windows and the document are gone although the old sets are still in the workspace,
    // so loaded sets do not guarantee that there is a window or a document.
    EXPECT_EQ(Frame().GetTreemapFrame(), nullptr);
    EXPECT_EQ(Frame().GetMatrixFrame(), nullptr);
    EXPECT_EQ(app->GetDocument(), nullptr);
    EXPECT_EQ(workspace.collection.GetCount(), setsBefore);
}

// A pipe without a writer would block a plain open for ever; a folder opens but reads as
// nothing. Both are refused as a file that cannot be opened.
TEST_F(OpenCommandTest, FoldersAndPipesAreRefusedWithTheMessage) {
    Start();
    const std::string folder = temp.PathOf("folder");
    const std::string pipe = temp.PathOf("pipe");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A good file behind the bad one: the count of 0 below shows that a refused first file stops
    // the whole import instead of being skipped.
    const std::string readable = temp.Write("s0.txt", "a\n");
    for (const std::string& path : {folder, pipe}) {
        SCOPED_TRACE(path);
        // Messages pile up over the loop, so the list is emptied to let each path be checked for
        // exactly one.
        messages.shown.clear();
        OpenScripted({path, readable});
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].rfind("File cannot be opened.", 0), 0u);
        EXPECT_EQ(app->GetDocument(), nullptr);
        EXPECT_EQ(workspace.collection.GetCount(), 0);
    }
}

TEST_F(OpenCommandTest, CloseTakesTheFileNameOutOfTheCaption) {
    Start();
    OpenScripted(ThreeFiles());
    EXPECT_NE(Frame().windowTitle().indexOf("a.genes.txt"), -1);
    ASSERT_TRUE(app->Actions().Run(app->Actions().fileClose));
    EXPECT_EQ(app->GetDocument(), nullptr);
    EXPECT_EQ(Frame().windowTitle(), "Pellin");
}

// Both children minimised and scattered: Arrange Icons lines them up along the bottom edge
// without overlap; a child that is not minimised keeps its place and state.
TEST_F(OpenCommandTest, ArrangeIconsLinesUpTheMinimisedChildrenOnly) {
    Start();
    // No files are opened in this test, so the matrix window has to be opened directly.
    Frame().OpenMatrixWindow();
    ProcessEvents();
    CTabFrameWnd* treemap = Frame().GetTreemapFrame();
    CChildFrame* matrix = Frame().GetMatrixFrame();
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(treemap->windowTitle(), "Overview");
    EXPECT_EQ(matrix->windowTitle(), "Permutation Matrix");

    // Both minimised and scattered: lined up along the bottom edge without overlap.
    const std::vector<QMdiSubWindow*> children = {treemap, matrix};
    // Both children go back to the normal state before either is minimised, so that neither starts
    // from a maximised window.
    for (QMdiSubWindow* child : children) {
        child->showNormal();
    }
    for (QMdiSubWindow* child : children) {
        child->showMinimized();
    }
    // The two are put at different heights, neither of them at the left edge, so the checks below
    // cannot pass on the starting positions.
    treemap->move(200, 40);
    matrix->move(300, 10);
    ProcessEvents();
    ASSERT_TRUE(treemap->isMinimized());
    ASSERT_TRUE(matrix->isMinimized());
    ASSERT_TRUE(app->Actions().Run(app->Actions().windowArrange));
    ProcessEvents();
    const int bottom = Frame().MdiArea()->viewport()->height();
    for (QMdiSubWindow* child : children) {
        EXPECT_TRUE(child->isMinimized());
        // QRect::bottom() is y + height - 1, hence the added 1: an icon 30 high at y = 670 has its
        // bottom at 699 and ends exactly at a viewport height of 700.
        EXPECT_EQ(child->geometry().bottom() + 1, bottom);
    }
    EXPECT_FALSE(matrix->geometry().intersects(treemap->geometry()));
    // Which of the two comes first is left open; the row just has to begin at the left edge.
    EXPECT_EQ(std::min(matrix->x(), treemap->x()), 0);

    // A child on show keeps its place and state.
    Frame().MaximizeChild(matrix);
    ProcessEvents();
    ASSERT_TRUE(matrix->isMaximized());
    ASSERT_TRUE(app->Actions().Run(app->Actions().windowArrange));
    ProcessEvents();
    EXPECT_TRUE(matrix->isMaximized());
    matrix->showNormal();
    // A known rectangle, compared whole afterwards, shows that neither the position nor the size
    // was touched.
    matrix->setGeometry(30, 20, 300, 200);
    ASSERT_TRUE(app->Actions().Run(app->Actions().windowArrange));
    ProcessEvents();
    EXPECT_EQ(matrix->geometry(), QRect(30, 20, 300, 200));
}

TEST_F(OpenCommandTest, TreemapOrMatrixTwiceReturnsToTheStartingChild) {
    Start();
    OpenScripted(ThreeFiles());
    CTabFrameWnd* treemap = Frame().GetTreemapFrame();
    CChildFrame* matrix = Frame().GetMatrixFrame();
    // Start from the treemap on show.
    ASSERT_TRUE(app->Actions().Run(app->Actions().treemapOrMatrix));
    ProcessEvents();
    // Whichever child is up after the first run is taken as the starting point, so the test holds
    // for either. The second run has to swap the two and the third has to swap them back.
    const bool treemapFirst = treemap->isVisible();
    ASSERT_TRUE(app->Actions().Run(app->Actions().treemapOrMatrix));
    ProcessEvents();
    EXPECT_NE(treemap->isVisible(), treemapFirst);
    // Together with the line above, this says that exactly one of the two children is visible.
    EXPECT_EQ(matrix->isVisible(), treemapFirst);
    // The child put away is hidden, not minimised.
    QMdiSubWindow* away = treemapFirst ? static_cast<QMdiSubWindow*>(treemap) : matrix;
    EXPECT_FALSE(away->isVisible());
    EXPECT_FALSE(away->isMinimized());
    ASSERT_TRUE(app->Actions().Run(app->Actions().treemapOrMatrix));
    ProcessEvents();
    EXPECT_EQ(treemap->isVisible(), treemapFirst);
    EXPECT_TRUE((treemapFirst ? static_cast<QMdiSubWindow*>(treemap) : matrix)->isMaximized());
}

TEST_F(OpenCommandTest, ResizingKeepsTheShownChildMaximised) {
    Start();
    OpenScripted(ThreeFiles());
    // The matrix is the child on show after an import. Taking the other one out of its maximised
    // state must not carry over to it when the frame is resized.
    Frame().GetTreemapFrame()->showNormal();
    Frame().resize(1000, 700);
    ProcessEvents();
    EXPECT_TRUE(Frame().GetMatrixFrame()->isMaximized());
    ASSERT_TRUE(app->Actions().Run(app->Actions().treemapOrMatrix));
    // Now the treemap is on show. It loses its maximised state here, so finding it maximised at
    // the end shows that the resize restored it.
    Frame().GetTreemapFrame()->showNormal();
    Frame().resize(1100, 750);
    ProcessEvents();
    EXPECT_TRUE(Frame().GetTreemapFrame()->isMaximized());
}

TEST_F(OpenCommandTest, ShapeCommandFlipsTheShapeOnceSetsAreLoaded) {
    Start();
    OpenScripted(ThreeFiles());
    EXPECT_EQ(workspace.GetElementShape(), ElementShape::kCircles);
    EXPECT_TRUE(app->Actions().Run(app->Actions().changeShape));
    EXPECT_EQ(workspace.GetElementShape(), ElementShape::kSquares);
    EXPECT_TRUE(app->Actions().Run(app->Actions().changeShape));
    EXPECT_EQ(workspace.GetElementShape(), ElementShape::kCircles);
    // The matrix starts on the linear scale; the command switches log10 on and off again.
    QAction* log = app->Actions().logScale;
    EXPECT_FALSE(log->isChecked());
    EXPECT_TRUE(app->Actions().Run(app->Actions().logScale));
    EXPECT_TRUE(log->isChecked());
    // The tick on the action and the scale of the matrix are separate states, and the command has
    // to move both.
    EXPECT_TRUE(workspace.matrix.GetLogScale());
    EXPECT_TRUE(app->Actions().Run(app->Actions().logScale));
    EXPECT_FALSE(log->isChecked());
}

TEST_F(OpenCommandTest, CommandLineFileOpensAnEmptyWindowTitledAfterIt) {
    const std::string path = temp.Write("named.txt", "e1\n");
    CAppCommandLine line;
    line.file = path;
    Start(line);
    ASSERT_NE(app->GetDocument(), nullptr);
    EXPECT_EQ(app->GetDocument()->GetTitle(), "named.txt");
    // The file holds the name e1, so a count of 0 shows that its path titles the document without
    // being read into a set. The treemap still has one tab, an empty one.
    EXPECT_EQ(workspace.collection.GetCount(), 0);
    EXPECT_EQ(Tabs().GetTabCount(), 1);
}

TEST_F(OpenCommandTest, TreemapViewsRepaintOnTheirHintsOnly) {
    Start();
    OpenScripted({temp.Write("one.txt", "a\nb\n")});
    // The import ends on the matrix window, and a hidden widget gets no paint events, so the
    // treemap is brought up first.
    ASSERT_TRUE(app->Actions().Run(app->Actions().treemapOrMatrix));
    ProcessEvents();
    CTavrinView* view = Tabs().GetView(0);
    ASSERT_TRUE(view->isVisible());
    CPaintCounter counter(view);
    struct Case {
        UpdateHint hint;
        bool repaints;
    };
    for (const Case c :
         {Case{UpdateHint::kFilterChanged, true}, Case{UpdateHint::kHighlightChanged, true},
          Case{UpdateHint::kVisibilityChanged, false}, Case{UpdateHint::kShapeChanged, true},
          Case{UpdateHint::kReordered, false}, Case{UpdateHint::kFocusedSetChanged, false},
          Case{static_cast<UpdateHint>(0), false}}) {
        // Paints still pending from the previous case are delivered before the counter goes back
        // to zero; otherwise they would be counted for this hint.
        ProcessEvents();
        counter.paints = 0;
        app->GetDocument()->UpdateAllViews(c.hint);
        // A repaint request is only queued by Qt, so the count means nothing until the events have
        // been processed.
        ProcessEvents();
        // Whether it painted is compared, not how often, because the number of paints for one hint
        // is not fixed.
        EXPECT_EQ(counter.paints > 0, c.repaints) << "hint " << static_cast<int>(c.hint);
    }
}

TEST_F(OpenCommandTest, HoveringAnElementHighlightsItsNamesakesAndArmsItsTip) {
    Start();
    OpenScripted(ThreeFiles());
    CSet& a = *workspace.collection.GetSet(0);
    CSet& c = *workspace.collection.GetSet(2);
    // A known grid for set a: element j in the cell (40 j, 20, 40 j + 40, 60).
    for (std::size_t j = 0; j < a.cellRects.size(); ++j) {
        const int left = static_cast<int>(40 * j);
        a.cellRects[j] = CRect{left, 20, left + 40, 60};
    }
    // The position is looked up instead of assumed. At index 1 the cell of g2 runs from x = 40 to
    // 80, and the pointer below goes to x = 45, y = 30.
    const int g2 = static_cast<int>(std::find(a.elements.begin(), a.elements.end(), "g2") -
                                    a.elements.begin());
    CTavrinView* view = Tabs().GetView(0);
    // Large enough for the known grid: three cells end at x = 120 and y = 60.
    view->setGeometry(0, 0, 300, 100);
    int highlightHints = 0;
    // Joins the document as one more view and adds 1 for a highlight hint, 0 for other hints. Its
    // count pointer has no initial value, so it has to be set before the spy is added.
    struct CSpy : CDocumentView {
        int* count;
        void OnUpdate(UpdateHint h) override { *count += h == UpdateHint::kHighlightChanged; }
    } spy;
    spy.count = &highlightHints;
    app->GetDocument()->AddView(&spy);

    // sendEvent delivers the move before it returns, so the hover state can be checked without
    // processing events.
    const auto moveTo = [view](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    };
    moveTo(QPoint(40 * g2 + 5, 30));
    EXPECT_EQ(a.hoverIndex, g2);
    ASSERT_GE(c.hoverIndex, 0);
    // The sets number their elements independently, so the match in c is checked by name and not
    // by the index used in a.
    EXPECT_EQ(c.elements[static_cast<std::size_t>(c.hoverIndex)], "g2");
    // One hint covers the change in all sets, not one hint for each set that holds g2.
    EXPECT_EQ(highlightHints, 1);
    EXPECT_EQ(view->Tip().Lines(), QStringList{"g2"});
    EXPECT_TRUE(view->Tip().IsArmed());

    moveTo(QPoint(40 * g2 + 6, 31));  // the same element: no new hint
    EXPECT_EQ(highlightHints, 1);

    moveTo(QPoint(5, 5));  // the header band holds no element
    EXPECT_EQ(a.hoverIndex, -1);
    EXPECT_EQ(c.hoverIndex, -1);
    EXPECT_EQ(highlightHints, 2);
    // The spy is a local object, so the document has to let go of it before the test ends.
    app->GetDocument()->RemoveView(&spy);
}

TEST_F(OpenCommandTest, ClicksOnAViewSelectItsTabAndRightClicksDoNothing) {
    Start();
    OpenScripted(ThreeFiles());
    // The last file's tab is current after an import, which makes a click on view 1 a real change.
    ASSERT_EQ(Tabs().GetCurrentTab(), 2);
    const auto press = [](CTavrinView* view, Qt::MouseButton button) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), view->mapToGlobal(QPointF(3, 3)),
                          button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    // The right button goes first, while tab 2 is still current; after the left click a wrong
    // reaction would go unnoticed.
    press(Tabs().GetView(1), Qt::RightButton);
    EXPECT_EQ(Tabs().GetCurrentTab(), 2);
    press(Tabs().GetView(1), Qt::LeftButton);
    EXPECT_EQ(Tabs().GetCurrentTab(), 1);
    EXPECT_EQ(Tabs().GetActiveView(), Tabs().GetView(1));
}

// The toolbar's set orderings put the sets into the order of the ordering itself; sets
// that overlap most end up next to each other.
TEST_F(OpenCommandTest, ToolbarSetOrderingsReorderTheSets) {
    Start();
    // The overlapping sets are loaded apart: x and z share a, b and c, while y and w share p and
    // q. No other pair has a name in common.
    OpenScripted({temp.Write("x.txt", "a\nb\nc\n"), temp.Write("y.txt", "p\nq\n"),
                  temp.Write("z.txt", "a\nb\nc\nd\n"), temp.Write("w.txt", "p\nq\nr\n")});
    for (Command command : {&CAppActions::clusteringOrdering, &CAppActions::spanningTreeOrdering}) {
        SCOPED_TRACE(command);
        // A copy of the sets in their present order, on which the ordering is called directly. It
        // is made anew in each round because the second command starts from the order the first
        // one left.
        CWorkspace expected(1u);
        for (int k = 0; k < workspace.collection.GetCount(); ++k) {
            const CSet& set = *workspace.collection.GetSet(k);
            expected.collection.AddSetFromList(set.name, set.elements);
        }
        if (command == &CAppActions::clusteringOrdering) {
            ASSERT_EQ(OrderSetsByClustering(expected), 1);
        } else {
            ASSERT_EQ(OrderSetsBySpanningTree(expected), 1);
        }
        // The command is a pointer to a member of the actions, so .* picks the matching action of
        // this app.
        ASSERT_TRUE(app->Actions().Run(app->Actions().*command));
        ProcessEvents();
        std::vector<std::string> names;
        std::vector<std::string> expectedNames;
        for (int k = 0; k < 4; ++k) {
            names.push_back(workspace.collection.GetSet(k)->name);
            expectedNames.push_back(expected.collection.GetSet(k)->name);
        }
        EXPECT_EQ(names, expectedNames);
        // Overlapping sets stand side by side: x beside z, y beside w.
        const auto at = [&](const char* name) {
            return std::find(names.begin(), names.end(), name) - names.begin();
        };
        // Either neighbour may come first, hence the absolute distance.
        EXPECT_EQ(std::abs(at("x") - at("z")), 1);
        EXPECT_EQ(std::abs(at("y") - at("w")), 1);
    }
}
