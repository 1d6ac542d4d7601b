#include "core/ranking/OverlapStatistics.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr long double kLn2 = 0.693147180559945309417232121458176568L;
constexpr double kLn10 = 2.302585092994045684017991454684364208;
constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
// A sum stops once everything it leaves out is below this share of what it has.
constexpr double kNegligible = 1e-18;
// Scaled values are renormalised when their mantissa leaves [2^-500, 2^500].
constexpr double kSmallMantissa = 0x1p-500;
constexpr double kLargeMantissa = 0x1p500;

// m * 2^e: keeps the running terms of a sum exact far below the range of a double.
struct CScaled {
    double m = 0.0;
    int e = 0;
};

CScaled ScaledFromLog(long double logValue) {
    if (logValue == -std::numeric_limits<long double>::infinity()) {
        return {};
    }
    const auto e = static_cast<int>(std::floor(logValue / kLn2));
    return {static_cast<double>(std::exp(logValue - static_cast<long double>(e) * kLn2)), e};
}

long double LogOfScaled(const CScaled& value) {
    return std::log(static_cast<long double>(value.m)) + static_cast<long double>(value.e) * kLn2;
}

bool OutOfRange(double mantissa) {
    return mantissa != 0.0 && (mantissa < kSmallMantissa || mantissa > kLargeMantissa);
}

void Normalize(CScaled& value) {
    if (OutOfRange(value.m)) {
        int shift = 0;
        value.m = std::frexp(value.m, &shift);
        value.e += shift;
    }
}

// Two values sharing one exponent, renormalised by the larger.
void NormalizeShared(double& first, double& second, int& e) {
    const double larger = std::max(first, second);
    if (OutOfRange(larger)) {
        int shift = 0;
        std::frexp(larger, &shift);
        first = std::ldexp(first, -shift);
        second = std::ldexp(second, -shift);
        e += shift;
    }
}

void AddScaled(CScaled& sum, double m, int e) {
    if (m == 0.0) {
        return;
    }
    if (sum.m == 0.0) {
        sum = {m, e};
    } else if (e == sum.e) {
        sum.m += m;
    } else if (e > sum.e) {
        sum.m = std::ldexp(sum.m, sum.e - e) + m;
        sum.e = e;
    } else {
        sum.m += std::ldexp(m, e - sum.e);
    }
    Normalize(sum);
}

// Whether m * 2^e is below share * sum.
bool BelowShareOf(double m, int e, double share, const CScaled& sum) {
    return (e == sum.e ? m : std::ldexp(m, e - sum.e)) < share * sum.m;
}

CTailProbability TailFromLog(long double logP) {
    const double log = std::min(0.0, static_cast<double>(logP));
    return {ProbabilityFromLog(log), log};
}

long Mode(long universe, long sizeA, long sizeB) {
    return static_cast<long>((static_cast<long double>(sizeA) + 1) * (sizeB + 1) / (universe + 2));
}

}  // namespace

void CLogFactorials::Reserve(long n) {
    for (auto k = static_cast<long>(table_.size()); k <= n; ++k) {
        table_.push_back(std::lgamma(static_cast<long double>(k) + 1));
    }
}

long double CLogFactorials::LogChoose(long n, long k) const {
    if (k < 0 || n < 0 || k > n) {
        return -std::numeric_limits<long double>::infinity();
    }
    return (*this)(n) - (*this)(k) - (*this)(n - k);
}

long double LogHypergeometric(const CLogFactorials& logFactorials, long universe, long sizeA,
                              long sizeB, long k) {
    return logFactorials.LogChoose(sizeA, k) +
           logFactorials.LogChoose(universe - sizeA, sizeB - k) -
           logFactorials.LogChoose(universe, sizeB);
}

// Terms are summed from k outwards, away from the mode, so that each is smaller than the
// last: upwards from k when k lies above the mode, otherwise downwards from k - 1 for the
// lower tail, which is then taken from 1 (it is at most about one half there).
CTailProbability PairUpperTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                               long sizeB, long k) {
    // One order of the sizes, so that the result does not depend on it to the last bit.
    const long a = std::min(sizeA, sizeB);
    const long b = std::max(sizeA, sizeB);
    const long n = universe;
    if (k <= 0 || a <= 0 || b <= 0 || a > n || b > n) {
        return {};
    }
    const long lowest = std::max(0L, a + b - n);
    const long highest = std::min(a, b);
    if (k <= lowest) {
        return {};
    }
    if (k > highest) {
        return {0.0, kMinusInfinity};
    }
    double term = 1.0;
    double sum = 1.0;
    if (k > Mode(n, a, b)) {
        for (long y = k; y < highest; ++y) {
            const double ratio =
                static_cast<double>(a - y) * static_cast<double>(b - y) /
                (static_cast<double>(y + 1) * static_cast<double>(n - a - b + y + 1));
            term *= ratio;
            sum += term;
            if (ratio < 1.0 && term * ratio < (1.0 - ratio) * sum * kNegligible) {
                break;
            }
        }
        return TailFromLog(LogHypergeometric(logFactorials, n, a, b, k) + std::log(sum));
    }
    for (long y = k - 1; y > lowest; --y) {
        const double ratio = static_cast<double>(y) * static_cast<double>(n - a - b + y) /
                             (static_cast<double>(a - y + 1) * static_cast<double>(b - y + 1));
        term *= ratio;
        sum += term;
        if (ratio < 1.0 && term * ratio < (1.0 - ratio) * sum * kNegligible) {
            break;
        }
    }
    const long double logLower =
        LogHypergeometric(logFactorials, n, a, b, k - 1) + std::log(static_cast<long double>(sum));
    return TailFromLog(std::log1p(-std::exp(logLower)));
}

// With X = |A ∩ B| ~ Hypergeometric(N, a, b) and, given X = x, Y = |A ∩ B ∩ C| ~
// Hypergeometric(N, x, c), the p-value is the sum over x of H(x) T(x), H(x) = P[X = x] and
// T(x) = P[Y >= k | x]. Both follow x by exact recurrences: H by the ratio of neighbouring
// terms, T by T(x + 1) = T(x) + G(x) (c - k + 1) / (N - x) with G(x) = P[Y = k - 1 | x]
// (the extra element of A ∩ B lifts Y from k - 1 to k when C drew it). T grows with x and
// H rises to its mode and falls after it, so terms below H's mode where H is negligible
// against its peak, and those after the mode that H alone bounds negligibly, are left out.
CTailProbability TripleUpperTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                 long sizeB, long sizeC, long k) {
    // The law is the same for the sets in any order, but its sum is not computed the same
    // way: in one order, the two smallest sets first, every order gives the same double,
    // and the law of the smaller pair is the narrower one, with the fewest terms to sum.
    std::array<long, 3> sizes{sizeA, sizeB, sizeC};
    std::sort(sizes.begin(), sizes.end());
    const long a = sizes[0];
    const long b = sizes[1];
    const long c = sizes[2];
    const long n = universe;
    if (k <= 0 || std::min({a, b, c}) <= 0 || std::max({a, b, c}) > n) {
        return {};
    }
    if (k > std::min({a, b, c})) {
        return {0.0, kMinusInfinity};
    }
    const long lowest = std::max(k, a + b - n);
    const long highest = std::min(a, b);
    const long mode = std::clamp(Mode(n, a, b), lowest, highest);
    const auto hRatio = [&](long x) {  // H(x + 1) / H(x)
        return static_cast<double>(a - x) * static_cast<double>(b - x) /
               (static_cast<double>(x + 1) * static_cast<double>(n - a - b + x + 1));
    };

    const double floorShare = kNegligible / static_cast<double>(highest - lowest + 1);
    long start = mode;
    for (double share = 1.0; start > lowest;) {
        share /= hRatio(start - 1);
        if (share < floorShare) {
            break;
        }
        --start;
    }

    CScaled h = ScaledFromLog(LogHypergeometric(logFactorials, n, a, b, start));
    const long double logT = PairUpperTail(logFactorials, n, start, c, k).logP;
    const long double logG = LogHypergeometric(logFactorials, n, start, c, k - 1);
    int shared = static_cast<int>(std::floor(std::max(logT, logG) / kLn2));
    double t = static_cast<double>(std::exp(logT - shared * kLn2));
    double g = static_cast<double>(std::exp(logG - shared * kLn2));

    CScaled sum;
    const auto lift = static_cast<double>(c - k + 1);
    for (long x = start;; ++x) {
        AddScaled(sum, h.m * t, h.e + shared);
        if (x == highest || (x >= mode && BelowShareOf(h.m * static_cast<double>(highest - x), h.e,
                                                       kNegligible, sum))) {
            break;
        }
        const double perRest = 1.0 / static_cast<double>(n - x);
        t += g * lift * perRest;
        g *= static_cast<double>(x + 1) * static_cast<double>(std::max(0L, n - x - c + k - 1)) *
             perRest / static_cast<double>(x + 2 - k);
        h.m *= hRatio(x);
        Normalize(h);
        NormalizeShared(t, g, shared);
    }
    return sum.m == 0.0 ? CTailProbability{0.0, kMinusInfinity} : TailFromLog(LogOfScaled(sum));
}

double ExpectedPairOverlap(long universe, long sizeA, long sizeB) {
    return universe <= 0 ? 0.0
                         : static_cast<double>(sizeA) * static_cast<double>(sizeB) /
                               static_cast<double>(universe);
}

double ExpectedTripleOverlap(long universe, long sizeA, long sizeB, long sizeC) {
    return universe <= 0 ? 0.0
                         : ExpectedPairOverlap(universe, sizeA, sizeB) *
                               static_cast<double>(sizeC) / static_cast<double>(universe);
}

double PairOddsRatio(long universe, long sizeA, long sizeB, long k) {
    if (sizeA <= 0 || sizeB <= 0 || sizeA >= universe || sizeB >= universe) {
        return 1.0;
    }
    double cells[] = {static_cast<double>(k), static_cast<double>(sizeA - k),
                      static_cast<double>(sizeB - k),
                      static_cast<double>(universe - sizeA - sizeB + k)};
    if (std::find(std::begin(cells), std::end(cells), 0.0) != std::end(cells)) {
        for (double& cell : cells) {
            cell += 0.5;
        }
    }
    return cells[0] * cells[3] / (cells[1] * cells[2]);
}

std::vector<double> BenjaminiHochbergLog(const std::vector<double>& logP, std::size_t tests) {
    const std::size_t m = logP.size();
    std::vector<std::size_t> order(m);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&logP](std::size_t x, std::size_t y) { return logP[x] < logP[y]; });
    std::vector<double> logQ(m);
    // The p-values left out are 1 and rank last, where they cannot lower any q below 1.
    const double logM = std::log(static_cast<double>(std::max(m, tests)));
    double smallest = 0.0;
    for (std::size_t rank = m; rank-- > 0;) {
        const std::size_t i = order[rank];
        smallest = std::min(smallest, logP[i] + logM - std::log(static_cast<double>(rank + 1)));
        logQ[i] = smallest;
    }
    return logQ;
}

double ProbabilityFromLog(double logP) {
    static const double kLogSmallest = std::log(DBL_MIN);
    return logP < kLogSmallest ? 0.0 : std::exp(logP);
}

double MinusLog10(double logP) {
    return logP == 0.0 ? 0.0 : -logP / kLn10;
}
