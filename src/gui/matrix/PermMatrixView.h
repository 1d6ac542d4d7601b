#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/matrix/BackgroundOrdering.h"
#include "core/matrix/OrderingProgress.h"
#include "core/matrix/PermMatrix.h"
#include "gui/app/DocumentView.h"
#include "gui/app/ViewLinks.h"
#include "qt/QtDrawContext.h"
#include "render/matrix/MatrixHover.h"
#include "render/matrix/MatrixLayout.h"
#include "render/matrix/MatrixRenderer.h"

class QAction;
class CDataTip;
class CFileChooser;
class CMessageService;
class CTavrinDoc;
class CWorkspace;
class QLabel;
class QMenu;
class QProgressDialog;

// The permutation-matrix window's view: draws the workspace's matrix off screen, rebuilds
// it on reorder hints, tracks the row and column under the pointer, and offers the element
// and set menus with their orderings and exports. The matrix scrolls both ways (wheel,
// Shift + wheel sideways, arrows, Page Up/Down, Home/End) with its header and set labels
// pinned to the view; hit testing, hover and the menus follow the scroll position.
class CPermMatrixView : public QAbstractScrollArea, public CDocumentView {
public:
    // The two pop-up menus: of a column (its element) and of a set label or row.
    enum class Menu { kElement, kSet };

    // Shows a pop-up menu at a screen position; the action chosen there is triggered. The
    // actions act at the point of the right click and are named for tests ("exportSet",
    // "sortSetsByName", "moveColumnToEnd", ...).
    using MenuTracker = std::function<void(Menu which, QMenu& menu, const QPoint& screenPos)>;

    CPermMatrixView(CWorkspace& workspace, CTavrinDoc& document, CViewLinks* links,
                    CFileChooser& files, CMessageService& messages);
    ~CPermMatrixView() override;

    void OnUpdate(UpdateHint hint) override;
    // Rebuilds the matrix from the collection, measures it, sizes the cells and draws.
    void RebuildMatrix();
    // Inverts the logarithmic scale of the aggregation bars and redraws at once.
    void ToggleLogScale();
    // Orders the columns (with progress for the slow orderings) and redraws; false when
    // there was nothing to order or it was cancelled. The orderings by an attribute read
    // the one AttributeToOrderBy offers.
    bool OrderColumns(ColumnOrder kind);
    // Draws the band of that attribute ("": none) under the size bars; columns ordered by
    // an attribute's median or mean follow a numeric one.
    void SetBandAttribute(const std::string& attribute);
    // The chosen enrichment category changed: its row, marks and ordering follow.
    void CategoryChanged();
    // What a column's count counts, which intersections are shown and how the matrix is
    // drawn; each resizes the cells and redraws.
    void SetCountMode(CountMode mode);
    void SetNarrowing(const CColumnNarrowing& narrowing);
    // The set labels' maximum width follows the view (a quarter of it) until one is set.
    void SetLook(const CMatrixLook& look);
    bool LabelWidthChosen() const { return labelWidthChosen_; }
    // Told after every change of the columns' order that this view makes or sees finish
    // (menus, commands, the background ordering), for the controls that show the order.
    void SetColumnOrderListener(std::function<void()> listener) {
        columnOrderListener_ = std::move(listener);
    }
    // Told when a drag of an edge has changed the looks (the size band's height, the set
    // labels' maximum width), for remembering them.
    void SetLookListener(std::function<void()> listener) { lookListener_ = std::move(listener); }

    // The edges the pointer can drag: the foot of the size band, which sets its height, and
    // the side of the set labels that faces away from them (their right end, or their left
    // one while they are pinned over the columns), which sets their maximum width.
    enum class Edge { kNone, kSizeBand, kSetLabels };
    Edge EdgeAt(const QPoint& point) const;
    // Where the edge lies in the viewport: a y for the band, an x for the labels.
    int EdgePosition(Edge edge) const;
    // The labels' maximum width from a drag lies between this and three quarters of the
    // view.
    static constexpr int kNarrowestSetLabels = 60;

    // The picture at the current scroll position, on a context of the viewport's size.
    void Draw(CDrawContext& dc);

    // Told of the progress dialog after each report of a long rebuild or ordering, so tests
    // can act as the user would (press Cancel) without waiting.
    using ProgressObserver = std::function<void(QProgressDialog& dialog)>;

    // Rebuilds of at least this many columns order them on a worker thread (see
    // CPermMatrix::SetDeferOrderingFrom); the matrix shows meanwhile in the order it had, with
    // the progress and a Cancel button in the main window's status bar.
    static constexpr int kBackgroundOrderingFrom = 2000;
    void SetBackgroundOrderingFrom(int columns);
    // The status bar's part: "Ordering columns… n%" and Cancel, shown while one runs.
    QWidget* OrderingStatus() const { return orderingStatus_; }
    CBackgroundOrdering& BackgroundOrdering() { return ordering_; }
    // Waits for the running background ordering and applies its order, as its end would.
    void FinishBackgroundOrderingNow();

    void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }
    void SetProgressObserver(ProgressObserver observer) { progressObserver_ = std::move(observer); }
    CDataTip& Tip() const { return *tip_; }
    int ScrollX() const;
    int ScrollY() const;
    // The part of the matrix's picture on show.
    CMatrixWindow Window() const;
    // Where the matrix's parts land in the view's picture: its cell size, bands and hits.
    const CMatrixLayout& Layout() const { return layout_; }
    CMatrixLayout& Layout() { return layout_; }
    // The row and column under the pointer (or the set focused from another view).
    const CMatrixHover& Hover() const { return hover_.Get(); }
    void SetHover(const CMatrixHover& hover) { hover_.Set(hover); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    HitCode OnHover(const QPoint& point);
    // The band's lines and the chosen category's for the column's data tip.
    std::vector<std::string> AttributeTipLines(int column) const;
    void ForgetHover();
    void ClearHover();
    // The point of the matrix's picture under a point of the viewport.
    CPoint PictureAt(const QPoint& point) const;
    void OnRightButton(const QPoint& point);
    void CreateMenuActions();
    void ExportColumnAtMenuPoint();
    // "Enrichment..." of the set (or the column) under the menu's point.
    void EnrichAtMenuPoint(bool wholeSet);
    void ExportSetAtMenuPoint();
    CMatrixHit MenuPointHit() const;
    bool ExportSetElements(int set, const std::string& path);
    bool ExportColumnElements(int column, const std::string& path);
    bool WriteExport(const std::string& text, const std::string& path);
    std::optional<std::string> ChooseExportFile(const std::string& proposedName);
    bool RunWithProgress(const std::function<bool(const COrderingProgress&)>& job);
    void MeasureLabels();
    void FitCellsToView();
    void UpdateScrollBars();
    void RedrawNow();
    void ScheduleBackgroundOrdering();
    void StartBackgroundOrdering();
    void ShowOrderingProgress(std::uint64_t generation, double fractionDone);
    void FinishBackgroundOrdering(std::uint64_t generation, std::optional<std::vector<int>> order);
    void CancelBackgroundOrdering();
    void CreateOrderingStatus();
    void ApplyHeldOrder();
    void ColumnOrderChanged();
    void FitLabelsToView();
    void DragEdgeTo(const QPoint& point);
    void ShowEdgeCursor(const QPoint& point);

    CWorkspace& workspace_;
    CTavrinDoc& document_;
    CViewLinks* links_;
    CFileChooser& files_;
    CMessageService& messages_;
    CMatrixLayout layout_;
    CMatrixHoverTracker hover_;
    CMatrixRenderer renderer_;
    CDataTip* tip_;
    MenuTracker menuTracker_;
    QList<QAction*> elementMenuActions_;
    QList<QAction*> setMenuActions_;
    QPoint menuPoint_;
    ProgressObserver progressObserver_;
    QImage offscreen_;
    // The column glyphs, painted once per pattern and size and copied on every hover.
    CQtDrawContext::GlyphCache glyphCache_;
    int lastSet_ = -1;
    int lastColumn_ = -1;
    CBackgroundOrdering ordering_;
    bool orderingScheduled_ = false;
    // The generation of the ordering that runs, 0 when none does.
    std::uint64_t runningGeneration_ = 0;
    // While a menu or its command runs, a finished order waits, so that the command acts on
    // the columns the user saw.
    int menuDepth_ = 0;
    std::optional<std::pair<std::uint64_t, std::vector<int>>> heldOrder_;
    QPointer<QWidget> orderingStatus_;
    QLabel* orderingLabel_ = nullptr;
    std::function<void()> columnOrderListener_;
    std::function<void()> lookListener_;
    // An edge being dragged: which, where the press was and the value it had then.
    struct CEdgeDrag {
        Edge edge = Edge::kNone;
        QPoint start;
        int startValue = 0;
    };
    std::optional<CEdgeDrag> edgeDrag_;
    // Whether the set labels' maximum width was chosen rather than following the view.
    bool labelWidthChosen_ = false;
};
