#include "core/matrix/LastMinimum.h"

#include <bit>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#define TAVRIN_HAS_AVX2_PATH 1
#endif

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

float Masked(const float* values, const std::uint32_t* skip, int i) {
    return skip == nullptr
               ? values[i]
               : std::bit_cast<float>(std::bit_cast<std::uint32_t>(values[i]) | skip[i]);
}

#if defined(__SSE2__)

// The lanes of a vector scan, each with its own smallest value and last index, combined by
// value and by the larger index among equal values.
CLastMinimum BestOfLanes(const float* lanes, const int* lanesIndex, int laneCount) {
    CLastMinimum best{kInfinity, -1};
    for (int lane = 0; lane < laneCount; ++lane) {
        if (lanesIndex[lane] >= 0 &&
            (lanes[lane] < best.value ||
             (lanes[lane] == best.value && lanesIndex[lane] > best.index))) {
            best = {lanes[lane], lanesIndex[lane]};
        }
    }
    return best;
}

#endif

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
    CLastMinimum best = BestOfLanes(lanes, lanesIndex, 4);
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

#if defined(TAVRIN_HAS_AVX2_PATH)

// The same as Find with eight lanes, on processors that have AVX2 (the package is built for
// the x86-64 baseline, so the choice is made when the program runs). The blend takes the
// value where the ordered comparison holds, so a NaN never enters, as in Find.
template <bool kSkip>
__attribute__((target("avx2"))) CLastMinimum FindEight(const float* values,
                                                       const std::uint32_t* skip, int count) {
    __m256 laneValue = _mm256_set1_ps(kInfinity);
    __m256 laneIndex = _mm256_castsi256_ps(_mm256_set1_epi32(-1));
    __m256i index = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i eight = _mm256_set1_epi32(8);
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        __m256 x = _mm256_loadu_ps(values + i);
        if constexpr (kSkip) {
            x = _mm256_or_ps(x, _mm256_loadu_ps(reinterpret_cast<const float*>(skip + i)));
        }
        const __m256 take = _mm256_cmp_ps(x, laneValue, _CMP_LE_OQ);
        laneValue = _mm256_blendv_ps(laneValue, x, take);
        laneIndex = _mm256_blendv_ps(laneIndex, _mm256_castsi256_ps(index), take);
        index = _mm256_add_epi32(index, eight);
    }
    alignas(32) float lanes[8];
    alignas(32) int lanesIndex[8];
    _mm256_store_ps(lanes, laneValue);
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanesIndex), _mm256_castps_si256(laneIndex));
    CLastMinimum best = BestOfLanes(lanes, lanesIndex, 8);
    ScanTail(values, skip, i, count, best);
    return best;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

CLastMinimum FindFastest(const float* values, const std::uint32_t* skip, int count) {
    if (!HasAvx2()) {
        return Find(values, skip, count);
    }
    return skip == nullptr ? FindEight<false>(values, skip, count)
                           : FindEight<true>(values, skip, count);
}

#else

CLastMinimum FindFastest(const float* values, const std::uint32_t* skip, int count) {
    return Find(values, skip, count);
}

#endif

}  // namespace

CLastMinimum FindLastMinimum(const float* values, int count) {
    return FindFastest(values, nullptr, count);
}

CLastMinimum FindLastMinimum(const float* values, const std::uint32_t* skip, int count) {
    return FindFastest(values, skip, count);
}
