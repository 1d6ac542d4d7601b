/*
 * Lays out and draws a colour legend in columns filled from top to bottom. Measure and Draw both
 * take their layout from LinesPerColumn and ColumnWidth, so they must be given the same maxHeight
 * for the drawing to match the measured size.
 */
#include "render/frames/SetLegend.h"

#include <algorithm>

#include "render/diagrams/DiagramLabels.h"

namespace {
constexpr int kSwatch = 11;
constexpr int kSwatchGap = 6;
}  // namespace

std::vector<int> CSetLegend::VisibleSets(const CSetCollection& collection) {
    std::vector<int> sets;
    for (int i = 0; i < collection.GetCount(); ++i) {
        if (collection.IsVisible(static_cast<unsigned>(i))) {
            sets.push_back(i);
        }
    }
    return sets;
}

CFont CSetLegend::Font() {
    return CFont{"Arial", 12, kFontBold, 0};
}

int CSetLegend::LinesPerColumn(int maxHeight) const {
    const int lines = static_cast<int>(sets_.size());
    if (maxHeight <= 0) {
        // At least 1 even for an empty legend, because Measure and Draw divide by this result.
        return std::max(1, lines);
    }
    // Only whole lines count: a maxHeight of 100 leaves 84 after padding, which gives 5 lines of
    // 16. A height too small for one line still gives 1.
    return std::clamp((maxHeight - 2 * kPadding) / kLineHeight, 1, std::max(1, lines));
}

int CSetLegend::ColumnWidth(CDrawContext& dc) const {
    int width = 0;
    for (const int set : sets_) {
        if (const CSet* s = collection_.GetSet(set)) {
            width = std::max(width, dc.GetTextExtent(s->name, Font()).cx);
        }
    }
    return width + kSwatch + kSwatchGap;
}

CSize CSetLegend::Measure(CDrawContext& dc, int maxHeight) const {
    const int lines = static_cast<int>(sets_.size());
    const int perColumn = LinesPerColumn(maxHeight);
    // Rounds up, so 7 lines at 5 per column take 2 columns.
    const int columns = (lines + perColumn - 1) / perColumn;
    return {std::max(1, columns) * (ColumnWidth(dc) + kPadding) + kPadding,
            std::min(lines, perColumn) * kLineHeight + 2 * kPadding};
}

void CSetLegend::Draw(CDrawContext& dc, int left, int top, int maxHeight) const {
    const int perColumn = LinesPerColumn(maxHeight);
    const int columnStep = ColumnWidth(dc) + kPadding;
    int line = 0;
    for (const int set : sets_) {
        const CSet* s = collection_.GetSet(set);
        if (s == nullptr) {
            // The line counter does not advance here, so a missing set leaves no gap.
            continue;
        }
        const int x = left + kPadding + (line / perColumn) * columnStep;
        const int y = top + kPadding + (line % perColumn) * kLineHeight;
        // Centres the swatch in its line: (16 - 11) / 2 puts it 2 pixels down.
        const int swatchTop = y + (kLineHeight - kSwatch) / 2;
        dc.Rectangle({x, swatchTop, x + kSwatch, swatchTop + kSwatch}, CPen::Solid(1, s->color),
                     CBrush::Solid(s->color));
        dc.TextOut(x + kSwatch + kSwatchGap, y + 1, s->name, Font(), ReadableTextColor(s->color),
                   CTextAlign{HAlign::Left, VAlign::Top});
        ++line;
    }
}
