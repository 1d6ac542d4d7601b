#pragma once

// An integer rectangle with the usual screen convention: right and bottom lie just outside.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    // The rectangle moved inward by d on every side (outward when d is negative).
    CRect Shrunk(int d) const { return {left + d, top + d, right - d, bottom - d}; }
    friend bool operator==(const CRect&, const CRect&) = default;
};
