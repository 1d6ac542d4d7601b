#pragma once

#include <QMdiSubWindow>

class CPermMatrixView;
class CQueryBar;
class CTavrinDoc;

// The child of the permutation-matrix window, with the query bar above the matrix;
// closing it only minimises it.
class CChildFrame : public QMdiSubWindow {
public:
    CChildFrame(CTavrinDoc& document, CPermMatrixView* view, CQueryBar* queryBar);

    CTavrinDoc& GetDocument() const { return document_; }
    CPermMatrixView* GetActiveView() const { return view_; }
    CQueryBar* GetQueryBar() const { return queryBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTavrinDoc& document_;
    CPermMatrixView* view_;
    CQueryBar* queryBar_;
};
