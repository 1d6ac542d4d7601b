#pragma once

#include <string>

#include <QWidget>

#include "gui/app/DocumentView.h"

class CDataTip;
class CDrawContext;
class CViewLinks;
class CSet;
class CTabWnd;
class CTavrinDoc;
class CWorkspace;

// The view of one set in the treemap overview: the set's elements as a grid of glyphs
// under a label. The element under the pointer is highlighted here and, by name, in every
// other set, and its name shows in a data tip. A double click shows the set alone.
class CTavrinView : public QWidget, public CDocumentView {
public:
    CTavrinView(CWorkspace& workspace, CTavrinDoc& document, CViewLinks* links, CTabWnd& tabWnd);
    ~CTavrinView() override;

    void OnUpdate(UpdateHint hint) override;

    // The whole client area: white, then the set's grid and label.
    void Draw(CDrawContext& dc) const;
    // The set shown, or null when setIndex names none.
    CSet* GetSet() const;
    CDataTip& Tip() const { return *tip_; }
    // The tooltip at a point of the view: over the label its whole text, else none.
    QString ToolTipAt(const QPoint& point) const;

    // The element under (x, y) or -1; highlights it and its namesakes in every other set.
    static int HitTest(CWorkspace& workspace, CSet& set, int x, int y);

    int setIndex = -1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Double-clicking shows the set alone in the tab window, and the overview again.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Scrolls the set when it is shown alone and taller than the window.
    void wheelEvent(QWheelEvent* event) override;
    // Over the label: its full text, which the band may have had to cut.
    bool event(QEvent* event) override;

private:
    CWorkspace& workspace_;
    CTavrinDoc& document_;
    CViewLinks* links_;
    CTabWnd& tabWnd_;
    CDataTip* tip_;
};
