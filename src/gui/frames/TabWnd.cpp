/*
 * Holds one view per tab and arranges them in one of three ways: a single enabled view, a tiled
 * overview, or one set alone with a scroll bar. RelayoutOverview is the entry to the last two: it
 * tries LayoutAlone first and places tiles only when that declines. Resizing, toggling a set and
 * removing tabs all go through it. Painting reads the geometry the layout left on the views, so
 * frames follow the tiles without any stored copy.
 */
#include "gui/frames/TabWnd.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/model/Workspace.h"
#include "core/treemap/OverviewLayout.h"
#include "gui/treemap/TavrinView.h"
#include "qt/QtDrawContext.h"
#include "render/frames/FadingFrame.h"

CTabWnd::CTabWnd(CWorkspace& workspace, ViewFactory createView, QWidget* parent)
    : QWidget(parent), workspace_(workspace), createView_(std::move(createView)) {
    setObjectName("setTabs");
    // Not the window title: a frame would show that in its caption.
    setAccessibleName("OrvTabWnd");
    // Qt then skips clearing the background, which holds because Draw begins by filling the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    aloneBar_ = new QScrollBar(Qt::Vertical, this);
    aloneBar_->hide();
    connect(aloneBar_, &QScrollBar::valueChanged, this, [this] { PlaceAloneView(); });
}

bool CTabWnd::AddTabView(const std::string& title) {
    CTavrinView* view = createView_ ? createView_(*this) : nullptr;
    if (view == nullptr) {
        return false;
    }
    // The count is taken before the tab is stored, so the first view is named setView0.
    view->setObjectName(QString("setView%1").arg(GetTabCount()));
    view->setGeometry(rect());
    tabs_.push_back(Tab{view, title});
    // The first tab matches current_, which starts at 0, so it is shown and active at once; later
    // ones wait disabled and hidden until a selection or a layout shows them.
    if (tabs_.size() == 1) {
        view->show();
        activeView_ = view;
    } else {
        view->setEnabled(false);
        view->hide();
    }
    return true;
}

CTavrinView* CTabWnd::GetLastView() const {
    return tabs_.empty() ? nullptr : tabs_.back().view;
}

CTavrinView* CTabWnd::GetView(int index) const {
    return index >= 0 && index < GetTabCount() ? tabs_[static_cast<std::size_t>(index)].view
                                               : nullptr;
}

const std::string& CTabWnd::GetTabTitle(int index) const {
    // Unlike GetView, this throws std::out_of_range for a bad index; -1 becomes a huge unsigned
    // value and throws too.
    return tabs_.at(static_cast<std::size_t>(index)).title;
}

void CTabWnd::SetTabTitle(int index, const std::string& title) {
    if (index >= 0 && index < GetTabCount()) {
        tabs_[static_cast<std::size_t>(index)].title = title;
    }
}

void CTabWnd::ActivateView(CTavrinView* view) {
    view->setFocus();
    activeView_ = view;
}

void CTabWnd::SelectTab(int index) {
    if (index == -1 || index == current_ || GetView(index) == nullptr) {
        return;
    }
    if (mode_ == kModeSingle) {
        if (CTavrinView* old = GetView(current_)) {
            old->setEnabled(false);
            old->hide();
        }
        CTavrinView* view = GetView(index);
        view->setEnabled(true);
        view->show();
        ActivateView(view);
        current_ = index;
    } else if (mode_ == kModeOverview) {
        // Every view takes input in the overview, so selecting a tab enables them all and moves
        // only the focus and the current index.
        for (const Tab& tab : tabs_) {
            if (!tab.view->isEnabled()) {
                tab.view->setEnabled(true);
                tab.view->show();
            }
        }
        current_ = index;
        ActivateView(GetView(index));
    }
    update();
}

bool CTabWnd::AddTabForSet(const std::string& title, int setIndex) {
    // The set is checked first, so an unknown index leaves no tab behind.
    if (workspace_.collection.GetSet(setIndex) == nullptr || !AddTabView(title)) {
        return false;
    }
    GetLastView()->setIndex = setIndex;
    return true;
}

// Needs at least one tab. The active view is moved to the first tab, or to null if none is left,
// before the deletion, so activeView_ never points at a deleted view.
void CTabWnd::RemoveLastTab() {
    Tab tab = tabs_.back();
    tabs_.pop_back();
    if (activeView_ == tab.view) {
        activeView_ = GetView(0);
    }
    delete tab.view;
}

void CTabWnd::RemoveExtraTabs() {
    // Cleared before the layout below, which would otherwise look for a set whose tab may just
    // have gone.
    aloneSet_ = -1;
    while (tabs_.size() > 1) {
        RemoveLastTab();
    }
    if (CTavrinView* first = GetView(0)) {
        first->setEnabled(true);
        first->show();
        ActivateView(first);
    }
    current_ = 0;
    RelayoutOverview();
}

void CTabWnd::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A layout in progress sets the flag, so a resize arriving meanwhile does not start a second
    // one inside it.
    if (!inLayout_) {
        RelayoutOverview();
    }
}

void CTabWnd::Draw(CDrawContext& dc) const {
    dc.FillSolidRect(CRect{0, 0, width(), height()}, kWhite);
    if (mode_ != kModeOverview) {
        return;
    }
    for (const Tab& tab : tabs_) {
        const CSet* set = tab.view->GetSet();
        if (set == nullptr || !workspace_.collection.IsVisible(set->index) ||
            tab.view->isHidden()) {
            continue;
        }
        // QRect::right() is the last pixel inside, while CRect ends one past it, hence the + 1.
        // With a margin of 10, a view at x 10 and 100 wide has right() 109; widened it spans 0 to
        // 119, and the frame is drawn from 0 to 120.
        const QRect r = tab.view->geometry().adjusted(-margin_, -margin_, margin_, margin_);
        DrawFadingFrame(dc, CRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, margin_,
                        set->color);
    }
}

void CTabWnd::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    CQtDrawContext dc(painter);
    Draw(dc);
}

// The frame already keeps the tab window over its whole client area, so the layout works
// on the tab window's own rectangle.
void CTabWnd::RelayoutOverview() {
    if (LayoutAlone()) {
        return;
    }
    aloneBar_->hide();
    inLayout_ = true;
    const std::vector<COverviewTile> tiles =
        LayoutOverview(workspace_.collection, CRect{0, 0, width(), height()}, GetTabCount());
    // Tile i belongs to tab i. A tile that was not placed leaves its view's old geometry
    // untouched, but visibility is set either way.
    for (std::size_t i = 0; i < tiles.size() && i < tabs_.size(); ++i) {
        CTavrinView* view = tabs_[i].view;
        const COverviewTile& tile = tiles[i];
        if (tile.placed) {
            const CRect& r = tile.rect;
            view->setGeometry(r.left, r.top, r.Width(), r.Height());
        }
        view->setVisible(tile.shown);
        view->update();
    }
    inLayout_ = false;
    update();
}

void CTabWnd::ToggleSetAlone(int setIndex) {
    // With set 3 alone, toggling 3 gives -1 and the overview returns, while toggling 5 switches
    // straight to set 5. The bar goes back to 0 so that the next set starts at its top.
    aloneSet_ = aloneSet_ == setIndex ? -1 : setIndex;
    aloneBar_->setValue(0);
    RelayoutOverview();
}

// Only the alone set's view is shown, over the whole window less the margin; a view
// taller than the window moves with the scroll bar at the right edge.
bool CTabWnd::LayoutAlone() {
    CTavrinView* view = nullptr;
    for (const Tab& tab : tabs_) {
        if (tab.view->setIndex == aloneSet_) {
            view = tab.view;
        }
    }
    CSet* set = workspace_.collection.GetSet(aloneSet_);
    // Outside the overview, or when the set has no tab, no longer exists or is hidden, the choice
    // is forgotten and the caller lays out tiles instead.
    if (mode_ != kModeOverview || view == nullptr || set == nullptr ||
        !workspace_.collection.IsVisible(set->index)) {
        aloneSet_ = -1;
        return false;
    }
    inLayout_ = true;
    const int barWidth = aloneBar_->sizeHint().width();
    const CRect area = CRect{0, 0, width(), height()}.Shrunk(margin_);
    const CAloneLayout layout = LayoutSetAlone(*set, area.Width(), area.Height(), barWidth);
    for (const Tab& tab : tabs_) {
        tab.view->setVisible(tab.view == view);
    }
    view->resize(layout.viewWidth, layout.viewHeight);
    aloneBar_->setGeometry(width() - barWidth, 0, barWidth, height());
    // The range is the part of the view that does not fit. In a window 400 high with a margin of
    // 10 the area is 380, so a view of 1000 scrolls from 0 to 620; at 620 its top is at -610 and
    // its bottom at 390, just above the margin. For a view shorter than the area the maximum is
    // negative, and Qt then leaves 0 as the only value.
    aloneBar_->setRange(0, layout.viewHeight - area.Height());
    aloneBar_->setPageStep(area.Height());
    aloneBar_->setSingleStep(std::max(1, layout.cellSide));
    aloneBar_->setVisible(layout.scrolls);
    // Called directly because valueChanged is not emitted when the bar's value stays the same, and
    // the view would keep its former position.
    PlaceAloneView();
    inLayout_ = false;
    view->update();
    update();
    return true;
}

void CTabWnd::PlaceAloneView() {
    for (const Tab& tab : tabs_) {
        if (tab.view->setIndex == aloneSet_) {
            tab.view->move(margin_, margin_ - aloneBar_->value());
        }
    }
    update();
}

bool CTabWnd::ScrollAlone(QWheelEvent* event) {
    // Asks whether the bar is shown relative to this window, so the answer does not depend on the
    // window itself being on screen.
    if (aloneSet_ < 0 || !aloneBar_->isVisibleTo(this)) {
        return false;
    }
    // The bar turns the wheel movement into a new value, and its valueChanged signal then moves
    // the view through PlaceAloneView.
    QCoreApplication::sendEvent(aloneBar_, event);
    return true;
}

void CTabWnd::wheelEvent(QWheelEvent* event) {
    if (!ScrollAlone(event)) {
        QWidget::wheelEvent(event);
    }
}
