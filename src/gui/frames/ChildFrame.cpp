#include "gui/frames/ChildFrame.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "gui/matrix/PermMatrixView.h"
#include "gui/matrix/QueryBar.h"

CChildFrame::CChildFrame(CTavrinDoc& document, CPermMatrixView* view, CQueryBar* queryBar)
    : document_(document), view_(view), queryBar_(queryBar) {
    setWindowTitle("Permutation Matrix");
    auto* content = new QWidget;
    content->setObjectName("matrixContent");
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(queryBar_);
    layout->addWidget(view_, 1);
    // Activating the window focuses the matrix, not the (often hidden) bar; without a proxy
    // the focus finds no taker here and the overview's window comes to the front instead.
    content->setFocusProxy(view_);
    setWidget(content);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}
