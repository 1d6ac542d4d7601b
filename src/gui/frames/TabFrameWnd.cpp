/*
 * Puts the tab window into an MDI child, gives it its first tab and turns a close request into a
 * minimise.
 */
#include "gui/frames/TabFrameWnd.h"

#include <QCloseEvent>

#include "gui/frames/TabWnd.h"

CTabFrameWnd::CTabFrameWnd(CTavrinDoc& document, CTabWnd* tabWnd)
    : document_(document), tabWnd_(tabWnd) {
    setWindowTitle("Overview");
    setWidget(tabWnd_);
    tabWnd_->AddTabView("TEST1");
}

CTavrinView* CTabFrameWnd::GetActiveView() const {
    return tabWnd_->GetActiveView();
}

void CTabFrameWnd::closeEvent(QCloseEvent* event) {
    // An accepted close would hide the child.
    event->ignore();
    showMinimized();
}
