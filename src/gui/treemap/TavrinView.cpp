/*
 * Paints one set of the collection and turns pointer input into highlights, tips and tab changes.
 * A mouse move goes through HitTest to the collection, and if the hovered element changed, the
 * document notifies its views, whose OnUpdate schedules the repaint. The set is looked up by
 * setIndex on each use rather than held as a pointer, so the handlers cope with an index that
 * names no set.
 */
#include "gui/treemap/TavrinView.h"

#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include "core/model/Workspace.h"
#include "gui/app/TavrinDoc.h"
#include "gui/app/ViewLinks.h"
#include "gui/frames/DataTip.h"
#include "gui/frames/TabWnd.h"
#include "qt/QtDrawContext.h"
#include "render/treemap/SetRenderer.h"

CTavrinView::CTavrinView(CWorkspace& workspace, CTavrinDoc& document, CViewLinks* links,
                         CTabWnd& tabWnd)
    : QWidget(&tabWnd),
      workspace_(workspace),
      document_(document),
      links_(links),
      tabWnd_(tabWnd),
      tip_(new CDataTip(this)) {
    // Qt skips erasing the background, which works because paintEvent covers the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    tip_->CreateTip(this);
    tip_->enabled = true;
    tip_->tolerance = QSize(1, 1);
    document_.AddView(this);
}

CTavrinView::~CTavrinView() {
    // The document holds a pointer to this view from the constructor on, so it must be dropped
    // before the view goes away.
    document_.RemoveView(this);
}

CSet* CTavrinView::GetSet() const {
    return workspace_.collection.GetSet(setIndex);
}

void CTavrinView::OnUpdate(UpdateHint hint) {
    // With links present but no active document the hint is dropped; without links it is handled
    // regardless.
    if (links_ != nullptr && links_->GetActiveDocument() == nullptr) {
        return;
    }
    if (hint == UpdateHint::kFilterChanged || hint == UpdateHint::kHighlightChanged ||
        hint == UpdateHint::kShapeChanged) {
        update();
    }
}

int CTavrinView::HitTest(CWorkspace& workspace, CSet& set, int x, int y) {
    return workspace.collection.HoverAt(static_cast<int>(set.index), x, y);
}

void CTavrinView::mouseMoveEvent(QMouseEvent* event) {
    CSet* set = GetSet();
    if (set == nullptr) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Read before HitTest, because that call moves the highlight and a later read could hide the
    // change.
    const int old = set->hoverIndex;
    const int hovered = HitTest(workspace_, *set, at.x(), at.y());
    if (hovered != old) {
        if (links_ != nullptr) {
            const bool over = hovered >= 0;
            // Leaving the elements, say from 5 to -1, passes set -1 with default bits instead of
            // indexing membership with -1.
            links_->ShowPatternElements(
                over ? static_cast<int>(set->index) : -1,
                over ? set->membership[static_cast<std::size_t>(hovered)] : MembershipBits());
        }
        document_.UpdateAllViews(UpdateHint::kHighlightChanged);
        if (hovered < 0) {
            return;
        }
    }
    // Runs on every move over an element, even an unchanged one, so the tip gets the current
    // pointer position.
    if (hovered >= 0) {
        tip_->ClearLines();
        tip_->AddLine(QString::fromStdString(set->GetElement(hovered)));
        tip_->ShowTip(at.x(), at.y(), CDataTip::kTextStyle, 0, QRect(), 2);
    }
}

void CTavrinView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && workspace_.collection.GetCount() > 0) {
        tabWnd_.SelectTab(setIndex);
    }
    // The base handler ignores the press, so it travels on to the parent widget.
    QWidget::mousePressEvent(event);
}

void CTavrinView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && GetSet() != nullptr) {
        // Qt delivers a press before the double click, so the tab has normally been selected by
        // now.
        tabWnd_.ToggleSetAlone(setIndex);
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CTavrinView::wheelEvent(QWheelEvent* event) {
    if (!tabWnd_.ScrollAlone(event)) {
        QWidget::wheelEvent(event);
    }
}

QString CTavrinView::ToolTipAt(const QPoint& point) const {
    const CSet* set = GetSet();
    // A header height of 0 counts as 1, so y = 0 still gives the label's text while y = 1 gives
    // none.
    if (set == nullptr || point.y() >= std::max(set->headerHeight, 1)) {
        return {};
    }
    const std::string label = CSetRenderer::LabelText(*set, CRect{0, 0, width(), height()});
    const QString hint = tabWnd_.GetAloneSet() == setIndex ? "Double-click for all sets"
                                                           : "Double-click to show this set alone";
    return QString::fromStdString(label) + "\n" + hint;
}

bool CTavrinView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = ToolTipAt(help->pos());
    if (text.isEmpty()) {
        // Removes a tip left over from the label once the pointer rests elsewhere.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void CTavrinView::Draw(CDrawContext& dc) const {
    CSetRenderer(workspace_).DrawView(dc, GetSet(), CRect{0, 0, width(), height()});
}

// Painted off screen in one go, so hover changes never show a half-drawn grid.
void CTavrinView::paintEvent(QPaintEvent* /*event*/) {
    // The pixels start uninitialised, so Draw has to fill the whole area.
    QImage image(size(), QImage::Format_RGB32);
    {
        // The inner scope ends this painter before the image is drawn to the widget.
        QPainter painter(&image);
        CQtDrawContext dc(painter, &tabWnd_.GetGlyphCache());
        Draw(dc);
    }
    QPainter(this).drawImage(0, 0, image);
}
