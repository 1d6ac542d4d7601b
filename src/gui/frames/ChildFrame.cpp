/*
 * Hosts the matrix view and refuses every close event, so the view survives its window's close
 * box.
 */
#include "gui/frames/ChildFrame.h"

#include <QCloseEvent>

#include "gui/matrix/PermMatrixView.h"

CChildFrame::CChildFrame(CTavrinDoc& document, CPermMatrixView* view)
    : document_(document), view_(view) {
    setWindowTitle("Permutation Matrix");
    setWidget(view_);
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}
