#pragma once

// The smallest of values[0 .. count) and the last index that holds it; -1 when count is 0.
// Equal to a forward scan that takes every value <= the smallest so far, from +infinity on.
// The values are never NaN.
struct CLastMinimum {
    float value;
    int index;
};
CLastMinimum FindLastMinimum(const float* values, int count);
