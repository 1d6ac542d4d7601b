#include "gui/frames/MainFrame.h"

#include <algorithm>

#include <QApplication>
#include <QCursor>
#include <QMdiArea>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QWhatsThis>

#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "gui/app/AppIcon.h"
#include "gui/app/CommandIds.h"
#include "gui/app/CommandTable.h"
#include "gui/app/TavrinDoc.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/TabDockBar.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/frames/ToolbarIcons.h"
#include "gui/help/HelpWindow.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "qt/BusyCursor.h"
#include "qt/MessageService.h"
#include "qt/ViewFigures.h"

namespace {
constexpr int kToolBarId = 128;
constexpr int kHorizontalBarBitmap = 132;
constexpr int kVerticalBarBitmap = 172;
}  // namespace

CMainFrame::CMainFrame(CWorkspace& workspace, CCommandTable& commands, CMessageService& messages)
    : workspace_(workspace),
      commands_(commands),
      messages_(messages),
      figures_(messages),
      mdiArea_(new QMdiArea) {
    setWindowIcon(AppIcon());
    setCentralWidget(mdiArea_);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    AddCommands();
    CreateToolBar();
    statusBar();  // made now, so that the window shows it (and the status tips) from the start
    rankingPanel_ = new CRFFFormView(workspace_, this, messages_);
    selectionPanel_ = new CSetSelectionFormView(workspace_, this);
    horizontalBar_ = CreateBar("Information Bar", kHorizontalBarId, kHorizontalBarBitmap,
                               Qt::BottomDockWidgetArea, "Diagram Ordering", rankingPanel_);
    verticalBar_ = CreateBar("Control Bar", kVerticalBarId, kVerticalBarBitmap,
                             Qt::RightDockWidgetArea, "Dynamic Control", selectionPanel_);
    // F1 over a panel or a document window opens the page about it.
    for (auto [widget, page] : {std::pair<QWidget*, const char*>{horizontalBar_, "ranking.html"},
                                {verticalBar_, "selection.html"}}) {
        widget->setProperty(kHelpPageProperty, page);
    }
    resizeDocks({verticalBar_}, {CTabDockBar::kClientWidth}, Qt::Horizontal);
    resizeDocks({horizontalBar_}, {CTabDockBar::kClientHeight}, Qt::Vertical);
    CreateMenus();
    commands_.UpdateAll();
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName(QString::number(kToolBarId));
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    const int buttons[] = {cmd::kFileOpen,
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
    for (int id : buttons) {
        QAction* action = id == 0 ? nullptr : commands_.Action(id);
        if (action == nullptr) {
            toolBar_->addSeparator();
            continue;
        }
        action->setIcon(ToolbarIcon(id));
        toolBar_->addAction(action);
    }
}

CTabDockBar* CMainFrame::CreateBar(const QString& title, int controlId, int bitmapId,
                                   Qt::DockWidgetArea side, const QString& tabTitle,
                                   QWidget* panel) {
    auto* bar = new CTabDockBar(this);
    bar->Create(this, title, controlId);
    bar->SetImageList(TabImages(bitmapId));
    addDockWidget(side, bar);
    bar->AddTab(0, tabTitle, panel);
    bar->SetActiveTab(0);
    return bar;
}

void CMainFrame::CreateMenus() {
    auto add = [this](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            if (id == 0) {
                menu->addSeparator();
            } else if (QAction* action = commands_.Action(id)) {
                menu->addAction(action);
            }
        }
    };
    add(menuBar()->addMenu("&File"), {cmd::kFileNew,
                                      cmd::kFileOpen,
                                      cmd::kOpenGeneSets,
                                      cmd::kOpenList,
                                      cmd::kImportKestrix,
                                      cmd::kCompareClusterings,
                                      0,
                                      cmd::kOpenSession,
                                      cmd::kSaveSession,
                                      cmd::kFileClose,
                                      0,
                                      cmd::kExportFigure,
                                      0,
                                      cmd::kFilePrint,
                                      cmd::kFilePrintPreview,
                                      cmd::kFilePrintSetup,
                                      0,
                                      cmd::kFileMru1,
                                      cmd::kFileMru1 + 1,
                                      cmd::kFileMru1 + 2,
                                      cmd::kFileMru1 + 3,
                                      0,
                                      cmd::kAppExit});
    add(menuBar()->addMenu("&Edit"),
        {cmd::kEditUndo, 0, cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste, 0, cmd::kCopyFigure});
    // The toolbar's commands are in the View menu too, where their shortcuts are listed.
    add(menuBar()->addMenu("&View"),
        {cmd::kViewToolbar, cmd::kViewStatusBar, cmd::kToggleHorizontalBar, cmd::kToggleVerticalBar,
         0, cmd::kTreemapOrMatrix, cmd::kChangeShape, cmd::kLogScale, 0, cmd::kClusteringOrdering,
         cmd::kSpanningTreeOrdering, 0, cmd::kDiagramLabels});
    add(menuBar()->addMenu("&Window"),
        {cmd::kWindowCascade, cmd::kWindowTileHorz, cmd::kWindowArrange});
    add(menuBar()->addMenu("&Help"), {cmd::kHelpFinder, cmd::kContextHelp, 0, cmd::kAppAbout});
}

void CMainFrame::AddCommands() {
    auto always = [] { return CCommandState{true, false}; };
    auto withSets = [this] { return CCommandState{HasSets(), false}; };
    commands_.Add(
        cmd::kPermutationMatrix, "Permutation Matrix", [this] { OnPermutationMatrix(); }, always,
        "Permutation Matrix\nPermutation Matrix");
    commands_.Add(
        cmd::kChangeShape, "Change shape of elements\tCtrl+E", [this] { OnChangeShape(); },
        withSets, "Change shape of elements\nChange shape of elements");
    commands_.Add(
        cmd::kTreemapOrMatrix, "Treemap or Permutation Matrix\tCtrl+M",
        [this] { OnTreemapOrMatrix(); }, withSets,
        "Treemap or Permutation Matrix\nTreemap or Permutation Matrix");
    for (int id : {cmd::kToggleHorizontalBar, cmd::kToggleVerticalBar}) {
        const bool horizontal = id == cmd::kToggleHorizontalBar;
        commands_.Add(
            id, horizontal ? "&Horizontal Control Bar" : "&Vertical Control Bar",
            [this, horizontal] { OnToggleBar(horizontal ? horizontalBar_ : verticalBar_); },
            [this, horizontal] {
                const CTabDockBar* bar = horizontal ? horizontalBar_ : verticalBar_;
                return CCommandState{true, bar != nullptr && bar->isVisible()};
            },
            horizontal ? "Show or hide the Horizontal Control Bar\nToggle Horizontal Control Bar"
                       : "Show or hide the Vertical Control Bar\nToggle Vertical Control Bar");
        commands_.SetCheckable(id);
    }
    commands_.Add(
        cmd::kSpanningTreeOrdering, "Minimum-Cost Spanning Tree Ordering\tCtrl+T",
        [this] { OnSetOrdering(cmd::kSpanningTreeOrdering); }, withSets,
        "Minimum-Cost Spanning Tree Ordering\nMinimum-Cost Spanning Tree Ordering");
    commands_.Add(
        cmd::kClusteringOrdering, "Hierarchical Agglomerative Clustering Ordering\tCtrl+H",
        [this] { OnSetOrdering(cmd::kClusteringOrdering); }, withSets,
        "Hierarchical Agglomerative Clustering Ordering\n"
        "Hierarchical Agglomerative Clustering Ordering");
    commands_.Add(
        cmd::kLogScale, "log10 scale for degree of aggregation graph\tCtrl+L",
        [this] { OnLogScale(); },
        [this] {
            return CCommandState{HasSets(), workspace_.matrix.GetLogScale()};
        },
        "log10 scale for degree of aggregation graph\nlog10 scale for degree of aggregation graph");
    commands_.SetCheckable(cmd::kLogScale);

    commands_.Add(
        cmd::kViewToolbar, "&Toolbar", [this] { toolBar_->setVisible(!toolBar_->isVisible()); },
        [this] {
            return CCommandState{true, toolBar_ != nullptr && toolBar_->isVisible()};
        },
        "Show or hide the toolbar\nToggle ToolBar");
    commands_.SetCheckable(cmd::kViewToolbar);
    commands_.Add(
        cmd::kViewStatusBar, "&Status Bar",
        [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
        [this] {
            return CCommandState{true, statusBar()->isVisible()};
        },
        "Show or hide the status bar\nToggle StatusBar");
    commands_.SetCheckable(cmd::kViewStatusBar);
    AddFigureCommands();
    commands_.Add(
        cmd::kHelpFinder, "Tavrin &Help\tF1", [this] { OnHelp(); }, always,
        "Open the help on the window or panel under the pointer\nTavrin Help");
    commands_.Add(
        cmd::kContextHelp, "What's &This?\tShift+F1", [] { QWhatsThis::enterWhatsThisMode(); },
        always, "Click a control to read what it does\nWhat's This?");
    commands_.Add(cmd::kWindowCascade, "&Cascade", [this] { mdiArea_->cascadeSubWindows(); });
    commands_.Add(cmd::kWindowTileHorz, "&Tile", [this] { mdiArea_->tileSubWindows(); });
    commands_.Add(cmd::kWindowArrange, "&Arrange Icons", [this] { ArrangeMinimizedChildren(); });
}

bool CMainFrame::HasSets() const {
    return workspace_.collection.GetCount() > 0;
}

void CMainFrame::AddTreemapFrame(CTabFrameWnd* frame) {
    treemapFrame_ = frame;
    frame->setWindowIcon(AppIcon());
    frame->setProperty(kHelpPageProperty, "overview.html");
    AddChild(frame);
}

void CMainFrame::CloseDocumentFrames() {
    // The children ignore their close boxes, so they are taken out and destroyed here.
    for (QMdiSubWindow* child : {static_cast<QMdiSubWindow*>(matrixFrame_.data()),
                                 static_cast<QMdiSubWindow*>(treemapFrame_.data())}) {
        if (child != nullptr) {
            mdiArea_->removeSubWindow(child);
            delete child;
        }
    }
}

CTavrinDoc* CMainFrame::GetActiveDocument() const {
    if (treemapFrame_) {
        return &treemapFrame_->GetDocument();
    }
    return matrixFrame_ ? &matrixFrame_->GetDocument() : nullptr;
}

void CMainFrame::MaximizeChild(QMdiSubWindow* child) {
    child->showMaximized();
}

void CMainFrame::AddChild(QMdiSubWindow* child) {
    mdiArea_->addSubWindow(child);
    // The MDI area restores a maximised child when another one is maximised; restored, a
    // child still fills the area.
    child->resize(mdiArea_->viewport()->size());
    MaximizeChild(child);
}

CPermMatrixView* CMainFrame::OpenMatrixWindow() {
    CTavrinDoc* document = GetActiveDocument();
    if (document == nullptr) {
        return nullptr;
    }
    if (matrixFrame_) {
        return matrixFrame_->GetActiveView();
    }
    CChildFrame* frame = matrixTemplate_ ? matrixTemplate_(*document) : nullptr;
    if (frame == nullptr) {
        messages_.ShowMessage(this, "Failed to create empty document.");
        return nullptr;
    }
    matrixFrame_ = frame;
    AddChild(frame);
    frame->GetActiveView()->RebuildMatrix();
    frame->setWindowIcon(AppIcon());
    frame->setProperty(kHelpPageProperty, "matrix.html");
    return frame->GetActiveView();
}

void CMainFrame::FinishBackgroundWork() {
    QCoreApplication::processEvents();  // an ordering a rebuild has scheduled gets started
    if (matrixFrame_ != nullptr) {
        matrixFrame_->GetActiveView()->FinishBackgroundOrderingNow();
    }
    QCoreApplication::processEvents();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (GetActiveDocument() == nullptr) {
        return;
    }
    // A hidden child keeps its maximised state; only the one on show counts.
    if (matrixFrame_ && matrixFrame_->isMaximized() && matrixFrame_->isVisible()) {
        MaximizeChild(matrixFrame_);
    } else if (treemapFrame_) {
        MaximizeChild(treemapFrame_);
    }
}

void CMainFrame::OnPermutationMatrix() {
    if (treemapFrame_) {
        treemapFrame_->showMinimized();
    }
    OpenMatrixWindow();
}

void CMainFrame::OnChangeShape() {
    if (CTavrinDoc* document = GetActiveDocument()) {
        workspace_.elementShape = (workspace_.elementShape + 1) % 2;
        document->UpdateAllViews(UpdateHint::kShapeChanged);
    }
}

void CMainFrame::OnTreemapOrMatrix() {
    if (!matrixFrame_) {
        OpenMatrixWindow();
        return;
    }
    if (!treemapFrame_) {
        return;
    }
    if (treemapFrame_->isMaximized() && treemapFrame_->isVisible()) {
        MaximizeChild(matrixFrame_);
        treemapFrame_->hide();
    } else {
        MaximizeChild(treemapFrame_);
        matrixFrame_->hide();
    }
}

void CMainFrame::ArrangeMinimizedChildren() {
    // Minimised children line up from the bottom left corner, in rows; the others stay.
    const QSize area = mdiArea_->viewport()->size();
    QPoint next(0, area.height());
    int rowHeight = 0;
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        if (!child->isMinimized() || !child->isVisible()) {
            continue;
        }
        const QSize size = child->size();
        if (next.x() > 0 && next.x() + size.width() > area.width()) {
            next = QPoint(0, next.y() - rowHeight);
            rowHeight = 0;
        }
        rowHeight = std::max(rowHeight, size.height());
        child->move(next.x(), next.y() - size.height());
        next.rx() += size.width();
    }
}

void CMainFrame::OnToggleBar(CTabDockBar* bar) {
    bar->setVisible(!bar->isVisible());
}

void CMainFrame::OnSetOrdering(int commandId) {
    CTavrinDoc* document = GetActiveDocument();
    if (document == nullptr || !HasSets()) {
        return;
    }
    {
        const CBusyCursor busy;
        if (commandId == cmd::kSpanningTreeOrdering) {
            OrderSetsBySpanningTree(workspace_);
        } else {
            OrderSetsByClustering(workspace_);
        }
    }
    SetsReordered(ReorderedBy::kOrdering);
}

void CMainFrame::OnLogScale() {
    CPermMatrixView* view = OpenMatrixWindow();
    if (view == nullptr) {
        return;
    }
    view->ToggleLogScale();
}

// The page of what is under the pointer; away from the window, of what has the focus.
void CMainFrame::OnHelp() {
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under == nullptr || under->window() != this) {
        under = QApplication::focusWidget();
    }
    ShowHelp(HelpPageFor(under));
}

void CMainFrame::ShowHelp(const QString& page) {
    if (helpWindow_ == nullptr) {
        helpWindow_ = new CHelpWindow(this);
    }
    helpWindow_->ShowPage(page);
}

bool CMainFrame::RelayoutOverview() {
    if (!treemapFrame_) {
        return false;
    }
    treemapFrame_->GetTabWnd().RelayoutOverview();
    return true;
}

void CMainFrame::ShowMatrixFocus(int set, int column) {
    rankingPanel_->ShowMatrixFocus(set, column);
}

void CMainFrame::ShowGroupElements(int a, int b, int c) {
    rankingPanel_->ShowGroupElements(a, b, c);
}

void CMainFrame::ShowPatternElements(int set, const MembershipBits& pattern) {
    rankingPanel_->ShowPatternElements(set, pattern);
}

void CMainFrame::SetDiagramGroup(int a, int b, int c) {
    selectionPanel_->SetDiagramGroup(a, b, c);
}

void CMainFrame::SetsReordered(ReorderedBy by) {
    RelayoutOverview();
    if (CTavrinDoc* document = GetActiveDocument()) {
        document->UpdateAllViews(UpdateHint::kReordered);
    }
    if (by != ReorderedBy::kSetList) {
        selectionPanel_->RefreshSetList();
    }
    if (by == ReorderedBy::kNameSort) {
        selectionPanel_->SetSortIndicator(0, true);
    }
    rankingPanel_->RecomputeRanking();
}

void CMainFrame::AddFigureCommands() {
    auto withSets = [this] { return CCommandState{HasSets() && GetActiveDocument(), false}; };
    commands_.Add(
        cmd::kExportFigure, "&Export Figure...\tCtrl+Shift+E",
        [this] { figures_.Export(this, ActiveFigure()); }, withSets,
        "Save the whole content of the active window as a PNG, SVG or PDF figure\nExport Figure");
    commands_.Add(
        cmd::kCopyFigure, "Copy &Figure\tCtrl+Shift+C",
        [this] { CFigureExporter::Copy(ActiveFigure()); }, withSets,
        "Copy the whole content of the active window as a picture\nCopy Figure");
    commands_.Add(
        cmd::kDiagramLabels, "Diagram Labels", [this] { OnDiagramLabels(); },
        [this] {
            return CCommandState{true, workspace_.diagramLabels};
        },
        "Show the set names, sizes and region counts on the diagrams\nDiagram Labels");
    commands_.SetCheckable(cmd::kDiagramLabels);
}

void CMainFrame::OnDiagramLabels() {
    workspace_.diagramLabels = !workspace_.diagramLabels;
    selectionPanel_->DiagramView()->RefreshLabels();
    rankingPanel_->Strip()->RefreshLabels();
    // Drawn anew on one scale for the new band height.
    rankingPanel_->RecomputeRanking();
}

bool CMainFrame::MatrixOnShow() const {
    if (!matrixFrame_ || !matrixFrame_->isVisible()) {
        return false;
    }
    const QMdiSubWindow* active = mdiArea_->activeSubWindow();
    if (active != nullptr) {
        return active == matrixFrame_;
    }
    return !treemapFrame_ || !treemapFrame_->isVisible() || matrixFrame_->isMaximized();
}

CFigure CMainFrame::ActiveFigure() {
    if (!HasSets()) {
        return {};
    }
    if (MatrixOnShow()) {
        CWorkspace& workspace = workspace_;
        const bool labels = workspace_.diagramLabels;
        const int cellSize = matrixFrame_->GetActiveView()->Layout().CellSize();
        const CSize size = MatrixFigureSize(workspace_, cellSize, labels);
        return {"Tavrin permutation matrix",
                size.cx,
                size.cy,
                [&workspace, cellSize, labels](QPainter& painter, std::string&) {
                    PaintMatrixFigure(painter, workspace, cellSize, labels);
                    return true;
                },
                {}};
    }
    if (treemapFrame_ == nullptr) {
        return {};
    }
    CTabWnd& tabs = treemapFrame_->GetTabWnd();
    bool capped = false;
    const CSize size =
        NaturalOverviewFigureSize(workspace_, workspace_.diagramLabels, kMaxFigureSide, capped);
    CWorkspace& workspace = workspace_;
    const bool labels = workspace_.diagramLabels;
    return {"Tavrin overview", size.cx, size.cy,
            [&workspace, size, labels](QPainter& painter, std::string&) {
                PaintOverviewFigure(painter, workspace, size.cx, size.cy, labels);
                return true;
            },
            // The figure laid the tiles out at its own size; the window gets its own back.
            [&tabs] { tabs.RelayoutOverview(); }};
}

void CMainFrame::ExportFigure(const CFigure& figure) {
    figures_.Export(this, figure);
}

void CMainFrame::CopyFigure(const CFigure& figure) {
    CFigureExporter::Copy(figure);
}

void CMainFrame::VisibleSetsChanged() {
    rankingPanel_->OnVisibleSetsChanged();
}
