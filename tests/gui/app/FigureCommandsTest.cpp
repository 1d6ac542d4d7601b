/*
 * Tests the commands that export the active window's figure to a file or copy it to the clipboard,
 * and the switch for diagram labels. A test queues the file name in files.answers before it runs a
 * command, because the command asks for the name while it runs, and then reads messages.shown for
 * what the user was told. The commands are reached through the application's actions or through a
 * context menu whose choice is made by a function instead of a popup. Results are checked by
 * reading the written file or the clipboard back and comparing it with the figure's own size and
 * labels.
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSvgRenderer>
#include <string>
#include <vector>

#include "core/model/Workspace.h"
#include "gui/app/AppActions.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/support/PanelsFixture.h"
#include "support/FailingTarget.h"

namespace {

// The menu action with the text, as the user would pick it.
CDiagramView::MenuTracker Choose(const QString& text) {
    // The text is captured by value because the tracker is called later, when the argument may be
    // gone. The match is exact, so "Export Figure..." needs its dots, and entries of submenus are
    // not searched.
    return [text](QMenu& menu, const QPoint&) -> QAction* {
        for (QAction* action : menu.actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        // ADD_FAILURE records the failure without returning; an ASSERT would not compile in a
        // function that returns a pointer.
        ADD_FAILURE() << "no menu entry " << text.toStdString();
        return nullptr;
    };
}

// Sends the event directly, so its handlers have finished when the function returns and the event
// can live on the stack. Qt passes a context menu event that a widget ignores on to its parent,
// with the position mapped.
void RightClick(QWidget& widget, const QPoint& at) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

std::string SvgText(const std::string& path) {
    return ReadWholeFile(path);
}

// Holds what the figure tests share: bringing the overview to the front, running a command by its
// member pointer, and a snapshot of the layout.
class FigureCommandsTest : public PanelsTest {
protected:
    // The figure commands work on the active child window, so the treemap frame is made active as
    // well as maximized. Events are processed so that pending resizes are done before a test
    // measures anything.
    void ShowOverview() {
        Frame().MaximizeChild(Frame().GetTreemapFrame());
        Frame().MdiArea()->setActiveSubWindow(Frame().GetTreemapFrame());
        ProcessEvents();
    }
    // The command is a pointer to a member of the actions object, so a test names the action
    // without having the application at hand; the result is the one Run reports.
    bool Run(Command command) { return app->Actions().Run(app->Actions().*command); }
    // The grid of every set as the window laid it out.
    std::vector<std::vector<CRect>> Grids() const {
        // Copies the rectangles, so a later layout cannot alter a snapshot taken earlier.
        std::vector<std::vector<CRect>> grids;
        for (int i = 0; i < workspace.collection.GetCount(); ++i) {
            grids.push_back(workspace.collection.GetSet(i)->cellRects);
        }
        return grids;
    }
};

// Export Figure saves the overview's whole content in the format of the chosen name, a
// "@2x.png" at twice the size, and leaves the window's own layout as it was.
TEST_F(FigureCommandsTest, ExportFigureWritesTheOverviewInEveryFormat) {
    ShowOverview();
    // The layout is brought up to date before the snapshot; otherwise a difference found at the
    // end could be a late layout of the window and not an effect of the export.
    Frame().RelayoutOverview();
    const std::vector<std::vector<CRect>> before = Grids();
    const CFigure figure = Frame().ActiveFigure();
    ASSERT_GT(figure.width, 0);
    const std::string png = temp.PathOf("overview.png");
    const std::string twice = temp.PathOf("overview@2x.png");
    const std::string svg = temp.PathOf("overview.svg");
    const std::string pdf = temp.PathOf("overview.pdf");
    for (const std::string& path : {png, twice, svg, pdf}) {
        // Each run is given one answer, so the four runs write the four names in turn.
        files.answers.push_back(std::vector<std::string>{path});
        EXPECT_TRUE(Run(&CAppActions::exportFigure));
    }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_EQ(files.requests.back().filter,
              "PNG Image (*.png)|*.png|PNG Image at Twice the Size (*@2x.png)|*@2x.png|"
              "SVG Drawing (*.svg)|*.svg|PDF Document (*.pdf)|*.pdf||");
    // An image that cannot be read has size 0 by 0, so the size check also shows that the file is
    // a readable PNG.
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(figure.width, figure.height));
    EXPECT_EQ(QImage(QString::fromStdString(twice)).size(),
              QSize(2 * figure.width, 2 * figure.height));
    QSvgRenderer drawing(QString::fromStdString(svg));
    EXPECT_TRUE(drawing.isValid());
    EXPECT_EQ(drawing.viewBox().size(), QSize(figure.width, figure.height));
    // The legend of colours names every set.
    for (const char* name : {"delta", "Beta", "alpha", "gamma", "eps", "zeta"}) {
        // The closing tag and the ">" before the name make the match cover the whole text of an
        // element, so a longer label that merely contains "eps" does not count.
        EXPECT_NE(SvgText(svg).find(std::string(">") + name + "</text>"), std::string::npos)
            << name;
    }
    EXPECT_TRUE(ReadWholeFile(pdf).starts_with("%PDF-"));
    EXPECT_EQ(Grids(), before);
}

// With the matrix on show the figure is the whole matrix, whatever the window shows of it.
TEST_F(FigureCommandsTest, ExportFigureWritesTheWholeMatrix) {
    CPermMatrixView* view = Frame().OpenMatrixWindow();
    ASSERT_NE(view, nullptr);
    Frame().MaximizeChild(Frame().GetMatrixFrame());
    Frame().MdiArea()->setActiveSubWindow(Frame().GetMatrixFrame());
    ProcessEvents();
    const CFigure figure = Frame().ActiveFigure();
    EXPECT_EQ(figure.title, "Tavrin permutation matrix");
    const CPermMatrix& m = workspace.matrix;
    const CMatrixLayout& l = view->Layout();
    // These are lower bounds, since the figure also has room for things outside the grid. For
    // example, 30 visible columns of 16 pixels and labels 80 pixels wide require a width of at
    // least 30 * 16 + 80 = 560.
    EXPECT_GE(figure.width, m.GetVisibleColumnCount() * l.CellSize() + l.SetLabelWidth());
    EXPECT_GE(figure.height, l.GridTop() + workspace.collection.CountVisible() * l.CellSize());
    const std::string svg = temp.PathOf("matrix.svg");
    files.answers.push_back(std::vector<std::string>{svg});
    EXPECT_TRUE(Run(&CAppActions::exportFigure));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    const std::string text = SvgText(svg);
    // The count is padded to two characters, so Beta with 9 elements reads "[ 9]" and lines up
    // with "[10]".
    for (const char* label : {"[10] delta", "[ 9] Beta", "[12] zeta", "Set Membership"}) {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }
}

// The element under the pointer is not highlighted in the figure, and stays highlighted in
// the window.
TEST_F(FigureCommandsTest, OverviewFigureLeavesTheHoverOut) {
    ShowOverview();
    const std::string plain = temp.PathOf("plain.png");
    const std::string hovered = temp.PathOf("hovered.png");
    files.answers.push_back(std::vector<std::string>{plain});
    ASSERT_TRUE(Run(&CAppActions::exportFigure));
    workspace.collection.HighlightElement(-1, "g1");
    const int hover = workspace.collection.GetSet(0)->hoverIndex;
    // Without a highlighted element both exports would be equal anyway and the comparison below
    // would prove nothing.
    ASSERT_GE(hover, 0);
    files.answers.push_back(std::vector<std::string>{hovered});
    ASSERT_TRUE(Run(&CAppActions::exportFigure));
    // Comparing the bytes is enough because both exports draw the same content at the same size.
    EXPECT_EQ(ReadWholeFile(hovered), ReadWholeFile(plain));
    EXPECT_EQ(workspace.collection.GetSet(0)->hoverIndex, hover);
}

TEST_F(FigureCommandsTest, CopyFigurePutsAnImageAndAnSvgOnTheClipboard) {
    ShowOverview();
    const CFigure figure = Frame().ActiveFigure();
    // Emptied first, so whatever is found afterwards was put there by the command.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(Run(&CAppActions::copyFigure));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    ASSERT_TRUE(mime->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).size(), QSize(figure.width, figure.height));
    const QByteArray svg = mime->data("image/svg+xml");
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(80).toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
}

// The switch starts on; off, the panel's diagram fills its view again and the strip's
// band loses the count line.
TEST_F(FigureCommandsTest, DiagramLabelsSwitchTheWindowsDiagrams) {
    CDiagramView& view = *Selection().DiagramView();
    view.SetDiagram(DiagramKind::kVenn, 0, 1, 2);
    view.RefreshLabels();
    QAction& action = *app->Actions().diagramLabels;
    EXPECT_TRUE(action.isChecked());
    EXPECT_TRUE(view.IsLabelled());
    // With labels on, the diagram is moved right to leave room beside it and is narrower than the
    // view; the checks after the switch expect the opposite, origin 0, 0 and the full width.
    EXPECT_GT(view.DiagramOrigin().x, 0);
    EXPECT_LT(view.Diagram().Model().width, view.width());

    EXPECT_TRUE(Run(&CAppActions::diagramLabels));
    EXPECT_FALSE(action.isChecked());
    EXPECT_FALSE(workspace.diagramLabels);
    EXPECT_FALSE(view.IsLabelled());
    EXPECT_EQ(view.DiagramOrigin(), (CPoint{0, 0}));
    EXPECT_EQ(view.Diagram().Model().width, view.width());
    // The strip's diagrams are never labelled themselves.
    for (const CDiagramView* small : Ranking().Strip()->Diagrams()) {
        EXPECT_FALSE(small->IsLabelled());
    }
}

// The panel's diagram and the strip offer the figure commands in their context menus; a
// right click on a small diagram reaches the strip's menu.
TEST_F(FigureCommandsTest, PanelDiagramAndStripExportFromTheirContextMenus) {
    Selection().SetDiagramGroup(0, 1, 2);
    CDiagramView& view = *Selection().DiagramView();
    view.SetDiagram(DiagramKind::kVenn, 0, 1, 2);
    ProcessEvents();
    // Qt does not hand a context menu event to the handler of a disabled widget, so the click
    // below would do nothing.
    ASSERT_TRUE(view.isEnabled());
    view.SetMenuTracker(Choose("Export Figure..."));
    const std::string venn = temp.PathOf("venn.svg");
    files.answers.push_back(std::vector<std::string>{venn});
    RightClick(view, {5, 5});
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    const std::string text = SvgText(venn);
    for (const char* label : {"delta (10)", "Beta (9)", "alpha (4)"}) {
        EXPECT_NE(text.find(label), std::string::npos) << label;
    }

    COrderedDiagramView& strip = *Ranking().Strip();
    ASSERT_FALSE(strip.Diagrams().empty());
    strip.SetMenuTracker(Choose("Copy Figure"));
    QGuiApplication::clipboard()->clear();
    // The click goes to the small diagram while the tracker is set on the strip, so an image on
    // the clipboard shows that the strip's menu was the one used.
    RightClick(*strip.Diagrams()[0], {10, 10});
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(mime != nullptr && mime->hasImage());
    const CFigure figure = strip.Figure();
    EXPECT_EQ(qvariant_cast<QImage>(mime->imageData()).size(), QSize(figure.width, figure.height));
    // Each diagram counts for at least 150 pixels, so a strip of 4 needs a figure at least 600
    // wide.
    EXPECT_GE(figure.width, static_cast<int>(strip.Diagrams().size()) * 150);
}

// Runs the figure export once for each kind of write failure, on top of the same window and
// helpers.
class FigureWriteFailureTest : public FigureCommandsTest,
                               public ::testing::WithParamInterface<EWriteFailure> {};

TEST_P(FigureWriteFailureTest, KeepsTheEarlierFileAndNamesTheFileAndTheReason) {
    ShowOverview();
    for (const char* format : {"png", "svg", "pdf"}) {
        SCOPED_TRACE(format);
        // Cleared for each format, so the single message expected below belongs to this format's
        // export.
        messages.shown.clear();
        CFailingTarget target(temp, GetParam(), std::string("figure.") + format);
        if (!target.Unavailable().empty()) {
            // Skipping returns from the test, so the remaining formats are not tried either.
            GTEST_SKIP() << target.Unavailable();
        }
        files.answers.push_back(std::vector<std::string>{target.Path()});
        Run(&CAppActions::exportFigure);
        // The failure condition is ended before the target is examined.
        target.End();
        EXPECT_TRUE(target.LeftIntact());
        // Must stop the test when it fails, because the lines below read the first message.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_NE(messages.shown[0].find(target.Path()), std::string::npos) << messages.shown[0];
        EXPECT_TRUE(target.NamesReason(messages.shown[0]));
    }
}

INSTANTIATE_TEST_SUITE_P(, FigureWriteFailureTest, AllWriteFailures(), WriteFailureName);

// The format follows from the name's ending, so a .jpg name is refused with a message that lists
// the accepted endings, and no file is created.
TEST_F(FigureCommandsTest, ANameOfAnotherKindIsRefusedWithOneMessage) {
    ShowOverview();
    const std::string path = temp.PathOf("figure.jpg");
    files.answers.push_back(std::vector<std::string>{path});
    Run(&CAppActions::exportFigure);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(path), std::string::npos);
    EXPECT_NE(messages.shown[0].find(".png, .svg or .pdf"), std::string::npos);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
}

}  // namespace
