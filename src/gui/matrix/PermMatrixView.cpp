#include "gui/matrix/PermMatrixView.h"

#include <QAction>
#include <QCursor>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/matrix/MatrixExport.h"
#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "core/stats/EnrichmentSelections.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/ViewLinks.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/ProgressRun.h"
#include "gui/matrix/AttributeCombo.h"
#include "qt/BusyCursor.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"
#include "render/matrix/MatrixTipText.h"

namespace {

// A probability given by its logarithm, short for a tip.
std::string ShortProbability(double logP) {
    const double p = std::exp(logP);
    return p > 0 ? ShortNumber(p) : ScientificFromLog(logP);
}

// How close to a draggable edge the pointer takes it, either side.
constexpr int kEdgeReach = 3;

void DefaultMenuTracker(CPermMatrixView::Menu /*which*/, QMenu& menu, const QPoint& screenPos) {
    menu.exec(screenPos);
}

}  // namespace

CPermMatrixView::CPermMatrixView(CWorkspace& workspace, CTavrinDoc& document, CViewLinks* links,
                                 CFileChooser& files, CMessageService& messages)
    : workspace_(workspace),
      document_(document),
      links_(links),
      files_(files),
      messages_(messages),
      layout_(workspace.matrix),
      hover_(workspace.matrix),
      renderer_(workspace, layout_),
      tip_(new CDataTip(this)),
      menuTracker_(DefaultMenuTracker) {
    document_.AddView(this);
    tip_->CreateTip(this);
    // The tip carries a column's counts, deviation and attribute values, and a label's name.
    tip_->enabled = true;
    viewport()->setMouseTracking(true);
    // The view paints every pixel itself, so nothing is cleared in between.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::WheelFocus);
    setFrameShape(QFrame::NoFrame);
    CreateMenuActions();
    SetBackgroundOrderingFrom(kBackgroundOrderingFrom);
    workspace_.matrix.SetOrderingDeferred([this] { ScheduleBackgroundOrdering(); });
}

CPermMatrixView::~CPermMatrixView() {
    ordering_.Cancel();
    workspace_.matrix.SetOrderingDeferred(nullptr);
    workspace_.matrix.SetDeferOrderingFrom(0);
    delete orderingStatus_;
    document_.RemoveView(this);
}

void CPermMatrixView::SetBackgroundOrderingFrom(int columns) {
    workspace_.matrix.SetDeferOrderingFrom(columns);
}

// Several changes in one go (a sort of the set list ticks every row) start one ordering,
// for the last of them, once control is back in the event loop.
void CPermMatrixView::ScheduleBackgroundOrdering() {
    // A running ordering works on input that is now outdated, so it is stopped at once. The flag
    // then lets three changes in a row cancel three times but set one timer, and the pending order
    // is read only when that timer fires.
    CancelBackgroundOrdering();
    if (!orderingScheduled_) {
        orderingScheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            orderingScheduled_ = false;
            StartBackgroundOrdering();
        });
    }
}

void CPermMatrixView::StartBackgroundOrdering() {
    const std::optional<CPendingColumnOrder>& pending = workspace_.matrix.PendingColumnOrder();
    if (!pending) {
        return;
    }
    // The generation identifies this ordering in every later call, so that a report still queued
    // from an earlier one can be told apart and ignored.
    const std::uint64_t generation = pending->generation;
    // Must be set before the first progress is shown, as ShowOrderingProgress ignores any
    // generation but the running one.
    runningGeneration_ = generation;
    ShowOrderingProgress(generation, 0.0);
    QPointer<CPermMatrixView> self(this);
    // Both callbacks run on the worker, where widgets must not be touched, so each only queues a
    // call to the view's own thread. The input is copied, which leaves the matrix free to change
    // meanwhile.
    ordering_.Start(
        *pending,
        [self, generation](double fractionDone) {
            QMetaObject::invokeMethod(
                self,
                [self, generation, fractionDone] {
                    if (self) {
                        self->ShowOrderingProgress(generation, fractionDone);
                    }
                },
                Qt::QueuedConnection);
        },
        [self, generation](std::optional<std::vector<int>> order) {
            QMetaObject::invokeMethod(
                self,
                [self, generation, order = std::move(order)]() mutable {
                    if (self) {
                        self->FinishBackgroundOrdering(generation, std::move(order));
                    }
                },
                Qt::QueuedConnection);
        });
}

// Built when progress is first shown and not in the constructor, where the view has no parent yet
// and window() could not lead to a main window. Outside a main window the strip lies on the view
// itself.
void CPermMatrixView::CreateOrderingStatus() {
    auto* status = new QWidget;
    auto* layout = new QHBoxLayout(status);
    layout->setContentsMargins(0, 0, 0, 0);
    orderingLabel_ = new QLabel(status);
    auto* cancel = new QPushButton("Cancel", status);
    layout->addWidget(orderingLabel_);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { CancelBackgroundOrdering(); });
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
        mainWindow->statusBar()->addWidget(status);
    } else {
        status->setParent(this);
    }
    orderingStatus_ = status;
}

void CPermMatrixView::ShowOrderingProgress(std::uint64_t generation, double fractionDone) {
    if (generation != runningGeneration_) {
        return;
    }
    if (orderingStatus_ == nullptr) {
        CreateOrderingStatus();
    }
    // The percentage is cut off, not rounded: a fraction of 0.379 shows 37%, and 100% appears only
    // when the fraction reaches 1.
    orderingLabel_->setText(
        QString("Ordering columns\u2026 %1%").arg(static_cast<int>(fractionDone * 100.0)));
    // Needed on every report, since the end of the previous ordering hid the strip and setParent
    // hides it too.
    orderingStatus_->show();
}

void CPermMatrixView::FinishBackgroundOrdering(std::uint64_t generation,
                                               std::optional<std::vector<int>> order) {
    if (generation != runningGeneration_) {
        return;
    }
    if (order && menuDepth_ > 0) {
        heldOrder_.emplace(generation, std::move(*order));
        return;
    }
    runningGeneration_ = 0;
    if (orderingStatus_ != nullptr) {
        orderingStatus_->hide();
    }
    if (order && workspace_.matrix.ApplyPendingColumnOrder(generation, *order)) {
        RedrawNow();
        ColumnOrderChanged();
    }
    // Nothing back without a cancel: the clustering could not get its memory, and the
    // columns keep the order they are shown in.
    const std::optional<CPendingColumnOrder>& pending = workspace_.matrix.PendingColumnOrder();
    if (!order && pending && pending->kind == ColumnOrder::Clustering) {
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
            mainWindow->statusBar()->showMessage(QString::fromStdString(
                ClusteringShortfall(static_cast<int>(pending->masks.size()))));
        }
    }
}

// The columns stay in the order they are shown in.
void CPermMatrixView::CancelBackgroundOrdering() {
    // Blocks until the worker has ended, which can take until its next progress report. An order
    // already finished but held back for a menu is dropped too.
    ordering_.Cancel();
    runningGeneration_ = 0;
    heldOrder_.reset();
    if (orderingStatus_ != nullptr) {
        orderingStatus_->hide();
    }
}

void CPermMatrixView::FinishBackgroundOrderingNow() {
    ordering_.Wait();
    // Once the thread has ended, its done call is already in the queue, so delivering the posted
    // events here finishes the ordering before this returns. With a menu open the order is still
    // only held.
    QCoreApplication::sendPostedEvents(this);
}

int CPermMatrixView::ScrollX() const {
    return horizontalScrollBar()->value();
}

int CPermMatrixView::ScrollY() const {
    return verticalScrollBar()->value();
}

CMatrixWindow CPermMatrixView::Window() const {
    return {ScrollX(), ScrollY(), viewport()->width(), viewport()->height()};
}

void CPermMatrixView::OnUpdate(UpdateHint hint) {
    // Without links or an active document every hint is ignored, even a plain repaint.
    if (links_ == nullptr || links_->GetActiveDocument() == nullptr) {
        return;
    }
    switch (hint) {
        case UpdateHint::kFilterChanged:
        case UpdateHint::kVisibilityChanged:
            // The columns were regrouped; fewer rows or columns on show make room for
            // larger cells.
            ForgetHover();
            // The labels come first, because the cells are sized to the room that the label band
            // leaves.
            MeasureLabels();
            FitCellsToView();
            viewport()->update();
            break;
        case UpdateHint::kHighlightChanged:
        case UpdateHint::kShapeChanged:
            // Only the look changes here, so measurements and cell size are kept.
            viewport()->update();
            break;
        case UpdateHint::kReordered:
            ForgetHover();
            RebuildMatrix();
            break;
        case UpdateHint::kFocusedSetChanged:
            // The hint names a set only, so the column is passed as -1.
            links_->ShowMatrixFocus(workspace_.matrix.GetFocusSet(), -1);
            viewport()->update();
            break;
        default:
            break;
    }
}

void CPermMatrixView::RebuildMatrix() {
    const CBusyCursor busy;
    CPermMatrix& matrix = workspace_.matrix;
    RunWithProgress([&matrix](const COrderingProgress& progress) {
        matrix.Rebuild(progress);
        return true;
    });
    ForgetHover();
    // The rebuilt matrix has not been measured yet.
    layout_.ForgetMeasurements();
    MeasureLabels();
    FitCellsToView();
    RedrawNow();
}

// Only the measurements are wanted, on a target like the screen's.
void CPermMatrixView::MeasureLabels() {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    renderer_.Measure(dc);
}

// The label band the cells are sized for was measured in the label font of the cell size
// before; when the new size takes a larger font, the band drawn would be taller than the
// one sized for and push the last row out of the view. Measured again in that font, the
// band sized for is never smaller than the band drawn.
void CPermMatrixView::FitCellsToView() {
    const int measuredAt = layout_.CellSize();
    layout_.ComputeCellSize(viewport()->width(), viewport()->height());
    const int before = CMatrixRenderer::ColumnLabelFont(measuredAt).pixelHeight;
    if (layout_.LabelBand() > 0 &&
        CMatrixRenderer::ColumnLabelFont(layout_.CellSize()).pixelHeight > before) {
        MeasureLabels();
        layout_.ComputeCellSize(viewport()->width(), viewport()->height());
    }
}

bool CPermMatrixView::OrderColumns(ColumnOrder kind) {
    CPermMatrix& matrix = workspace_.matrix;
    if (kind == ColumnOrder::ByAttributeMedian || kind == ColumnOrder::ByAttributeMean) {
        workspace_.orderAttribute = AttributeToOrderBy(workspace_);
    }
    const bool done = RunWithProgress([&matrix, kind](const COrderingProgress& progress) {
        return matrix.OrderColumns(kind, progress);
    });
    RedrawNow();
    ColumnOrderChanged();
    return done;
}

void CPermMatrixView::SetBandAttribute(const std::string& attribute) {
    workspace_.bandAttribute = attribute;
    const ColumnOrder order = workspace_.matrix.GetColumnOrder();
    const bool byAttribute =
        order == ColumnOrder::ByAttributeMedian || order == ColumnOrder::ByAttributeMean;
    if (byAttribute && AttributeToOrderBy(workspace_) != workspace_.orderAttribute) {
        workspace_.orderAttribute = AttributeToOrderBy(workspace_);
        workspace_.matrix.OrderColumns(order);
    }
    ForgetHover();
    MeasureLabels();
    FitCellsToView();
    RedrawNow();
}

void CPermMatrixView::CategoryChanged() {
    CPermMatrix& matrix = workspace_.matrix;
    if (matrix.GetColumnOrder() == ColumnOrder::ByCategory) {
        matrix.SortColumnsByCategory();
        ColumnOrderChanged();
    }
    ForgetHover();
    MeasureLabels();
    FitCellsToView();
    RedrawNow();
}

void CPermMatrixView::SetCountMode(CountMode mode) {
    workspace_.matrix.SetCountMode(mode);
    FitCellsToView();
    RedrawNow();
    ColumnOrderChanged();
}

void CPermMatrixView::SetNarrowing(const CColumnNarrowing& narrowing) {
    workspace_.matrix.SetNarrowing(narrowing);
    FitCellsToView();
    RedrawNow();
}

void CPermMatrixView::SetLook(const CMatrixLook& look) {
    labelWidthChosen_ =
        labelWidthChosen_ || look.maxSetLabelWidth != layout_.Look().maxSetLabelWidth;
    layout_.SetLook(look);
    MeasureLabels();
    FitCellsToView();
    RedrawNow();
}

void CPermMatrixView::ColumnOrderChanged() {
    if (columnOrderListener_) {
        columnOrderListener_();
    }
}

// A quarter of the view for the set labels, unless the user chose a width.
void CPermMatrixView::FitLabelsToView() {
    if (labelWidthChosen_) {
        return;
    }
    CMatrixLook look = layout_.Look();
    look.maxSetLabelWidth = std::max(60, viewport()->width() / 4);
    layout_.SetLook(look);
}

void CPermMatrixView::ToggleLogScale() {
    workspace_.SetLogScale(!workspace_.matrix.GetLogScale());
    RedrawNow();
}

void CPermMatrixView::Draw(CDrawContext& dc) {
    renderer_.Draw(dc, Window(), hover_.Get());
}

// The off-screen image is kept from one paint to the next, as a hover repaints often.
void CPermMatrixView::paintEvent(QPaintEvent* /*event*/) {
    // At least one pixel each way, since a painter cannot be opened on the null image that an
    // empty viewport would give.
    const QSize size = viewport()->size().expandedTo({1, 1});
    if (offscreen_.size() != size) {
        offscreen_ = QImage(size, QImage::Format_RGB32);
    }
    // The image still holds the previous paint, so it has to be wiped first.
    offscreen_.fill(Qt::white);
    {
        // The inner scope ends this painter before the image is copied to the viewport.
        QPainter painter(&offscreen_);
        // From here on the drawing uses picture coordinates: with a horizontal scroll of 40,
        // picture x 100 lands on image x 60.
        painter.translate(-ScrollX(), -ScrollY());
        CQtDrawContext dc(painter, &glyphCache_);
        Draw(dc);
    }
    QPainter(viewport()).drawImage(0, 0, offscreen_);
    UpdateScrollBars();
}

void CPermMatrixView::RedrawNow() {
    // Paints before returning, where update() would only queue a paint.
    viewport()->repaint();
}

void CPermMatrixView::UpdateScrollBars() {
    const CSize content = renderer_.ContentSize();
    const int step = std::max(1, layout_.CellSize());
    auto fit = [step](QScrollBar* bar, int overhang, int page) {
        if (bar->maximum() != std::max(0, overhang)) {
            bar->setRange(0, std::max(0, overhang));
        }
        bar->setPageStep(page);
        bar->setSingleStep(step);
    };
    fit(horizontalScrollBar(), content.cx - viewport()->width(), viewport()->width());
    // A page down keeps the pinned header in view, so it moves by what is under it.
    const int rowsHeight = viewport()->height() - layout_.GridTop();
    fit(verticalScrollBar(), content.cy - viewport()->height(), std::max(step, rowsHeight));
}

// What was under the pointer has moved: the hover follows it.
void CPermMatrixView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    // Scrolling sends no mouse move, so the pointer's position has to be asked for.
    const QPoint pointer = viewport()->mapFromGlobal(QCursor::pos());
    // The rectangle alone would also match when another window covers the view; underMouse rules
    // that out.
    if (viewport()->rect().contains(pointer) && underMouse()) {
        OnHover(pointer);
    }
    // The whole viewport is painted again instead of shifting its pixels, because the header stays
    // pinned while the rows move.
    viewport()->update();
}

void CPermMatrixView::keyPressEvent(QKeyEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
        case Qt::Key_Up:
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Down:
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = QAbstractSlider::SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = QAbstractSlider::SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = QAbstractSlider::SliderToMinimum;
            break;
        case Qt::Key_End:
            action = QAbstractSlider::SliderToMaximum;
            break;
        case Qt::Key_Left:
            bar = horizontalScrollBar();
            action = QAbstractSlider::SliderSingleStepSub;
            break;
        case Qt::Key_Right:
            bar = horizontalScrollBar();
            action = QAbstractSlider::SliderSingleStepAdd;
            break;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // The bar applies the steps set in UpdateScrollBars and stays within its range, so an arrow
    // key moves by one cell and stops at the ends.
    bar->triggerAction(action);
    event->accept();
}

// The viewport also changes size when the scroll bar comes or goes.
bool CPermMatrixView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        FitLabelsToView();
        FitCellsToView();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

CPoint CPermMatrixView::PictureAt(const QPoint& point) const {
    // The renderer does the conversion, because adding the scroll offsets alone would be wrong
    // over the pinned header.
    return renderer_.ToPicture({point.x(), point.y()}, Window());
}

HitCode CPermMatrixView::OnHover(const QPoint& point) {
    const CPoint at = PictureAt(point);
    // A rebuild or regrouping may have forgotten the hover while the pointer stayed in its
    // cell: the hover coming back is a change to draw, as a new cell is.
    const CMatrixHover before = hover_.Get();
    hover_.MoveTo(layout_.HoverAt(at.x, at.y));
    const bool hoverChanged = !(hover_.Get() == before);
    const CMatrixHit hit = layout_.HitAt(at.x, at.y).value_or(CMatrixHit{});
    const int set = hit.set;
    const int column = hit.column;
    // The whole name, however the label was cut.
    const CSet* labelled =
        hit.code == HitCode::SetLabel ? workspace_.collection.GetSet(set) : nullptr;
    viewport()->setToolTip(labelled != nullptr ? QString::fromStdString(labelled->name)
                                               : QString());
    if (hoverChanged || set != lastSet_ || column != lastColumn_) {
        if (links_ != nullptr) {
            links_->ShowMatrixFocus(set, column);
        }
        tip_->ClearLines();
        std::vector<std::string> lines = MatrixTipLines(workspace_, hit, renderer_);
        for (std::string& line : AttributeTipLines(hit.code == HitCode::SetLabel ? -1 : column)) {
            lines.push_back(std::move(line));
        }
        for (const std::string& line : lines) {
            tip_->AddLine(QString::fromStdString(line));
        }
        tip_->ShowTip(point.x(), point.y(), CDataTip::kTextStyle, 0, QRect(), 2);
        RedrawNow();
    }
    lastSet_ = set;
    lastColumn_ = column;
    return hit.code;
}

std::vector<std::string> CPermMatrixView::AttributeTipLines(int column) const {
    const CPermMatrix& matrix = workspace_.matrix;
    std::vector<std::string> lines;
    if (column < 0 || column >= matrix.GetColumnCount() || !matrix.IsColumnShown(column)) {
        return lines;
    }
    if (const CAttributeBand* band = renderer_.Band()) {
        lines = band->TipLines(matrix.ScreenColumn(column));
    }
    const std::vector<CSelectionSignificance>& significance = renderer_.CategorySignificance();
    if (workspace_.chosenCategory.Chosen() && column < static_cast<int>(significance.size())) {
        const CSelectionSignificance& s = significance[static_cast<std::size_t>(column)];
        lines.push_back(workspace_.chosenCategory.Name() + ": " + std::to_string(s.overlap) +
                        " of " + std::to_string(s.selected) + ", p " + ShortProbability(s.logP) +
                        ", q " + ShortProbability(s.logQ));
    }
    return lines;
}

// The columns were regrouped and the model forgot its hover; the next move over any cell
// shows its hover again. The tip's lines are of the old columns: it goes too, and with it
// its hold on the mouse, so that even a move within the tip's tolerance reaches the view.
void CPermMatrixView::ForgetHover() {
    lastSet_ = -1;
    lastColumn_ = -1;
    tip_->HideTip();
}

void CPermMatrixView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (edgeDrag_) {
        DragEdgeTo(point);
        return;
    }
    ShowEdgeCursor(point);
    OnHover(point);
}

int CPermMatrixView::EdgePosition(Edge edge) const {
    const CMatrixLayout& l = layout_;
    if (edge == Edge::kSizeBand) {
        // The header is pinned to the view's top, wherever it is scrolled.
        return l.LabelBand() + l.CellSize() + l.BarBandHeight();
    }
    const CMatrixWindow window = Window();
    const int left = renderer_.TextsLeft(window) - window.left;
    return renderer_.TextsPinned(window) ? left - CMatrixRenderer::kTextGap
                                         : left + l.SetLabelWidth();
}

CPermMatrixView::Edge CPermMatrixView::EdgeAt(const QPoint& point) const {
    if (!layout_.Measured() || workspace_.collection.visibleSets.None()) {
        return Edge::kNone;
    }
    if (std::abs(point.y() - EdgePosition(Edge::kSizeBand)) <= kEdgeReach) {
        return Edge::kSizeBand;
    }
    if (point.y() >= layout_.GridTop() &&
        std::abs(point.x() - EdgePosition(Edge::kSetLabels)) <= kEdgeReach) {
        return Edge::kSetLabels;
    }
    return Edge::kNone;
}

void CPermMatrixView::ShowEdgeCursor(const QPoint& point) {
    switch (EdgeAt(point)) {
        case Edge::kSizeBand:
            viewport()->setCursor(Qt::SizeVerCursor);
            break;
        case Edge::kSetLabels:
            viewport()->setCursor(Qt::SizeHorCursor);
            break;
        case Edge::kNone:
            viewport()->unsetCursor();
            break;
    }
}

// The band grows as its foot is pulled down; the labels widen as their edge is pulled away
// from them.
void CPermMatrixView::DragEdgeTo(const QPoint& point) {
    const CEdgeDrag& drag = *edgeDrag_;
    CMatrixLook look = layout_.Look();
    if (drag.edge == Edge::kSizeBand) {
        look.barBand = drag.startValue + point.y() - drag.start.y();
    } else {
        const int away = renderer_.TextsPinned(Window()) ? drag.start.x() - point.x()
                                                         : point.x() - drag.start.x();
        const int widest = std::max(kNarrowestSetLabels, viewport()->width() * 3 / 4);
        look.maxSetLabelWidth = std::clamp(drag.startValue + away, kNarrowestSetLabels, widest);
    }
    if (look != layout_.Look()) {
        SetLook(look);
    }
}

void CPermMatrixView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) {
        ClearHover();
    }
}

// As when the pointer leaves: no column shaded, no label red. The next move shows the hover
// under the pointer again.
void CPermMatrixView::ClearHover() {
    workspace_.matrix.SetFocusSet(-1);
    ForgetHover();
    RedrawNow();
}

// Shift turns an upright wheel sideways. The horizontal bar gets the wheel as it would when
// turned over the bar itself, without the Shift, which would make the bar jump a page.
void CPermMatrixView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Shift with a delta of (0, 120) is sent sideways; a delta of (120, 0) is sideways already and
    // goes to the base class unchanged.
    if (!event->modifiers().testFlag(Qt::ShiftModifier) ||
        std::abs(delta.y()) <= std::abs(delta.x())) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta(), delta,
                         event->buttons(), event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                         event->inverted(), event->source());
    QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
    // Passing on the bar's answer lets Qt treat this event as if the bar had received it directly.
    event->setAccepted(sideways.isAccepted());
}

void CPermMatrixView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        OnRightButton(point);
    } else if (event->button() == Qt::LeftButton) {
        const Edge edge = EdgeAt(point);
        if (edge != Edge::kNone) {
            // A drag starts from the width the labels are drawn at, which may be less than
            // their maximum.
            const int value =
                edge == Edge::kSizeBand ? layout_.Look().barBand : layout_.SetLabelWidth();
            edgeDrag_ = CEdgeDrag{edge, point, value};
        }
    }
}

void CPermMatrixView::mouseReleaseEvent(QMouseEvent* event) {
    if (!edgeDrag_ || event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(event);
        return;
    }
    DragEdgeTo(event->position().toPoint());
    edgeDrag_.reset();
    if (lookListener_) {
        lookListener_();
    }
}

void CPermMatrixView::OnRightButton(const QPoint& point) {
    const HitCode code = OnHover(point);
    if (code != HitCode::ColumnHeader && code != HitCode::SetLabel) {
        return;
    }
    const bool elementMenu = hover_.IsColumn();
    menuPoint_ = point;
    QMenu popup(this);
    popup.addActions(elementMenu ? elementMenuActions_ : setMenuActions_);
    // A background order that finishes while the menu or its command runs waits for their
    // end, so that the command acts on the columns the user saw.
    bool commandRan = false;
    connect(&popup, &QMenu::triggered, this, [&commandRan] { commandRan = true; });
    ++menuDepth_;
    menuTracker_(elementMenu ? Menu::kElement : Menu::kSet, popup, viewport()->mapToGlobal(point));
    --menuDepth_;
    // A command's dialog (a file to export to, a message, the enrichment) took the pointer
    // away, and no leave may follow when it closes: its end clears the hover as a leave
    // does, whether it was confirmed or cancelled.
    if (commandRan) {
        ClearHover();
    }
    ApplyHeldOrder();
}

void CPermMatrixView::ApplyHeldOrder() {
    if (menuDepth_ == 0 && heldOrder_) {
        // The order is moved out and the slot emptied before finishing, so it cannot be applied
        // twice. If a menu command started a new ordering, the cancel that goes with it has
        // already emptied the slot.
        auto [generation, order] = std::move(*heldOrder_);
        heldOrder_.reset();
        FinishBackgroundOrdering(generation, std::move(order));
    }
}

// The element menu's commands act on this view's columns; the set menu's on the collection,
// which every view then follows.
void CPermMatrixView::CreateMenuActions() {
    const auto add = [this](QList<QAction*>& menu, const char* name, const char* text,
                            const char* statusTip, std::function<void()> run) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(name);
        action->setStatusTip(statusTip);
        connect(action, &QAction::triggered, this, std::move(run));
        menu.append(action);
    };
    CPermMatrix& matrix = workspace_.matrix;
    const auto columnOrdering = [this](std::function<bool(const COrderingProgress&)> ordering) {
        return [this, ordering] {
            if (RunWithProgress(ordering)) {
                RedrawNow();
                ColumnOrderChanged();
            }
        };
    };
    add(elementMenuActions_, "exportColumn", "Export set information about this element",
        "Write the sets of every element of this column to a text file",
        [this] { ExportColumnAtMenuPoint(); });
    add(elementMenuActions_, "moveColumnToEnd", "Move this element to the right end",
        "Move the column under the pointer to the right end", [this, &matrix] {
            if (matrix.MoveColumnToEnd(hover_.ColumnOfHeader())) {
                RedrawNow();
            }
        });
    add(elementMenuActions_, "sortColumnsByName", "Sort elements alphabetically",
        "Order the columns by their labels",
        columnOrdering([&matrix](const COrderingProgress&) { return matrix.SortColumnsByName(); }));
    add(elementMenuActions_, "sortColumnsByMembership", "Sort elements by # of set memberships",
        "Order the columns by the number of sets they lie in",
        columnOrdering(
            [&matrix](const COrderingProgress&) { return matrix.SortColumnsByMembership(); }));
    add(elementMenuActions_, "sortColumnsByAggregation", "Sort elements by degree of aggregation",
        "Order the columns by how many elements each merges",
        columnOrdering(
            [&matrix](const COrderingProgress&) { return matrix.SortColumnsByAggregation(); }));
    add(elementMenuActions_, "orderColumnsBySpanningTree", "Minimum-Cost Spanning Tree Ordering",
        "Order the columns along a minimum-cost spanning tree of their memberships",
        columnOrdering([&matrix](const COrderingProgress& p) {
            return matrix.OrderColumnsBySpanningTree(p);
        }));
    add(elementMenuActions_, "orderColumnsByClustering",
        "Hierarchical Agglomerative Clustering Ordering",
        "Order the columns by clustering their memberships",
        columnOrdering(
            [&matrix](const COrderingProgress& p) { return matrix.OrderColumnsByClustering(p); }));

    CSetCollection& collection = workspace_.collection;
    // The new order is one change, which the windows follow once the progress is gone.
    const auto setOrdering = [this](std::function<bool(const COrderingProgress&)> ordering,
                                    bool byName = false) {
        return [this, ordering, byName] {
            {
                const CCollectionChange change(workspace_.collection);
                RunWithProgress(ordering);
            }
            if (byName && links_ != nullptr) {
                links_->ShowSetsSortedByName();
            }
        };
    };
    add(setMenuActions_, "exportSet", "Export element information about this set",
        "Write the sets of every element of this set to a text file",
        [this] { ExportSetAtMenuPoint(); });
    add(setMenuActions_, "moveSetToTop", "Move this set to the top",
        "Move the set under the pointer to the first row",
        setOrdering([this, &collection](const COrderingProgress&) {
            MoveSetToTop(collection, Hover().set);
            return true;
        }));
    add(setMenuActions_, "sortSetsByName", "Sort sets alphabetically", "Order the sets by name",
        setOrdering(
            [&collection](const COrderingProgress&) {
                SortSetsByName(collection);
                return true;
            },
            true));
    add(setMenuActions_, "sortSetsByCardinality", "Sort sets by cardinality",
        "Order the sets by size", setOrdering([&collection](const COrderingProgress&) {
            SortSetsByCardinality(collection);
            return true;
        }));
    add(setMenuActions_, "orderSetsBySpanningTree", "Minimum-Cost Spanning Tree Ordering",
        "Order the sets along a minimum-cost spanning tree of their overlaps",
        setOrdering(
            [this](const COrderingProgress& p) { return OrderSetsBySpanningTree(workspace_, p); }));
    add(setMenuActions_, "orderSetsByClustering", "Hierarchical Agglomerative Clustering Ordering",
        "Order the sets by clustering their overlaps",
        setOrdering(
            [this](const COrderingProgress& p) { return OrderSetsByClustering(workspace_, p); }));

    // Last in both menus, apart from the orderings and exports.
    for (QList<QAction*>* menu : {&elementMenuActions_, &setMenuActions_}) {
        auto* separator = new QAction(this);
        separator->setSeparator(true);
        menu->append(separator);
    }
    add(elementMenuActions_, "enrichColumn", "Enrichment...",
        "Test the elements of this column against gene-set collections",
        [this] { EnrichAtMenuPoint(false); });
    add(setMenuActions_, "enrichSet", "Enrichment...",
        "Test the elements of this set against gene-set collections",
        [this] { EnrichAtMenuPoint(true); });
}

void CPermMatrixView::EnrichAtMenuPoint(bool wholeSet) {
    const CMatrixHit hit = MenuPointHit();
    const CPermMatrix& matrix = workspace_.matrix;
    if (links_ == nullptr) {
        return;
    }
    if (wholeSet) {
        if (const CSet* set = workspace_.collection.GetSet(hit.set)) {
            links_->EnrichSelection("the set " + set->name, set->elements);
        }
    } else if (hit.column >= 0 && hit.column < matrix.GetColumnCount()) {
        links_->EnrichSelection(
            "the column of " + matrix.Elements()[static_cast<std::size_t>(hit.column)],
            ColumnElementNames(matrix, hit.column));
    }
}

// The file name proposed is the element's.
void CPermMatrixView::ExportColumnAtMenuPoint() {
    const int column = MenuPointHit().column;
    const CPermMatrix& matrix = workspace_.matrix;
    const std::string name = column >= 0 && column < matrix.GetColumnCount()
                                 ? matrix.Elements()[static_cast<std::size_t>(column)]
                                 : std::string();
    if (const std::optional<std::string> path = ChooseExportFile(name)) {
        ExportColumnElements(column, *path);
    }
}

// The file name proposed is the set's.
void CPermMatrixView::ExportSetAtMenuPoint() {
    const int set = MenuPointHit().set;
    const CSet* target = workspace_.collection.GetSet(set);
    if (const std::optional<std::string> path =
            ChooseExportFile(target != nullptr ? target->name : std::string())) {
        ExportSetElements(set, *path);
    }
}

CMatrixHit CPermMatrixView::MenuPointHit() const {
    const CPoint at = PictureAt(menuPoint_);
    return layout_.HitAt(at.x, at.y).value_or(CMatrixHit{});
}

bool CPermMatrixView::RunWithProgress(const std::function<bool(const COrderingProgress&)>& job) {
    // The shared runner takes a job without a result, so the answer is carried out through this
    // local, which stays false if the job never assigns it. The leading colons on the call below
    // are needed because this method hides the free function of the same name.
    bool done = false;
    ::RunWithProgress(this, "Ordering...", progressObserver_,
                      [&job, &done](const COrderingProgress& progress) { done = job(progress); });
    return done;
}

std::optional<std::string> CPermMatrixView::ChooseExportFile(const std::string& proposedName) {
    CFileRequest request;
    request.proposedName = proposedName;
    request.title = "Save As";
    request.defaultExtension = "txt";
    // Pairs of description and pattern separated by bars, with a double bar at the end; this is
    // not Qt's filter form.
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    return files_.ChooseSaveFile(nullptr, request);
}

bool CPermMatrixView::ExportSetElements(int set, const std::string& path) {
    if (workspace_.collection.GetSet(set) == nullptr) {
        return false;
    }
    return WriteExport(SetElementsText(workspace_.collection, set, &workspace_.attributes), path);
}

bool CPermMatrixView::ExportColumnElements(int column, const std::string& path) {
    if (column < 0 || column >= workspace_.matrix.GetColumnCount()) {
        return false;
    }
    return WriteExport(ColumnElementsText(workspace_.matrix, workspace_.collection, column,
                                          &workspace_.attributes),
                       path);
}

// Through a save file, so that a failed write leaves any earlier file as it was.
bool CPermMatrixView::WriteExport(const std::string& text, const std::string& path) {
    std::string error;
    if (SaveWholeFile(path, text, error, workspace_.DataFiles())) {
        return true;
    }
    messages_.ShowMessage(this, "The file " + path + " could not be created: " + error);
    return false;
}
