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

CSize CSetLegend::Measure(CDrawContext& dc) const {
    int width = 0;
    for (const int set : sets_) {
        if (const CSet* s = collection_.GetSet(set)) {
            width = std::max(width, dc.GetTextExtent(s->name, Font()).cx);
        }
    }
    return {width + kSwatch + kSwatchGap + 2 * kPadding,
            static_cast<int>(sets_.size()) * kLineHeight + 2 * kPadding};
}

void CSetLegend::Draw(CDrawContext& dc, int left, int top) const {
    int y = top + kPadding;
    const int x = left + kPadding;
    for (const int set : sets_) {
        const CSet* s = collection_.GetSet(set);
        if (s == nullptr) {
            continue;
        }
        const int swatchTop = y + (kLineHeight - kSwatch) / 2;
        dc.Rectangle({x, swatchTop, x + kSwatch, swatchTop + kSwatch}, CPen::Solid(1, s->color),
                     CBrush::Solid(s->color));
        dc.TextOut(x + kSwatch + kSwatchGap, y + 1, s->name, Font(), ReadableTextColor(s->color),
                   CTextAlign{HAlign::Left, VAlign::Top});
        y += kLineHeight;
    }
}
