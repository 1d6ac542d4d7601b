#pragma once

#include <QMdiSubWindow>

class CTabWnd;
class CTavrinDoc;
class CTavrinView;

// The treemap child of the main window: its client area is the tab window of set views.
// Its caption never shows the document's title, and closing it only minimises it.
class CTabFrameWnd : public QMdiSubWindow {
public:
    CTabFrameWnd(CTavrinDoc& document, CTabWnd* tabWnd);

    CTabWnd& GetTabWnd() const { return *tabWnd_; }
    CTavrinDoc& GetDocument() const { return document_; }
    CTavrinView* GetActiveView() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CTavrinDoc& document_;
    CTabWnd* tabWnd_;
};
