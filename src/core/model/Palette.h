#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Color.h"
#include "core/model/MembershipBits.h"

// A colour in CIELAB (D65 white).
struct CLab {
    double L = 0;
    double a = 0;
    double b = 0;
};

// The colours of the set positions: 16 fixed ones, then colours drawn from a seeded
// generator that stay readable on white and apart from every earlier colour. Drawing
// them takes a good part of a second in a debug build, so it waits until a position past
// the fixed ones is first asked for (most data sets have fewer than 17 sets), and each seed
// is drawn once per process. Not for use from several threads at once.
class CPalette {
public:
    explicit CPalette(std::uint32_t seed) : seed_(seed) {}

    COLORREF operator[](std::size_t position) const;
    static constexpr std::size_t size() { return kMaxSets; }
    // Every colour in position order.
    const std::array<COLORREF, kMaxSets>& Colours() const;
    friend bool operator==(const CPalette& a, const CPalette& b) {
        return a.Colours() == b.Colours();
    }

    // The least contrast a drawn colour has against white (WCAG 2 contrast ratio).
    static constexpr double kMinContrast = 3.0;
    // The CIEDE2000 distance a drawn colour keeps from every earlier one while one such
    // colour turns up among the candidates.
    static constexpr double kMinDistance = 10.0;
    // How many readable candidates are tried for one position; when none is far enough,
    // the farthest of them is taken.
    static constexpr int kCandidates = 300;

    static std::array<COLORREF, kMaxSets> Draw(std::uint32_t seed);
    // Starts drawing this palette's colours on a thread of its own, unless they are drawn or
    // being drawn already, and returns at once: a palette of the same seed then waits for
    // this drawing instead of starting one. Lets an import draw while it reads its files.
    void DrawAhead() const;
    static const std::array<COLORREF, 16>& FixedColours();

    // A seed that depends on the names and their order only, the same in every run.
    static std::uint32_t SeedFromNames(const std::vector<std::string>& names);

    // (L1 + 0.05) / (L2 + 0.05) with the relative luminances of the colour and white.
    static double ContrastWithWhite(COLORREF colour);
    static CLab ToLab(COLORREF colour);
    static double DeltaE2000(const CLab& one, const CLab& two);
    static double DeltaE2000(COLORREF a, COLORREF b) { return DeltaE2000(ToLab(a), ToLab(b)); }

private:
    std::uint32_t seed_;
    mutable const std::array<COLORREF, kMaxSets>* colours_ = nullptr;
};
