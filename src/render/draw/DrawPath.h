#pragma once

#include <vector>

#include "core/model/Rect.h"
#include "render/draw/DrawStyles.h"

// A figure of straight lines and elliptic arcs, built like a GDI path. ArcTo first draws a
// line from the current point to the arc's start, then the arc of the ellipse bounded by
// `bounds` counter-clockwise from the radial through `start` to the radial through `end`.
// A filled path is closed implicitly and filled by the alternate (even-odd) rule.
class CDrawPath {
public:
    enum class Kind { MoveTo, LineTo, ArcTo, Close };
    struct Step {
        Kind kind = Kind::MoveTo;
        CPoint point;  // MoveTo, LineTo: the new current point; ArcTo: start radial
        CPoint end;    // ArcTo: end radial
        CRect bounds;  // ArcTo: the ellipse's bounding rectangle
        friend bool operator==(const Step&, const Step&) = default;
    };

    CDrawPath& MoveTo(CPoint p) { return Add({Kind::MoveTo, p, {}, {}}); }
    CDrawPath& LineTo(CPoint p) { return Add({Kind::LineTo, p, {}, {}}); }
    CDrawPath& ArcTo(const CRect& bounds, CPoint start, CPoint end) {
        return Add({Kind::ArcTo, start, end, bounds});
    }
    CDrawPath& Close() { return Add({Kind::Close, {}, {}, {}}); }

    const std::vector<Step>& Steps() const { return steps_; }
    bool IsEmpty() const { return steps_.empty(); }
    friend bool operator==(const CDrawPath&, const CDrawPath&) = default;

private:
    CDrawPath& Add(const Step& step) {
        steps_.push_back(step);
        return *this;
    }
    std::vector<Step> steps_;
};
