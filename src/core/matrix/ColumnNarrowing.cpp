/*
 * Hides columns in two steps over the same shown flags: fixed limits on degree and count first,
 * then a cut to the largest of what passed. Only survivors of the first step compete in the
 * second. The summary text is formatted separately from totals the caller supplies.
 */
#include "core/matrix/ColumnNarrowing.h"
#include "core/import/CLocaleNumbers.h"

#include <algorithm>

int NarrowColumns(const CColumnNarrowing& narrowing, const std::vector<CNarrowedColumn>& columns,
                  const std::vector<std::string>& labels, std::vector<bool>& shown) {
    int hidden = 0;
    std::vector<int> kept;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // A column hidden on entry is neither counted in the result nor given a place among the
        // largest.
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
    // A negative limit becomes 0 and so means no limit, too.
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
    // A full sort is not needed, only which columns fall on each side of the cut. With counts 9,
    // 5, 5, 2 and a limit of 2, the 9 stays along with the 5 whose label comes first.
    std::nth_element(kept.begin(), kept.begin() + static_cast<long>(largest), kept.end(), larger);
    for (auto c = kept.begin() + static_cast<long>(largest); c != kept.end(); ++c) {
        shown[static_cast<std::size_t>(*c)] = false;
        ++hidden;
    }
    return hidden;
}

std::string FormatIntersectionSummary(const CIntersectionSummary& summary) {
    return WithThousands(summary.shownColumns) + " of " + WithThousands(summary.totalColumns) +
           (summary.totalColumns == 1 ? " intersection shown, " : " intersections shown, ") +
           WithThousands(summary.shownElements) + " of " + WithThousands(summary.totalElements) +
           (summary.totalElements == 1 ? " element" : " elements");
}
