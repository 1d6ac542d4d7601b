#pragma once

#include <string>
#include <utility>
#include <vector>

#include "render/draw/DrawContext.h"
#include "render/draw/TextExtentCache.h"

// Measures and paints the text box of a data tip: the lines stacked in the tip font, the
// first centred and the others left-aligned, inside a one-pixel black outline.
class CDataTipPainter {
public:
    // The default face and size stand for the system's variable-pitch font.
    explicit CDataTipPainter(CFont font = {}) : font_(std::move(font)) {}

    // The widest line's width and the sum of the line heights.
    CSize MeasureText(CDrawContext& dc, const std::vector<std::string>& lines);
    // The tip window's size: the text grown by 4 pixels left and right, 2 top and bottom.
    CSize MeasureWindow(CDrawContext& dc, const std::vector<std::string>& lines);
    // The whole client area of the tip: background, outline and lines.
    void Paint(CDrawContext& dc, const CRect& client, const std::vector<std::string>& lines,
               COLORREF textColor, COLORREF background);

    const CFont& Font() const { return font_; }

private:
    CFont font_;
    CTextExtentCache extents_;
};
