#pragma once

#include <QMdiSubWindow>

class CPermMatrixView;
class CTavrinDoc;

// The child of the permutation-matrix window; closing it only minimises it.
class CChildFrame : public QMdiSubWindow {
public:
    CChildFrame(CTavrinDoc& document, CPermMatrixView* view);

    CTavrinDoc& GetDocument() const { return document_; }
    CPermMatrixView* GetActiveView() const { return view_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTavrinDoc& document_;
    CPermMatrixView* view_;
};
