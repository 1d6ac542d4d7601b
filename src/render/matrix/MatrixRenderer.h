#pragma once

#include <string>
#include <vector>

#include "core/model/Workspace.h"
#include "render/draw/DrawContext.h"
#include "render/draw/TextExtentCache.h"
#include "render/treemap/SetRenderer.h"

// Paints the permutation matrix of a workspace: slanted column labels, the header rows of
// glyphs, aggregation bars and (comparing clusterings) concordance, the set rows with
// their labels, the counts, and the hover and diagram highlights. While drawing it
// measures the label band and the set-label width that the matrix's cell sizing and hit
// testing depend on, so the first draw after a rebuild must come before ComputeCellSize.
//
// Only what intersects the draw context's clip box is drawn, but every label is measured
// on every draw; the extents are cached per text and font, so a renderer serves one kind of
// target (call ClearTextCache when it changes).
class CMatrixRenderer {
public:
    explicit CMatrixRenderer(CWorkspace& workspace);

    // viewWidth places the counts in the top right corner; nothing is drawn and no
    // measurement changes while no set is visible.
    void Draw(CDrawContext& dc, int viewWidth);
    void ClearTextCache() { extents_.Clear(); }
    // The right edge of the texts right of the columns at the last draw, so a view can
    // scroll to them.
    int ContentWidth() const { return contentWidth_; }

    // The font of the column labels, and that of every other text.
    static CFont ColumnLabelFont(int cellSize);
    static CFont TextFont();

private:
    struct Frame;

    Frame Prepare(const CDrawContext& dc, int viewWidth) const;
    void MeasureColumnLabels(CDrawContext& dc, Frame& f);
    void DrawColumnLabels(CDrawContext& dc, const Frame& f) const;
    void DrawHeaderCells(CDrawContext& dc, const Frame& f) const;
    void DrawRowTitles(CDrawContext& dc, Frame& f);
    void DrawSetLabels(CDrawContext& dc, const Frame& f);
    void DrawUnderlines(CDrawContext& dc, const Frame& f);
    void DrawUnderline(CDrawContext& dc, const Frame& f, int set, COLORREF color);
    void DrawCounts(CDrawContext& dc, const Frame& f);
    void DrawHoverBand(CDrawContext& dc, const Frame& f) const;
    void DrawGrid(CDrawContext& dc, const Frame& f) const;
    void DrawCells(CDrawContext& dc, const Frame& f) const;
    void DrawDiagramRegion(CDrawContext& dc, const Frame& f) const;

    bool IsGreyed(int column) const;
    COLORREF SetColour(int set) const;
    std::string SetLabel(int set) const;

    CWorkspace& workspace_;
    CPermMatrix& matrix_;
    CSetRenderer glyphs_;
    CTextExtentCache extents_;
    int contentWidth_ = 0;
    int titlesWidth_ = 0;
    std::vector<std::string> columnLabels_;  // display labels of the last draw, per column
};
