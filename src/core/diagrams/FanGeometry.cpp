/*
 * Turns set counts into the radii and angular spans of a fan, then answers hit tests and builds
 * the drawing from them. ComputeFanGeometry fixes the numbers; FanHitTest reads the whole spans,
 * while DescribeFan goes through SectorArc, which shortens them. Angles stay in radians until an
 * arc is built, and vertical offsets are negated because screen y grows downward.
 */
#include "core/diagrams/FanGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

int Near(double v) {
    return static_cast<int>(v + 0.5);
}

// Divides by the same shortened constant the spans are built from, so that a span of kFullTurn
// comes out as 360 degrees.
double Degrees(double radians) {
    return radians * 360.0 / kFullTurn;
}

bool Drawable(const CFanGeometry& fan, const CDiagramModel& model) {
    return model.HasSets() && model.unionSize > 0 && fan.R > 0;
}

// An arc of `length` radians from `from`, shortened by the gap; a span no longer than the
// gap is drawn as it stands rather than the long way around.
CDiagramArc SectorArc(const CFanGeometry& fan, double from, double length, int radius) {
    // A 90 degree span is drawn as 88 degrees, while one of 1.5 degrees keeps its length.
    const double sweep = length > kSectorGap ? length - kSectorGap : length;
    CDiagramArc arc;
    arc.centre = {fan.cx, fan.cy};
    arc.radius = radius;
    arc.startDegrees = Degrees(from);
    arc.sweepDegrees = Degrees(sweep);
    arc.from = FanPoint(fan, from, radius);
    arc.to = FanPoint(fan, from + sweep, radius);
    return arc;
}

// Start and length are in radians and not yet shortened; SectorArc takes off the gap later.
struct Sector {
    double from;
    double length;
    int radius;
};

// The sector of a highlighted set or pair; its length is the true span of the region.
std::optional<Sector> HighlightedSector(const CFanGeometry& f, const CDiagramModel& m) {
    const bool full = m.unionSize == m.nABC;
    switch (m.highlight) {
        case kRegionSetA:
            return Sector{f.startA, f.endA - f.startA, f.rA};
        case kRegionSetB:
            return Sector{f.startB, f.endB - f.startB, f.rB};
        case kRegionAB:
            // B starts before A ends, so the pair's share runs from startB to endA. The smaller
            // radius keeps the fill within both outlines.
            return Sector{f.startB, f.endA - f.startB, std::min(f.rA, f.rB)};
        default:
            break;
    }
    if (!m.HasC()) {
        return std::nullopt;
    }
    switch (m.highlight) {
        case kRegionSetC:
            return Sector{f.startC, f.endC - f.startC, f.rC};
        // When all elements are common, endC is just kFullTurn and the subtraction would give 0,
        // hence the separate full case.
        case kRegionAC:
            // C wraps past the full turn onto A; the overlap is the part beyond it.
            return Sector{f.startA, full ? kFullTurn : std::max(0.0, f.endC - kFullTurn - f.startA),
                          std::min(f.rA, f.rC)};
        case kRegionBC:
            return Sector{f.startC, f.endB - f.startC, std::min(f.rB, f.rC)};
        default:
            return std::nullopt;
    }
}

CDiagramFill SectorFill(const CFanGeometry& fan, const Sector& sector,
                        std::vector<DiagramSlot> hatches) {
    const CDiagramArc arc = SectorArc(fan, sector.from, sector.length, sector.radius);
    CDiagramFill fill;
    fill.shape.kind = CDiagramShape::Kind::kPath;
    // Centre, line to the arc's start, then the arc; closing the path supplies the second radius.
    fill.shape.path.start = {fan.cx, fan.cy};
    CDiagramSegment line;
    line.kind = CDiagramSegment::Kind::kLine;
    line.to = arc.from;
    CDiagramSegment curve;
    curve.kind = CDiagramSegment::Kind::kArc;
    curve.arc = arc;
    fill.shape.path.segments = {line, curve};
    fill.hatches = std::move(hatches);
    return fill;
}

}  // namespace

int CFanGeometry::Radius(DiagramSlot slot) const {
    return slot == kSlotA ? rA : slot == kSlotB ? rB : rC;
}
double CFanGeometry::Start(DiagramSlot slot) const {
    return slot == kSlotA ? startA : slot == kSlotB ? startB : startC;
}
double CFanGeometry::End(DiagramSlot slot) const {
    return slot == kSlotA ? endA : slot == kSlotB ? endB : endC;
}

CDiagramPoint FanPoint(const CFanGeometry& fan, double angle, int radius) {
    return {fan.cx + Near(radius * std::cos(angle)), fan.cy - Near(radius * std::sin(angle))};
}

CFanGeometry ComputeFanGeometry(const CDiagramModel& m) {
    CFanGeometry f;
    f.cx = m.width / 2;
    f.cy = m.height / 2;
    // A view too small for the 15-pixel border, or nothing to show: no disc at all.
    f.R = std::max(0, std::min(m.width, m.height) / 2 - 15);
    if (!m.HasSets() || m.unionSize <= 0) {
        f.R = 0;
        return f;
    }
    const double n = static_cast<double>(m.nABC);
    const double u = static_cast<double>(m.unionSize);
    // Here u - n is 0, so the divisions below are impossible and every set gets the full turn
    // instead.
    if (m.unionSize == m.nABC) {
        f.rA = f.rB = f.rC = f.R;
        f.startA = f.startB = f.startC = 0.0;
        f.endA = f.endB = f.endC = kFullTurn;
    } else {
        // Radii 3 pixels apart keep the arcs of overlapping sectors from falling on each other.
        f.rA = f.R + 6;
        f.rB = f.R + 3;
        f.rC = f.R;
        // With sizes 10, 8 and 6, pairs AB 4, AC 3, BC 2, and 1 common, the union is 16 and d is
        // 15. A spans 0 to 216 degrees, B 144 to 312 and C 288 to 408; the 48 degrees past the
        // turn are the share of A and C, 2 / 15.
        const double d = u - n;
        f.startA = 0.0;
        f.endA = kFullTurn * (m.sizeA - n) / d;
        f.startB = f.endA - kFullTurn * (m.nAB - n) / d;
        f.endB = f.startB + kFullTurn * (m.sizeB - n) / d;
        if (m.HasC()) {
            f.startC = f.endB - kFullTurn * (m.nBC - n) / d;
            f.endC = f.startC + kFullTurn * (m.sizeC - n) / d;
        }
    }
    // The disc's area relates to the whole as n to u: 1 common element of 16 with R = 100 gives
    // radius 25.
    f.r0 = Near(std::sqrt(n / u) * f.R);
    return f;
}

DiagramRegion FanHitTest(const CFanGeometry& f, const CDiagramModel& m, int x, int y) {
    if (!Drawable(f, m)) {
        return kRegionNone;
    }
    const long dx = x - f.cx;
    const long dy = y - f.cy;
    const long d2 = dx * dx + dy * dy;
    // The disc is tested before the sectors because they cover the centre too and know nothing of
    // the common elements.
    if (f.r0 > 0 && d2 <= static_cast<long>(f.r0) * f.r0) {
        return kRegionABC;
    }
    if (d2 > static_cast<long>(f.R) * f.R) {
        return kRegionNone;
    }
    double angle;
    // On the vertical through the centre the angle is set directly; the centre itself counts as
    // pointing up.
    if (dx == 0) {
        angle = -dy >= 0 ? kQuarterTurn : kThreeQuarterTurn;
    } else {
        // atan2 gives negative angles for the lower half, which are shifted to match spans counted
        // from 0.
        angle = std::atan2(static_cast<double>(-dy), static_cast<double>(dx));
        if (angle < 0) {
            angle += kFullTurn;
        }
    }
    const bool inA = f.startA <= angle && angle < f.endA;
    const bool inB = f.startB <= angle && angle < f.endB;
    bool inC = false;
    if (m.HasC()) {
        // A span of 288 to 408 degrees matches angles from 288 up to 360 and from 0 up to 48.
        inC = f.endC <= kFullTurn ? (f.startC <= angle && angle < f.endC)
                                  : ((f.startC <= angle && angle < kFullTurn) ||
                                     (0 <= angle && angle < f.endC - kFullTurn));
    }
    // Pairs are tested before their single sets, otherwise an overlap would be reported as A or B
    // alone.
    if (inA && inB)
        return kRegionAB;
    if (inA && inC)
        return kRegionAC;
    if (inA)
        return kRegionSetA;
    if (inB && inC)
        return kRegionBC;
    if (inB)
        return kRegionSetB;
    if (inC)
        return kRegionSetC;
    return kRegionNone;
}

CFanFigure DescribeFan(const CFanGeometry& f, const CDiagramModel& m) {
    CFanFigure figure;
    if (!Drawable(f, m)) {
        return figure;
    }
    const int slots = m.HasC() ? 3 : 2;
    for (int s = 0; s < slots; ++s) {
        const auto slot = static_cast<DiagramSlot>(s);
        const double start = f.Start(slot);
        const double end = f.End(slot);
        // A set whose elements are all in the common disc has an empty span and gets no outline.
        if (start == end) {
            continue;
        }
        CFanOutline outline;
        outline.slot = slot;
        if (start + kFullTurn == end) {
            outline.fullCircle = true;
            outline.circle = {{f.cx, f.cy}, f.Radius(slot)};
        } else {
            outline.arc = SectorArc(f, start, end - start, f.Radius(slot));
        }
        figure.outlines.push_back(outline);
    }
    // A region without elements outside the disc has length 0 and gets no sector, though the disc
    // may still be hatched.
    if (const auto sector = HighlightedSector(f, m); sector && sector->length > 0) {
        figure.highlightSector = SectorFill(f, *sector, SlotsOfRegion(m.highlight));
    }
    if (m.nABC > 0) {
        figure.disc = CDiagramCircle{{f.cx, f.cy}, f.r0};
        // Common elements belong to every region, so any highlight hatches the disc too; for the
        // triple region it is the only part hatched.
        if (m.highlight != kRegionNone) {
            CDiagramFill hatch;
            hatch.shape.circle = *figure.disc;
            hatch.hatches = SlotsOfRegion(m.highlight);
            if (!hatch.hatches.empty()) {
                figure.discHatch = hatch;
            }
        }
    }
    return figure;
}
