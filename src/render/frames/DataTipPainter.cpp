/*
 * Sizes and paints a data tip's stacked lines of text. Measuring and painting take line heights
 * from the same extent cache, so the painted stack is as tall as the measured one, and repeated
 * paints of the same text need no new measurement.
 */
#include "render/frames/DataTipPainter.h"

#include <algorithm>

CSize CDataTipPainter::MeasureText(CDrawContext& dc, const std::vector<std::string>& lines) {
    CSize size;
    for (const std::string& line : lines) {
        const CSize extent = extents_.Measure(dc, line, font_);
        size.cx = std::max(size.cx, extent.cx);
        size.cy += extent.cy;
    }
    return size;
}

CSize CDataTipPainter::MeasureWindow(CDrawContext& dc, const std::vector<std::string>& lines) {
    const CSize text = MeasureText(dc, lines);
    return {text.cx + 8, text.cy + 4};
}

void CDataTipPainter::Paint(CDrawContext& dc, const CRect& client,
                            const std::vector<std::string>& lines, COLORREF textColor,
                            COLORREF background) {
    dc.FillSolidRect(client, background);
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // Right and bottom were reduced by one to keep the outline inside the client area; the first
    // corner is repeated to close it.
    dc.Polyline({{client.left, client.top},
                 {right, client.top},
                 {right, bottom},
                 {client.left, bottom},
                 {client.left, client.top}},
                CPen::Solid(1, kBlack));
    int y = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int height = extents_.Measure(dc, lines[k], font_).cy;
        dc.DrawText({2, y + 1, client.Width(), y + height + 1}, lines[k], font_, textColor,
                    k == 0 ? HAlign::Center : HAlign::Left);
        y += height;
    }
}
