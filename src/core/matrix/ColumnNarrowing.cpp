#include "core/matrix/ColumnNarrowing.h"

#include <algorithm>

int NarrowColumns(const CColumnNarrowing& narrowing, const std::vector<CNarrowedColumn>& columns,
                  const std::vector<std::string>& labels, std::vector<bool>& shown) {
    int hidden = 0;
    std::vector<int> kept;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!shown[c]) {
            continue;
        }
        const CNarrowedColumn& column = columns[c];
        if (column.degree < narrowing.minDegree || column.degree > narrowing.maxDegree ||
            column.count < narrowing.minCount) {
            shown[c] = false;
            ++hidden;
        } else {
            kept.push_back(static_cast<int>(c));
        }
    }
    const auto largest = static_cast<std::size_t>(std::max(0, narrowing.largest));
    if (largest == 0 || kept.size() <= largest) {
        return hidden;
    }
    const auto larger = [&](int a, int b) {
        const auto ua = static_cast<std::size_t>(a);
        const auto ub = static_cast<std::size_t>(b);
        if (columns[ua].count != columns[ub].count) {
            return columns[ua].count > columns[ub].count;
        }
        return labels[ua] < labels[ub];
    };
    std::nth_element(kept.begin(), kept.begin() + static_cast<long>(largest), kept.end(), larger);
    for (auto c = kept.begin() + static_cast<long>(largest); c != kept.end(); ++c) {
        shown[static_cast<std::size_t>(*c)] = false;
        ++hidden;
    }
    return hidden;
}

namespace {

// Digits in groups of three, as the counter lines write counts.
void AppendGrouped(std::string& text, long long value) {
    const std::string digits = std::to_string(value);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
}

}  // namespace

std::string FormatIntersectionSummary(const CIntersectionSummary& summary) {
    std::string text;
    AppendGrouped(text, summary.shownColumns);
    text += " of ";
    AppendGrouped(text, summary.totalColumns);
    text += summary.totalColumns == 1 ? " intersection shown, " : " intersections shown, ";
    AppendGrouped(text, summary.shownElements);
    text += " of ";
    AppendGrouped(text, summary.totalElements);
    text += summary.totalElements == 1 ? " element" : " elements";
    return text;
}
