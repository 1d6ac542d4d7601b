#include "render/matrix/MatrixTipText.h"

#include <algorithm>
#include <cstdint>

#include "core/attributes/QueryMarks.h"
#include "core/import/CLocaleNumbers.h"
#include "core/matrix/IntersectionSizes.h"
#include "core/options/IntersectionOptions.h"
#include "core/stats/EnrichmentSelections.h"

namespace {

std::string SetLine(const CSet& set) {
    return set.name + " (" + std::to_string(set.GetElementCount()) + " elements)";
}

// "+1.5" or "-0.3": the sign always written.
std::string SignedFixed(double value) {
    return (value >= 0 ? "+" : "") + FormatFixed(value, 1);
}

}  // namespace

namespace {

// The elements the column's count counts: its own, and in inclusive mode those of every
// column whose sets hold its sets.
std::vector<std::string> CountedElementNames(const CWorkspace& workspace, int column) {
    const CPermMatrix& matrix = workspace.matrix;
    if (matrix.GetCountMode() != CountMode::Inclusive) {
        return ColumnElementNames(matrix, column);
    }
    std::vector<std::string> names;
    for (const int holding :
         ColumnsHoldingPattern(matrix.Membership(), workspace.collection.visibleSets, column)) {
        const std::vector<std::string> more = ColumnElementNames(matrix, holding);
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

// "padj < 0.05: 12 of 45" for each marked query: how many of the elements the column's
// count counts match.
void AddQueryLines(const CWorkspace& workspace, int column, std::vector<std::string>& lines) {
    const std::vector<CQueryMark>& marks = workspace.queryMarks;
    if (marks.empty()) {
        return;
    }
    const std::vector<std::string> names = CountedElementNames(workspace, column);
    const std::vector<std::uint8_t> masks = QueryMaskOfElements(names, workspace.attributes, marks);
    for (std::size_t q = 0; q < marks.size(); ++q) {
        const auto matching = std::count_if(masks.begin(), masks.end(),
                                            [q](std::uint8_t mask) { return (mask >> q) & 1u; });
        lines.push_back(marks[q].text + ": " + std::to_string(matching) + " of " +
                        std::to_string(names.size()));
    }
}

}  // namespace

std::vector<std::string> MatrixTipLines(const CWorkspace& workspace, const CMatrixHit& hit) {
    const CPermMatrix& matrix = workspace.matrix;
    std::vector<std::string> lines;
    const CSet* set = workspace.collection.GetSet(hit.set);
    if (hit.code == HitCode::SetLabel) {
        if (set != nullptr) {
            lines.push_back(SetLine(*set));
        }
        return lines;
    }
    if ((hit.code != HitCode::ColumnHeader && hit.code != HitCode::Cell) || hit.column < 0 ||
        hit.column >= matrix.GetColumnCount()) {
        return lines;
    }
    const auto i = static_cast<std::size_t>(hit.column);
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
    lines.push_back(std::string(CountModeName(mode)) + " expected " +
                    FormatFixed(size.Expected(mode), 1) + ", deviation " +
                    SignedFixed(size.Deviation(mode)));
    if (hit.code == HitCode::Cell && set != nullptr) {
        lines.push_back(SetLine(*set));
    }
    AddQueryLines(workspace, hit.column, lines);
    return lines;
}
