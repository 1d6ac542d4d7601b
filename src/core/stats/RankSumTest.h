#pragma once

#include <vector>

// Mid-ranks of values: 1 for the smallest, ties sharing the mean of the ranks they span,
// and the tie term sum(t^3 - t) over the groups of t equal values.
struct CMidRanks {
    std::vector<double> ranks;  // per value, in the values' order
    double tieTerm = 0.0;
};
CMidRanks MidRanks(const std::vector<double>& values);

// The two-sided Mann-Whitney U test of a sample of n1 values, whose ranks among all
// n = n1 + n2 values sum to rankSum, against the other n2, in the normal approximation
// with tie and continuity corrections:
//   U1 = rankSum - n1 (n1 + 1) / 2,  U = max(U1, n1 n2 - U1),
//   sigma^2 = n1 n2 / 12 (n + 1 - tieTerm / (n (n - 1))),
//   z = (U - n1 n2 / 2 - 0.5) / sigma,  p = min(1, 2 (1 - Phi(z))).
// 1 when sigma is 0 (every value equal) or a sample is empty.
double RankSumTestP(double rankSum, long n1, long n2, double tieTerm);
