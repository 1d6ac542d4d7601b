/*
 * Sums upper tails of overlap laws term by term. The tail functions feed log probabilities to an
 * accumulator that rescales itself to the largest term so far, so that probabilities too small for
 * a long double can still add up instead of underflowing to zero.
 */
#include "core/ranking/ReferenceTails.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr long double kMinusInfinity = -std::numeric_limits<long double>::infinity();

// A sum of exponentials kept as its largest exponent and the sum relative to it.
class CLogSum {
public:
    void Add(long double logTerm) {
        // Without this return, a first term of minus infinity would be subtracted from the equal
        // largest_ and turn the sum into NaN.
        if (logTerm == kMinusInfinity) {
            return;
        }
        if (logTerm > largest_) {
            // Adding ln 1 and then ln 3 gives 1 * 1/3 + 1 = 4/3, and Log returns ln 3 + ln 4/3 =
            // ln 4. For the first term exp(-infinity) is 0, which leaves relative_ at 1.
            relative_ = relative_ * std::exp(largest_ - logTerm) + 1;
            largest_ = logTerm;
        } else {
            relative_ += std::exp(logTerm - largest_);
        }
    }
    long double Log() const {
        return relative_ == 0 ? kMinusInfinity : largest_ + std::log(relative_);
    }

private:
    long double largest_ = kMinusInfinity;
    long double relative_ = 0;
};

}  // namespace

long double ReferencePairLogTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                 long sizeB, long k) {
    if (sizeA <= 0 || sizeB <= 0 || sizeA > universe || sizeB > universe) {
        return 0;
    }
    CLogSum sum;
    // With k above the smaller size the loop adds nothing and Log gives minus infinity.
    for (long y = std::max(k, 0L); y <= std::min(sizeA, sizeB); ++y) {
        sum.Add(LogHypergeometric(logFactorials, universe, sizeA, sizeB, y));
    }
    // Rounding can lift the sum slightly above 1, whose log would be positive.
    return std::min(0.0L, sum.Log());
}

long double ReferenceTripleLogTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                   long sizeB, long sizeC, long k) {
    if (std::min({sizeA, sizeB, sizeC}) <= 0 || std::max({sizeA, sizeB, sizeC}) > universe) {
        return 0;
    }
    CLogSum sum;
    for (long x = std::max(k, 0L); x <= std::min(sizeA, sizeB); ++x) {
        const long double logH = LogHypergeometric(logFactorials, universe, sizeA, sizeB, x);
        // Once x is fixed, C meets A ∩ B as it would any set of x elements. Since y cannot exceed
        // x, values of x below k would add nothing, which is why the outer loop also starts at k.
        for (long y = std::max(k, 0L); y <= std::min(x, sizeC); ++y) {
            sum.Add(logH + LogHypergeometric(logFactorials, universe, x, sizeC, y));
        }
    }
    return std::min(0.0L, sum.Log());
}
