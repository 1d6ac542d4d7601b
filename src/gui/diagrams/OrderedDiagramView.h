#pragma once

#include <vector>

#include <QScrollArea>

#include "core/model/Rect.h"
#include "core/ranking/Ranking.h"
#include "render/diagrams/StripRenderer.h"

class CDiagramView;
class CDrawContext;
class CViewLinks;
class CStripCanvas;
class CWorkspace;

// The top of a ranking as a horizontal row of up to ten small diagrams, best first, on one
// common scale, each with its rank underneath. The rank under the pointer turns red, and a
// click on it puts the diagram's sets into the set-selection panel.
class COrderedDiagramView : public QScrollArea {
public:
    static constexpr int kFirstDiagramId = 33775;
    static constexpr int kMaximum = CStripRenderer::kMaxDiagrams;
    static constexpr int kLabelBand = CStripRenderer::kLabelBand;

    COrderedDiagramView(CWorkspace& workspace, CViewLinks* links, QWidget* parent);

    // The criterion the values of the next rankings are in, for the rank labels' tooltip.
    void SetCriterionName(const QString& name) { criterionName_ = name; }
    // Replaces all diagrams by those of the first (at most ten) records.
    void ShowRanking(const std::vector<RankingRecord>& records, int count, int kind);

    int GetCell() const { return cell_; }
    int GetHovered() const { return hovered_; }
    const std::vector<int>& RankLabelsShown() const { return labels_; }
    const std::vector<CDiagramView*>& Diagrams() const { return diagrams_; }
    // The widget that holds the diagrams and receives the pointer in the label band.
    QWidget* Canvas() const;

    // Called by the canvas.
    void HoverAt(int x);
    void ClickLabel();
    // White, then the rank of every diagram under it, red for the hovered one.
    void DrawLabels(CDrawContext& dc, const CRect& dirty) const;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void Layout();
    QString LabelToolTip(int diagram) const;

    CWorkspace& workspace_;
    CViewLinks* links_;
    CStripCanvas* canvas_;
    std::vector<CDiagramView*> diagrams_;
    int cell_ = 100;
    std::vector<int> labels_;
    std::vector<double> values_;
    QString criterionName_;
    int hovered_ = -1;
};
