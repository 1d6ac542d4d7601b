/*
 * Places two or three circles sized by their sets, fits them into the view, and derives hit
 * regions and highlight shapes from them. PlaceVennCircles sets radii and centres from the counts,
 * and FitToView must follow, since it moves and scales that result. Hit tests and drawing both
 * read the fitted circles. The circles only approximate the counts, so highlights check the counts
 * before shaping an overlap. Overlap outlines are traced counter-clockwise between circle
 * crossings rounded to whole pixels, which is why the corner tests allow a tolerance.
 */
#include "core/diagrams/VennGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Added once to the box's width and height, so both sides share it, and it scales along with the
// figure.
constexpr int kFitMargin = 30;
// Pixels left between circles of sets without common elements, before FitToView scales the figure.
constexpr int kDisjointGap = 10;

int Near(double v) {
    return static_cast<int>(v + 0.5);
}

struct Bounds {
    int minX, maxX, minY, maxY;
};

Bounds BoundsOf(const CVennGeometry& g) {
    Bounds b{g.xA - g.rA, g.xA + g.rA, g.yA - g.rA, g.yA + g.rA};
    const auto include = [&b](int x, int y, int r) {
        b.minX = std::min(b.minX, x - r);
        b.maxX = std::max(b.maxX, x + r);
        b.minY = std::min(b.minY, y - r);
        b.maxY = std::max(b.maxY, y + r);
    };
    include(g.xB, g.yB, g.rB);
    if (g.hasC) {
        include(g.xC, g.yC, g.rC);
    }
    return b;
}

// Expects all centres on the view's centre; A stays there while B and C are moved. The distances
// are those between centres.
void PlaceWithCommonElements(CVennGeometry& g, const CDiagramModel& m, int dAB, int dAC, int dBC) {
    const int cx = g.cx, cy = g.cy;
    if (m.sizeB == m.nAB && m.sizeC == m.nAC) {
        // Both inside A: B touches A inside on the left, C follows, and the pair is
        // centred inside A.
        g.xB = cx - g.rA + g.rB;
        g.yB = cy;
        g.xC = g.xB + dBC;
        g.yC = cy;
        // Half of the room left at the right evens out both sides. With cx 100, radii 80, 30 and
        // 20 and dBC 40, B starts at 50 and C at 90; the shift of 35 leaves 35 pixels free on
        // either side.
        const int shift = ((cx + g.rA) - (g.xC + g.rC)) / 2;
        g.xB += shift;
        g.xC += shift;
        return;
    }
    g.yB = cy;
    // A set wholly inside another is drawn concentric with it; otherwise B goes to the right of A
    // by their distance.
    g.xB = m.sizeB == m.nAB ? cx : cx + dAB;
    if (m.sizeC == m.nAC) {
        g.xC = cx;
        g.yC = cy;
    } else if (m.sizeC == m.nBC) {
        g.xC = g.xB;
        g.yC = g.yB;
    } else {
        // C goes down and to the right at 45 degrees, so that its distance from A stays about dAC:
        // 100 gives 70 in each direction.
        const int k = static_cast<int>(dAC * std::sqrt(2.0) * 0.5);
        g.xC = cx + k;
        g.yC = cy + k;
    }
}

// Handles two sets as well as three without a common element. Like its counterpart, it starts from
// centres that all stand on the view's centre.
void PlaceWithoutCommonElements(CVennGeometry& g, const CDiagramModel& m, int dAB, int dAC,
                                int dBC) {
    const int cx = g.cx, cy = g.cy;
    g.yB = cy;
    if (m.nAB == 0) {
        // The centres are both radii plus the gap apart, so the circles cannot touch.
        g.xB = cx + g.rB + g.rA + kDisjointGap;
    } else {
        g.xB = m.sizeB == m.nAB ? cx : cx + dAB;
    }
    if (!g.hasC) {
        return;
    }
    // Containment is checked before overlap, because a contained set also has a nonzero pair
    // count. An empty C takes this branch as well, since 0 equals 0.
    if (m.sizeC == m.nAC) {
        g.xC = cx;
        g.yC = cy;
    } else if (m.sizeC == m.nBC) {
        g.xC = g.xB;
        g.yC = g.yB;
    } else if (m.nAC != 0) {
        // B lies to the right when it is not concentric with A, so C takes the left side.
        g.xC = cx - dAC;
        g.yC = cy;
    } else if (m.nBC != 0) {
        g.xC = g.xB + dBC;
        g.yC = g.yB;
    } else {
        // C shares nothing with either set and continues the row to the right of B.
        g.xC = g.xB + g.rC + g.rB + kDisjointGap;
        g.yC = g.yB;
    }
}

// Centres the bounding box of the circles on the view, then scales the figure about the
// view's centre so that the box plus the margin fits the tighter direction.
void FitToView(CVennGeometry& g, const CDiagramModel& m) {
    const Bounds b = BoundsOf(g);
    // A box from 100 to 380 has its middle at 240; with cx = 200 everything moves by -40.
    const int moveX = g.cx - (b.minX + b.maxX) / 2;
    const int moveY = g.cy - (b.minY + b.maxY) / 2;
    g.xA += moveX, g.xB += moveX, g.xC += moveX;
    g.yA += moveY, g.yB += moveY, g.yC += moveY;
    // In a 400 by 300 view a 280 by 200 box gives 400 / 310 and 300 / 230, and the smaller, about
    // 1.29, is used. A factor above 1 enlarges small figures.
    const double sx = static_cast<double>(m.width) / (b.maxX - b.minX + kFitMargin);
    const double sy = static_cast<double>(m.height) / (b.maxY - b.minY + kFitMargin);
    const double s = sx < sy ? sx : sy;
    for (int* r : {&g.rA, &g.rB, &g.rC}) {
        *r = static_cast<int>(*r * s);
    }
    for (int* x : {&g.xA, &g.xB, &g.xC}) {
        *x = g.cx + static_cast<int>((*x - g.cx) * s);
    }
    for (int* y : {&g.yA, &g.yB, &g.yC}) {
        *y = g.cy + static_cast<int>((*y - g.cy) * s);
    }
}

bool Inside(const CDiagramCircle& c, int x, int y) {
    const long dx = x - c.centre.x;
    const long dy = y - c.centre.y;
    // Comparing squares avoids the root, and a point exactly on the circle counts as inside.
    return dx * dx + dy * dy <= static_cast<long>(c.radius) * c.radius;
}

double AngleOf(const CDiagramCircle& c, CDiagramPoint p) {
    // The y difference is reversed so that angles grow counter-clockwise on screen; results lie
    // between -180 and 180.
    return std::atan2(static_cast<double>(c.centre.y - p.y),
                      static_cast<double>(p.x - c.centre.x)) *
           180.0 / std::numbers::pi;
}

CDiagramSegment ArcSegment(const CDiagramCircle& circle, CDiagramPoint from, CDiagramPoint to) {
    CDiagramSegment segment;
    segment.kind = CDiagramSegment::Kind::kArc;
    segment.arc = ArcBetween(circle, from, to);
    return segment;
}

CDiagramShape CircleShape(const CDiagramCircle& circle) {
    CDiagramShape shape;
    shape.kind = CDiagramShape::Kind::kCircle;
    shape.circle = circle;
    return shape;
}

// The smaller circle of two, the first on equal radii.
const CDiagramCircle& Smaller(const CDiagramCircle& c1, const CDiagramCircle& c2) {
    return c2.radius < c1.radius ? c2 : c1;
}

// IntersectCircles gives nothing for nested circles as well as for separate ones. The callers ask
// only for pairs with common elements, and the smaller circle then stands for the overlap.
CDiagramShape Lens(const CDiagramCircle& c1, const CDiagramCircle& c2) {
    const auto crossing = IntersectCircles(c1, c2);
    if (!crossing) {
        return CircleShape(Smaller(c1, c2));
    }
    const auto [p, q] = *crossing;
    CDiagramShape shape;
    shape.kind = CDiagramShape::Kind::kPath;
    shape.path.start = p;
    // The point order from IntersectCircles makes both counter-clockwise arcs the inner ones; with
    // p and q exchanged, the path would follow the outer sides.
    shape.path.segments = {ArcSegment(c1, p, q), ArcSegment(c2, q, p)};
    return shape;
}

// The crossings are whole pixels, so "on a circle" and "inside a disc" allow a little.
constexpr double kOnCircleSlack = 1.5;

double DistanceToCentre(const CDiagramCircle& c, double x, double y) {
    return std::hypot(x - c.centre.x, y - c.centre.y);
}

bool InsideAll(const std::array<CDiagramCircle, 3>& discs, double x, double y, double slack) {
    return std::all_of(discs.begin(), discs.end(), [&](const CDiagramCircle& c) {
        return DistanceToCentre(c, x, y) <= c.radius + slack;
    });
}

// A corner of the common region: a crossing of two circles inside the third, with every
// circle it lies on.
struct CCorner {
    CDiagramPoint point;
    // Indices into the array of discs, without repeats; EdgeBetween looks here for a circle that
    // two corners share.
    std::vector<int> circles;
};

std::vector<CCorner> CommonCorners(const std::array<CDiagramCircle, 3>& discs) {
    std::vector<CCorner> corners;
    for (int i = 0; i < 3; ++i) {
        for (int j = i + 1; j < 3; ++j) {
            const auto crossing = IntersectCircles(discs[i], discs[j]);
            if (!crossing) {
                continue;
            }
            for (const CDiagramPoint p : {crossing->first, crossing->second}) {
                // The two crossing circles are tested along with the third; rounding moves a
                // crossing by less than the slack, so they do not reject their own point.
                if (!InsideAll(discs, p.x, p.y, kOnCircleSlack)) {
                    continue;
                }
                // Where all three cross in one point, that point is one corner.
                const auto same =
                    std::find_if(corners.begin(), corners.end(), [&](const CCorner& c) {
                        return std::abs(c.point.x - p.x) <= 1 && std::abs(c.point.y - p.y) <= 1;
                    });
                // The reference is taken after the vector may have grown and is no longer used
                // when the next corner is added, which could move the elements.
                CCorner& corner =
                    same != corners.end() ? *same : corners.emplace_back(CCorner{p, {}});
                // A merged corner collects all three circles, so that any of them can carry an
                // edge from it.
                for (int k : {i, j}) {
                    if (std::find(corner.circles.begin(), corner.circles.end(), k) ==
                        corner.circles.end()) {
                        corner.circles.push_back(k);
                    }
                }
            }
        }
    }
    return corners;
}

// The boundary from one corner to the next runs counter-clockwise along a circle through
// both whose arc between them stays inside all three discs.
CDiagramSegment EdgeBetween(const std::array<CDiagramCircle, 3>& discs, const CCorner& from,
                            const CCorner& to) {
    std::optional<CDiagramArc> best;
    bool bestInside = false;
    for (int k : from.circles) {
        if (std::find(to.circles.begin(), to.circles.end(), k) == to.circles.end()) {
            continue;
        }
        const CDiagramArc arc =
            ArcBetween(discs[static_cast<std::size_t>(k)], from.point, to.point);
        // The ends already lie on the region, so the arc's midpoint decides whether it runs inside
        // or around the outside.
        const double middle = (arc.startDegrees + arc.sweepDegrees / 2) * std::numbers::pi / 180;
        const bool inside = InsideAll(discs, arc.centre.x + arc.radius * std::cos(middle),
                                      arc.centre.y - arc.radius * std::sin(middle), kOnCircleSlack);
        // An inside arc beats an outside one whatever its length; between equals the shorter wins.
        // A 200 degree arc inside is preferred to a 30 degree arc outside.
        if (!best || (inside && !bestInside) ||
            (inside == bestInside && arc.sweepDegrees < best->sweepDegrees)) {
            best = arc;
            bestInside = inside;
        }
    }
    CDiagramSegment segment;
    if (best) {
        segment.kind = CDiagramSegment::Kind::kArc;
        segment.arc = *best;
    } else {
        // Without a shared circle the segment keeps its default kind, a straight line.
        segment.to = to.point;
    }
    return segment;
}

// The region common to all three discs, whatever their arrangement. Without corners it is
// a whole circle (the one inside both others) or empty; otherwise it is convex, and its
// corners in counter-clockwise order are joined by arcs of the circles through them.
std::optional<CDiagramShape> CommonRegion(const CDiagramCircle& a, const CDiagramCircle& b,
                                          const CDiagramCircle& c) {
    const std::array<CDiagramCircle, 3> discs = {a, b, c};
    std::vector<CCorner> corners = CommonCorners(discs);
    // One corner is only a touching point and bounds no area, so it is treated like none.
    if (corners.size() < 2) {
        for (const CDiagramCircle& inner : discs) {
            if (InsideAll(discs, inner.centre.x, inner.centre.y, 0) &&
                std::all_of(discs.begin(), discs.end(), [&](const CDiagramCircle& outer) {
                    // A disc lies inside another if centre distance plus its radius does not
                    // exceed the other's: distance 30 and radius 20 fit into radius 50. Each disc
                    // passes the test against itself.
                    return DistanceToCentre(outer, inner.centre.x, inner.centre.y) + inner.radius <=
                           outer.radius + kOnCircleSlack;
                })) {
                return CircleShape(inner);
            }
        }
        return std::nullopt;
    }
    double sumX = 0.0;
    double sumY = 0.0;
    for (const CCorner& corner : corners) {
        sumX += corner.point.x;
        sumY += corner.point.y;
    }
    // The mean of the corners lies within the convex region, so sorting by angle around it gives
    // their order along the boundary. The flipped y makes that order counter-clockwise, as
    // ArcBetween expects.
    const double midX = sumX / static_cast<double>(corners.size());
    const double midY = sumY / static_cast<double>(corners.size());
    const auto angle = [&](const CCorner& corner) {
        return std::atan2(midY - corner.point.y, corner.point.x - midX);
    };
    std::sort(corners.begin(), corners.end(),
              [&](const CCorner& p, const CCorner& q) { return angle(p) < angle(q); });
    CDiagramShape shape;
    shape.kind = CDiagramShape::Kind::kPath;
    shape.path.start = corners.front().point;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        shape.path.segments.push_back(
            EdgeBetween(discs, corners[k], corners[(k + 1) % corners.size()]));
    }
    return shape;
}

std::optional<CDiagramShape> HighlightShape(const CVennGeometry& g, const CDiagramModel& m) {
    const CDiagramCircle a = g.Circle(kSlotA);
    const CDiagramCircle b = g.Circle(kSlotB);
    const CDiagramCircle c = g.Circle(kSlotC);
    switch (m.highlight) {
        case kRegionSetA:
            return CircleShape(a);
        case kRegionSetB:
            return CircleShape(b);
        case kRegionAB:
            // Circles may overlap on screen although the sets share nothing, so the count decides
            // whether there is a region.
            return m.nAB > 0 ? std::optional(Lens(a, b)) : std::nullopt;
        default:
            break;
    }
    if (!g.hasC) {
        return std::nullopt;
    }
    switch (m.highlight) {
        case kRegionSetC:
            return CircleShape(c);
        case kRegionAC:
            return m.nAC > 0 ? std::optional(Lens(a, c)) : std::nullopt;
        case kRegionBC:
            return m.nBC > 0 ? std::optional(Lens(b, c)) : std::nullopt;
        case kRegionABC:
            return m.nABC > 0 ? CommonRegion(a, b, c) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

CDiagramCircle CVennGeometry::Circle(DiagramSlot slot) const {
    switch (slot) {
        case kSlotA:
            return {{xA, yA}, rA};
        case kSlotB:
            return {{xB, yB}, rB};
        default:
            return {{xC, yC}, rC};
    }
}

int CVennGeometry::Extent() const {
    // An extent of 0 keeps figures that are not shown from setting the common scale of a row.
    if (!shown) {
        return 0;
    }
    const Bounds b = BoundsOf(*this);
    return std::max(b.maxX - b.minX, b.maxY - b.minY);
}

CVennGeometry ComputeVennGeometry(const CDiagramModel& m) {
    CVennGeometry g = PlaceVennCircles(m);
    if (g.shown) {
        FitToView(g, m);
    }
    return g;
}

CVennGeometry PlaceVennCircles(const CDiagramModel& m) {
    CVennGeometry g;
    g.cx = m.width / 2;
    g.cy = m.height / 2;
    g.hasC = m.HasC();
    // Same rule as the Fan diagram: no sets, no elements or a view too small: nothing.
    if (!m.HasSets() || m.unionSize <= 0 || std::min(m.width, m.height) / 2 - 15 <= 0) {
        return g;
    }
    g.shown = true;
    const int c = std::min(m.width, m.height) / 2;
    const double k = static_cast<double>(c) * c;
    const double u = static_cast<double>(m.unionSize);
    // Area follows the set's share of the union, and the whole union would get radius c. With c =
    // 150, 25 of 100 elements give radius 75.
    const auto radius = [&](long size) { return static_cast<int>(std::sqrt(size * k / u)); };
    g.rA = radius(m.sizeA) + 3;
    g.rB = radius(m.sizeB);
    // The -3 keeps equal circles apart; a tiny set must not get a negative radius.
    g.rC = g.hasC ? std::max(0, radius(m.sizeC) - 3) : 0;
    // The overlap along the centre line is as deep as the diameter of a circle for the common
    // elements: 4 of 100 with c = 150 give radius 30, so depth 60.
    const auto depth = [&](long x) { return 2 * std::sqrt(x * k / u); };
    const int dAB = static_cast<int>(g.rA - depth(m.nAB) + g.rB);
    const int dAC = static_cast<int>(g.rA - depth(m.nAC) + g.rC);
    const int dBC = static_cast<int>(g.rB - depth(m.nBC) + g.rC);
    // Both placement functions rely on this start and leave untouched the coordinates that already
    // fit.
    g.xA = g.xB = g.xC = g.cx;
    g.yA = g.yB = g.yC = g.cy;
    // With two sets nABC stays 0, so the first branch can count on a C.
    if (m.nABC > 0) {
        PlaceWithCommonElements(g, m, dAB, dAC, dBC);
    } else {
        PlaceWithoutCommonElements(g, m, dAB, dAC, dBC);
    }
    return g;
}

DiagramRegion VennHitTest(const CVennGeometry& g, int x, int y) {
    if (!g.shown) {
        return kRegionNone;
    }
    const bool inA = Inside(g.Circle(kSlotA), x, y);
    const bool inB = Inside(g.Circle(kSlotB), x, y);
    // Without a third set its circle has radius 0 on A's centre, and that one pixel would
    // otherwise count as C.
    const bool inC = g.hasC && Inside(g.Circle(kSlotC), x, y);
    if (inA && inB)
        return inC ? kRegionABC : kRegionAB;
    if (inA)
        return inC ? kRegionAC : kRegionSetA;
    if (inB)
        return inC ? kRegionBC : kRegionSetB;
    return inC ? kRegionSetC : kRegionNone;
}

// The crossings lie on the radical line of the two circles: at distance a from the first
// centre along the centre line and h to either side of it.
std::optional<std::pair<CDiagramPoint, CDiagramPoint>> IntersectCircles(const CDiagramCircle& c1,
                                                                        const CDiagramCircle& c2) {
    const double dx = c2.centre.x - c1.centre.x;
    const double dy = c2.centre.y - c1.centre.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double r1 = c1.radius;
    const double r2 = c2.radius;
    // Separate, nested and touching circles give nothing. The strict comparison also ensures d > 0
    // for the divisions below.
    if (!(std::abs(r1 - r2) < d && d < r1 + r2)) {
        return std::nullopt;
    }
    // Centres (10, 10) and (16, 10) with radii 5 give d = 6, a = 3 and h = 4, so the crossings are
    // (13, 14) and (13, 6).
    const double a = (d * d + r1 * r1 - r2 * r2) / (2 * d);
    // Rounding can push the difference slightly below zero when the circles barely cross, and the
    // root would then be NaN.
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const double mx = c1.centre.x + a * dx / d;
    const double my = c1.centre.y + a * dy / d;
    CDiagramPoint p{Near(mx - h * dy / d), Near(my + h * dx / d)};
    CDiagramPoint q{Near(mx + h * dy / d), Near(my - h * dx / d)};
    // Fixes the order: with c2 to the right of c1, p is the lower crossing on screen and q the
    // upper one. Lens depends on it.
    if (static_cast<double>(q.y - p.y) * dx - static_cast<double>(q.x - p.x) * dy > 0) {
        std::swap(p, q);
    }
    return std::pair{p, q};
}

CDiagramArc ArcBetween(const CDiagramCircle& circle, CDiagramPoint from, CDiagramPoint to) {
    CDiagramArc arc;
    arc.centre = circle.centre;
    arc.radius = circle.radius;
    arc.from = from;
    arc.to = to;
    arc.startDegrees = AngleOf(circle, from);
    double sweep = AngleOf(circle, to) - arc.startDegrees;
    // From 170 to -170 degrees the difference is -340, which becomes a sweep of 20. Equal points
    // give 0, not a full circle.
    if (sweep < 0) {
        sweep += 360.0;
    }
    arc.sweepDegrees = sweep;
    return arc;
}

CVennFigure DescribeVenn(const CVennGeometry& g, const CDiagramModel& m) {
    CVennFigure figure;
    if (!g.shown) {
        return figure;
    }
    figure.outlines.push_back({kSlotA, g.Circle(kSlotA)});
    figure.outlines.push_back({kSlotB, g.Circle(kSlotB)});
    if (g.hasC) {
        figure.outlines.push_back({kSlotC, g.Circle(kSlotC)});
    }
    // A region without a shape leaves the highlight unset, while the outlines are still returned.
    if (const auto shape = HighlightShape(g, m)) {
        figure.highlight = CDiagramFill{*shape, SlotsOfRegion(m.highlight)};
    }
    return figure;
}
