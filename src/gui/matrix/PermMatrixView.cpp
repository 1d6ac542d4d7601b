#include "gui/matrix/PermMatrixView.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QWheelEvent>
#include <optional>
#include <span>

#include "core/matrix/MatrixExport.h"
#include "core/matrix/SetOrderings.h"
#include "core/model/Workspace.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/ViewLinks.h"
#include "gui/frames/DataTip.h"
#include "qt/FileChooser.h"
#include "qt/MessageService.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"

namespace {

namespace menu {
constexpr int kExportColumn = 32800;
constexpr int kMoveColumnToEnd = 32785;
constexpr int kSortColumnsByName = 32783;
constexpr int kSortColumnsByMembership = 32784;
constexpr int kSortColumnsByAggregation = 32798;
constexpr int kColumnSpanningTree = 32786;
constexpr int kColumnClustering = 32793;

constexpr int kExportSet = 32801;
constexpr int kMoveSetToTop = 32788;
constexpr int kSortSetsByName = 32789;
constexpr int kSortSetsByCardinality = 32790;
constexpr int kSetSpanningTree = 32791;
constexpr int kSetClustering = 32794;
}  // namespace menu

struct CMenuItem {
    int id;
    const char* text;
};

const CMenuItem kElementMenu[] = {
    {menu::kExportColumn, "Export set information about this element"},
    {menu::kMoveColumnToEnd, "Move this element to the right end"},
    {menu::kSortColumnsByName, "Sort elements alphabetically"},
    {menu::kSortColumnsByMembership, "Sort elements by # of set memberships"},
    {menu::kSortColumnsByAggregation, "Sort elements by degree of aggregation"},
    {menu::kColumnSpanningTree, "Minimum-Cost Spanning Tree Ordering"},
    {menu::kColumnClustering, "Hierarchical Agglomerative Clustering Ordering"},
};

const CMenuItem kSetMenu[] = {
    {menu::kExportSet, "Export element information about this set"},
    {menu::kMoveSetToTop, "Move this set to the top"},
    {menu::kSortSetsByName, "Sort sets alphabetically"},
    {menu::kSortSetsByCardinality, "Sort sets by cardinality"},
    {menu::kSetSpanningTree, "Minimum-Cost Spanning Tree Ordering"},
    {menu::kSetClustering, "Hierarchical Agglomerative Clustering Ordering"},
};

constexpr int kProgressSteps = 1000;
constexpr int kProgressDelayMs = 500;

// The busy cursor for as long as a rebuild or an ordering runs.
class CBusyCursor {
public:
    CBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;
};

int DefaultMenuTracker(int /*menuId*/, QMenu& menu, const QPoint& screenPos) {
    const QAction* chosen = menu.exec(screenPos);
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

}  // namespace

CPermMatrixView::CPermMatrixView(CWorkspace& workspace, CTavrinDoc& document, CViewLinks* links,
                                 CFileChooser& files, CMessageService& messages)
    : workspace_(workspace),
      document_(document),
      links_(links),
      files_(files),
      messages_(messages),
      renderer_(workspace),
      tip_(new CDataTip(this)),
      menuTracker_(DefaultMenuTracker) {
    document_.AddView(this);
    tip_->CreateTip(this);
    viewport()->setMouseTracking(true);
    // The view paints every pixel itself, so nothing is cleared in between.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
}

CPermMatrixView::~CPermMatrixView() {
    document_.RemoveView(this);
}

int CPermMatrixView::ScrollX() const {
    return horizontalScrollBar()->value();
}

void CPermMatrixView::OnUpdate(CDocumentView* /*sender*/, int hintNumber) {
    if (links_ == nullptr || links_->GetActiveDocument() == nullptr) {
        return;
    }
    switch (hintNumber) {
        case hint::kVisibilityChanged:
            ForgetHover();
            viewport()->update();
            break;
        case hint::kFilterChanged:
        case hint::kHighlightChanged:
        case hint::kShapeChanged:
            viewport()->update();
            break;
        case hint::kReordered:
            ForgetHover();
            RebuildMatrix();
            break;
        case hint::kFocusedSetChanged:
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
        return 1;
    });
    if (matrix.gridTop == 0) {
        MeasureLabels();
    }
    FitCellsToView();
    RedrawNow();
}

// Only the measurements are wanted: a one-pixel target clips away all the painting, which
// costs as much as a shown draw.
void CPermMatrixView::MeasureLabels() {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    Draw(dc);
}

// The label band the cells are sized for was measured in the label font of the cell size
// before; when the new size takes a larger font, the band drawn would be taller than the
// one sized for and push the last row out of the view. Measured again in that font, the
// band sized for is never smaller than the band drawn.
void CPermMatrixView::FitCellsToView() {
    CPermMatrix& matrix = workspace_.matrix;
    const int measuredAt = matrix.cellSize;
    matrix.ComputeCellSize(viewport()->width(), viewport()->height());
    const int before = CMatrixRenderer::ColumnLabelFont(measuredAt).pixelHeight;
    if (matrix.labelBand > 0 &&
        CMatrixRenderer::ColumnLabelFont(matrix.cellSize).pixelHeight > before) {
        MeasureLabels();
        matrix.ComputeCellSize(viewport()->width(), viewport()->height());
    }
}

void CPermMatrixView::ToggleLogScale() {
    workspace_.matrix.SetLogScale(!workspace_.matrix.GetLogScale());
    RedrawNow();
}

// The counts keep to the top right corner of what is on show.
void CPermMatrixView::Draw(CDrawContext& dc) {
    renderer_.Draw(dc, ScrollX() + viewport()->width());
}

// The off-screen image is kept from one paint to the next, as a hover repaints often.
void CPermMatrixView::paintEvent(QPaintEvent* /*event*/) {
    const QSize size = viewport()->size().expandedTo({1, 1});
    if (offscreen_.size() != size) {
        offscreen_ = QImage(size, QImage::Format_RGB32);
    }
    offscreen_.fill(Qt::white);
    {
        QPainter painter(&offscreen_);
        painter.translate(-ScrollX(), 0);
        CQtDrawContext dc(painter, &glyphCache_);
        Draw(dc);
    }
    QPainter(viewport()).drawImage(0, 0, offscreen_);
    UpdateScrollBar();
}

void CPermMatrixView::RedrawNow() {
    viewport()->repaint();
}

void CPermMatrixView::UpdateScrollBar() {
    QScrollBar* bar = horizontalScrollBar();
    const int overhang = std::max(0, renderer_.ContentWidth() - viewport()->width());
    if (bar->maximum() != overhang) {
        bar->setRange(0, overhang);
    }
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(std::max(1, workspace_.matrix.cellSize));
}

void CPermMatrixView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

// The viewport also changes size when the scroll bar comes or goes.
bool CPermMatrixView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Resize) {
        FitCellsToView();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

int CPermMatrixView::OnHover(const QPoint& point) {
    int set = -1;
    int column = -1;
    const int code = workspace_.matrix.HitTest(point.x() + ScrollX(), point.y(), set, column);
    if (set != lastSet_ || column != lastColumn_) {
        if (links_ != nullptr) {
            links_->ShowMatrixFocus(code == kHitNothing ? -1 : set,
                                    code == kHitNothing ? -1 : column);
        }
        // Armed without lines: this view shows no text in its tip.
        tip_->ClearLines();
        tip_->ShowTip(point.x(), point.y(), CDataTip::kTextStyle, 0, QRect(), 2);
        RedrawNow();
    }
    lastSet_ = set;
    lastColumn_ = column;
    return code;
}

// The columns were regrouped and the model forgot its hover; the next move over any cell
// shows its hover again.
void CPermMatrixView::ForgetHover() {
    lastSet_ = -1;
    lastColumn_ = -1;
}

void CPermMatrixView::mouseMoveEvent(QMouseEvent* event) {
    OnHover(event->position().toPoint());
}

void CPermMatrixView::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (!viewport()->rect().contains(viewport()->mapFromGlobal(QCursor::pos()))) {
        workspace_.matrix.SetFocusSet(-1);
        RedrawNow();
    }
}

// Shift turns an upright wheel sideways. The horizontal bar gets the wheel as it would when
// turned over the bar itself, without the Shift, which would make the bar jump a page.
void CPermMatrixView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (!event->modifiers().testFlag(Qt::ShiftModifier) ||
        std::abs(delta.y()) <= std::abs(delta.x())) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    QWheelEvent sideways(event->position(), event->globalPosition(), event->pixelDelta(), delta,
                         event->buttons(), event->modifiers() & ~Qt::ShiftModifier, event->phase(),
                         event->inverted(), event->source());
    QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
    event->setAccepted(sideways.isAccepted());
}

void CPermMatrixView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        OnRightButton(event->position().toPoint());
    }
}

void CPermMatrixView::OnRightButton(const QPoint& point) {
    const int code = OnHover(point);
    if (code != kHitColumnHeader && code != kHitSetLabel) {
        return;
    }
    const bool elementMenu = workspace_.matrix.HoverIsColumn();
    QMenu popup(this);
    for (const CMenuItem& item : elementMenu ? std::span<const CMenuItem>(kElementMenu)
                                             : std::span<const CMenuItem>(kSetMenu)) {
        popup.addAction(QString::fromUtf8(item.text))->setData(item.id);
    }
    const int chosen = menuTracker_(elementMenu ? kElementMenuId : kSetMenuId, popup,
                                    viewport()->mapToGlobal(point));
    if (chosen != 0) {
        RunMenuCommand(chosen, point);
    }
}

void CPermMatrixView::RunMenuCommand(int commandId, const QPoint& point) {
    for (const CMenuItem& item : kElementMenu) {
        if (item.id == commandId) {
            RunElementCommand(commandId, point);
            return;
        }
    }
    RunSetCommand(commandId, point);
}

void CPermMatrixView::RunElementCommand(int commandId, const QPoint& point) {
    CPermMatrix& matrix = workspace_.matrix;
    int changed = 0;
    switch (commandId) {
        case menu::kExportColumn: {
            int set = -1;
            int column = -1;
            matrix.HitTest(point.x() + ScrollX(), point.y(), set, column);
            const std::string name = column >= 0 && column < matrix.GetColumnCount()
                                         ? matrix.elements[static_cast<std::size_t>(column)]
                                         : std::string();
            if (const std::optional<std::string> path = ChooseExportFile(name)) {
                ExportColumnElements(column, *path);
            }
            return;
        }
        case menu::kMoveColumnToEnd:
            changed = matrix.MoveColumnToEnd();
            break;
        case menu::kSortColumnsByName:
            changed = RunWithProgress(
                [&](const COrderingProgress&) { return matrix.SortColumnsByName(); });
            break;
        case menu::kSortColumnsByMembership:
            changed = RunWithProgress(
                [&](const COrderingProgress&) { return matrix.SortColumnsByMembership(); });
            break;
        case menu::kSortColumnsByAggregation:
            changed = RunWithProgress(
                [&](const COrderingProgress&) { return matrix.SortColumnsByAggregation(); });
            break;
        case menu::kColumnSpanningTree:
            changed = RunWithProgress(
                [&](const COrderingProgress& p) { return matrix.OrderColumnsBySpanningTree(p); });
            break;
        case menu::kColumnClustering:
            changed = RunWithProgress(
                [&](const COrderingProgress& p) { return matrix.OrderColumnsByClustering(p); });
            break;
        default:
            return;
    }
    if (changed == 1) {
        RedrawNow();
    }
}

void CPermMatrixView::RunSetCommand(int commandId, const QPoint& point) {
    CSetCollection& collection = workspace_.collection;
    switch (commandId) {
        case menu::kExportSet: {
            int set = -1;
            int column = -1;
            workspace_.matrix.HitTest(point.x() + ScrollX(), point.y(), set, column);
            const CSet* target = collection.GetSet(set);
            if (const std::optional<std::string> path =
                    ChooseExportFile(target != nullptr ? target->name : std::string())) {
                ExportSetElements(set, *path);
            }
            break;
        }
        case menu::kMoveSetToTop:
            RunWithProgress([&](const COrderingProgress&) {
                MoveSetToTop(collection, workspace_.matrix.GetFocusSet());
                return 1;
            });
            break;
        case menu::kSortSetsByName:
            RunWithProgress([&](const COrderingProgress&) {
                SortSetsByName(collection);
                return 1;
            });
            break;
        case menu::kSortSetsByCardinality:
            RunWithProgress([&](const COrderingProgress&) {
                SortSetsByCardinality(collection);
                return 1;
            });
            break;
        case menu::kSetSpanningTree:
            RunWithProgress(
                [&](const COrderingProgress& p) { return OrderSetsBySpanningTree(workspace_, p); });
            break;
        case menu::kSetClustering:
            RunWithProgress(
                [&](const COrderingProgress& p) { return OrderSetsByClustering(workspace_, p); });
            break;
        default:
            return;
    }
    AfterSetCommand(commandId);
}

// A set ordering changes what every view shows.
void CPermMatrixView::AfterSetCommand(int commandId) {
    if (links_ != nullptr) {
        links_->RelayoutOverview();
        if (CTavrinDoc* document = links_->GetActiveDocument()) {
            document->UpdateAllViews(nullptr, hint::kReordered);
        }
        links_->RefreshSetList();
        if (commandId == menu::kSortSetsByName) {
            links_->SetSetListSortIndicator(0, true);
        }
        links_->RecomputeRanking();
    }
}

// Short jobs finish under the busy cursor alone; one that takes longer than half a second
// shows its progress with a Cancel button, which leaves the order as it was.
int CPermMatrixView::RunWithProgress(const std::function<int(const COrderingProgress&)>& job) {
    const CBusyCursor busy;
    QProgressDialog progress("Ordering...", "Cancel", 0, kProgressSteps, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    const COrderingProgress report = [this, &progress](double fraction) {
        progress.setValue(static_cast<int>(fraction * kProgressSteps));
        if (progressObserver_) {
            progressObserver_(progress);
        }
        return !progress.wasCanceled();
    };
    return job(report);
}

std::optional<std::string> CPermMatrixView::ChooseExportFile(const std::string& proposedName) {
    CFileRequest request;
    request.proposedName = proposedName;
    request.title = "Save As";
    request.defaultExtension = "txt";
    request.filter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";
    return files_.ChooseSaveFile(nullptr, request);
}

bool CPermMatrixView::ExportSetElements(int set, const std::string& path) {
    if (workspace_.collection.GetSet(set) == nullptr) {
        return false;
    }
    return WriteExport(SetElementsText(workspace_.collection, set), path);
}

bool CPermMatrixView::ExportColumnElements(int column, const std::string& path) {
    if (column < 0 || column >= workspace_.matrix.GetColumnCount()) {
        return false;
    }
    return WriteExport(ColumnElementsText(workspace_.matrix, workspace_.collection, column), path);
}

// Through a save file, so that a failed write leaves any earlier file as it was.
bool CPermMatrixView::WriteExport(const std::string& text, const std::string& path) {
    std::string error;
    if (SaveWholeFile(path, text, error)) {
        return true;
    }
    messages_.ShowMessage(this, "The file " + path + " could not be created: " + error);
    return false;
}
