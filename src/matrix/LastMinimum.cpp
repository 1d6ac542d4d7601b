/*
 * Finds the smallest float of an array and the last position that holds it, four values at a time
 * where SSE2 is available and one at a time elsewhere. Both builds share the scalar scan, which in
 * the SSE2 build takes the up to three values left after the blocks of four.
 */
#include "matrix/LastMinimum.h"

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

void ScanTail(const float* values, int from, int count, CLastMinimum& best) {
    for (int i = from; i < count; ++i) {
        if (values[i] <= best.value) {
            best = {values[i], i};
        }
    }
}

}  // namespace

#if defined(__SSE2__)

// Four lanes each keep their own smallest value and its last index; the lanes are then
// combined by value, and by the larger index among equal values.
CLastMinimum FindLastMinimum(const float* values, int count) {
    __m128 laneValue = _mm_set1_ps(kInfinity);
    __m128i laneIndex = _mm_set1_epi32(-1);
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 x = _mm_loadu_ps(values + i);
        // Less-or-equal rather than less, so that an equal value further on moves the lane's index
        // forward.
        const __m128i take = _mm_castps_si128(_mm_cmple_ps(x, laneValue));
        laneValue = _mm_min_ps(x, laneValue);
        // The mask is all ones where x was taken, so this picks the new index there and keeps the
        // old one elsewhere. For 2, 5, 7, 3, 4, 2, 8, 9 the first two lanes end with 2 at 0 and 2
        // at 5, and the combining loop answers 5.
        laneIndex = _mm_or_si128(_mm_and_si128(take, index), _mm_andnot_si128(take, laneIndex));
        index = _mm_add_epi32(index, four);
    }
    alignas(16) float lanes[4];
    alignas(16) int lanesIndex[4];
    _mm_store_ps(lanes, laneValue);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanesIndex), laneIndex);
    CLastMinimum best{kInfinity, -1};
    for (int lane = 0; lane < 4; ++lane) {
        if (lanesIndex[lane] >= 0 &&
            (lanes[lane] < best.value ||
             (lanes[lane] == best.value && lanesIndex[lane] > best.index))) {
            best = {lanes[lane], lanesIndex[lane]};
        }
    }
    // Must follow the combining loop: the tail's indices are larger than those of the lanes, so a
    // tie rightly goes to the tail.
    ScanTail(values, i, count, best);
    return best;
}

#else

CLastMinimum FindLastMinimum(const float* values, int count) {
    CLastMinimum best{kInfinity, -1};
    ScanTail(values, 0, count, best);
    return best;
}

#endif
