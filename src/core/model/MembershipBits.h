#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>

#include "core/model/PopCount.h"

// Largest number of sets held at once; also the width of a membership mask.
inline constexpr int kMaxSets = 128;

// A fixed 128-bit mask: bit k stands for the set at position k of the collection.
// Stored as two 64-bit words (bit k in word k / 64) so that counting and comparing
// patterns costs a couple of instructions (counting: see PopCount.h).
class MembershipBits {
public:
    constexpr MembershipBits() = default;

    void Set(std::size_t k) { word_[WordOf(k)] |= BitOf(k); }
    void Reset(std::size_t k) { word_[WordOf(k)] &= ~BitOf(k); }
    bool Test(std::size_t k) const { return (word_[WordOf(k)] & BitOf(k)) != 0; }
    void ClearAll() { word_[0] = word_[1] = 0; }

    [[gnu::always_inline]] int Count() const { return PopCount(word_[0]) + PopCount(word_[1]); }
    bool Any() const { return (word_[0] | word_[1]) != 0; }
    bool None() const { return !Any(); }

    MembershipBits& operator&=(const MembershipBits& other) {
        word_[0] &= other.word_[0];
        word_[1] &= other.word_[1];
        return *this;
    }
    MembershipBits& operator|=(const MembershipBits& other) {
        word_[0] |= other.word_[0];
        word_[1] |= other.word_[1];
        return *this;
    }
    friend MembershipBits operator&(MembershipBits a, const MembershipBits& b) { return a &= b; }
    friend MembershipBits operator|(MembershipBits a, const MembershipBits& b) { return a |= b; }
    friend bool operator==(const MembershipBits&, const MembershipBits&) = default;

    // Number of bits set in both masks, without building the intersection.
    [[gnu::always_inline]] int CountCommon(const MembershipBits& other) const {
        return PopCount(word_[0] & other.word_[0]) + PopCount(word_[1] & other.word_[1]);
    }

    std::uint64_t Word(int w) const { return word_[w]; }

private:
    static std::size_t WordOf(std::size_t k) {
        if (k >= static_cast<std::size_t>(kMaxSets)) {
            throw std::out_of_range("invalid bitset<N> position");
        }
        return k / 64;
    }
    static std::uint64_t BitOf(std::size_t k) { return std::uint64_t{1} << (k % 64); }

    std::uint64_t word_[2] = {0, 0};
};

template <>
struct std::hash<MembershipBits> {
    std::size_t operator()(const MembershipBits& bits) const noexcept {
        // A 64-bit mix of both words; patterns differ in few bits, so mix well.
        std::uint64_t h = bits.Word(0) * 0x9E3779B97F4A7C15ull;
        h ^= (bits.Word(1) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<std::size_t>(h);
    }
};
