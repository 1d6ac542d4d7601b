#pragma once

#include <vector>

// The numbers a box plot draws: the count, mean, median and quartiles (linear
// interpolation between order statistics: the quantile p of n sorted values lies at
// position (n - 1) p), and the whiskers, the most extreme values within 1.5 interquartile
// ranges of the box. All zero for no values.
struct CBoxStatistics {
    int count = 0;
    double mean = 0.0;
    double median = 0.0;
    double q1 = 0.0;
    double q3 = 0.0;
    double lowWhisker = 0.0;
    double highWhisker = 0.0;
};

// From values sorted in ascending order.
CBoxStatistics BoxStatisticsOfSorted(const std::vector<double>& sorted);

// The quantile p (0..1) of sorted values by linear interpolation; 0 for no values.
double InterpolatedQuantile(const std::vector<double>& sorted, double p);
