#include "render/diagrams/StripRenderer.h"

#include <algorithm>
#include <string>

namespace {

constexpr COLORREF kHoveredLabel = Rgb(255, 0, 0);
constexpr int kSmallestTallCell = 100;
constexpr int kSmallestCountedCell = 60;
constexpr int kLabelGap = 10;
constexpr COLORREF kCountColor = Rgb(50, 50, 50);

}  // namespace

int CStripRenderer::CellSize(int clientHeight, bool counts) {
    if (!counts) {
        return clientHeight >= kSmallestTallCell + kLabelBand ? clientHeight - kLabelBand
                                                              : kSmallestTallCell;
    }
    // The counts would fall below a low strip; its cells shrink to keep them in view.
    return std::max(kSmallestCountedCell, clientHeight - LabelBand(true));
}

long CStripRenderer::RankedCount(const CDiagramModel& model) {
    return model.HasC() ? model.nABC : model.nAB;
}

int CStripRenderer::LabelFoot(CDrawContext& dc, int cell, bool counts) {
    return cell + kLabelGap + (counts ? kCountLine : 0) + dc.GetTextExtent("0", CFont{}).cy;
}

void CStripRenderer::DrawLabelBand(CDrawContext& dc, const std::vector<int>& labels, int cell,
                                   int clientHeight, int hovered,
                                   const std::vector<long>& counts) const {
    if (labels.empty()) {
        return;
    }
    // The strip paints off screen over room for ten cells and shows only the band below
    // the diagrams, where nothing else paints.
    const int bottom = std::max(clientHeight, cell + LabelBand(!counts.empty()));
    dc.FillSolidRect({0, cell + 1, kMaxDiagrams * cell, bottom}, kWhite);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int x = static_cast<int>(i) * cell + cell / 2;
        const COLORREF color = static_cast<int>(i) == hovered ? kHoveredLabel : kBlack;
        dc.TextOut(x, cell + kLabelGap, std::to_string(labels[i]), CFont{}, color,
                   CTextAlign{HAlign::Left, VAlign::Top});
        if (i < counts.size()) {
            dc.TextOut(x, cell + kLabelGap + kCountLine, "n = " + std::to_string(counts[i]),
                       CFont{}, kCountColor, CTextAlign{HAlign::Left, VAlign::Top});
        }
    }
}
