#pragma once

#include <functional>
#include <vector>

#include <QScrollArea>

#include "core/model/Rect.h"
#include "core/ranking/Ranking.h"
#include "qt/FigureWriter.h"
#include "render/diagrams/StripRenderer.h"

class CDiagramView;
class CDrawContext;
class CViewLinks;
class CStripCanvas;
class CWorkspace;
class QMenu;

// The top of a ranking as a horizontal row of up to ten small diagrams, best first, on one
// common scale, each with its rank underneath. The rank under the pointer turns red, and a
// click on it puts the diagram's sets into the set-selection panel.
class COrderedDiagramView : public QScrollArea {
public:
    static constexpr int kMaximum = CStripRenderer::kMaxDiagrams;
    static constexpr int kLabelBand = CStripRenderer::kLabelBand;

    COrderedDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent);

    // The criterion the values of the next rankings are in, for the rank labels' tooltip
    // and the values under the ranks.
    void SetCriterion(int criterion, const QString& name) {
        criterion_ = criterion;
        criterionName_ = name;
    }
    // Replaces all diagrams by those of the first (at most ten) records.
    void ShowRanking(const std::vector<RankingRecord>& records, int count, DiagramKind kind);

    int GetCell() const { return cell_; }
    int GetHovered() const { return hovered_; }
    const std::vector<int>& RankLabelsShown() const { return labels_; }
    const std::vector<CDiagramView*>& Diagrams() const { return diagrams_; }
    // The widget that holds the diagrams and receives the pointer in the label band.
    QWidget* Canvas() const;

    // Called by the canvas.
    void HoverAt(int x);
    void ClickLabel();
    // White, then the rank of every diagram under it, red for the hovered one, and with
    // the workspace's diagram labels the count of its triple or pair under the rank.
    void DrawLabels(CDrawContext& dc, const CRect& dirty) const;
    // Lays the strip out anew after the labels were switched (the band changes height).
    void RefreshLabels();

    // The shown diagrams as a figure at cells of their natural size; empty without any.
    CFigure Figure() const;
    // The context menu with the figure commands at a screen position.
    void ShowFigureMenu(const QPoint& screenPos);
    using MenuTracker = std::function<QAction*(QMenu& menu, const QPoint& screenPos)>;
    void SetMenuTracker(MenuTracker tracker) { menuTracker_ = std::move(tracker); }

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Layout();
    QString LabelToolTip(int diagram) const;
    std::vector<CStripCaption> Captions() const;

    CWorkspace& workspace_;
    CViewLinks* links_;
    CStripCanvas* canvas_;
    std::vector<CDiagramView*> diagrams_;
    int cell_ = 100;
    std::vector<int> labels_;
    std::vector<double> values_;
    int criterion_ = kIntersectionSize;
    // How many records the ranking shown holds, of which the strip shows the best.
    int ranked_ = 0;
    QString criterionName_;
    int hovered_ = -1;
    DiagramKind kind_ = DiagramKind::kFan;
    MenuTracker menuTracker_;
};
