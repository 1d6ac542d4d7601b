#include "core/diagrams/RegionAnchors.h"

#include <algorithm>
#include <vector>

long ExclusiveCount(const CDiagramModel& m, int region) {
    switch (region) {
        case kRegionSetA:
            return m.sizeA - m.nAB - m.nAC + m.nABC;
        case kRegionSetB:
            return m.sizeB - m.nAB - m.nBC + m.nABC;
        case kRegionSetC:
            return m.HasC() ? m.sizeC - m.nAC - m.nBC + m.nABC : 0;
        case kRegionAB:
            return m.nAB - m.nABC;
        case kRegionAC:
            return m.nAC - m.nABC;
        case kRegionBC:
            return m.nBC - m.nABC;
        case kRegionABC:
            return m.nABC;
        default:
            return 0;
    }
}

namespace {

// Chamfer weights of a straight and a diagonal grid step (3 and 4 approximate 1 and
// sqrt 2), so distances come out in thirds of a grid step.
constexpr int kStraight = 3;
constexpr int kDiagonal = 4;

// The Fan drawing ends every sector 2 degrees before its span does; the regions as drawn
// are found on a geometry whose spans end there too.
CFanGeometry DrawnFan(CFanGeometry fan) {
    for (double* end : {&fan.endA, &fan.endB, &fan.endC}) {
        const double start = end == &fan.endA   ? fan.startA
                             : end == &fan.endB ? fan.startB
                                                : fan.startC;
        if (*end != start && start + kFullTurn != *end) {
            *end = std::max(start, *end - kSectorGap);
        }
    }
    return fan;
}

// The sampling grid: `columns` × `rows` samples `step` pixels apart, the first at
// (left + step / 2, top + step / 2).
struct CSampleGrid {
    int left = 0;
    int top = 0;
    int columns = 0;
    int rows = 0;
    int step = 1;
};

// The anchors of the regions sampled on the grid: a forward and a backward chamfer pass
// give each sample its distance to the nearest sample of another region or to the edge of
// the grid; each region's anchor is its sample farthest from both.
template <typename RegionAt>
std::array<CRegionAnchor, 8> AnchorsOnGrid(const CSampleGrid& grid, RegionAt regionAt) {
    std::array<CRegionAnchor, 8> anchors{};
    const int columns = grid.columns;
    const int rows = grid.rows;
    const int step = grid.step;
    if (columns <= 0 || rows <= 0) {
        return anchors;
    }
    const auto at = [columns](int col, int row) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(col);
    };
    const auto x = [&](int col) { return grid.left + col * step + step / 2; };
    const auto y = [&](int row) { return grid.top + row * step + step / 2; };
    std::vector<int> region(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            region[at(col, row)] = regionAt(x(col), y(row));
        }
    }
    std::vector<int> distance(region.size());
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int edge =
                kStraight * (1 + std::min({col, row, columns - 1 - col, rows - 1 - row}));
            distance[at(col, row)] = edge;
        }
    }
    const auto relax = [&](int col, int row, int dc, int dr, int weight) {
        const int c = col + dc;
        const int r = row + dr;
        if (c < 0 || r < 0 || c >= columns || r >= rows) {
            return;
        }
        int& d = distance[at(col, row)];
        const int through =
            region[at(c, r)] != region[at(col, row)] ? weight : distance[at(c, r)] + weight;
        d = std::min(d, through);
    };
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            relax(col, row, -1, 0, kStraight);
            relax(col, row, 0, -1, kStraight);
            relax(col, row, -1, -1, kDiagonal);
            relax(col, row, 1, -1, kDiagonal);
        }
    }
    for (int row = rows - 1; row >= 0; --row) {
        for (int col = columns - 1; col >= 0; --col) {
            relax(col, row, 1, 0, kStraight);
            relax(col, row, 0, 1, kStraight);
            relax(col, row, 1, 1, kDiagonal);
            relax(col, row, -1, 1, kDiagonal);
        }
    }
    std::array<int, 8> best{};
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int r = region[at(col, row)];
            const int d = distance[at(col, row)];
            if (r <= kRegionNone || r > kRegionABC || d <= best[static_cast<std::size_t>(r)]) {
                continue;
            }
            best[static_cast<std::size_t>(r)] = d;
            CRegionAnchor& anchor = anchors[static_cast<std::size_t>(r)];
            anchor.found = true;
            anchor.point = {x(col), y(row)};
            // Kept on the safe side: the chamfer distance overestimates the true one by up
            // to 8 %, and a sample next to another region lies up to a step from the edge.
            anchor.clearance = std::max(0, d * step * 92 / (kStraight * 100) - step);
        }
    }
    return anchors;
}

// Where a region missed by the coarse grid may still lie: inside the smallest circle of its
// sets for the Venn, anywhere in the client for the Fan.
CSampleGrid FineGridFor(const CDiagram& diagram, int region) {
    const CDiagramModel& model = diagram.Model();
    CSampleGrid grid{0, 0, model.width, model.height, 1};
    if (model.kind != DiagramKind::kVenn) {
        return grid;
    }
    int smallest = -1;
    CDiagramCircle circle;
    for (const DiagramSlot slot : SlotsOfRegion(region)) {
        const CDiagramCircle c = diagram.Venn().Circle(slot);
        if (smallest < 0 || c.radius < smallest) {
            smallest = c.radius;
            circle = c;
        }
    }
    const int left = std::clamp(circle.centre.x - circle.radius, 0, model.width);
    const int top = std::clamp(circle.centre.y - circle.radius, 0, model.height);
    const int right = std::clamp(circle.centre.x + circle.radius + 1, 0, model.width);
    const int bottom = std::clamp(circle.centre.y + circle.radius + 1, 0, model.height);
    return {left, top, right - left, bottom - top, 1};
}

}  // namespace

std::array<CRegionAnchor, 8> FindRegionAnchors(const CDiagram& diagram, int step) {
    const CDiagramModel& model = diagram.Model();
    step = std::max(step, 1);
    if (!model.HasSets()) {
        return {};
    }
    const CFanGeometry drawnFan = DrawnFan(diagram.Fan());
    const auto regionAt = [&](int x, int y) {
        return model.kind == DiagramKind::kVenn ? VennHitTest(diagram.Venn(), x, y)
                                                : FanHitTest(drawnFan, model, x, y);
    };
    std::array<CRegionAnchor, 8> anchors =
        AnchorsOnGrid({0, 0, model.width / step, model.height / step, step}, regionAt);
    // A region thinner than the grid's step that holds elements is looked for pixel by
    // pixel, so that its count can point into it rather than somewhere near it.
    for (int region = kRegionSetA; region <= kRegionABC; ++region) {
        CRegionAnchor& anchor = anchors[static_cast<std::size_t>(region)];
        if (anchor.found || step == 1 || ExclusiveCount(model, region) == 0) {
            continue;
        }
        const CRegionAnchor fine =
            AnchorsOnGrid(FineGridFor(diagram, region), regionAt)[static_cast<std::size_t>(region)];
        if (fine.found) {
            anchor = fine;
        }
    }
    return anchors;
}
