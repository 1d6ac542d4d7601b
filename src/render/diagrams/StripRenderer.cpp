#include "render/diagrams/StripRenderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "core/ranking/Ranking.h"
#include "render/draw/TextElide.h"

namespace {

constexpr COLORREF kHoveredLabel = Rgb(255, 0, 0);
constexpr int kSmallestTallCell = 100;
constexpr int kSmallestCountedCell = 60;
constexpr int kLabelGap = 10;
constexpr COLORREF kCountColor = Rgb(50, 50, 50);
constexpr int kCaptionInset = 4;

// Three significant digits in the C locale's form.
std::string Short(double value) {
    char text[32];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 3);
    return std::string(text, result.ptr);
}

// p from -log10 p: "0.0123" down to a thousandth, then "3.2e-05", also far below the
// smallest double ("4.5e-612").
std::string ShortProbability(double minusLog10) {
    if (minusLog10 < 3.0) {
        return Short(std::pow(10.0, -minusLog10));
    }
    double exponent = std::floor(-minusLog10);
    double mantissa = std::pow(10.0, -minusLog10 - exponent);
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, mantissa, std::chars_format::fixed, 1);
    if (std::string(text, result.ptr) == "10.0") {  // 9.96 rounds up to the next power
        exponent += 1;
        mantissa = 1.0;
        result = std::to_chars(text, text + sizeof text, mantissa, std::chars_format::fixed, 1);
    }
    const long power = static_cast<long>(exponent);
    return std::string(text, result.ptr) + "e-" + (power > -10 ? "0" : "") + std::to_string(-power);
}

constexpr const char* kNameSeparator = " \xC2\xB7 ";

// The names joined by the separator within width: whole when they fit, else each cut in its
// middle to an equal share, so that every set of the pair or triple keeps its start and end.
std::string FitNames(CDrawContext& dc, const std::string& names, const CFont& font, int width) {
    if (dc.GetTextExtent(names, font).cx <= width) {
        return names;
    }
    std::vector<std::string> parts;
    const std::string separator = kNameSeparator;
    for (std::size_t start = 0;;) {
        const std::size_t end = names.find(separator, start);
        parts.push_back(names.substr(start, end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + separator.size();
    }
    const int gaps = static_cast<int>(parts.size() - 1) * dc.GetTextExtent(separator, font).cx;
    const int share = std::max(0, width - gaps) / static_cast<int>(parts.size());
    // A share too small for a character each side of "…" tells nothing: the names are then
    // cut as one text, which keeps at least the first name's start.
    if (share < dc.GetTextExtent("W\xE2\x80\xA6W", font).cx) {
        return ElideInMiddle(dc, {}, names, {}, font, width);
    }
    std::string fitted;
    for (const std::string& part : parts) {
        fitted += (fitted.empty() ? "" : separator) + ElideInMiddle(dc, {}, part, {}, font, share);
    }
    return ElideInMiddle(dc, {}, fitted, {}, font, width);
}

}  // namespace

std::string CStripRenderer::ValueText(int criterion, double value, long count) {
    const std::string n = "n = " + std::to_string(count);
    switch (criterion) {
        case kIntersectionSize:
            return n;
        case kPValue:
            return "p = " + ShortProbability(value) + ", " + n;
        case kQValue:
            return "q = " + ShortProbability(value) + ", " + n;
        case kOddsRatio:
            return "OR = " + Short(value) + ", " + n;
        case kJaccard:
            return "J = " + Short(value) + ", " + n;
        case kEnrichment:
            return "obs/exp = " + Short(value) + ", " + n;
        default:
            return "overlap = " + Short(value) + ", " + n;
    }
}

std::string CStripRenderer::ShortValueText(int criterion, double value, long count) {
    const std::string full = ValueText(criterion, value, 0);
    return criterion == kIntersectionSize ? "n = " + ShortCount(count)
                                          : full.substr(0, full.find(", n = "));
}

CStripCaption CStripRenderer::Caption(const CSetCollection& collection, const CDiagramModel& model,
                                      int criterion, double value) {
    const long count = RankedCount(model);
    return {ValueText(criterion, value, count), NamesText(collection, model),
            ShortValueText(criterion, value, count)};
}

std::string CStripRenderer::NamesText(const CSetCollection& collection,
                                      const CDiagramModel& model) {
    std::string names;
    for (const int set : {model.a, model.b, model.c}) {
        const CSet* s = collection.GetSet(set);
        if (set >= 0 && s != nullptr) {
            names += (names.empty() ? "" : kNameSeparator) + s->name;
        }
    }
    return names;
}

std::string CStripRenderer::CriterionTitle(int criterion, bool triples) {
    return std::string(triples ? "triples" : "pairs") + " by " + CriterionLabel(criterion);
}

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
    return cell + kLabelGap + (counts ? kCaptionLines * kCountLine : 0) +
           dc.GetTextExtent("0", CFont{}).cy;
}

void CStripRenderer::DrawLabelBand(CDrawContext& dc, const std::vector<int>& labels, int cell,
                                   int clientHeight, int hovered,
                                   const std::vector<CStripCaption>& captions) const {
    if (labels.empty()) {
        return;
    }
    // The strip paints off screen over room for ten cells and shows only the band below
    // the diagrams, where nothing else paints.
    const int bottom = std::max(clientHeight, cell + LabelBand(!captions.empty()));
    dc.FillSolidRect({0, cell + 1, kMaxDiagrams * cell, bottom}, kWhite);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int x = static_cast<int>(i) * cell + cell / 2;
        const COLORREF color = static_cast<int>(i) == hovered ? kHoveredLabel : kBlack;
        dc.TextOut(x, cell + kLabelGap, std::to_string(labels[i]), CFont{}, color,
                   CTextAlign{HAlign::Left, VAlign::Top});
        if (i < captions.size()) {
            const int left = static_cast<int>(i) * cell + kCaptionInset;
            const int width = cell - 2 * kCaptionInset;
            const CStripCaption& caption = captions[i];
            const bool fits =
                caption.shortValue.empty() || dc.GetTextExtent(caption.value, CFont{}).cx <= width;
            const int valueTop = cell + kLabelGap + kCountLine;
            dc.TextOut(left, valueTop,
                       ElideInMiddle(dc, {}, fits ? caption.value : caption.shortValue, {}, CFont{},
                                     width),
                       CFont{}, kCountColor, CTextAlign{HAlign::Left, VAlign::Top});
            dc.TextOut(left, valueTop + kCountLine, FitNames(dc, caption.names, CFont{}, width),
                       CFont{}, kCountColor, CTextAlign{HAlign::Left, VAlign::Top});
        }
    }
}
