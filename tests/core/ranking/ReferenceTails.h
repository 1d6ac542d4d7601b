#pragma once

#include "core/ranking/OverlapStatistics.h"

// The textbook tail sums, kept as the reference for the fast ones: every term of the law,
// each from the log-factorials, added in log space. No term is left out, so they cost the
// whole support of the law per tail. The factorials must reach the universe.

// ln P[X >= k] for X ~ Hypergeometric(universe, sizeA, sizeB); minus infinity when k lies
// beyond the support.
long double ReferencePairLogTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                 long sizeB, long k);

// ln P[|A ∩ B ∩ C| >= k] for three independent uniform sets: the double sum over x = |A ∩ B|
// and y = |A ∩ B ∩ C| of P[X = x] P[Y = y | x].
long double ReferenceTripleLogTail(const CLogFactorials& logFactorials, long universe, long sizeA,
                                   long sizeB, long sizeC, long k);
