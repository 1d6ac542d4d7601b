#pragma once

#include <vector>

// How surprising an overlap is when sets of the given sizes are drawn independently and
// uniformly from a background of `universe` elements. Probabilities are summed in linear
// space from a log-space start, term by term through the ratio of neighbouring terms, and
// only as far as terms can still change a double; results carry their natural logarithm,
// which stays exact where the probability itself is below the range of a double.

// ln n! for 0 <= n <= the largest n asked for so far; grows on demand.
class CLogFactorials {
public:
    void Reserve(long n);
    long double operator()(long n) const { return table_[static_cast<std::size_t>(n)]; }
    // ln C(n, k); minus infinity outside 0 <= k <= n.
    long double LogChoose(long n, long k) const;
    long Size() const { return static_cast<long>(table_.size()); }

private:
    std::vector<long double> table_;
};

// An upper-tail probability and its natural logarithm. p is 0 where it is below the
// smallest normal double; logP then still holds its value.
struct CTailProbability {
    double p = 1.0;
    double logP = 0.0;
};

// ln P[X = k] for X ~ Hypergeometric(universe, sizeA, sizeB): the number of elements of
// a fixed set of sizeA that a uniformly drawn set of sizeB holds.
long double LogHypergeometric(const CLogFactorials& logFactorials, long universe, long sizeA,
                              long sizeB, long k);

// P[|A ∩ B| >= k] for A, B uniform of the given sizes. 1 for k <= 0 and for an empty set
// or one larger than the universe. The factorials must reach the universe.
CTailProbability PairUpperTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                               long sizeB, long k);

// P[|A ∩ B ∩ C| >= k] for three independent uniform sets of the given sizes: the sum over
// x of P[|A ∩ B| = x] times P[|(A ∩ B) ∩ C| >= k], each a hypergeometric law, with A and B
// the two smaller sets, so that the result does not depend on the order of the sizes. 1 for
// k <= 0 and for an empty set or one larger than the universe.
CTailProbability TripleUpperTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                 long sizeB, long sizeC, long k);

// The expected intersections of independent uniform sets: ab / N and abc / N².
double ExpectedPairOverlap(long universe, long sizeA, long sizeB);
double ExpectedTripleOverlap(long universe, long sizeA, long sizeB, long sizeC);

// The odds ratio of the 2 x 2 table of A against B in the background,
// k (N - a - b + k) / ((a - k)(b - k)), with 0.5 added to every cell when one is empty so
// that it stays finite. 1 when either set is empty or fills the background (no table).
double PairOddsRatio(long universe, long sizeA, long sizeB, long k);

// Benjamini-Hochberg q-values, in log space: q(i) = min over p(j) >= p(i) of p(j) m / rank(j),
// at most 1, with m the number of p-values and rank 1 for the smallest. With tests above
// the number of p-values given, m is tests and the p-values not given are 1 (the tests
// that met nothing), so that they need not be listed.
std::vector<double> BenjaminiHochbergLog(const std::vector<double>& logP, std::size_t tests = 0);

// p (or q) from its natural logarithm: 0 below the smallest normal double.
double ProbabilityFromLog(double logP);
// -log10 of a probability given by its natural logarithm.
double MinusLog10(double logP);
