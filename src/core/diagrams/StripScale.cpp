/*
 * Gives ranked records their shared ranks and brings a row of diagrams to one common scale.
 * ApplyCommonScale scans the whole row for its maxima before it changes the first diagram, because
 * scaling alters the same radii and extents that the scan reads. ScaleFan and ScaleVenn then
 * rewrite each diagram's geometry in place.
 */
#include "core/diagrams/StripScale.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer for values of zero or more. The cast cuts toward zero, so negative
// input would not round correctly.
int Near(double v) {
    return static_cast<int>(v + 0.5);
}

void ScaleFan(CDiagram& diagram, long largestUnion, int largestRadius) {
    const CDiagramModel& m = diagram.Model();
    CFanGeometry& fan = diagram.Fan();
    if (m.unionSize <= 0 || fan.R <= 0) {
        return;
    }
    // Area grows with the square of the radius, hence the root: a union of 25 beside a largest of
    // 100 drawn at radius 80 gets radius 40.
    const int r = Near(std::sqrt(static_cast<double>(m.unionSize) / largestUnion) * largestRadius);
    // The outer radius follows the outlines, so that hit tests match what is drawn.
    fan.R = r;
    // When every element lies in all three sets the outlines coincide; otherwise they stand 3
    // pixels apart.
    if (m.unionSize == m.nABC) {
        fan.rA = fan.rB = fan.rC = r;
    } else {
        fan.rA = r + 6;
        fan.rB = r + 3;
        fan.rC = r;
    }
    // The inner disc takes the triple intersection's share of the area: 25 of 100 elements at r =
    // 40 gives 20.
    fan.r0 = Near(std::sqrt(static_cast<double>(m.nABC) / m.unionSize) * r);
}

void ScaleVenn(CVennGeometry& venn, int largestExtent) {
    if (!venn.shown) {
        return;
    }
    // Taken before the loops below, which change the circles that Extent() measures.
    const double x = static_cast<double>(venn.Extent()) / largestExtent;
    for (int* r : {&venn.rA, &venn.rB, &venn.rC}) {
        *r = static_cast<int>(*r * x);
    }
    // Only the offset from the centre shrinks: with cx 200 and x 0.5, a centre at 260 moves to
    // 230.
    for (int* px : {&venn.xA, &venn.xB, &venn.xC}) {
        *px = venn.cx + static_cast<int>((*px - venn.cx) * x);
    }
    for (int* py : {&venn.yA, &venn.yB, &venn.yC}) {
        *py = venn.cy + static_cast<int>((*py - venn.cy) * x);
    }
}

}  // namespace

std::vector<int> RankLabels(const std::vector<RankingRecord>& records) {
    constexpr double kSameValue = 1e-12;
    std::vector<int> labels(records.size());
    std::size_t groupFirst = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const double first = records[groupFirst].value;
        const double value = records[i].value;
        // The exact test also joins equal infinities, whose difference is NaN and would fail the
        // tolerance test. Around zero the tolerance is zero, so only zero joins.
        const bool joins =
            i > 0 && (value == first || std::abs(value - first) <= kSameValue * std::abs(first));
        if (!joins) {
            groupFirst = i;
        }
        labels[i] = static_cast<int>(groupFirst) + 1;
    }
    return labels;
}

void ApplyCommonScale(const std::vector<CDiagram*>& diagrams) {
    int largestExtent = 0;
    long largestUnion = 0;
    int largestRadius = 0;
    for (const CDiagram* diagram : diagrams) {
        largestExtent = std::max(largestExtent, diagram->Venn().Extent());
        // The radius must come from the diagram with the largest union; on a tie the first one
        // supplies it.
        if (diagram->Model().unionSize > largestUnion) {
            largestUnion = diagram->Model().unionSize;
            largestRadius = diagram->Fan().R;
        }
    }
    for (CDiagram* diagram : diagrams) {
        if (largestUnion > 0) {
            ScaleFan(*diagram, largestUnion, largestRadius);
        }
        if (largestExtent > 0) {
            ScaleVenn(diagram->Venn(), largestExtent);
        }
    }
}
