#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "core/diagrams/Diagram.h"
#include "core/ranking/Ranking.h"
#include "qt/FigureWriter.h"
#include "render/draw/DrawStyles.h"

class CDataTip;
class CDrawContext;
class CViewLinks;
class CWorkspace;
class QMenu;

// The window of one Fan or Venn diagram of two or three sets. Hovering highlights the
// region under the pointer, a click pins it, repeated clicks on an intersection step
// through it and its sets, and a data tip lists what is highlighted. Every change of the
// highlight is announced to the collection, the matrix, the ranking panel and the views.
class CDiagramView : public QWidget {
public:
    CDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent);

    // Takes the kind and sets (third -1 for two) and unpins; callers repaint.
    void SetDiagram(DiagramKind kind, int first, int second, int third);

    const CDiagram& Diagram() const { return diagram_; }
    // The row of diagrams puts this one on a common scale.
    CDiagram& Diagram() { return diagram_; }
    int GetHighlight() const { return highlight_; }
    bool IsPinned() const { return pinned_; }
    CDataTip& Tip() const { return *tip_; }

    // The data-tip lines of a highlighted region; empty for none.
    QStringList TipLines(int region) const;
    // White, then the diagram of the current kind, labelled when the workspace says so
    // (views in a strip never are: the strip labels them).
    void Draw(CDrawContext& dc) const;
    void AllowLabels(bool allowed);
    bool IsLabelled() const;
    // Fits the diagram to the view anew after the labels were switched, and repaints.
    void RefreshLabels();
    // Where the diagram's own client area starts in the view (not at 0, 0 when labelled).
    CPoint DiagramOrigin() const { return origin_; }

    // The diagram as a figure of its natural size, labelled as the window is.
    static constexpr int kFigureWidth = 900;
    static constexpr int kFigureHeight = 720;
    CFigure Figure() const;

    // Shows the context menu at a screen position and returns the chosen action, or null;
    // tests answer in place of the user.
    using MenuTracker = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
    void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void FitToView();
    void EnrichPinnedRegion();
    int HitTest(const QPoint& at) const;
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
    bool labelsAllowed_ = true;
    CPoint origin_;
    MenuTracker menuTracker_;
    CDataTip* tip_;
};
