#pragma once

#include <bit>
#include <cstdint>

// Population counts for a program built for the x86-64 baseline, which lacks the popcnt
// instruction: PopCount counts with shifts and masks, and the few loops that count most are
// compiled a second time for processors that have the instruction (functions marked
// TAVRIN_TARGET_POPCNT, named ...WithPopCnt), chosen when the program runs by
// HasPopCountInstruction(). Inside those the compiler turns PopCount into the instruction.
// A build for a processor that has it anyway (-march=native) counts with it everywhere.
#if defined(__x86_64__) && !defined(__POPCNT__) && defined(__GNUC__)
#define TAVRIN_TARGET_POPCNT __attribute__((target("popcnt")))

inline bool HasPopCountInstruction() {
    static const bool has = __builtin_cpu_supports("popcnt");
    return has;
}

[[gnu::always_inline]] constexpr int PopCount(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}
#else
#define TAVRIN_TARGET_POPCNT

// The one version counts as fast as the processor can.
inline bool HasPopCountInstruction() {
    return false;
}

constexpr int PopCount(std::uint64_t x) {
    return std::popcount(x);
}
#endif
