/*
 * Works out, for one element attribute, what its values look like in each matrix column and how
 * they compare with the other columns pooled. MatrixColumnElements turns membership patterns into
 * element indices, and ComputeColumnAttributeStats takes lists of that shape and answers in the
 * same column order. A numeric attribute goes through ComputeNumeric, which sorts the pooled
 * values once and gets each column's rest by leaving out its positions; a categorical one is only
 * counted. The indices fit only attribute values joined to the same element list.
 */
#include "core/attributes/ColumnAttributeStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/attributes/ElementAttributes.h"
#include "core/matrix/PermMatrix.h"
#include "core/ranking/OverlapStatistics.h"
#include "core/stats/EnrichmentSelections.h"
#include "core/stats/RankSumTest.h"

namespace {

// The value at position k (0-based) of the sorted values left when the sorted positions
// taken (ascending) are removed.
double KthOfRest(const std::vector<double>& sorted, const std::vector<std::size_t>& taken,
                 std::size_t k) {
    // Each taken position at or before the target pushes it one further. With taken {0, 2} and k =
    // 1 the target moves from 1 to 2 and then to 3, the second of the free positions 1, 3, 4. This
    // needs k below the number of values left.
    std::size_t skipped = 0;
    while (skipped < taken.size() && taken[skipped] <= k + skipped) {
        ++skipped;
    }
    return sorted[k + skipped];
}

double MedianOfRest(const std::vector<double>& sorted, const std::vector<std::size_t>& taken) {
    // At least one value must be left, as rest - 1 is unsigned and would wrap at 0. Four left
    // average k = 1 and 2; five left use k = 2 twice.
    const std::size_t rest = sorted.size() - taken.size();
    const double low = KthOfRest(sorted, taken, (rest - 1) / 2);
    const double high = KthOfRest(sorted, taken, rest / 2);
    return (low + high) / 2;
}

void ComputeNumeric(const CAttributeColumn& attribute,
                    const std::vector<std::vector<int>>& columnElements,
                    std::vector<CColumnAttributeStats>& stats) {
    // Every value of every column once, with its column.
    std::vector<double> values;
    std::vector<int> columnOf;
    for (std::size_t c = 0; c < columnElements.size(); ++c) {
        for (const int e : columnElements[c]) {
            const double value = attribute.values[static_cast<std::size_t>(e)];
            // NaN means no value; left in, it would also break the ordering that the sort below
            // relies on.
            if (!std::isnan(value)) {
                values.push_back(value);
                columnOf.push_back(static_cast<int>(c));
            }
        }
    }
    const CMidRanks ranks = MidRanks(values);
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Equal values may come out in either order: they share a mid-rank, and swapping them changes
    // no median.
    std::sort(order.begin(), order.end(),
              [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    // Walking the values in sorted order hands each column its values sorted, and the
    // positions they take among all.
    std::vector<double> sorted(values.size());
    std::vector<std::vector<std::size_t>> positions(columnElements.size());
    std::vector<double> rankSums(columnElements.size(), 0.0);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t v = order[i];
        const auto c = static_cast<std::size_t>(columnOf[v]);
        sorted[i] = values[v];
        stats[c].sortedValues.push_back(values[v]);
        positions[c].push_back(i);
        rankSums[c] += ranks.ranks[v];
    }
    const auto total = static_cast<long>(values.size());
    std::vector<std::size_t> tested;
    std::vector<double> logP;
    for (std::size_t c = 0; c < stats.size(); ++c) {
        CColumnAttributeStats& column = stats[c];
        column.box = BoxStatisticsOfSorted(column.sortedValues);
        const long inside = column.box.count;
        const long outside = total - inside;
        // Keeps MedianOfRest from an empty rest; the difference otherwise stays 0.
        if (inside > 0 && outside > 0) {
            column.medianDifference = column.box.median - MedianOfRest(sorted, positions[c]);
        }
        if (inside >= kMinTestedElements && outside >= kMinTestedElements) {
            column.tested = true;
            column.p = RankSumTestP(rankSums[c], inside, outside, ranks.tieTerm);
            tested.push_back(c);
            logP.push_back(std::log(column.p));
        }
    }
    // Only tested columns enter the correction, so logQ[i] belongs to column tested[i]; the others
    // keep p and q at 1.
    const std::vector<double> logQ = BenjaminiHochbergLog(logP);
    for (std::size_t i = 0; i < tested.size(); ++i) {
        stats[tested[i]].q = ProbabilityFromLog(logQ[i]);
    }
}

}  // namespace

std::vector<CColumnAttributeStats> ComputeColumnAttributeStats(
    const CAttributeColumn& attribute, const std::vector<std::vector<int>>& columnElements) {
    std::vector<CColumnAttributeStats> stats(columnElements.size());
    if (attribute.IsNumeric()) {
        ComputeNumeric(attribute, columnElements, stats);
        return stats;
    }
    for (std::size_t c = 0; c < columnElements.size(); ++c) {
        CColumnAttributeStats& column = stats[c];
        column.categoryCounts.assign(attribute.categories.size(), 0);
        for (const int e : columnElements[c]) {
            if (const int code = attribute.codes[static_cast<std::size_t>(e)]; code >= 0) {
                ++column.categoryCounts[static_cast<std::size_t>(code)];
                // The count shares box.count with the numeric case, so WithValues() serves both.
                ++column.box.count;
            }
        }
    }
    return stats;
}

std::vector<std::vector<int>> MatrixColumnElements(const CPermMatrix& matrix,
                                                   const MembershipBits& visibleSets,
                                                   const CElementAttributes& attributes) {
    std::vector<std::vector<int>> elements(static_cast<std::size_t>(matrix.GetColumnCount()));
    for (int c = 0; c < matrix.GetColumnCount(); ++c) {
        // Elements of hidden sets only are not among the elements of the visible sets.
        if ((matrix.Membership()[static_cast<std::size_t>(c)] & visibleSets).None()) {
            // Leaves the list empty but in place, so that indices still equal matrix columns.
            continue;
        }
        for (const std::string& name : ColumnElementNames(matrix, c)) {
            if (const int e = attributes.ElementOf(name); e >= 0) {
                elements[static_cast<std::size_t>(c)].push_back(e);
            }
        }
    }
    return elements;
}
