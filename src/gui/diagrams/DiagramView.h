#pragma once

#include <QStringList>
#include <QWidget>

#include "core/diagrams/Diagram.h"
#include "core/ranking/Ranking.h"

class CDataTip;
class CDrawContext;
class CViewLinks;
class CWorkspace;

// The window of one Fan or Venn diagram of two or three sets. Hovering highlights the
// region under the pointer, a click pins it, repeated clicks on an intersection step
// through it and its sets, and a data tip lists what is highlighted. Every change of the
// highlight is announced to the collection, the matrix, the ranking panel and the views.
class CDiagramView : public QWidget {
public:
    CDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent);

    // Takes the kind and sets (third -1 for two) and unpins; callers repaint.
    void SetDiagram(int kind, int first, int second, int third);

    const CDiagram& Diagram() const { return diagram_; }
    // The row of diagrams puts this one on a common scale.
    CDiagram& Diagram() { return diagram_; }
    int GetHighlight() const { return highlight_; }
    bool IsPinned() const { return pinned_; }
    CDataTip& Tip() const { return *tip_; }

    // The data-tip lines of a highlighted region; empty for none.
    QStringList TipLines(int region) const;
    // White, then the diagram of the current kind.
    void Draw(CDrawContext& dc) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetHighlight(int region);
    void RedrawNow();
    void Announce();
    void ShowTipAt(int x, int y);
    int NextOnRepeatedClick(int clicked) const;
    QString SetLine(int set) const;
    COverlapStatistics RegionStatistics(int region) const;

    CWorkspace& workspace_;
    CViewLinks* links_;
    CDiagram diagram_;
    int highlight_ = kRegionNone;
    int lastClicked_ = kRegionNone;
    bool pinned_ = false;
    CDataTip* tip_;
};
