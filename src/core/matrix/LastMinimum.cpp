#include "core/matrix/LastMinimum.h"

#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Masked(const float* values, const std::uint32_t* skip, int i) {
    return skip == nullptr
               ? values[i]
               : std::bit_cast<float>(std::bit_cast<std::uint32_t>(values[i]) | skip[i]);
}

void ScanTail(const float* values, const std::uint32_t* skip, int from, int count,
              CLastMinimum& best) {
    for (int i = from; i < count; ++i) {
        const float value = Masked(values, skip, i);
        if (value <= best.value) {
            best = {value, i};
        }
    }
}

#if defined(__SSE2__)

__m128 Load(const float* values, const std::uint32_t* skip, int i) {
    const __m128 x = _mm_loadu_ps(values + i);
    if (skip == nullptr) {
        return x;
    }
    return _mm_or_ps(x, _mm_loadu_ps(reinterpret_cast<const float*>(skip + i)));
}

// Four lanes each keep their own smallest value and its last index; the lanes are then
// combined by value, and by the larger index among equal values. Values are blended by the
// comparison rather than taken with a minimum instruction, so that a NaN never enters.
CLastMinimum Find(const float* values, const std::uint32_t* skip, int count) {
    __m128 laneValue = _mm_set1_ps(kInfinity);
    __m128i laneIndex = _mm_set1_epi32(-1);
    __m128i index = _mm_setr_epi32(0, 1, 2, 3);
    const __m128i four = _mm_set1_epi32(4);
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 x = Load(values, skip, i);
        const __m128 take = _mm_cmple_ps(x, laneValue);
        laneValue = _mm_or_ps(_mm_and_ps(take, x), _mm_andnot_ps(take, laneValue));
        const __m128i takeIndex = _mm_castps_si128(take);
        laneIndex =
            _mm_or_si128(_mm_and_si128(takeIndex, index), _mm_andnot_si128(takeIndex, laneIndex));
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
    ScanTail(values, skip, i, count, best);
    return best;
}

#else

CLastMinimum Find(const float* values, const std::uint32_t* skip, int count) {
    CLastMinimum best{kInfinity, -1};
    ScanTail(values, skip, 0, count, best);
    return best;
}

#endif

}  // namespace

CLastMinimum FindLastMinimum(const float* values, int count) {
    return Find(values, nullptr, count);
}

CLastMinimum FindLastMinimum(const float* values, const std::uint32_t* skip, int count) {
    return Find(values, skip, count);
}
