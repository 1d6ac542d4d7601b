/*
 * Builds the controls of the set panel, places them by hand and turns the user's acts into changes
 * of the workspace's collection and matrix. Ticks, sorts and slider movements are written to the
 * collection, and ShowSetsAnew, ShowTicks and ShowFilter bring the outcome back into the controls.
 * Row i of the set list stands for set i of the collection, and the diagram list stores the same
 * indices, so refilling or reordering the sets empties it. Two flags keep these directions from
 * feeding each other: listReady_ mutes row signals while code changes the list, and
 * listGivesOrder_ holds off a refill during a header sort. RefreshSetList must run once before
 * ticks and selections take effect, because listReady_ starts out false.
 */
#include "gui/selection/SetSelectionFormView.h"

#include <algorithm>
#include <utility>

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSlider>

#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/ViewLinks.h"
#include "gui/diagrams/DiagramView.h"
#include "gui/help/HelpWindow.h"
#include "gui/selection/ListSorter.h"
#include "gui/selection/ReportListCtrl.h"

namespace {
// Items of the diagram list keep the index of their set under this role; the text alone would not
// do, since names may repeat.
constexpr int kItemDataRole = Qt::UserRole;
constexpr int kNameColumnWidth = 150;

QString IdName(const char* name) {
    return QString::fromLatin1(name);
}
// What's This? texts of the controls, by object name.
void DescribeControls(const QWidget& form) {
    using View = CSetSelectionFormView;
    // The keys are the same constants the controls get as object names, so a renamed constant
    // needs no second edit here.
    static constexpr std::pair<const char*, const char*> kTexts[] = {
        {View::kSetList,
         "The loaded sets with their sizes. Tick a set to show it in the matrix and the "
         "overview, untick it to hide it. Select sets here and press Add to draw their "
         "diagram. Click a column header to sort the sets by name or size in every view."},
        {View::kSearch,
         "Shows only the sets whose name holds this text, in any case; which sets are ticked "
         "does not change."},
        {View::kCheckAll, "Shows every set."},
        {View::kUncheckAll, "Hides every set."},
        {View::kAdd,
         "Adds the sets selected in the list above to the diagram list, up to three sets."},
        {View::kDelete, "Removes the selected sets from the diagram list."},
        {View::kClear, "Empties the diagram list."},
        {View::kDiagramList,
         "The two or three sets of the diagram below. Select sets here to Delete them."},
        {View::kFanRadio,
         "Draws the listed sets as a Fan diagram: one sector per set, the central disc for "
         "the elements common to all of them."},
        {View::kVennRadio, "Draws the listed sets as a Venn diagram: one circle per set."},
        {View::kDiagramView,
         "The diagram of the listed sets. Point at a region to highlight its elements in "
         "every view; click to pin it, click a pinned intersection again to step through it "
         "and its sets, click outside to unpin."},
        {View::kSlider,
         "Keeps only the elements that at least this many visible sets hold; the box beside "
         "shows the number."},
        {View::kThresholdEdit, "The least number of visible sets an element must belong to."},
        {View::kFilterOutRadio, "Elements below the threshold are left out of the views."},
        {View::kGrayOutRadio, "Elements below the threshold are drawn pale."},
    };
    // A control that is not found is passed over silently, so this has to run after the controls
    // exist and have their names.
    for (const auto& [id, text] : kTexts) {
        if (auto* control = form.findChild<QWidget*>(IdName(id))) {
            control->setWhatsThis(text);
        }
    }
}
}  // namespace

// The order matters: Connect and Layout look controls up by object name and use heading_ and
// setList_, so CreateControls comes first. The form starts without a parent and belongs to the
// scroll area from setWidget on.
CSetSelectionFormView::CSetSelectionFormView(CWorkspace& workspace, CViewLinks* links)
    : workspace_(workspace), links_(links), form_(new QWidget) {
    setObjectName(IdName(kPanelName));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Layout sizes the form itself; a resizable widget would have its size set by the scroll area
    // instead.
    setWidgetResizable(false);
    CreateControls();
    setWidget(form_);
    Connect();
    Layout();
}

// The button joins controls_, so EnableControls switches it together with the rest; the form owns
// it.
QPushButton* CSetSelectionFormView::AddButton(const char* id, const QString& text) {
    auto* button = new QPushButton(text, form_);
    button->setObjectName(IdName(id));
    controls_.push_back(button);
    return button;
}

// The value becomes the button's id in the group, which is what checkedId() later returns: 0 for
// filtering out, 1 for graying out.
QRadioButton* CSetSelectionFormView::AddRadio(const char* id, const QString& text,
                                              QButtonGroup* group, int value) {
    auto* radio = new QRadioButton(text, form_);
    radio->setObjectName(IdName(id));
    group->addButton(radio, value);
    controls_.push_back(radio);
    return radio;
}

void CSetSelectionFormView::CreateControls() {
    heading_ = new QLabel("CHECK sets to see", form_);
    heading_->setObjectName(IdName(kHeading));
    // This fixed height is the row unit that Layout multiplies for the whole panel. A font 16
    // pixels high gives rows of 22.
    heading_->setFixedHeight(heading_->fontMetrics().height() + 6);
    controls_.push_back(heading_);
    AddButton(kCheckAll, "Check All");
    AddButton(kUncheckAll, "Uncheck All");

    search_ = new QLineEdit(form_);
    search_->setObjectName(IdName(kSearch));
    search_->setPlaceholderText("Find a set by name");
    search_->setClearButtonEnabled(true);
    controls_.push_back(search_);

    setList_ = new CReportListCtrl(form_);
    setList_->setObjectName(IdName(kSetList));
    setList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    setList_->setHeaderLabels({"set name", "size"});
    // Long names lose their middle, so that names sharing a prefix stay apart.
    setList_->setTextElideMode(Qt::ElideMiddle);
    setList_->ShowGridLines(true);
    setList_->FitColumnWidths(-1, 0);
    controls_.push_back(setList_);

    AddButton(kAdd, "Add");
    AddButton(kDelete, "Delete");
    AddButton(kClear, "Clear");
    diagramList_ = new QListWidget(form_);
    diagramList_->setObjectName(IdName(kDiagramList));
    diagramList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    controls_.push_back(diagramList_);

    // Radio buttons drawn as push buttons.
    kindRadios_ = new QButtonGroup(this);
    // The unary plus turns the name arrays into plain pointers, so both tuples have one type. The
    // values 0 and 1 are the ids that GetDiagramKind and SetDiagramKind rely on.
    for (auto [id, text, value] :
         {std::tuple{+kFanRadio, "Fan Diagram", 0}, std::tuple{+kVennRadio, "Venn Diagram", 1}}) {
        QPushButton* button = AddButton(id, text);
        button->setCheckable(true);
        kindRadios_->addButton(button, value);
    }
    // A button group is exclusive by default, so with one button checked here, checking the other
    // later unchecks this one.
    kindRadios_->button(0)->setChecked(true);

    diagramFrame_ = new QFrame(form_);
    diagramFrame_->setObjectName(IdName(kDiagramFrame));
    diagramFrame_->setFrameShape(QFrame::Box);
    // The view stays out of controls_ because its enabled state also follows the number of rows in
    // the diagram list; EnableControls handles it separately.
    diagramView_ = new CDiagramView(workspace_, links_, form_);
    diagramView_->setObjectName(IdName(kDiagramView));

    sliderGroup_ = new QGroupBox("Show elements that belong to >=n sets", form_);
    sliderGroup_->setObjectName(IdName(kSliderGroup));
    controls_.push_back(sliderGroup_);
    slider_ = new QSlider(Qt::Horizontal, form_);
    slider_->setObjectName(IdName(kSlider));
    slider_->setTickPosition(QSlider::TicksBothSides);
    // A page step is one set, like a single step; Qt's default of 10 would jump across much of a
    // short range.
    slider_->setPageStep(1);
    controls_.push_back(slider_);
    thresholdEdit_ = new QLineEdit(form_);
    thresholdEdit_->setObjectName(IdName(kThresholdEdit));
    thresholdEdit_->setReadOnly(true);
    thresholdEdit_->setAlignment(Qt::AlignRight);
    thresholdEdit_->setText(QString::number(threshold_));
    controls_.push_back(thresholdEdit_);

    modeGroup_ = new QGroupBox("Filtering Mode", form_);
    modeGroup_->setObjectName(IdName(kModeGroup));
    controls_.push_back(modeGroup_);
    modeRadios_ = new QButtonGroup(this);
    AddRadio(kFilterOutRadio, "filter out", modeRadios_, 0)->setChecked(true);
    AddRadio(kGrayOutRadio, "gray out", modeRadios_, 1);

    // The group boxes frame their controls from behind.
    sliderGroup_->lower();
    modeGroup_->lower();

    // The controls stay disabled until EnableControls(true) is called. The slider range set next
    // only serves until RefreshSetList takes the real one from the matrix.
    for (QWidget* control : controls_) {
        control->setEnabled(false);
    }
    slider_->setRange(1, 10);
    diagramView_->setEnabled(true);
    DescribeControls(*form_);
    diagramView_->setProperty(kHelpPageProperty, "diagrams.html");
}

void CSetSelectionFormView::Connect() {
    connect(search_, &QLineEdit::textChanged, this, [this] { ApplySearch(); });
    // The three row signals lead to one handler without arguments, which finds out by comparison
    // what changed. Clearing the list keeps its selection model, so connecting once is enough.
    connect(setList_, &QTreeWidget::itemChanged, this, [this] { OnRowStatesChanged(); });
    connect(setList_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnRowStatesChanged(); });
    connect(setList_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { OnRowStatesChanged(); });
    connect(setList_->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { OnHeaderClicked(column); });
    // The signal is clicked, not toggled, so checking a kind button from code draws nothing;
    // SetDiagramKind therefore calls ShowDiagram itself.
    auto onClick = [this](const char* id, auto handler) {
        connect(form_->findChild<QPushButton*>(IdName(id)), &QPushButton::clicked, this, handler);
    };
    onClick(kCheckAll, [this] { OnCheckAll(true); });
    onClick(kUncheckAll, [this] { OnCheckAll(false); });
    onClick(kAdd, [this] { OnAdd(); });
    onClick(kDelete, [this] { OnDelete(); });
    onClick(kClear, [this] { OnClear(); });
    onClick(kFanRadio, [this] { OnDiagramKind(DiagramKind::kFan); });
    onClick(kVennRadio, [this] { OnDiagramKind(DiagramKind::kVenn); });
    // actionTriggered comes from user actions and not from setValue, so RefreshSetList and
    // ShowFilter can move the slider without applying a filter again.
    connect(slider_, &QSlider::actionTriggered, this,
            [this](int action) { OnSliderAction(action); });
    connect(slider_, &QSlider::sliderReleased, this,
            [this] { OnSliderScroll(slider_->sliderPosition()); });
}

int CSetSelectionFormView::GetRowUnit() const {
    return heading_->height();
}

bool CSetSelectionFormView::viewportEvent(QEvent* event) {
    const bool handled = QScrollArea::viewportEvent(event);
    // The base class has handled the resize by now. Layout may make the vertical scroll bar come
    // or go, which changes the viewport's width and leads back here with the new size.
    if (event->type() == QEvent::Resize) {
        Layout();
    }
    return handled;
}

// The search field sits above the set list, which takes whatever height the panel has
// beyond what the other controls need; everything below moves down with it.
void CSetSelectionFormView::Layout() {
    // Each layout returns the panel to its top, so a resize also undoes any scrolling.
    verticalScrollBar()->setValue(0);
    const int w = viewport()->width();
    const int h = GetRowUnit();
    const int half = (w - 8) / 2;
    const int quarter = (w - 6) / 4;
    // Rounds to the nearest pixel: a width of 302 gives 290 / 3 = 96.67, so 97, and the three
    // buttons start at 3, 103 and 203.
    const int third = static_cast<int>((w - 12) / 3.0 + 0.5);
    const int half2 = (w - 18) / 2;
    const int searchRow = h + 3;
    // This is the least height at which everything fits, and dy carries the search row plus any
    // spare height. With h = 22, needed is 682 + 33 + 25 = 740. A viewport 900 high leaves 160
    // over, so dy is 185 and the form is exactly 900 high; one 600 high gives dy = 25 and a form
    // of 740, which scrolls.
    const int needed = 31 * h + 33 + searchRow;
    const int dy = searchRow + std::max(0, viewport()->height() - needed);
    auto place = [this](const char* id, int x, int y, int width, int height) {
        form_->findChild<QWidget*>(IdName(id))->setGeometry(x, y, width, height);
    };
    place(kHeading, 3, 3, half, h);
    place(kCheckAll, half + 6, 3, quarter, h);
    place(kUncheckAll, half + quarter + 7, 3, quarter, h);
    place(kSearch, 3, h + 6, w - 6, h);
    // The search row is taken off the height because it already moved the top down. The list thus
    // ends at 8 * h + 6 + dy, 3 pixels above the Add row.
    place(kSetList, 3, h + 6 + searchRow, w - 6, 7 * h + dy - searchRow);
    const int y2 = 8 * h + 9 + dy;
    place(kAdd, 3, y2, third, h);
    place(kDelete, third + 6, y2, third, h);
    place(kClear, 2 * third + 9, y2, third, h);
    place(kDiagramList, 3, 9 * h + 12 + dy, w - 6, 4 * h);
    const int y4 = 13 * h + 15 + dy;
    place(kFanRadio, 3, y4, half, h);
    place(kVennRadio, half + 6, y4, half, h);
    place(kDiagramFrame, 3, 14 * h + 18 + dy, w - 6, 10 * h);
    // The view takes exactly the frame's rectangle and, created later under the same parent, lies
    // on top of it.
    diagramView_->setGeometry(diagramFrame_->geometry());
    place(kSliderGroup, 3, 24 * h + 21 + dy, w - 6, 4 * h);
    // The edit holds three digits (up to 128 sets), and the slider starts after it.
    const QMargins margins = thresholdEdit_->textMargins() + thresholdEdit_->contentsMargins();
    const int editWidth = thresholdEdit_->fontMetrics().horizontalAdvance("000") + margins.left() +
                          margins.right() + 8;
    const int sliderLeft = std::max(24, 6 + editWidth + 3);
    // The right end stays at w - 9, inside the group box, however wide the edit is. With w = 300
    // and an edit of 32 pixels the slider starts at 41 and is 250 wide.
    place(kSlider, sliderLeft, 25 * h + 24 + dy, w - 9 - sliderLeft, 2 * h);
    place(kThresholdEdit, 6, 26 * h + 24 + dy, editWidth, h);
    place(kModeGroup, 3, 28 * h + 30 + dy, w - 6, 3 * h);
    place(kFilterOutRadio, 9, 29 * h + 30 + dy, half2, h);
    place(kGrayOutRadio, half2 + 9, 29 * h + 30 + dy, half2, h);
    form_->resize(w, 31 * h + 33 + dy);
}

// Rows whose name does not hold the searched text, in any case, are hidden; their check
// marks, and so the sets' visibility, stay as they are.
void CSetSelectionFormView::ApplySearch() {
    // An empty search field matches every name and so brings all rows back. Hidden rows still
    // count as rows, which keeps row numbers equal to set indices.
    const QString wanted = search_->text();
    for (int row = 0; row < setList_->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = setList_->topLevelItem(row);
        item->setHidden(!item->text(0).contains(wanted, Qt::CaseInsensitive));
    }
}

// Treats the Add, Delete, Clear and kind buttons like the others, whatever the diagram list holds.
// Their state by row count returns with the next EnableDiagramButtons, which RefreshSetList
// reaches through EmptyDiagramList.
void CSetSelectionFormView::EnableControls(bool enable) {
    for (QWidget* control : controls_) {
        control->setEnabled(enable);
    }
    diagramView_->setEnabled(enable);
}

bool CSetSelectionFormView::ControlsEnabled() const {
    // The set list can answer for the panel because, unlike the diagram buttons, it is switched
    // here only together with all the controls.
    return setList_->isEnabled();
}

void CSetSelectionFormView::RefreshSetList() {
    // Clearing and filling raise selection and item signals. Without this they would be taken for
    // the user's ticks and written into the collection.
    listReady_ = false;
    setList_->setUpdatesEnabled(false);
    setList_->clear();
    const CSetCollection& collection = workspace_.collection;
    for (int i = 0; i < collection.GetCount(); ++i) {
        const CSet* set = collection.GetSet(i);
        auto* item = new QTreeWidgetItem(
            {QString::fromStdString(set->name), QString::asprintf("%d", set->GetElementCount())});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A long name is cut with an ellipsis; its tooltip shows it whole, and a gene set's
        // description below it.
        QString tip = item->text(0);
        if (!set->description.empty()) {
            tip += '\n' + QString::fromStdString(set->description);
        }
        item->setToolTip(0, tip);
        item->setCheckState(
            0, collection.IsVisible(static_cast<unsigned>(i)) ? Qt::Checked : Qt::Unchecked);
        setList_->addTopLevelItem(item);
        // The data is set by row number, so the item has to be in the list first. It lets a later
        // sort tell which set a moved row came from.
        setList_->SetItemData(i, static_cast<std::uint32_t>(i));
    }
    // Zero in both places makes the first click on either heading sort ascending.
    sortDirection_ = {0, 0};
    setList_->ShowSortArrow(-1, false);
    setList_->FitColumnWidths(0, kNameColumnWidth);
    setList_->FitColumnWidths(1, 0);
    // The search text outlives a refill, while new items start out shown.
    ApplySearch();
    setList_->setUpdatesEnabled(true);
    // The new rows become the baseline before signals count again; otherwise the next signal would
    // compare against the old list.
    RememberRowStates();
    listReady_ = true;

    // With no element in any set the range 1..0 collapses to 1..1.
    slider_->setRange(1, std::max(1, workspace_.matrix.GetMaxMembership()));
    slider_->setValue(1);
    threshold_ = slider_->value();
    thresholdEdit_->setText(QString::number(threshold_));

    // The stored indices may now mean other sets, so the diagram cannot be kept.
    EmptyDiagramList();
}

void CSetSelectionFormView::ShowSetsAnew() {
    if (!listGivesOrder_) {
        RefreshSetList();
    }
}

void CSetSelectionFormView::ShowTicks() {
    // setCheckState raises itemChanged, which would send the ticks back to the collection. The
    // rollback restores the former value instead of setting true, so a list that was not ready
    // stays so.
    const QScopedValueRollback quiet(listReady_, false);
    const CSetCollection& collection = workspace_.collection;
    // The collection may hold more or fewer sets than the list until the next refill; only rows
    // with a set behind them are touched.
    const int rows = std::min(setList_->topLevelItemCount(), collection.GetCount());
    for (int row = 0; row < rows; ++row) {
        setList_->topLevelItem(row)->setCheckState(
            0, collection.IsVisible(static_cast<unsigned>(row)) ? Qt::Checked : Qt::Unchecked);
    }
    RememberRowStates();
}

// A slider being dragged stands where the filter was just applied from, and stays.
void CSetSelectionFormView::ShowFilter() {
    const int threshold = workspace_.matrix.GetFilterThreshold();
    // After OnSliderScroll(3), threshold_ and the slider position are both 3 already, so the
    // announcement of that filter ends here. The position is compared, not the value, because the
    // value may lag behind during an action or a drag.
    if (threshold == threshold_ && slider_->sliderPosition() == threshold) {
        return;
    }
    threshold_ = threshold;
    slider_->setValue(threshold);
    thresholdEdit_->setText(QString::number(threshold_));
}

void CSetSelectionFormView::EmptyDiagramList() {
    diagramList_->clear();
    EnableDiagramButtons(0);
    diagramView_->setEnabled(false);
    diagramView_->update();
}

void CSetSelectionFormView::EnableDiagramButtons(int rows) {
    // With no rows only Add is enabled, with one row also Delete and Clear, with two everything,
    // and with three everything but Add.
    const bool diagram = rows == 2 || rows == 3;
    kindRadios_->button(0)->setEnabled(diagram);
    kindRadios_->button(1)->setEnabled(diagram);
    form_->findChild<QWidget*>(IdName(kAdd))->setEnabled(rows < 3);
    form_->findChild<QWidget*>(IdName(kDelete))->setEnabled(rows > 0);
    form_->findChild<QWidget*>(IdName(kClear))->setEnabled(rows > 0);
}

CSetSelectionFormView::RowState CSetSelectionFormView::StateOfRow(int row) const {
    const QTreeWidgetItem* item = setList_->topLevelItem(row);
    return {item->checkState(0) == Qt::Checked, item->isSelected(),
            setList_->currentItem() == item};
}

void CSetSelectionFormView::RememberRowStates() {
    rowStates_.resize(static_cast<std::size_t>(setList_->topLevelItemCount()));
    for (std::size_t row = 0; row < rowStates_.size(); ++row) {
        rowStates_[row] = StateOfRow(static_cast<int>(row));
    }
}

// Qt reports check marks, selection and the current row through separate signals; each
// row whose state differs from the last one seen counts as one change of that row.
void CSetSelectionFormView::OnRowStatesChanged() {
    if (!listReady_) {
        return;
    }
    // The new snapshot is stored before any handler runs, so a signal raised by a handler is not
    // compared with the old state and handled twice. Handlers can lead to a refill of rowStates_,
    // which is why the loop checks both sizes each time.
    const std::vector<RowState> before = rowStates_;
    RememberRowStates();
    for (std::size_t row = 0; row < rowStates_.size() && row < before.size(); ++row) {
        if (before[row] != rowStates_[row]) {
            OnRowChanged(static_cast<int>(row), before[row], rowStates_[row]);
        }
    }
}

// A tick goes into the collection, whose announcement the windows follow.
void CSetSelectionFormView::OnRowChanged(int row, const RowState& before, const RowState& after) {
    // A changed tick wins: if the same row also changed its selection, that part brings no focus
    // change and no hint.
    if (before.checked != after.checked) {
        if (after.checked) {
            workspace_.collection.ShowSet(row);
        } else {
            workspace_.collection.HideSet(row);
        }
        return;
    }
    // Losing the selection or only changing the current row keeps this hint; a newly selected row
    // becomes the focus set and sends the other one.
    UpdateHint hint = UpdateHint::kVisibilityChanged;
    if (after.selected && !before.selected) {
        workspace_.matrix.SetFocusSet(row);
        hint = UpdateHint::kFocusedSetChanged;
    }
    // The hint goes out only after the overview was laid out. A true result also means that links_
    // and the active document exist, which SendHint needs.
    if (RelayoutOverview()) {
        SendHint(hint);
    }
}

// One change of every set; the check marks follow it (ShowTicks).
void CSetSelectionFormView::OnCheckAll(bool check) {
    if (check) {
        workspace_.collection.ShowAllSets();
    } else {
        workspace_.collection.HideAllSets();
    }
}

void CSetSelectionFormView::OnSliderAction(int action) {
    // Steps, pages and drags filter; a jump to either end (Home, End) only moves the slider.
    switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
        case QAbstractSlider::SliderSingleStepAdd:
        case QAbstractSlider::SliderPageStepSub:
        case QAbstractSlider::SliderPageStepAdd:
        case QAbstractSlider::SliderMove:
            // When the signal arrives Qt has moved sliderPosition but not yet value(), which would
            // give the step before.
            OnSliderScroll(slider_->sliderPosition());
            break;
        default:
            break;
    }
}

// Keyboard steps report the slider's new position, dragging the position being dragged
// to; both arrive here as the slider's position.
void CSetSelectionFormView::OnSliderScroll(int position) {
    CTavrinDoc* document = links_ == nullptr ? nullptr : links_->GetActiveDocument();
    // Without a document or sets the threshold and its box keep their old number, even though the
    // slider itself has moved.
    if (document == nullptr || workspace_.collection.GetCount() == 0) {
        return;
    }
    // The filter mode is read now, so a new mode takes effect with this movement.
    const bool greyMode = modeRadios_->checkedId() == 1;
    // Stored before the filter is applied, so that ShowFilter, when called for this change, finds
    // nothing to do.
    threshold_ = position;
    thresholdEdit_->setText(QString::number(threshold_));
    workspace_.collection.ApplyFilter(threshold_, -1,
                                      greyMode ? FilterMode::Grey : FilterMode::Hide);
}

void CSetSelectionFormView::OnHeaderClicked(int column) {
    // An empty list, a running cluster comparison or a column other than name and size leaves the
    // order and the arrow alone.
    if (setList_->topLevelItemCount() == 0 ||
        workspace_.clusterComparisonMode != ComparisonMode::kNone || column < 0 || column > 1) {
        return;
    }
    // Each column remembers its own direction. Clicking name, size and name again goes from {0, 0}
    // to {1, 0}, {1, 1} and {0, 1}, so the third click sorts the names descending.
    auto& direction = sortDirection_[static_cast<std::size_t>(column)];
    direction = direction == 1 ? 0 : 1;
    // The new order and the ticks that move with it are one change; the list shows it
    // already, so the follow-up leaves the list as it is.
    const QScopedValueRollback givingOrder(listGivesOrder_, true);
    CSetCollection& collection = workspace_.collection;
    // Locals are destroyed in reverse order, so this ends while listGivesOrder_ is still true.
    // Declared the other way round, the flag would be reset before the change ends.
    const CCollectionChange change(collection);
    listReady_ = false;
    {
        CListSorter sorter(*setList_, column, column == 1);
        sorter.Sort(direction == 1);
    }
    setList_->ShowSortArrow(column, direction == 1);
    ApplySearch();
    // Each row still carries the index of the set it was filled from; names may repeat.
    std::vector<int> order;
    // Sets 0, 1 and 2 with sizes 5, 9 and 7 sorted ascending by size stand as 0, 2, 1, and that is
    // the order handed over.
    for (int row = 0; row < setList_->topLevelItemCount(); ++row) {
        order.push_back(static_cast<int>(setList_->GetItemData(row)));
    }
    collection.ReseatSets(order);
    // Row i is set i again from here on. With the old numbers left in place, the next sort would
    // hand over indices from before this one.
    for (int row = 0; row < setList_->topLevelItemCount(); ++row) {
        setList_->SetItemData(row, static_cast<std::uint32_t>(row));
    }
    // The check marks moved with their rows; the sets' visibility follows them.
    for (int row = 0; row < setList_->topLevelItemCount(); ++row) {
        if (setList_->topLevelItem(row)->checkState(0) == Qt::Checked) {
            collection.ShowSet(row);
        } else {
            collection.HideSet(row);
        }
    }
    // The moved rows become the baseline before signals count again, so the sort itself is not
    // seen as a change of ticks or selection.
    RememberRowStates();
    listReady_ = true;
    // The diagram rows still hold indices from the old order.
    EmptyDiagramList();
}

void CSetSelectionFormView::OnAdd() {
    if (diagramList_->count() >= 3) {
        return;
    }
    for (int row = 0; row < setList_->topLevelItemCount(); ++row) {
        if (!setList_->topLevelItem(row)->isSelected()) {
            continue;
        }
        bool listed = false;
        for (int i = 0; i < diagramList_->count(); ++i) {
            // Compares indices, not names, so two sets of the same name can both be listed while
            // one set is not added twice.
            listed = listed || diagramList_->item(i)->data(kItemDataRole).toInt() == row;
        }
        if (!listed) {
            auto* item = new QListWidgetItem(setList_->topLevelItem(row)->text(0), diagramList_);
            item->setData(kItemDataRole, row);
        }
    }
    ShowDiagram();
}

void CSetSelectionFormView::OnDelete() {
    // Deleting an item takes it out of its list widget. selectedItems returns a separate list, so
    // the loop is not disturbed by the removals.
    qDeleteAll(diagramList_->selectedItems());
    ShowDiagram();
}

void CSetSelectionFormView::OnClear() {
    EmptyDiagramList();
}

void CSetSelectionFormView::OnDiagramKind(DiagramKind kind) {
    const int rows = diagramList_->count();
    if (rows != 2 && rows != 3) {
        return;
    }
    // A missing third set becomes -1: rows holding sets 4 and 7 are passed on as 4, 7, -1.
    auto set = [this](int i) {
        return i < diagramList_->count() ? diagramList_->item(i)->data(kItemDataRole).toInt() : -1;
    };
    diagramView_->SetDiagram(kind, set(0), set(1), set(2));
    diagramView_->update();
    // A panel lower than its controls scrolls to the diagram just asked for, legend and all.
    ensureWidgetVisible(diagramView_, 0, 0);
}

// The kind radios' ids: 0 Fan, 1 Venn; none checked counts as Fan.
DiagramKind CSetSelectionFormView::GetDiagramKind() const {
    return kindRadios_->checkedId() == 1 ? DiagramKind::kVenn : DiagramKind::kFan;
}

// The common end of adding, deleting and restoring: two or three rows are drawn in the checked
// kind, any other count disables the view, and the buttons follow the count.
void CSetSelectionFormView::ShowDiagram() {
    const int rows = diagramList_->count();
    if (rows == 2 || rows == 3) {
        diagramView_->setEnabled(true);
        OnDiagramKind(GetDiagramKind());
    } else {
        diagramView_->setEnabled(false);
        diagramView_->update();
    }
    EnableDiagramButtons(rows);
}

void CSetSelectionFormView::SetDiagramGroup(int a, int b, int c) {
    diagramList_->clear();
    for (int set : {a, b, c}) {
        // Indices outside the list are skipped, so 2, 5, -1 with ten sets gives two rows and a
        // diagram of two.
        if (set < 0 || set >= setList_->topLevelItemCount()) {
            continue;
        }
        auto* item = new QListWidgetItem(setList_->topLevelItem(set)->text(0), diagramList_);
        item->setData(kItemDataRole, set);
    }
    ShowDiagram();
}

std::vector<int> CSetSelectionFormView::DiagramSets() const {
    std::vector<int> sets;
    for (int i = 0; i < diagramList_->count(); ++i) {
        // These are positions in the present order of the sets and lose their meaning once the
        // sets are sorted or loaded anew.
        sets.push_back(diagramList_->item(i)->data(kItemDataRole).toInt());
    }
    return sets;
}

void CSetSelectionFormView::SetDiagramKind(DiagramKind kind) {
    if (QAbstractButton* radio = kindRadios_->button(kind == DiagramKind::kVenn ? 1 : 0)) {
        radio->setChecked(true);
        ShowDiagram();
    }
}

void CSetSelectionFormView::RestoreFilter(int threshold, FilterMode mode) {
    // The mode comes first because OnSliderScroll reads it from the radio buttons.
    modeRadios_->button(mode == FilterMode::Grey ? 1 : 0)->setChecked(true);
    slider_->setValue(threshold);
    // Takes the slider's value, not the argument, because setValue keeps to the range: a threshold
    // of 9 on a slider from 1 to 6 is applied as 6. The range must therefore be set by
    // RefreshSetList beforehand.
    OnSliderScroll(slider_->value());
}

void CSetSelectionFormView::SetSortIndicator(int column, bool ascending) {
    if (column >= 0 && column < 2) {
        // Records the shown direction, so the next click on that heading turns it round. Any other
        // column leaves both directions as they are.
        sortDirection_[static_cast<std::size_t>(column)] = ascending ? 1 : 0;
    }
    setList_->ShowSortArrow(column, ascending);
}

bool CSetSelectionFormView::RelayoutOverview() {
    return links_ != nullptr && links_->GetActiveDocument() != nullptr &&
           links_->RelayoutOverview();
}

void CSetSelectionFormView::SendHint(UpdateHint hint) {
    // Neither pointer is checked here; call this only after RelayoutOverview has returned true.
    links_->GetActiveDocument()->UpdateAllViews(hint);
}
