#include "render/diagrams/DiagramLabels.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/diagrams/RegionAnchors.h"
#include "render/diagrams/DiagramPainter.h"
#include "render/draw/TextElide.h"

namespace {

constexpr COLORREF kTextColor = Rgb(50, 50, 50);
constexpr COLORREF kLeaderColor = Rgb(120, 120, 120);
constexpr int kNameGap = 5;       // between a circle and its name
constexpr int kLeaderReach = 14;  // from the outermost outline to a leader's end
constexpr int kLeaderDot = 2;     // radius of the dot where a leader line starts

struct CVector {
    double x = 0;
    double y = 0;
};

CVector Unit(double x, double y, CVector fallback) {
    const double length = std::hypot(x, y);
    return length < 1e-9 ? fallback : CVector{x / length, y / length};
}

bool Overlaps(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void WriteIn(CDrawContext& dc, const CRect& box, const std::string& text, const CFont& font,
             COLORREF color) {
    dc.TextOut(box.left, box.top, text, font, color, CTextAlign{HAlign::Left, VAlign::Top});
}

// The point of the box nearest to p, where a leader line to it ends.
CPoint NearestOf(const CRect& box, CDiagramPoint p) {
    return {std::clamp(p.x, box.left, box.right - 1), std::clamp(p.y, box.top, box.bottom - 1)};
}

CPoint Along(CDiagramPoint from, CVector u, double distance) {
    return {from.x + static_cast<int>(std::lround(u.x * distance)),
            from.y + static_cast<int>(std::lround(u.y * distance))};
}

// The centre of the drawing and the radius that holds every outline.
struct CFigureCircle {
    CDiagramPoint centre;
    double radius = 0;
};

CFigureCircle OutlineCircle(const CDiagram& diagram) {
    const CDiagramModel& m = diagram.Model();
    if (m.kind != DiagramKind::kVenn) {
        const CFanGeometry& fan = diagram.Fan();
        return {{fan.cx, fan.cy}, static_cast<double>(std::max({fan.rA, fan.rB, fan.rC}))};
    }
    const CVennGeometry& venn = diagram.Venn();
    std::vector<CDiagramCircle> circles = {venn.Circle(kSlotA), venn.Circle(kSlotB)};
    if (venn.hasC) {
        circles.push_back(venn.Circle(kSlotC));
    }
    int minX = circles[0].centre.x, maxX = minX, minY = circles[0].centre.y, maxY = minY;
    for (const CDiagramCircle& c : circles) {
        minX = std::min(minX, c.centre.x - c.radius);
        maxX = std::max(maxX, c.centre.x + c.radius);
        minY = std::min(minY, c.centre.y - c.radius);
        maxY = std::max(maxY, c.centre.y + c.radius);
    }
    const CDiagramPoint centre{(minX + maxX) / 2, (minY + maxY) / 2};
    double radius = 0;
    for (const CDiagramCircle& c : circles) {
        radius =
            std::max(radius, std::hypot(c.centre.x - centre.x, c.centre.y - centre.y) + c.radius);
    }
    return {centre, radius};
}

std::vector<DiagramSlot> ShownSlots(const CDiagramModel& m) {
    if (!m.HasSets()) {
        return {};
    }
    return m.HasC() ? std::vector<DiagramSlot>{kSlotA, kSlotB, kSlotC}
                    : std::vector<DiagramSlot>{kSlotA, kSlotB};
}

int SetOfSlot(const CDiagramModel& m, DiagramSlot slot) {
    return slot == kSlotA ? m.a : slot == kSlotB ? m.b : m.c;
}

// How far the box's nearest point lies from p.
double DistanceTo(const CRect& box, CDiagramPoint p) {
    const CPoint nearest = NearestOf(box, p);
    return std::hypot(nearest.x - p.x, nearest.y - p.y);
}

// Where a name goes when the figure gives no direction (a full circle, a centred circle):
// A above, B below, C to the right.
CVector DefaultDirection(DiagramSlot slot) {
    return slot == kSlotA ? CVector{0, -1} : slot == kSlotB ? CVector{0, 1} : CVector{1, 0};
}

// A count written outside its region, at the end of a line from a point inside it.
struct CLeader {
    CDiagramPoint from;
    std::string text;
    CRect box;
};

long long Cross(CPoint o, CPoint a, CPoint b) {
    return static_cast<long long>(a.x - o.x) * (b.y - o.y) -
           static_cast<long long>(a.y - o.y) * (b.x - o.x);
}

// Whether the segments p1-p2 and q1-q2 cross at a point inside both.
bool SegmentsCross(CPoint p1, CPoint p2, CPoint q1, CPoint q2) {
    const long long d1 = Cross(q1, q2, p1);
    const long long d2 = Cross(q1, q2, p2);
    const long long d3 = Cross(p1, p2, q1);
    const long long d4 = Cross(p1, p2, q2);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

CPoint LineEnd(const CLeader& leader) {
    return NearestOf(leader.box, leader.from);
}

bool LeadersCross(const CLeader& a, const CLeader& b) {
    return SegmentsCross({a.from.x, a.from.y}, LineEnd(a), {b.from.x, b.from.y}, LineEnd(b));
}

// Two crossing lines trade the places of their texts, which shortens them both together
// and undoes the crossing; a few rounds settle every pair of the seven regions at most.
void Uncross(std::vector<CLeader>& leaders) {
    for (int round = 0; round < 8; ++round) {
        bool swapped = false;
        for (std::size_t i = 0; i < leaders.size(); ++i) {
            for (std::size_t j = i + 1; j < leaders.size(); ++j) {
                if (!LeadersCross(leaders[i], leaders[j])) {
                    continue;
                }
                CRect& a = leaders[i].box;
                CRect& b = leaders[j].box;
                const CRect aAtB{b.left, b.top, b.left + a.Width(), b.top + a.Height()};
                const CRect bAtA{a.left, a.top, a.left + b.Width(), a.top + b.Height()};
                a = aAtB;
                b = bAtA;
                swapped = true;
            }
        }
        if (!swapped) {
            return;
        }
    }
}

}  // namespace

// The texts written so far, so that a name or an outside count does not cover another.
class CTextPlacer {
public:
    explicit CTextPlacer(const CRect& area) : area_(area) {}

    void Reserve(const CRect& box) { placed_.push_back(box); }

    // The box of a text on the side of `at` that u points to, kept inside the area and
    // moved away from the texts already placed: stepped down (or up, where u points up) a
    // line at a time, then the other way, then sideways, nearest first. Where every place is
    // taken it stays on its side.
    CRect Place(CPoint at, CVector u, CSize extent) {
        const CRect first = Aligned(at, u, extent);
        CRect box = first;
        const int line = (u.y < -0.3 ? -1 : 1) * (extent.cy + 1);
        const int side = extent.cx + 2;
        for (int k = 1; k <= 12 && Collides(box); ++k) {
            for (const CPoint shift : {CPoint{0, k * line}, CPoint{0, -k * line},
                                       CPoint{k * side, 0}, CPoint{-k * side, 0}}) {
                box = Clamped({first.left + shift.x, first.top + shift.y, first.right + shift.x,
                               first.bottom + shift.y});
                if (!Collides(box)) {
                    break;
                }
            }
        }
        if (Collides(box)) {
            box = first;
        }
        placed_.push_back(box);
        return box;
    }

    // The box on the side of `at` that u points to, kept inside the area.
    CRect Aligned(CPoint at, CVector u, CSize extent) const {
        int left = at.x - extent.cx / 2;
        if (u.x > 0.3) {
            left = at.x;
        } else if (u.x < -0.3) {
            left = at.x - extent.cx;
        }
        int top = at.y - extent.cy / 2;
        if (u.y > 0.3) {
            top = at.y;
        } else if (u.y < -0.3) {
            top = at.y - extent.cy;
        }
        return Clamped({left, top, left + extent.cx, top + extent.cy});
    }

private:
    bool Collides(const CRect& box) const {
        return std::any_of(placed_.begin(), placed_.end(),
                           [&](const CRect& other) { return Overlaps(box, other); });
    }
    CRect Clamped(const CRect& box) const {
        const int left =
            std::clamp(box.left, area_.left, std::max(area_.left, area_.right - box.Width()));
        const int top =
            std::clamp(box.top, area_.top, std::max(area_.top, area_.bottom - box.Height()));
        return {left, top, left + box.Width(), top + box.Height()};
    }

    CRect area_;
    std::vector<CRect> placed_;
};

COLORREF ReadableTextColor(COLORREF color) {
    const double luminance = 0.299 * RedOf(color) + 0.587 * GreenOf(color) + 0.114 * BlueOf(color);
    constexpr double kPalest = 150.0;
    if (luminance <= kPalest) {
        return color;
    }
    const double f = kPalest / luminance;
    return Rgb(static_cast<int>(RedOf(color) * f), static_cast<int>(GreenOf(color) * f),
               static_cast<int>(BlueOf(color) * f));
}

int CDiagramLabels::FontHeight(int width, int height) {
    return std::clamp(std::min(width, height) / 48, 12, 20);
}

CFont CDiagramLabels::NameFont(int fontHeight) {
    return CFont{"Arial", fontHeight, kFontBold, 0};
}

CFont CDiagramLabels::CountFont(int fontHeight) {
    return CFont{"Arial", fontHeight, kFontNormal, 0};
}

int CDiagramLabels::LegendRows(int height, int setCount, int fontHeight) {
    // The legend takes at most a quarter of the picture's height: more sets than fit in
    // lines there flow into further columns.
    const int fitting = std::max(1, (height / 4 - 8) / LineHeight(fontHeight));
    const int columns = (setCount + fitting - 1) / std::max(1, fitting);
    return setCount <= 0 ? 0 : (setCount + columns - 1) / columns;
}

CDiagramFigureLayout CDiagramLabels::Layout(int width, int height, int setCount) {
    CDiagramFigureLayout layout;
    layout.fontHeight = FontHeight(width, height);
    const int line = LineHeight(layout.fontHeight);
    const int rows = LegendRows(height, setCount, layout.fontHeight);
    const int legendHeight = setCount > 0 ? rows * line + 8 : 0;
    layout.legend = setCount > 0 ? CRect{8, height - legendHeight, width - 8, height} : CRect{};
    // Room for a line of text above and below the outlines, and for names beside them.
    const int marginX = std::max(line + 4, width / 7);
    const int marginY = line + 8;
    layout.diagram = {marginX, marginY, width - marginX, height - legendHeight - marginY};
    if (layout.diagram.Width() < 60 || layout.diagram.Height() < 60) {
        layout.diagram = {0, 0, width, std::max(0, height - legendHeight)};
    }
    return layout;
}

std::string CDiagramLabels::NameLabel(int set) const {
    const CSet* s = collection_.GetSet(set);
    return s == nullptr ? std::string()
                        : s->name + " (" + std::to_string(s->GetElementCount()) + ")";
}

void CDiagramLabels::Draw(CDrawContext& dc, const CDiagram& diagram, const CRect& area) const {
    if (!diagram.Model().HasSets()) {
        return;
    }
    CTextPlacer placer(area);
    const int fontHeight = FontHeight(area.Width(), area.Height());
    DrawCounts(dc, diagram, placer, fontHeight);
    DrawNames(dc, diagram, placer, fontHeight);
}

void CDiagramLabels::DrawNames(CDrawContext& dc, const CDiagram& diagram, CTextPlacer& placer,
                               int fontHeight) const {
    const CFont font = NameFont(fontHeight);
    const CDiagramModel& m = diagram.Model();
    const CFigureCircle figure = OutlineCircle(diagram);
    for (const DiagramSlot slot : ShownSlots(m)) {
        const COLORREF color = ReadableTextColor(collection_.GetSet(SetOfSlot(m, slot))->color);
        CDiagramPoint centre;
        CVector u;
        double radius = 0;
        if (m.kind == DiagramKind::kVenn) {
            const CDiagramCircle circle = diagram.Venn().Circle(slot);
            centre = circle.centre;
            radius = circle.radius;
            u = Unit(circle.centre.x - figure.centre.x, circle.centre.y - figure.centre.y,
                     DefaultDirection(slot));
            // A circle drawn around the middle of the figure takes the default side.
            if (std::hypot(circle.centre.x - figure.centre.x, circle.centre.y - figure.centre.y) <
                radius / 4.0) {
                u = DefaultDirection(slot);
            }
        } else {
            const CFanGeometry& fan = diagram.Fan();
            centre = {fan.cx, fan.cy};
            radius = fan.Radius(slot);
            const double start = fan.Start(slot);
            const double end = fan.End(slot);
            if (start == end) {
                continue;  // the set has no sector of its own; the legend still names it
            }
            if (start + kFullTurn == end) {
                u = DefaultDirection(slot);
            } else {
                const double middle = (start + end - kSectorGap) / 2;
                u = {std::cos(middle), -std::sin(middle)};
            }
        }
        const std::string text = NameLabel(SetOfSlot(m, slot));
        const CSize extent = dc.GetTextExtent(text, font);
        // A name beside a slanting stretch of its outline is moved out until its box clears it.
        double distance = radius + kNameGap;
        const double farthest = distance + extent.cx + extent.cy;
        while (distance < farthest &&
               DistanceTo(placer.Aligned(Along(centre, u, distance), u, extent), centre) <
                   radius + kNameGap) {
            distance += 1;
        }
        const CRect box = placer.Place(Along(centre, u, distance), u, extent);
        WriteIn(dc, box, text, font, color);
    }
}

std::string CDiagramLabels::CountText(int region, long count) const {
    std::string text;
    if (queryCounts_ != nullptr) {
        for (const int matching : (*queryCounts_)[static_cast<std::size_t>(region)]) {
            text += std::to_string(matching) + " / ";
        }
    }
    return text + std::to_string(count);
}

void CDiagramLabels::DrawCounts(CDrawContext& dc, const CDiagram& diagram, CTextPlacer& placer,
                                int fontHeight) const {
    const CFont font = CountFont(fontHeight);
    const CDiagramModel& m = diagram.Model();
    const std::array<CRegionAnchor, 8> anchors = FindRegionAnchors(diagram);
    const CFigureCircle figure = OutlineCircle(diagram);
    const std::vector<int> regions =
        m.HasC() ? std::vector<int>{1, 2, 3, 4, 5, 6, 7} : std::vector<int>{1, 2, 4};
    std::vector<CLeader> leaders;
    std::vector<int> undrawn;
    for (const int region : regions) {
        const long count = ExclusiveCount(m, region);
        const CRegionAnchor& anchor = anchors[static_cast<std::size_t>(region)];
        if (!anchor.found && count == 0) {
            continue;  // neither drawn nor holding anything
        }
        if (!anchor.found) {
            undrawn.push_back(region);
            continue;
        }
        const std::string text = CountText(region, count);
        const CSize extent = dc.GetTextExtent(text, font);
        // The text's box fits when its corners lie inside the region.
        if (anchor.clearance >= std::hypot(extent.cx / 2.0, extent.cy / 2.0)) {
            const CRect box{anchor.point.x - extent.cx / 2, anchor.point.y - extent.cy / 2,
                            anchor.point.x - extent.cx / 2 + extent.cx,
                            anchor.point.y - extent.cy / 2 + extent.cy};
            placer.Reserve(box);
            WriteIn(dc, box, text, font, kTextColor);
            continue;
        }
        leaders.push_back({anchor.point, text, {}});
    }
    // Too small to hold their counts: a leader line from a point inside the region out past
    // the outlines, placed once every inside count holds its room.
    for (CLeader& leader : leaders) {
        const CVector u = Unit(leader.from.x - figure.centre.x, leader.from.y - figure.centre.y,
                               CVector{0.7071, -0.7071});
        const double reach =
            figure.radius + kLeaderReach -
            std::hypot(leader.from.x - figure.centre.x, leader.from.y - figure.centre.y);
        const CPoint end = Along(leader.from, u, std::max(reach, 8.0));
        leader.box = placer.Place(end, u, dc.GetTextExtent(leader.text, font));
    }
    Uncross(leaders);
    for (const CLeader& leader : leaders) {
        const CPen pen = CPen::Solid(1, kLeaderColor);
        dc.Line({leader.from.x, leader.from.y}, NearestOf(leader.box, leader.from), pen);
        // A dot where the line starts says which region it counts.
        dc.Ellipse({leader.from.x - kLeaderDot, leader.from.y - kLeaderDot,
                    leader.from.x + kLeaderDot + 1, leader.from.y + kLeaderDot + 1},
                   pen, CBrush::Solid(kLeaderColor));
        WriteIn(dc, leader.box, leader.text, font, kTextColor);
    }
    // A region the drawing cannot show still has its count, named by its sets and set
    // apart from the drawing, so that nothing points at a region that is not there.
    for (const int region : undrawn) {
        std::string text;
        for (const DiagramSlot slot : SlotsOfRegion(region)) {
            const CSet* set = collection_.GetSet(SetOfSlot(m, slot));
            text += (text.empty() ? "" : " \xE2\x88\xA9 ") + (set ? set->name : std::string());
        }
        text += ": " + CountText(region, ExclusiveCount(m, region));
        const CRect box =
            placer.Place({figure.centre.x, static_cast<int>(figure.centre.y + figure.radius + 4)},
                         CVector{0, 1}, dc.GetTextExtent(text, font));
        WriteIn(dc, box, text, font, kTextColor);
    }
}

void CDiagramLabels::DrawLegend(CDrawContext& dc, const CDiagramModel& m, const CRect& legend,
                                int fontHeight) const {
    const int line = LineHeight(fontHeight);
    const int swatch = fontHeight - 1;
    const std::vector<DiagramSlot> slots = ShownSlots(m);
    const int rows = std::max(1, (legend.Height() - 8) / line);
    const int columns = (static_cast<int>(slots.size()) + rows - 1) / rows;
    const int columnWidth = legend.Width() / std::max(1, columns);
    const CFont font = CountFont(fontHeight);
    // Where outlines differ by their dashes, the legend shows each set's line instead of a
    // swatch of its colour.
    const CDiagramPainter painter(collection_, m);
    const bool lines = painter.HasStyledOutlines();
    const int sample = lines ? 2 * swatch : swatch;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const int set = SetOfSlot(m, slots[i]);
        const COLORREF color = collection_.GetSet(set)->color;
        const int left = legend.left + static_cast<int>(i) / rows * columnWidth;
        const int top = legend.top + 4 + static_cast<int>(i) % rows * line;
        const int swatchTop = top + (line - swatch) / 2;
        if (lines) {
            dc.Line({left, top + line / 2}, {left + sample, top + line / 2},
                    painter.OutlinePen(slots[i]));
        } else {
            dc.Rectangle({left, swatchTop, left + swatch, swatchTop + swatch},
                         CPen::Solid(1, color), CBrush::Solid(color));
        }
        const int textLeft = left + sample + 6;
        const std::string name =
            ElideInMiddle(dc, {}, NameLabel(set), {}, font, left + columnWidth - 4 - textLeft);
        dc.TextOut(textLeft, top + 1, name, font, kTextColor,
                   CTextAlign{HAlign::Left, VAlign::Top});
    }
}
