/*
 * Builds a row of child diagrams from the leading records of a ranking and answers the pointer on
 * the label band beneath them. ShowRanking fills diagrams_, labels_ and values_ in step, so that
 * one index i means the same record in tooltips, clicks, captions and figures. Layout derives
 * cell_ from the viewport's height, and HoverAt divides by it to turn a pointer position back into
 * an index. The canvas keeps no state but its reference to the strip: it hands painting, moves and
 * clicks back to it, and hovered_ carries the hovered index from a move to the next paint or
 * click.
 */
#include "gui/diagrams/OrderedDiagramView.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "core/diagrams/StripScale.h"
#include "core/model/Workspace.h"
#include "gui/app/ViewLinks.h"
#include "gui/diagrams/DiagramView.h"
#include "qt/QtDrawContext.h"
#include "qt/ViewFigures.h"
#include "render/diagrams/StripRenderer.h"

// The scrolled content of the strip: the diagrams sit in its top band, the rank labels
// are painted below them.
class CStripCanvas : public QWidget {
public:
    explicit CStripCanvas(COrderedDiagramView& strip) : strip_(strip) {
        // Without tracking, moves would arrive just while a button is held, and hovering would not
        // follow the pointer.
        setMouseTracking(true);
        // Qt then leaves out erasing the background, so DrawLabels has to fill the whole dirty
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        CQtDrawContext dc(painter);
        const QRect r = event->rect();
        // QRect::right() and bottom() name the last pixel inside, so one is added for edges that
        // lie just past it: a rectangle at 0 with width 100 has right() 99 and passes 100.
        strip_.DrawLabels(dc, CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        strip_.HoverAt(event->position().toPoint().x());
        QWidget::mouseMoveEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        strip_.HoverAt(-1);
        QWidget::leaveEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            strip_.ClickLabel();
        }
        QWidget::mousePressEvent(event);
    }
    // Entering a diagram is no leave of the canvas, yet the pointer is off the labels.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter) {
            // ShowRanking installs this filter on each diagram. Without it the rank last hovered
            // would stay red while the pointer is inside a diagram.
            strip_.HoverAt(-1);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    COrderedDiagramView& strip_;
};

COrderedDiagramView::COrderedDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent)
    : QScrollArea(parent), workspace_(workspace), links_(links), canvas_(new CStripCanvas(*this)) {
    // Always shown, so that the bar never changes the client height the cells follow.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Upright only in a view too low for a cell and its label band (see Layout).
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The canvas keeps the size that Layout gives it; a resizable one would be fitted to the
    // viewport by the scroll area.
    setWidgetResizable(false);
    setWidget(canvas_);
    setBackgroundRole(QPalette::Base);
    Layout();
}

QWidget* COrderedDiagramView::Canvas() const {
    return canvas_;
}

void COrderedDiagramView::ShowRanking(const std::vector<RankingRecord>& records, int count,
                                      DiagramKind kind) {
    // The diagrams are children of the canvas, which would otherwise keep the old ones; deleting a
    // child also takes it off its parent. The pointers are dropped right after, before anything
    // can index them.
    for (CDiagramView* diagram : diagrams_) {
        delete diagram;
    }
    diagrams_.clear();
    hovered_ = -1;
    kind_ = kind;
    ranked_ = count;
    // The smallest of count, the number of records and kMaximum, but not below zero: a count of 25
    // with 7 records shows 7 diagrams, and a negative count leaves the strip empty.
    const int k = std::clamp(std::min(count, static_cast<int>(records.size())), 0, kMaximum);
    std::vector<CDiagram*> scaled;
    for (int i = 0; i < k; ++i) {
        auto* diagram = new CDiagramView(workspace_, links_, canvas_);
        diagram->AllowLabels(false);
        diagram->setObjectName(QString("rankedDiagram%1").arg(i));
        diagram->setGeometry(i * cell_, 0, cell_, cell_);
        const RankingRecord& record = records[static_cast<std::size_t>(i)];
        diagram->SetDiagram(kind, record.first, record.second, record.third);
        diagram->Diagram().SetSize(cell_, cell_);
        // Lets the canvas learn when the pointer enters this diagram and clear the hovered rank.
        diagram->installEventFilter(canvas_);
        diagram->show();
        diagrams_.push_back(diagram);
        scaled.push_back(&diagram->Diagram());
    }
    labels_ = RankLabels(std::vector<RankingRecord>(records.begin(), records.begin() + k));
    values_.clear();
    for (int i = 0; i < k; ++i) {
        values_.push_back(records[static_cast<std::size_t>(i)].value);
    }
    // hovered_ was reset above without HoverAt, which acts on a change alone; a later HoverAt(-1)
    // would find nothing changed and leave the old ranking's tooltip up.
    canvas_->setToolTip(QString());
    // A common scale depends on all diagrams together, so it waits until each one has its sets and
    // size.
    ApplyCommonScale(scaled);
    Layout();
    canvas_->update();
}

void COrderedDiagramView::Layout() {
    // The cell follows the height alone, and the diagrams stand edge to edge: with cells of 100
    // pixels the third one starts at x = 200.
    const int height = viewport()->height();
    cell_ = CStripRenderer::CellSize(height, workspace_.diagramLabels);
    for (std::size_t i = 0; i < diagrams_.size(); ++i) {
        diagrams_[i]->setGeometry(static_cast<int>(i) * cell_, 0, cell_, cell_);
    }
    // Below 130 pixels the cells keep their smallest size; a view that cuts into the rank
    // labels scrolls upright to them, so that every rank stays readable and clickable.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // Finding the foot of the labels needs a draw context, and Layout runs outside paint events;
    // the one-pixel image supplies one.
    QPainter painter(&scratch);
    CQtDrawContext dc(painter);
    // The width is that of kMaximum cells even when fewer diagrams are shown, so the hovered index
    // can lie past the last diagram. The height is at least the viewport's, which lets the canvas
    // cover it down to the foot.
    canvas_->resize(kMaximum * cell_, std::max(height, CStripRenderer::LabelFoot(
                                                           dc, cell_, workspace_.diagramLabels)));
}

bool COrderedDiagramView::viewportEvent(QEvent* event) {
    // The scroll area handles the resize first; Layout then reads the viewport's new height.
    const bool handled = QScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        Layout();
    }
    return handled;
}

void COrderedDiagramView::scrollContentsBy(int dx, int dy) {
    canvas_->update();
    QScrollArea::scrollContentsBy(dx, dy);
}

void COrderedDiagramView::HoverAt(int x) {
    // With cells of 100 pixels, x = 99 gives 0 and x = 100 gives 1. Negative positions are caught
    // first, since integer division rounds towards zero and would turn -1 into the first diagram.
    // There is no upper bound here; LabelToolTip and ClickLabel check it themselves.
    const int hovered = x < 0 ? -1 : x / cell_;
    if (hovered != hovered_) {
        hovered_ = hovered;
        canvas_->setToolTip(LabelToolTip(hovered));
        // Runs just when the index changes, so moves within one cell cost no painting. repaint()
        // draws at once instead of waiting for the event loop.
        canvas_->repaint();
    }
}

// "Rank 2: significance (-log10 p) 12.345678" and the names of its sets, or nothing off the
// diagrams.
QString COrderedDiagramView::LabelToolTip(int diagram) const {
    if (diagram < 0 || diagram >= static_cast<int>(values_.size())) {
        return {};
    }
    const auto i = static_cast<std::size_t>(diagram);
    const std::string names =
        i < diagrams_.size()
            ? CStripRenderer::NamesText(workspace_.collection, diagrams_[i]->Diagram().Model())
            : std::string();
    // Each arg() fills the lowest marker still left, so the order of the calls is the order of the
    // text. The value gets six significant digits: 12.345678 reads 12.3457.
    return QString("Rank %1: %2 %3\n%4")
        .arg(labels_[i])
        .arg(criterionName_.isEmpty() ? QString("value") : criterionName_)
        .arg(values_[i], 0, 'g', 6)
        .arg(QString::fromStdString(names));
}

void COrderedDiagramView::ClickLabel() {
    // The click uses the index of the last move, not its own position. That index is -1 over a
    // diagram, and may lie beyond the last one on the empty part of the canvas.
    if (hovered_ < 0 || hovered_ >= static_cast<int>(diagrams_.size()) || links_ == nullptr) {
        return;
    }
    const CDiagramModel& model = diagrams_[static_cast<std::size_t>(hovered_)]->Diagram().Model();
    links_->SetDiagramGroup(model.a, model.b, model.c);
}

void COrderedDiagramView::DrawLabels(CDrawContext& dc, const CRect& dirty) const {
    dc.FillSolidRect(dirty, kWhite);
    // An empty caption list stands for labels switched off. hovered_ goes along so that the
    // renderer can single out that rank.
    CStripRenderer().DrawLabelBand(
        dc, labels_, cell_, canvas_->height(), hovered_,
        workspace_.diagramLabels ? Captions() : std::vector<CStripCaption>{});
}

std::vector<CStripCaption> COrderedDiagramView::Captions() const {
    std::vector<CStripCaption> captions;
    for (std::size_t i = 0; i < diagrams_.size(); ++i) {
        captions.push_back(CStripRenderer::Caption(workspace_.collection,
                                                   diagrams_[i]->Diagram().Model(), criterion_,
                                                   i < values_.size() ? values_[i] : 0.0));
    }
    return captions;
}

void COrderedDiagramView::RefreshLabels() {
    // CellSize and LabelFoot both take the label setting, so the sizes have to be worked out again
    // before the canvas is painted.
    Layout();
    canvas_->update();
}

CFigure COrderedDiagramView::Figure() const {
    if (diagrams_.empty()) {
        return {};
    }
    CStripFigure strip;
    strip.kind = kind_;
    strip.criterion = criterion_;
    strip.ranks = labels_;
    strip.ranked = ranked_;
    // A background size set in the workspace wins; zero or less falls back to the number of loaded
    // elements.
    strip.background = workspace_.backgroundSize > 0 ? workspace_.backgroundSize
                                                     : LoadedElementCount(workspace_.collection);
    for (std::size_t i = 0; i < diagrams_.size(); ++i) {
        const CDiagramModel& m = diagrams_[i]->Diagram().Model();
        strip.records.push_back({m.a, m.b, m.c, i < values_.size() ? values_[i] : 0.0});
    }
    const CSetCollection& collection = workspace_.collection;
    const bool labels = workspace_.diagramLabels;
    const CSize size = NaturalStripFigureSize(collection, strip, labels);
    const int cells = static_cast<int>(strip.records.size());
    // The paint function holds its own copy of the strip's records, so a later ShowRanking does
    // not alter this figure. The collection is held by reference: it must outlive the figure, and
    // set names or sizes are read from it when painting.
    CFigure figure{"Tavrin diagram ordering",
                   size.cx,
                   size.cy,
                   [&collection, strip, labels, size, cells](QPainter& painter, std::string&) {
                       PaintStripFigure(painter, collection, strip, size.cx, size.cy, cells,
                                        labels);
                       return true;
                   },
                   {}};
    figure.caption = StripFigureCaption(strip);
    return figure;
}

void COrderedDiagramView::ShowFigureMenu(const QPoint& screenPos) {
    if (diagrams_.empty() || links_ == nullptr) {
        return;
    }
    QMenu menu(this);
    QAction* exportFigure = menu.addAction("Export Figure...");
    QAction* copyFigure = menu.addAction("Copy Figure");
    // A tracker, when set, chooses in place of the modal menu. Dismissing the menu gives null,
    // which matches neither action, so nothing happens. The actions belong to the menu and are
    // valid until this method returns.
    QAction* chosen = menuTracker_ ? menuTracker_(menu, screenPos) : menu.exec(screenPos);
    if (chosen == exportFigure) {
        links_->ExportFigure(Figure());
    } else if (chosen == copyFigure) {
        links_->CopyFigure(Figure());
    }
}

// Also reached from the diagrams, which leave their menu to the strip.
void COrderedDiagramView::contextMenuEvent(QContextMenuEvent* event) {
    ShowFigureMenu(event->globalPos());
}
