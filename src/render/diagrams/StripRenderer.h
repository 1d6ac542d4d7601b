#pragma once

#include <string>
#include <vector>

#include "core/diagrams/DiagramModel.h"
#include "render/draw/DrawContext.h"

// What the strip writes under a rank with the diagram labels on: the ranking's value (and
// the count of the pair or triple), then the names of its sets.
struct CStripCaption {
    std::string value;
    std::string names;
    std::string shortValue;  // for a cell too narrow for value: the value alone, in short
};

// The strip's own painting, in its scrolled content coordinates: the band below the row of
// diagrams, white, with each diagram's rank label under it, red for the diagram whose
// label is under the pointer. The diagrams paint themselves.
class CStripRenderer {
public:
    static constexpr int kMaxDiagrams = 10;
    static constexpr int kLabelBand = 30;
    // The band grows by two lines when it shows the values and names under the ranks.
    static constexpr int kCountLine = 16;
    static constexpr int kCaptionLines = 2;

    static int LabelBand(bool counts) {
        return counts ? kLabelBand + kCaptionLines * kCountLine : kLabelBand;
    }
    // "n = 12" for a ranking by size, else the criterion's value in short with the count:
    // "p = 3.2e-05, n = 12" (the record holds -log10 p or q), "J = 0.25, n = 12"; three
    // significant digits, with a point whatever the locale.
    static std::string ValueText(int criterion, double value, long count);
    // The value alone, and a count as "n = 20k": what a narrow cell writes instead.
    static std::string ShortValueText(int criterion, double value, long count);
    // The caption of a ranked diagram.
    static CStripCaption Caption(const CSetCollection& collection, const CDiagramModel& model,
                                 int criterion, double value);
    // "TP53 · PTEN · PIK3CA": the names of the diagram's sets, largest first.
    static std::string NamesText(const CSetCollection& collection, const CDiagramModel& model);
    // "triples by intersection size": what a strip of the criterion's ranking shows.
    static std::string CriterionTitle(int criterion, bool triples);
    // The side of a diagram's cell for the strip's client height: the height less the
    // band, and never below 100 without counts, 60 with them.
    static int CellSize(int clientHeight, bool counts = false);
    // The count a ranked diagram stands for: its triple's, or its pair's intersection.
    static long RankedCount(const CDiagramModel& model);
    // How far down the rank labels (and with counts the count lines) under cells of this
    // side reach.
    static int LabelFoot(CDrawContext& dc, int cell, bool counts = false);

    // labels: one rank per shown diagram; hovered: index of the pointed label, -1 for none;
    // captions: none, or one per diagram, written under its rank, each line cut in its
    // middle to the cell's width. Draws nothing without diagrams.
    void DrawLabelBand(CDrawContext& dc, const std::vector<int>& labels, int cell, int clientHeight,
                       int hovered, const std::vector<CStripCaption>& captions = {}) const;
};
