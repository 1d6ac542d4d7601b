#pragma once

#include <vector>

#include "core/diagrams/DiagramModel.h"
#include "render/draw/DrawContext.h"

// The strip's own painting, in its scrolled content coordinates: the band below the row of
// diagrams, white, with each diagram's rank label under it, red for the diagram whose
// label is under the pointer. The diagrams paint themselves.
class CStripRenderer {
public:
    static constexpr int kMaxDiagrams = 10;
    static constexpr int kLabelBand = 30;
    // The band grows by a line when it shows the counts under the ranks.
    static constexpr int kCountLine = 16;

    static int LabelBand(bool counts) { return counts ? kLabelBand + kCountLine : kLabelBand; }
    // The side of a diagram's cell for the strip's client height: the height less the
    // band, and never below 100 without counts, 60 with them.
    static int CellSize(int clientHeight, bool counts = false);
    // The count a ranked diagram stands for: its triple's, or its pair's intersection.
    static long RankedCount(const CDiagramModel& model);
    // How far down the rank labels (and with counts the count lines) under cells of this
    // side reach.
    static int LabelFoot(CDrawContext& dc, int cell, bool counts = false);

    // labels: one rank per shown diagram; hovered: index of the pointed label, -1 for none;
    // counts: none, or one per diagram, written under its rank. Draws nothing without
    // diagrams.
    void DrawLabelBand(CDrawContext& dc, const std::vector<int>& labels, int cell, int clientHeight,
                       int hovered, const std::vector<long>& counts = {}) const;
};
