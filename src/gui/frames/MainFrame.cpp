/*
 * Runs the main window: it holds the overview and matrix windows in an MDI area, docks the ranking
 * and selection panels beside them, and connects the menu and toolbar commands to what they do.
 * Commands mostly change the workspace or the matrix view; workspace signals and view listeners
 * then come back here, and the window passes the change on to the document's views, the panels and
 * the command states. The matrix window is opened on demand by the commands that need it. Figures
 * for export and copying are built from whichever window is on show.
 */
#include "gui/frames/MainFrame.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWhatsThis>

#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentSelections.h"
#include "gui/app/AppActions.h"
#include "gui/app/AppIcon.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/WindowImportSteps.h"
#include "gui/app/WorkspaceSignals.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/diagrams/OrderedDiagramView.h"
#include "gui/frames/ChildFrame.h"
#include "gui/frames/TabDockBar.h"
#include "gui/frames/TabFrameWnd.h"
#include "gui/frames/TabWnd.h"
#include "gui/frames/ToolbarIcons.h"
#include "gui/help/HelpWindow.h"
#include "gui/matrix/AttributeCombo.h"
#include "gui/matrix/PermMatrixView.h"
#include "gui/matrix/QueryBar.h"
#include "gui/ranking/RFFFormView.h"
#include "gui/selection/SetSelectionFormView.h"
#include "gui/stats/EnrichmentController.h"
#include "qt/AppSettings.h"
#include "qt/BusyCursor.h"
#include "qt/MatrixPageFit.h"
#include "qt/MessageService.h"
#include "qt/ViewFigures.h"
#include "render/matrix/MatrixFigure.h"

// The order of the steps matters. HandleCommands uses the toolbar and both bars,
// UpdateCommandStates writes to the two combo boxes of the toolbar, and the slots connected to the
// workspace signals use the panels, so all of these have to exist first.
CMainFrame::CMainFrame(CWorkspace& workspace, CAppActions& actions, CWorkspaceSignals& changes,
                       CMessageService& messages)
    : workspace_(workspace),
      actions_(actions),
      messages_(messages),
      figures_(messages, workspace),
      mdiArea_(new QMdiArea) {
    setWindowIcon(AppIcon());
    // The main window takes ownership of the MDI area, which was created without a parent.
    setCentralWidget(mdiArea_);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    CreateToolBar();
    statusBar();  // made now, so that the window shows it (and the status tips) from the start
    rankingPanel_ = new CRFFFormView(workspace_, this, messages_);
    selectionPanel_ = new CSetSelectionFormView(workspace_, this);
    horizontalBar_ = CreateBar("Information Bar", "informationBar", TabBar::kRanking,
                               Qt::BottomDockWidgetArea, "Diagram Ordering", rankingPanel_);
    verticalBar_ = CreateBar("Control Bar", "controlBar", TabBar::kSetSelection,
                             Qt::RightDockWidgetArea, "Dynamic Control", selectionPanel_);
    // F1 over a panel or a document window opens the page about it.
    for (auto [widget, page] : {std::pair<QWidget*, const char*>{horizontalBar_, "ranking.html"},
                                {verticalBar_, "selection.html"}}) {
        widget->setProperty(kHelpPageProperty, page);
    }
    resizeDocks({verticalBar_}, {CTabDockBar::kClientWidth}, Qt::Horizontal);
    resizeDocks({horizontalBar_}, {CTabDockBar::kClientHeight}, Qt::Vertical);
    CreateEnrichment();
    actions_.BuildMenus(*menuBar());
    // The child window entries are rebuilt each time the menu is about to open, so nothing has to
    // keep the menu up to date as windows open, close or change their titles.
    if (QMenu* window = menuBar()->findChild<QMenu*>("windowMenu")) {
        connect(window, &QMenu::aboutToShow, this, [this, window] { ListChildWindows(*window); });
    }
    HandleCommands();
    // The diagram labels signal is connected here and once more below. Qt calls slots in the order
    // of connection, so the check marks are updated before the diagrams are refreshed.
    for (auto changed :
         {&CWorkspaceSignals::logScaleChanged, &CWorkspaceSignals::diagramLabelsChanged}) {
        connect(&changes, changed, this, &CMainFrame::UpdateCommandStates);
    }
    connect(&changes, &CWorkspaceSignals::setsChanged, this, &CMainFrame::OnSetsChanged);
    connect(&changes, &CWorkspaceSignals::elementShapeChanged, this,
            &CMainFrame::OnElementShapeChanged);
    connect(&changes, &CWorkspaceSignals::diagramLabelsChanged, this,
            &CMainFrame::OnDiagramLabelsChanged);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame() = default;

// The results of an enrichment get a tab of their own in the Information Bar.
void CMainFrame::CreateEnrichment() {
    // The controller knows nothing of this window but these hooks. They capture this window and
    // run later, when results arrive or the user acts on them, so they may use members that are
    // set after this point.
    CEnrichmentController::CHooks hooks;
    hooks.showResults = [this](CEnrichmentResultsView& view) {
        QTabWidget* tabs = horizontalBar_->TabControl();
        // The tab is added when the view is not yet among the tabs; later results find it by its
        // index and only bring it to the front. The bar is shown too, since the user may have
        // closed it.
        if (tabs->indexOf(&view) < 0) {
            horizontalBar_->AddTab(tabs->count(), "Enrichment", &view);
            view.setProperty(kHelpPageProperty, "enrichment.html");
        }
        horizontalBar_->SetActiveTab(tabs->indexOf(&view));
        horizontalBar_->show();
    };
    hooks.markElements = [this](const std::vector<std::string>& elements) {
        rankingPanel_->ShowElements(elements);
        ChooseCategory(elements);
    };
    hooks.addSet = [this](const std::string& name, const std::vector<std::string>& elements) {
        return AddSetOfElements(name, elements);
    };
    hooks.exportFigure = [this](const CFigure& figure) { ExportFigure(figure); };
    hooks.dataFiles = [this] { return workspace_.DataFiles(); };
    // Sorting goes by way of OnColumnOrder, so the matrix window is opened if it is not there yet,
    // and the combo box and menu show the new order.
    hooks.sortColumns = [this] { OnColumnOrder(ColumnOrder::ByCategory); };
    enrichment_ =
        std::make_unique<CEnrichmentController>(workspace_.collection, messages_, std::move(hooks));
}

// Records which category of the enrichment results is marked and refreshes what shows it. An empty
// element list, or results without a run, leaves no category chosen.
void CMainFrame::ChooseCategory(const std::vector<std::string>& elements) {
    const CEnrichmentResultsView* results = enrichment_->Results();
    // Cleared first, so that an earlier choice does not stay in force when the condition below
    // fails.
    workspace_.chosenCategory = {};
    if (results != nullptr && results->SharedRun() && !elements.empty()) {
        const std::shared_ptr<const CEnrichmentRun> run = results->SharedRun();
        // The shared pointer points at the enrichment inside the run but shares ownership of the
        // whole run. The choice therefore stays valid even if the results view lets go of that
        // run.
        workspace_.chosenCategory =
            CCategoryChoice(std::shared_ptr<const CGeneSetEnrichment>(run, &run->enrichment),
                            results->ChosenCategoryIndex(), elements);
    }
    if (matrixFrame_) {
        matrixFrame_->GetActiveView()->CategoryChanged();
    }
    if (CTavrinDoc* document = GetActiveDocument()) {
        document->UpdateAllViews(UpdateHint::kHighlightChanged);
    }
    selectionPanel_->DiagramView()->update();
    // The label of the order by category names the chosen one and is enabled only while there is
    // one, so the order choices change along with it.
    ShowColumnOrder();
}

void CMainFrame::SetFileChooser(CFileChooser* files) {
    figures_.SetFileChooser(files);
    enrichment_->SetFileChooser(files);
}

void CMainFrame::EnrichSelection(const std::string& selection,
                                 const std::vector<std::string>& elements) {
    enrichment_->Enrich(this, selection, elements);
}

// The diagram in the selection panel is refreshed apart from the document's views, so it follows
// the marks even when no document window is open.
void CMainFrame::QueryMarksChanged() {
    if (CTavrinDoc* document = GetActiveDocument()) {
        document->UpdateAllViews(UpdateHint::kHighlightChanged);
    }
    selectionPanel_->DiagramView()->update();
    rankingPanel_->ShowQueryColumns();
}

bool CMainFrame::AddListedSet(const std::string& name, const std::vector<std::string>& elements) {
    return enrichment_->AddListedSet(name, elements);
}

void CMainFrame::AttributesChanged() {
    // The marks are evaluated against the new attributes before anything is redrawn. Each text
    // that comes back is shown as a message of its own, and the query bar, the attribute choices
    // and the highlights follow.
    for (const std::string& dropped :
         ReevaluateQueryMarks(workspace_.queryMarks, workspace_.attributes)) {
        messages_.ShowInformation(this, AsSentence(dropped));
    }
    if (matrixFrame_) {
        matrixFrame_->GetQueryBar()->ShowWorkspace();
    }
    ShowAttributes();
    QueryMarksChanged();
}

// The set gets its tab within the change, so that the change's follow-up lays the
// overview out with it and rebuilds the matrix.
bool CMainFrame::AddSetOfElements(const std::string& name,
                                  const std::vector<std::string>& elements) {
    // Returns false, with no tab added, when the element list is empty, the collection already
    // holds kMaxSets sets or the collection refuses the list. The checks run in that order, so
    // AddSetFromList is not tried without room for a set.
    CSetCollection& collection = workspace_.collection;
    CWindowImportSteps steps(*this);
    {
        // The braces end the change before EndOfImport is called. Without them the follow-up would
        // come only when the method returns, after the import steps were already closed.
        const CCollectionChange change(collection);
        if (elements.empty() || collection.GetCount() >= kMaxSets ||
            !collection.AddSetFromList(name, elements)) {
            return false;
        }
        // The new set is the last in the collection, so its index is one less than the count: the
        // fifth set gets index 4.
        steps.SetAdded(collection.GetCount() - 1, name, false);
    }
    steps.EndOfImport();
    return true;
}

void CMainFrame::CreateToolBar() {
    toolBar_ = addToolBar("Toolbar");
    toolBar_->setObjectName("toolBar");
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    actions_.BuildToolBar(*toolBar_);
    // The matrix's column ordering, at one click; it shows the ordering in force.
    columnOrderCombo_ = new QComboBox(toolBar_);
    columnOrderCombo_->setObjectName("columnOrderCombo");
    columnOrderCombo_->setToolTip("Order of the matrix's columns");
    for (const CColumnOrderInfo& order : ColumnOrders()) {
        // Each entry carries its ColumnOrder as data. The handler and ShowColumnOrder go by that
        // value and not by the position, so the entries can be rearranged freely.
        columnOrderCombo_->addItem(order.label, static_cast<int>(order.kind));
    }
    toolBar_->addWidget(columnOrderCombo_)->setObjectName("columnOrder");
    // The activated signal comes from the user's choice only. Setting the index from code, as
    // ShowColumnOrder does, does not emit it and so does not sort the matrix again.
    connect(columnOrderCombo_, &QComboBox::activated, this, [this](int index) {
        OnColumnOrder(static_cast<ColumnOrder>(columnOrderCombo_->itemData(index).toInt()));
    });
    attributeCombo_ = new CAttributeCombo(workspace_, toolBar_);
    attributeCombo_->onChosen = [this](const std::string& attribute) {
        OnBandAttribute(attribute);
    };
    toolBar_->addWidget(attributeCombo_)->setObjectName("attribute");
}

// A bar starts with its one panel as tab 0, shown in front. In the horizontal bar the enrichment
// results are later appended behind it.
CTabDockBar* CMainFrame::CreateBar(const QString& title, const QString& objectName, TabBar images,
                                   Qt::DockWidgetArea side, const QString& tabTitle,
                                   QWidget* panel) {
    auto* bar = new CTabDockBar(this);
    bar->Create(this, title, objectName);
    bar->SetImageList(TabImages(images));
    addDockWidget(side, bar);
    bar->AddTab(0, tabTitle, panel);
    bar->SetActiveTab(0);
    return bar;
}

// Gives each command its handler. The handlers run on a user's trigger, so they look up the matrix
// window and the document at that moment and not here.
void CMainFrame::HandleCommands() {
    CAppActions& a = actions_;
    a.Handle(a.permutationMatrix, [this] { OnPermutationMatrix(); });
    a.Handle(a.changeShape, [this] { OnChangeShape(); });
    a.Handle(a.treemapOrMatrix, [this] { OnTreemapOrMatrix(); });
    a.Handle(a.spanningTreeOrdering, [this] { OnSetOrdering(true); });
    a.Handle(a.clusteringOrdering, [this] { OnSetOrdering(false); });
    a.Handle(a.logScale, [this] { OnLogScale(); });
    // The sort actions carry their ColumnOrder as data, like the entries of the combo box, and
    // both end in OnColumnOrder.
    for (QAction* order : a.sortColumns) {
        a.Handle(order,
                 [this, order] { OnColumnOrder(static_cast<ColumnOrder>(order->data().toInt())); });
    }
    a.Handle(a.countExclusive, [this] { OnCountMode(CountMode::Exclusive); });
    a.Handle(a.countInclusive, [this] { OnCountMode(CountMode::Inclusive); });
    a.Handle(a.intersections, [this] { OnIntersections(); });
    a.Handle(a.dotCells, [this] {
        // Triggering has already flipped the check mark, so its state now is the look the user
        // wants. The three toggles below read theirs in the same way.
        const bool dots = actions_.dotCells->isChecked();
        ChangeMatrixLook([dots](CMatrixLook& look) {
            look.cells = dots ? MatrixCellStyle::kDotsAndLines : MatrixCellStyle::kGreySquares;
        });
    });
    a.Handle(a.dotsInSetColours, [this] {
        const bool on = actions_.dotsInSetColours->isChecked();
        ChangeMatrixLook([on](CMatrixLook& look) { look.dotsInSetColours = on; });
    });
    a.Handle(a.setSizeBars, [this] {
        const bool on = actions_.setSizeBars->isChecked();
        ChangeMatrixLook([on](CMatrixLook& look) { look.setSizeBars = on; });
    });
    a.Handle(a.deviationBand, [this] {
        const bool on = actions_.deviationBand->isChecked();
        ChangeMatrixLook([on](CMatrixLook& look) { look.deviationBand = on; });
    });
    // The band grows or shrinks by 30 a step. ChangeMatrixLook then stores the height read back
    // from the view, so what is remembered is what the view took over.
    a.Handle(a.tallerSizeBand,
             [this] { ChangeMatrixLook([](CMatrixLook& look) { look.barBand += 30; }); });
    a.Handle(a.shorterSizeBand,
             [this] { ChangeMatrixLook([](CMatrixLook& look) { look.barBand -= 30; }); });
    FollowBarVisibility(a.toggleHorizontalBar, horizontalBar_);
    FollowBarVisibility(a.toggleVerticalBar, verticalBar_);
    a.Handle(a.viewToolbar, [this] { toolBar_->setVisible(!toolBar_->isVisible()); });
    a.viewToolbar->setChecked(true);
    // The check mark follows the toolbar itself and not the command, so it is right as well when
    // the toolbar is hidden in another way.
    connect(toolBar_, &QToolBar::visibilityChanged, a.viewToolbar, &QAction::setChecked);
    // Only this command hides the status bar, so it keeps the check mark itself.
    a.Handle(a.viewStatusBar, [this] {
        statusBar()->setVisible(!statusBar()->isVisible());
        // Read after the switch. isHidden asks about the status bar alone, whereas isVisible would
        // also be false while the window itself is not on show.
        actions_.viewStatusBar->setChecked(!statusBar()->isHidden());
    });
    a.viewStatusBar->setChecked(true);
    // The figure is built when the command runs, so it has the matrix or overview as it is then,
    // with the current labels and look.
    a.Handle(a.exportFigure, [this] { figures_.Export(this, ActiveFigure()); });
    a.Handle(a.copyFigure, [this] { CFigureExporter::Copy(ActiveFigure()); });
    a.Handle(a.diagramLabels, [this] { OnDiagramLabels(); });
    a.Handle(a.helpFinder, [this] { OnHelp(); });
    a.Handle(a.contextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
    a.Handle(a.windowCascade, [this] { mdiArea_->cascadeSubWindows(); });
    a.Handle(a.windowTile, [this] { mdiArea_->tileSubWindows(); });
    a.Handle(a.windowArrange, [this] { ArrangeMinimizedChildren(); });
}

// Below the Window menu's commands, one entry per open child window, numbered, with the
// active one checked; choosing one activates it.
void CMainFrame::ListChildWindows(QMenu& menu) {
    // menu.actions() returns a list of its own, so removing entries during the loop is fine. The
    // property marks the entries made here, the separator included, and leaves the menu's fixed
    // commands alone.
    for (QAction* entry : menu.actions()) {
        if (entry->property("childWindowEntry").toBool()) {
            menu.removeAction(entry);
            entry->deleteLater();
        }
    }
    const QList<QMdiSubWindow*> children = mdiArea_->subWindowList();
    if (children.isEmpty()) {
        return;
    }
    QAction* separator = menu.addSeparator();
    separator->setProperty("childWindowEntry", true);
    int number = 1;
    for (QMdiSubWindow* child : children) {
        // The number is filled in before the title, so a "%1" within a title is not taken for a
        // placeholder. A first window titled "Matrix" gives "&1 Matrix", with 1 as its access key.
        QAction* entry = menu.addAction(QString("&%1 %2").arg(number++).arg(child->windowTitle()));
        entry->setProperty("childWindowEntry", true);
        entry->setCheckable(true);
        entry->setChecked(child == mdiArea_->activeSubWindow());
        // The entries stay in the menu until it opens again, and the window may be gone by then.
        // The QPointer turns null in that case and the entry does nothing.
        connect(entry, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
            if (child != nullptr) {
                mdiArea_->setActiveSubWindow(child);
            }
        });
    }
}

// The check mark shows whether the bar is on show; its own close button hides it too.
void CMainFrame::FollowBarVisibility(QAction* action, CTabDockBar* bar) {
    // The command only shows or hides the bar; the mark is updated by the visibility signal
    // connected below.
    actions_.Handle(action, [this, bar] { OnToggleBar(bar); });
    action->setChecked(!bar->isHidden());
    connect(bar, &QDockWidget::visibilityChanged, action, &QAction::setChecked);
}

// Brings all commands in line with the workspace and the matrix window. It reads the state anew
// and keeps none, so it can be called after any change, and also after a command that failed, to
// undo the check mark its trigger flipped.
void CMainFrame::UpdateCommandStates() {
    const bool hasSets = HasSets();
    for (QAction* action :
         {actions_.changeShape, actions_.treemapOrMatrix, actions_.spanningTreeOrdering,
          actions_.clusteringOrdering, actions_.logScale}) {
        action->setEnabled(hasSets);
    }
    // A figure needs a window to be taken from as well as sets, while the other commands here need
    // only sets.
    const bool figure = hasSets && GetActiveDocument() != nullptr;
    actions_.exportFigure->setEnabled(figure);
    actions_.copyFigure->setEnabled(figure);
    actions_.logScale->setChecked(workspace_.matrix.GetLogScale());
    actions_.diagramLabels->setChecked(workspace_.diagramLabels);
    actions_.sortColumnsMenu->setEnabled(hasSets);
    for (QAction* action :
         {actions_.countExclusive, actions_.countInclusive, actions_.intersections,
          actions_.dotCells, actions_.dotsInSetColours, actions_.setSizeBars,
          actions_.deviationBand, actions_.tallerSizeBand, actions_.shorterSizeBand}) {
        action->setEnabled(hasSets);
    }
    const bool inclusive = workspace_.matrix.GetCountMode() == CountMode::Inclusive;
    actions_.countExclusive->setChecked(!inclusive);
    actions_.countInclusive->setChecked(inclusive);
    // Without a matrix window the check marks show the look of a default CMatrixLook.
    const CMatrixLook look =
        matrixFrame_ ? matrixFrame_->GetActiveView()->Layout().Look() : CMatrixLook{};
    actions_.dotCells->setChecked(look.cells == MatrixCellStyle::kDotsAndLines);
    actions_.dotsInSetColours->setChecked(look.dotsInSetColours);
    actions_.setSizeBars->setChecked(look.setSizeBars);
    actions_.deviationBand->setChecked(look.deviationBand);
    columnOrderCombo_->setEnabled(hasSets);
    attributeCombo_->ShowAttributes();
    ShowColumnOrder();
}

void CMainFrame::SetSettingsStore(CAppSettings* store) {
    // The store may be null, and then nothing is read or remembered. It is read when a matrix
    // window is connected, so it has to be set before that window opens for the saved look to
    // apply.
    settingsStore_ = store;
}

void CMainFrame::ShowAttributes() {
    attributeCombo_->ShowAttributes();
    ShowColumnOrder();
}

// The choices are shown anew even if no matrix window could be opened, because the order labels
// and the combo box have to match the workspace and not the click.
void CMainFrame::OnBandAttribute(const std::string& attribute) {
    if (CPermMatrixView* view = OpenMatrixWindow()) {
        view->SetBandAttribute(attribute);
    }
    ShowAttributes();
}

// Gives the combo box and the sort menu the same texts and decides which orders are on offer. The
// orders by attribute need an attribute and the order by category a chosen category; until then
// they keep their general label and are disabled. With the attribute "age" the entry reads "By
// median of age".
void CMainFrame::ShowOrderChoices() {
    const std::string attribute = AttributeToOrderBy(workspace_);
    const CCategoryChoice& category = workspace_.chosenCategory;
    const auto describe = [&](ColumnOrder kind) -> std::pair<QString, bool> {
        switch (kind) {
            case ColumnOrder::ByAttributeMedian:
            case ColumnOrder::ByAttributeMean:
                if (attribute.empty()) {
                    return {ColumnOrderInfo(kind).label, false};
                }
                return {QString(kind == ColumnOrder::ByAttributeMedian ? "By median of %1"
                                                                       : "By mean of %1")
                            .arg(QString::fromStdString(attribute)),
                        true};
            case ColumnOrder::ByCategory:
                if (!category.Chosen()) {
                    return {ColumnOrderInfo(kind).label, false};
                }
                return {QString("By q of %1").arg(QString::fromStdString(category.Name())), true};
            default:
                return {ColumnOrderInfo(kind).label, true};
        }
    };
    // Single entries can be disabled only through the standard item model that a combo box has by
    // default. With another kind of model the texts would still change but all entries would stay
    // enabled.
    auto* model = qobject_cast<QStandardItemModel*>(columnOrderCombo_->model());
    for (int i = 0; i < columnOrderCombo_->count(); ++i) {
        const auto [text, offered] =
            describe(static_cast<ColumnOrder>(columnOrderCombo_->itemData(i).toInt()));
        columnOrderCombo_->setItemText(i, text);
        if (model != nullptr) {
            model->item(i)->setEnabled(offered);
        }
    }
    const bool hasSets = HasSets();
    for (QAction* action : actions_.sortColumns) {
        const auto [text, offered] = describe(static_cast<ColumnOrder>(action->data().toInt()));
        action->setText(text);
        // The menu actions are also disabled while there are no sets. For the combo box
        // UpdateCommandStates does this on the whole box.
        action->setEnabled(hasSets && offered);
    }
}

// Shows the order the matrix really has, whatever was clicked. The labels are renewed first, as
// they depend on the attribute and the category. An order missing from the combo box gives index
// -1, which leaves it without a current entry.
void CMainFrame::ShowColumnOrder() {
    ShowOrderChoices();
    const ColumnOrder kind = workspace_.matrix.GetColumnOrder();
    columnOrderCombo_->setCurrentIndex(columnOrderCombo_->findData(static_cast<int>(kind)));
    for (QAction* action : actions_.sortColumns) {
        action->setChecked(action->data().toInt() == static_cast<int>(kind));
    }
}

// Has the view report its changes of order and look to this window, and applies the remembered
// band height and label width to it. OpenMatrixWindow calls it for each new view.
void CMainFrame::ConnectMatrixView(CPermMatrixView& view) {
    view.SetColumnOrderListener([this] { ShowColumnOrder(); });
    view.SetLookListener([this, &view] { RememberMatrixLook(view); });
    if (settingsStore_ != nullptr) {
        CMatrixLook look = view.Layout().Look();
        look.barBand = settingsStore_->MatrixSizeBand(look.barBand);
        // A width of zero or less counts as none remembered, and the view keeps its own limit.
        if (const int width = settingsStore_->MatrixSetLabelWidth(); width > 0) {
            look.maxSetLabelWidth = width;
        }
        view.SetLook(look);
    }
}

// The band's height and a label width the user dragged to outlast the window.
void CMainFrame::RememberMatrixLook(const CPermMatrixView& view) {
    if (settingsStore_ == nullptr) {
        return;
    }
    settingsStore_->SetMatrixSizeBand(view.Layout().Look().barBand);
    // A label width the user has not chosen is left out, since storing it would turn it into a
    // fixed choice for the next window.
    if (view.LabelWidthChosen()) {
        settingsStore_->SetMatrixSetLabelWidth(view.Layout().Look().maxSetLabelWidth);
    }
}

// The final call also runs when no matrix window could be opened. The combo box or menu then
// already shows the user's pick and has to return to the order in force.
void CMainFrame::OnColumnOrder(ColumnOrder kind) {
    if (CPermMatrixView* view = OpenMatrixWindow()) {
        view->OrderColumns(kind);
    }
    ShowColumnOrder();
}

// Exclusive and inclusive are two separate check marks, and UpdateCommandStates sets both from the
// matrix's mode, so exactly one is checked even if the mode did not change.
void CMainFrame::OnCountMode(CountMode mode) {
    if (CPermMatrixView* view = OpenMatrixWindow()) {
        view->SetCountMode(mode);
    }
    UpdateCommandStates();
}

// Applies one change to a copy of the view's look and hands the whole look back, so the settings
// that the change does not touch stay as they are. Without a view the change is dropped and the
// check marks are set back.
void CMainFrame::ChangeMatrixLook(const std::function<void(CMatrixLook&)>& change) {
    CPermMatrixView* view = OpenMatrixWindow();
    if (view != nullptr) {
        CMatrixLook look = view->Layout().Look();
        change(look);
        view->SetLook(look);
        RememberMatrixLook(*view);
    }
    UpdateCommandStates();
}

// "Show the N largest", "at least k elements" and "degree from a to b", each off at 0 (and
// the degree's full range).
void CMainFrame::OnIntersections() {
    // The window is opened before the dialog, so the user is not asked for limits that no matrix
    // could take.
    CPermMatrixView* view = OpenMatrixWindow();
    if (view == nullptr) {
        return;
    }
    const CColumnNarrowing now = workspace_.matrix.GetNarrowing();
    QDialog dialog(this);
    dialog.setObjectName("intersectionsDialog");
    dialog.setWindowTitle("Intersections");
    auto* form = new QFormLayout(&dialog);
    const auto spin = [&dialog](const char* name, int low, int high, int value) {
        auto* box = new QSpinBox(&dialog);
        box->setObjectName(name);
        box->setRange(low, high);
        box->setValue(value);
        return box;
    };
    // Zero is the lowest value of the box, and Qt shows the special text in place of the lowest
    // value, so no limit reads as "all".
    QSpinBox* largest = spin("topColumns", 0, 1000000, now.largest);
    largest->setSpecialValueText("all");
    QSpinBox* minCount = spin("minCount", 0, 1000000, now.minCount);
    QSpinBox* minDegree = spin("minDegree", 0, kMaxSets, now.minDegree);
    QSpinBox* maxDegree = spin("maxDegree", 0, kMaxSets, now.maxDegree);
    form->addRow("Show the N largest:", largest);
    form->addRow("At least k elements:", minCount);
    form->addRow("Degree from:", minDegree);
    form->addRow("to:", maxDegree);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (RunDialog(dialog) != QDialog::Accepted) {
        return;
    }
    // An upper degree below the lower one is raised to it: from 3 to 1 becomes from 3 to 3, so the
    // range is never upside down.
    view->SetNarrowing({largest->value(), minCount->value(), minDegree->value(),
                        std::max(minDegree->value(), maxDegree->value())});
}

void CMainFrame::SetDialogRunner(std::function<int(QDialog&)> runner) {
    runDialog_ = std::move(runner);
    // The exporter gets a call back into RunDialog and not the runner itself, so its dialogs and
    // those of this window take the same path.
    figures_.SetDialogRunner([this](QDialog& dialog) { return RunDialog(dialog); });
}

int CMainFrame::RunDialog(QDialog& dialog) {
    // Without a runner the dialog runs modally. Either way the result is compared with
    // QDialog::Accepted, so a runner has to return the dialog's result code.
    return runDialog_ ? runDialog_(dialog) : dialog.exec();
}

bool CMainFrame::HasSets() const {
    return workspace_.collection.GetCount() > 0;
}

void CMainFrame::AddTreemapFrame(CTabFrameWnd* frame) {
    treemapFrame_ = frame;
    frame->setWindowIcon(AppIcon());
    frame->setProperty(kHelpPageProperty, "overview.html");
    AddChild(frame);
    // Comes after the frame is stored, because GetActiveDocument finds the document through it and
    // the figure commands depend on that document.
    UpdateCommandStates();
}

void CMainFrame::CloseDocumentFrames() {
    // The children ignore their close boxes, so they are taken out and destroyed here.
    for (QMdiSubWindow* child : {static_cast<QMdiSubWindow*>(matrixFrame_.data()),
                                 static_cast<QMdiSubWindow*>(treemapFrame_.data())}) {
        if (child != nullptr) {
            // removeSubWindow only takes the window out of the area and does not destroy it, hence
            // the delete. The frame pointers turn null with it, so the command states below
            // already see no document.
            mdiArea_->removeSubWindow(child);
            delete child;
        }
    }
    UpdateCommandStates();
}

// Active does not mean focused here: the overview's document comes first whenever that window
// exists, even hidden or minimised, then the matrix window's. Null means that neither is open.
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

// Returns the view of the matrix window, opening the window first if needed. The result is null
// without a document, and also when the window could not be made, which the user is told; callers
// have to check for it.
CPermMatrixView* CMainFrame::OpenMatrixWindow() {
    CTavrinDoc* document = GetActiveDocument();
    if (document == nullptr) {
        return nullptr;
    }
    if (matrixFrame_) {
        return matrixFrame_->GetActiveView();
    }
    // A template that was never set is treated like one that failed to make a window.
    CChildFrame* frame = matrixTemplate_ ? matrixTemplate_(*document) : nullptr;
    if (frame == nullptr) {
        messages_.ShowMessage(this, "Failed to create empty document.");
        return nullptr;
    }
    matrixFrame_ = frame;
    // The remembered look is applied before RebuildMatrix, so the first build already uses the
    // saved band height and label width.
    ConnectMatrixView(*frame->GetActiveView());
    AddChild(frame);
    frame->GetActiveView()->RebuildMatrix();
    frame->setWindowIcon(AppIcon());
    frame->setProperty(kHelpPageProperty, "matrix.html");
    return frame->GetActiveView();
}

// Waits until scheduled and running computations are done, so that the caller finds final results.
// The last round of events lets anything posted while they finished take effect.
void CMainFrame::FinishBackgroundWork() {
    QCoreApplication::processEvents();  // an ordering a rebuild has scheduled gets started
    if (matrixFrame_ != nullptr) {
        matrixFrame_->GetActiveView()->FinishBackgroundOrderingNow();
    }
    if (rankingPanel_ != nullptr) {
        rankingPanel_->FinishBackgroundRankingNow();
    }
    QCoreApplication::processEvents();
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Without a document there is no child window to fit to the new size.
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
    // The overview is only minimised and stays in treemapFrame_, so OpenMatrixWindow still finds
    // its document.
    if (treemapFrame_) {
        treemapFrame_->showMinimized();
    }
    OpenMatrixWindow();
}

// Only the workspace is changed here. The views are redrawn by OnElementShapeChanged, which
// answers the workspace's signal.
void CMainFrame::OnChangeShape() {
    if (GetActiveDocument() != nullptr) {
        workspace_.SetElementShape(workspace_.GetElementShape() == ElementShape::kCircles
                                       ? ElementShape::kSquares
                                       : ElementShape::kCircles);
    }
}

// Switches between the two windows. The first use opens the matrix window; after that each use
// swaps them, and nothing happens if the overview is missing.
void CMainFrame::OnTreemapOrMatrix() {
    if (!matrixFrame_) {
        OpenMatrixWindow();
        return;
    }
    if (!treemapFrame_) {
        return;
    }
    // A hidden window keeps its maximised state, so both conditions are needed to tell that the
    // overview is in front. The other window is brought up before this one is hidden, so one of
    // them is on show throughout.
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
    // next is the bottom left corner of the next place. In an area of 500 by 400, windows of 200
    // by 30 go to (0, 370) and (200, 370); the third would end at 600, so it starts a new row at
    // (0, 340).
    QPoint next(0, area.height());
    int rowHeight = 0;
    for (QMdiSubWindow* child : mdiArea_->subWindowList()) {
        if (!child->isMinimized() || !child->isVisible()) {
            continue;
        }
        const QSize size = child->size();
        // The first test keeps a window wider than the area at the start of its row; without it,
        // such a window would start one new row after another.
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

// Only the order of the sets changes here. The end of the collection change sets off the
// follow-up, which reaches the overview, the matrix and the panels through OnSetsChanged.
void CMainFrame::OnSetOrdering(bool spanningTree) {
    CTavrinDoc* document = GetActiveDocument();
    if (document == nullptr || !HasSets()) {
        return;
    }
    // Followed once the busy cursor is gone.
    const CCollectionChange change(workspace_.collection);
    // Declared after the change and so destroyed before it. With the two swapped, the follow-up
    // would run while the busy cursor is still showing.
    const CBusyCursor busy;
    if (spanningTree) {
        OrderSetsBySpanningTree(workspace_);
    } else {
        OrderSetsByClustering(workspace_);
    }
}

void CMainFrame::OnLogScale() {
    CPermMatrixView* view = OpenMatrixWindow();
    if (view == nullptr) {
        // Triggering flipped the check mark; the scale stayed.
        actions_.logScale->setChecked(workspace_.matrix.GetLogScale());
        return;
    }
    // The check mark is left to UpdateCommandStates, which is connected to the workspace's signal
    // for a changed scale.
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
    // The help window is made on the first request and reused for later pages.
    if (helpWindow_ == nullptr) {
        helpWindow_ = new CHelpWindow(this);
    }
    helpWindow_->ShowPage(page);
}

// Returns whether there is an overview to lay out, which FollowSetChanges uses to decide about
// updating the views.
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

void CMainFrame::OnSetsChanged(const CSetChanges& changes) {
    // The one change a follow-up makes itself is the matrix rebuild's regrouping of the
    // sets of compared clusterings; the set list and the ranking, which come after the
    // rebuild in the same follow-up, show that order already.
    if (followingSetChanges_) {
        return;
    }
    // The flag is put back on every way out, an exception included; if it stayed set, all later
    // set changes would be ignored.
    const QScopedValueRollback following(followingSetChanges_, true);
    FollowSetChanges(changes);
}

// Passes a change of the sets on in a fixed order: the overview's layout, the document's views,
// the panels, then the commands. Moved sets have everything shown anew, while ticks and filter
// alone have only what depends on them updated.
void CMainFrame::FollowSetChanges(const CSetChanges& changes) {
    CTavrinDoc* document = GetActiveDocument();
    if (changes.SetsMoved()) {
        // A fresh start is an import, which lays its overview out and opens a fresh matrix
        // window itself. The rebuild shows the ticks and the filter too.
        if (!changes.startedAfresh) {
            // The overview is laid out before the views are told, so that they draw the new tiles
            // and not the old ones.
            RelayoutOverview();
            if (document != nullptr) {
                document->UpdateAllViews(UpdateHint::kReordered);
            }
        }
        // An import that stopped before its end leaves the panels disabled, showing what
        // they showed before it.
        if (!changes.startedAfresh || selectionPanel_->ControlsEnabled()) {
            selectionPanel_->ShowSetsAnew();
            rankingPanel_->RecomputeRanking();
        }
    } else {
        // Both flags can be set in one change, so visibility and filter are checked one after the
        // other and not as alternatives.
        if (changes.visibility) {
            if (document != nullptr && RelayoutOverview()) {
                document->UpdateAllViews(UpdateHint::kVisibilityChanged);
            }
            selectionPanel_->ShowTicks();
            rankingPanel_->OnVisibleSetsChanged();
        }
        if (changes.filter) {
            if (document != nullptr) {
                document->UpdateAllViews(UpdateHint::kFilterChanged);
            }
            selectionPanel_->ShowFilter();
        }
    }
    // Sets may have been added or have all gone, and most commands are enabled only while there
    // are some.
    UpdateCommandStates();
}

void CMainFrame::ShowSetsSortedByName() {
    selectionPanel_->SetSortIndicator(0, true);
}

// The switch only reaches the workspace; the check mark and the diagrams follow from its signal.
void CMainFrame::OnDiagramLabels() {
    workspace_.SetDiagramLabels(!workspace_.diagramLabels);
}

void CMainFrame::OnElementShapeChanged() {
    if (CTavrinDoc* document = GetActiveDocument()) {
        document->UpdateAllViews(UpdateHint::kShapeChanged);
    }
}

void CMainFrame::OnDiagramLabelsChanged() {
    selectionPanel_->DiagramView()->RefreshLabels();
    rankingPanel_->Strip()->RefreshLabels();
    // Drawn anew on one scale for the new band height.
    rankingPanel_->RecomputeRanking();
}

// Tells whether a figure should show the matrix or the overview. The active window decides. If the
// area has none, a visible matrix counts unless the overview is visible too and the matrix is not
// maximised.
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

// The caption replaces the figure's counts; on paper the cells shrink to fit the width as
// the command line's render --width lays them out, from the view's cells (but rows at
// least a line of the labels high).
namespace {

// Fills in the size and the paint function of a matrix figure for the chosen layout. It returns
// false if the matrix cannot be fitted to the page, before any of the figure is changed. Without a
// page width the dpi is left as it was.
bool LayMatrixFigure(CWorkspace& workspace, int cellSize, bool labels, const CMatrixLook& look,
                     const CFigureLayout& page, CFigure& laid, std::string& error) {
    const std::string caption = page.caption ? MatrixCaption(workspace) : std::string();
    int cell = cellSize;
    double scale = 1.0;
    if (page.widthMm > 0) {
        // The larger of cell and label line is passed on, so with cells of 6 and a label line of
        // 14 the fit starts from 14.
        const std::optional<CMatrixPageFit> fit = FitMatrixToPage(
            workspace, page.widthMm, page.dpi, std::max(cellSize, MatrixSetLabelLineHeight()),
            labels, look, caption, error);
        if (!fit) {
            return false;
        }
        cell = fit->cellSize;
        scale = fit->scale;
        laid.width = fit->width;
        laid.height = fit->height;
        laid.dpi = page.dpi;
    } else {
        const CSize size = MatrixFigureSize(workspace, cell, labels, look, caption);
        laid.width = size.cx;
        laid.height = size.cy;
    }
    // The workspace is captured by reference and the rest by value. The figure has to be painted
    // while the workspace exists and before its sets change, because the size was worked out from
    // the present ones.
    laid.paint = [&workspace, cell, scale, labels, look, caption](QPainter& painter, std::string&) {
        // The scaling comes first, so that everything PaintMatrixFigure draws in its own units is
        // shrunk together. Without a page width the scale is 1 and changes nothing.
        painter.scale(scale, scale);
        PaintMatrixFigure(painter, workspace, cell, labels, look, caption);
        return true;
    };
    return true;
}

}  // namespace

// Describes the window on show as a figure: its size, how to paint it and, for the matrix, how to
// lay it out again. With no sets or no window it returns an empty figure.
CFigure CMainFrame::ActiveFigure() {
    if (!HasSets()) {
        return {};
    }
    if (MatrixOnShow()) {
        CWorkspace& workspace = workspace_;
        const bool labels = workspace_.diagramLabels;
        const CMatrixLayout& layout = matrixFrame_->GetActiveView()->Layout();
        const int cellSize = layout.CellSize();
        const CMatrixLook look = layout.Look();
        // This is the size without a caption. If the user asks for one, relayout works out the
        // size anew with the caption line included.
        const CSize size = MatrixFigureSize(workspace_, cellSize, labels, look);
        CFigure figure{"Tavrin permutation matrix",
                       size.cx,
                       size.cy,
                       [&workspace, cellSize, labels, look](QPainter& painter, std::string&) {
                           PaintMatrixFigure(painter, workspace, cellSize, labels, look);
                           return true;
                       },
                       {},
                       {},
                       {}};
        figure.caption = MatrixCaption(workspace_);
        // Captures the same cell size, labels and look as the paint function, so the version for
        // paper matches the matrix as it was when the command was given.
        figure.relayout = [&workspace, cellSize, labels, look](const CFigureLayout& page,
                                                               CFigure& laid, std::string& error) {
            return LayMatrixFigure(workspace, cellSize, labels, look, page, laid, error);
        };
        return figure;
    }
    if (treemapFrame_ == nullptr) {
        return {};
    }
    // The figure's last step refers to these tabs, so the figure must not be used after the
    // overview window is gone.
    CTabWnd& tabs = treemapFrame_->GetTabWnd();
    bool capped = false;
    // The same size is given to the figure and to its painting below, so the tiles are laid out
    // for exactly the area that is written.
    const CSize size =
        NaturalOverviewFigureSize(workspace_, workspace_.diagramLabels, kMaxFigureSide, capped);
    CWorkspace& workspace = workspace_;
    const bool labels = workspace_.diagramLabels;
    return {"Tavrin overview",
            size.cx,
            size.cy,
            [&workspace, size, labels](QPainter& painter, std::string&) {
                PaintOverviewFigure(painter, workspace, size.cx, size.cy, labels);
                return true;
            },
            // The figure laid the tiles out at its own size; the window gets its own back.
            [&tabs] { tabs.RelayoutOverview(); },
            {},
            {}};
}

// Takes a figure made elsewhere, such as the enrichment's, whereas the menu command builds its own
// with ActiveFigure.
void CMainFrame::ExportFigure(const CFigure& figure) {
    figures_.Export(this, figure);
}

void CMainFrame::CopyFigure(const CFigure& figure) {
    CFigureExporter::Copy(figure);
}
