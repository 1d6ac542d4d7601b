/*
 * Builds the tip's lines in a fixed order, with the hit code choosing between a set's line and a
 * column's. A hit that names no existing set or column gives an empty list. Sizes and expectations
 * are read from the workspace's matrix, while query matches are asked of the renderer, which may
 * first have to count them again and so is passed non-const.
 */
#include "render/matrix/MatrixTipText.h"

#include "core/attributes/QueryMarks.h"
#include "core/import/CLocaleNumbers.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/options/IntersectionOptions.h"

namespace {

std::string SetLine(const CSet& set) {
    return set.name + " (" + std::to_string(set.GetElementCount()) + " elements)";
}

// "+1.5" or "-0.3": the sign always written.
std::string SignedFixed(double value) {
    // Only the plus is added here, zero included; a negative number brings its own minus.
    return (value >= 0 ? "+" : "") + FormatFixed(value, 1);
}

// "padj < 0.05: 12 of 45" for each marked query: how many of the elements the column's
// count counts match, as its bar's shares show them.
void AddQueryLines(const CWorkspace& workspace, int column, CMatrixRenderer& renderer,
                   std::vector<std::string>& lines) {
    const std::vector<CQueryMark>& marks = workspace.queryMarks;
    const std::vector<int>& matching = renderer.QueryCountsOf(column);
    // Marks and counts are paired by position, so the loop ends with the shorter list.
    for (std::size_t q = 0; q < marks.size() && q < matching.size(); ++q) {
        lines.push_back(marks[q].text + ": " + std::to_string(matching[q]) + " of " +
                        std::to_string(workspace.matrix.ShownCount(column)));
    }
}

}  // namespace

std::vector<std::string> MatrixTipLines(const CWorkspace& workspace, const CMatrixHit& hit,
                                        CMatrixRenderer& renderer) {
    const CPermMatrix& matrix = workspace.matrix;
    std::vector<std::string> lines;
    const CSet* set = workspace.collection.GetSet(hit.set);
    if (hit.code == HitCode::SetLabel) {
        if (set != nullptr) {
            lines.push_back(SetLine(*set));
        }
        return lines;
    }
    // This range check must stay ahead of the lookups below, which index by column.
    if ((hit.code != HitCode::ColumnHeader && hit.code != HitCode::Cell) || hit.column < 0 ||
        hit.column >= matrix.GetColumnCount()) {
        return lines;
    }
    const auto i = static_cast<std::size_t>(hit.column);
    // Counts the elements beyond the first, so 1 gives "A and 1 more element" and 0 leaves the
    // name alone.
    const int extra = matrix.ColumnGroups()[i].extra;
    std::string first = matrix.Elements()[i];
    if (extra > 0) {
        first +=
            " and " + std::to_string(extra) + (extra == 1 ? " more element" : " more elements");
    }
    lines.push_back(first);
    const CIntersectionSize& size = matrix.IntersectionSizeOf(hit.column);
    const CountMode mode = matrix.GetCountMode();
    lines.push_back("exclusive " + std::to_string(size.exclusive) + ", inclusive " +
                    std::to_string(size.inclusive));
    // The counting mode selects only the expectation and deviation; both counts are listed above
    // in either case.
    lines.push_back(std::string(CountModeName(mode)) + " expected " +
                    FormatFixed(size.Expected(mode), 1) + ", deviation " +
                    SignedFixed(size.Deviation(mode)));
    if (hit.code == HitCode::Cell && set != nullptr) {
        lines.push_back(SetLine(*set));
    }
    AddQueryLines(workspace, hit.column, renderer, lines);
    return lines;
}
