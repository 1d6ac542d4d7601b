#include "core/model/Palette.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <random>

namespace {

constexpr std::array<COLORREF, 16> kFixedColours = {
    Rgb(217, 130, 0), Rgb(89, 35, 254),   Rgb(106, 158, 52),  Rgb(0, 102, 102),
    Rgb(153, 44, 96), Rgb(100, 149, 237), Rgb(125, 11, 11),   Rgb(179, 149, 0),
    Rgb(0, 100, 0),   Rgb(139, 69, 19),   Rgb(0, 128, 0),     Rgb(123, 104, 238),
    Rgb(47, 79, 79),  Rgb(0, 191, 255),   Rgb(188, 143, 143), Rgb(205, 92, 92),
};

// The sRGB transfer function undone, per 8-bit channel value.
const std::array<double, 256>& LinearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            t[static_cast<std::size_t>(v)] =
                c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

double Linear(int channel) {
    return LinearTable()[static_cast<std::size_t>(channel)];
}

double RelativeLuminance(COLORREF c) {
    return 0.2126 * Linear(RedOf(c)) + 0.7152 * Linear(GreenOf(c)) + 0.0722 * Linear(BlueOf(c));
}

double Degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Hue angle in degrees, 0 to 360.
double Hue(double b, double a) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}

// sqrt(C^7 / (C^7 + 25^7)), the weight of chroma in the a* correction and the rotation.
double ChromaWeight(double c) {
    const double c2 = c * c;
    const double c7 = c2 * c2 * c2 * c;
    return std::sqrt(c7 / (c7 + 6103515625.0));
}

}  // namespace

// sRGB to CIELAB under the D65 white point.
CLab CPalette::ToLab(COLORREF c) {
    const double r = Linear(RedOf(c));
    const double g = Linear(GreenOf(c));
    const double b = Linear(BlueOf(c));
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal, 2005).
double CPalette::DeltaE2000(const CLab& one, const CLab& two) {
    const double c1 = std::hypot(one.a, one.b);
    const double c2 = std::hypot(two.a, two.b);
    const double g = 0.5 * (1.0 - ChromaWeight((c1 + c2) / 2.0));
    const double a1 = (1.0 + g) * one.a;
    const double a2 = (1.0 + g) * two.a;
    const double c1p = std::hypot(a1, one.b);
    const double c2p = std::hypot(a2, two.b);
    const double h1 = Hue(one.b, a1);
    const double h2 = Hue(two.b, a2);

    const double dL = two.L - one.L;
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

    const double lMean = (one.L + two.L) / 2.0;
    const double cMean = (c1p + c2p) / 2.0;
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean /= 2.0;
        } else {
            hMean = hMean < 360 ? (hMean + 360) / 2.0 : (hMean - 360) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    const double hFrom275 = (hMean - 275.0) / 25.0;
    const double dTheta = 30.0 * std::exp(-hFrom275 * hFrom275);
    const double rc = 2.0 * ChromaWeight(cMean);
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cMean;
    const double sh = 1.0 + 0.015 * cMean * t;
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double tl = dL / sl;
    const double tc = dC / sc;
    const double th = dH / sh;
    return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

namespace {

// The distance of a candidate to the nearest of the colours so far, stopping early once
// it is below `enough`: the candidate has lost to an earlier one by then. The earlier
// colours nearest by the cheap Euclidean distance are tried first, so a losing candidate
// usually loses at the first or second full comparison.
double NearestDistance(const CLab& candidate, const std::vector<CLab>& earlier, double enough,
                       std::vector<std::pair<double, std::size_t>>& byEuclid) {
    byEuclid.clear();
    for (std::size_t i = 0; i < earlier.size(); ++i) {
        const double dL = candidate.L - earlier[i].L;
        const double da = candidate.a - earlier[i].a;
        const double db = candidate.b - earlier[i].b;
        byEuclid.emplace_back(dL * dL + da * da + db * db, i);
    }
    const std::size_t first = std::min<std::size_t>(byEuclid.size(), 8);
    std::partial_sort(byEuclid.begin(), byEuclid.begin() + static_cast<std::ptrdiff_t>(first),
                      byEuclid.end());
    double nearest = std::numeric_limits<double>::max();
    for (const auto& [ignored, i] : byEuclid) {
        nearest = std::min(nearest, CPalette::DeltaE2000(candidate, earlier[i]));
        if (nearest < enough) {
            break;
        }
    }
    return nearest;
}

}  // namespace

const std::array<COLORREF, 16>& CPalette::FixedColours() {
    return kFixedColours;
}

COLORREF CPalette::operator[](std::size_t position) const {
    return position < kFixedColours.size() ? kFixedColours[position] : Colours()[position];
}

namespace {

using CDrawnColours = std::array<COLORREF, kMaxSets>;

// The same seeds come again and again: every workspace of a test, every import of the
// same data. A palette is a few hundred bytes, and a run sees few seeds. Each seed has one
// shared drawing, begun by whoever asks first; the lock is held only to find it, so
// palettes of different seeds are drawn side by side.
std::shared_future<CDrawnColours> DrawingOf(std::uint32_t seed, std::launch policy) {
    static std::mutex mutex;
    static std::map<std::uint32_t, std::shared_future<CDrawnColours>> drawings;
    const std::lock_guard lock(mutex);
    auto it = drawings.find(seed);
    if (it == drawings.end()) {
        it = drawings.emplace(seed, std::async(policy, &CPalette::Draw, seed).share()).first;
    }
    return it->second;
}

}  // namespace

// Where no thread can be started, the colours are drawn when first asked for, as always.
void CPalette::DrawAhead() const {
    DrawingOf(seed_, std::launch::async | std::launch::deferred);
}

const std::array<COLORREF, kMaxSets>& CPalette::Colours() const {
    if (colours_ == nullptr) {
        // The drawing lives as long as the program, so its colours may be kept by address.
        colours_ = &DrawingOf(seed_, std::launch::deferred).get();
    }
    return *colours_;
}

double CPalette::ContrastWithWhite(COLORREF colour) {
    return 1.05 / (RelativeLuminance(colour) + 0.05);
}

std::uint32_t CPalette::SeedFromNames(const std::vector<std::string>& names) {
    // FNV-1a over the names, each closed by a zero byte so that ("ab", "c") and ("a", "bc")
    // differ.
    std::uint32_t hash = 2166136261u;
    auto mix = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    for (const std::string& name : names) {
        for (char c : name) {
            mix(static_cast<unsigned char>(c));
        }
        mix(0);
    }
    return hash;
}

std::array<COLORREF, kMaxSets> CPalette::Draw(std::uint32_t seed) {
    std::array<COLORREF, kMaxSets> palette{};
    std::copy(kFixedColours.begin(), kFixedColours.end(), palette.begin());
    std::vector<CLab> earlier;
    earlier.reserve(kMaxSets);
    for (COLORREF c : kFixedColours) {
        earlier.push_back(ToLab(c));
    }
    std::vector<std::pair<double, std::size_t>> byEuclid;
    std::mt19937 generator(seed);
    auto randomColour = [&generator] {
        const int red = static_cast<int>(generator() % 256);
        const int green = static_cast<int>(generator() % 256);
        const int blue = static_cast<int>(generator() % 256);
        return Rgb(red, green, blue);
    };
    for (std::size_t k = kFixedColours.size(); k < palette.size(); ++k) {
        COLORREF best = kBlack;
        double bestDistance = -1;
        for (int tried = 0; tried < kCandidates;) {
            const COLORREF candidate = randomColour();
            if (ContrastWithWhite(candidate) < kMinContrast) {
                continue;
            }
            ++tried;
            const CLab lab = ToLab(candidate);
            const double distance = NearestDistance(lab, earlier, bestDistance, byEuclid);
            if (distance > bestDistance) {
                best = candidate;
                bestDistance = distance;
            }
            if (distance >= kMinDistance) {
                break;
            }
        }
        palette[k] = best;
        earlier.push_back(ToLab(best));
    }
    return palette;
}
