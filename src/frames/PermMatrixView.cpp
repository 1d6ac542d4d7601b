/*
 * Registers the view with its document from construction to destruction and answers model hints by
 * scheduling a repaint.
 */
#include "frames/PermMatrixView.h"

#include <QPainter>

#include "app/TavrinDoc.h"

CPermMatrixView::CPermMatrixView(CTavrinDoc& document) : document_(document) {
    document_.AddView(this);
}

CPermMatrixView::~CPermMatrixView() {
    document_.RemoveView(this);
}

void CPermMatrixView::OnUpdate(CDocumentView* /*sender*/, int hintNumber) {
    // A numeric range test: hints numbered between these two also repaint.
    if (hintNumber >= hint::kFilterChanged && hintNumber <= hint::kFocusedSetChanged) {
        update();
    }
}

void CPermMatrixView::Rebuild() {
    update();
}

void CPermMatrixView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
