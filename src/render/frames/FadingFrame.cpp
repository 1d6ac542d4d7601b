/*
 * Draws nested one-pixel rings, each built from four filled strips and paler than the one outside
 * it. With n at zero or below nothing is drawn, so the division by n is never reached with zero.
 */
#include "render/frames/FadingFrame.h"

void DrawFadingFrame(CDrawContext& dc, const CRect& rect, int n, COLORREF color) {
    CRect ring = rect;
    for (int i = 1; i <= n; ++i) {
        ring = {ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1};
        // The fraction is computed in single precision, as the frame always has been.
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // With n = 4, t runs 0.25, 0.5, 0.75, 1.
        const COLORREF c = LightenColor(color, t);
        dc.FillSolidRect({ring.left, ring.top, ring.right, ring.top + 1}, c);
        dc.FillSolidRect({ring.right - 1, ring.top, ring.right, ring.bottom}, c);
        dc.FillSolidRect({ring.left, ring.bottom - 1, ring.right, ring.bottom}, c);
        dc.FillSolidRect({ring.left, ring.top, ring.left + 1, ring.bottom}, c);
    }
}
