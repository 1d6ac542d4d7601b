#pragma once

#include <vector>

#include "render/draw/DrawContext.h"

// The strip's own painting, in its scrolled content coordinates: the band below the row of
// diagrams, white, with each diagram's rank label under it, red for the diagram whose
// label is under the pointer. The diagrams paint themselves.
class CStripRenderer {
public:
    static constexpr int kMaxDiagrams = 10;
    static constexpr int kLabelBand = 30;

    // The side of a diagram's cell for the strip's client height.
    static int CellSize(int clientHeight);
    // How far down the rank labels under cells of this side reach.
    static int LabelFoot(CDrawContext& dc, int cell);

    // labels: one rank per shown diagram; hovered: index of the pointed label, -1 for none.
    // Draws nothing without diagrams.
    void DrawLabelBand(CDrawContext& dc, const std::vector<int>& labels, int cell, int clientHeight,
                       int hovered) const;
};
