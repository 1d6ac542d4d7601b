#include "render/matrix/MatrixTipText.h"

#include <cstdio>

namespace {

std::string SetLine(const CSet& set) {
    return set.name + " (" + std::to_string(set.GetElementCount()) + " elements)";
}

std::string Decimal(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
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
    lines.push_back(std::string(mode == CountMode::Inclusive ? "inclusive" : "exclusive") +
                    Decimal(" expected %.1f", size.Expected(mode)) +
                    Decimal(", deviation %+.1f", size.Deviation(mode)));
    if (hit.code == HitCode::Cell && set != nullptr) {
        lines.push_back(SetLine(*set));
    }
    return lines;
}
