#pragma once

#include <cstdint>

// The smallest of values[0 .. count) and the last index that holds it; -1 (and +infinity)
// when nothing is taken. Equal to a forward scan that takes every value <= the smallest so
// far, from +infinity on; a NaN is never taken, so it marks an entry to pass over.
struct CLastMinimum {
    float value;
    int index;
};
CLastMinimum FindLastMinimum(const float* values, int count);

// The same over values[i] with its bits or-ed with skip[i]: an all-ones skip word turns the
// value into a NaN, so the entry is passed over; a zero word leaves it as it is.
CLastMinimum FindLastMinimum(const float* values, const std::uint32_t* skip, int count);
