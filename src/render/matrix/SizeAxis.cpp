/*
 * Converts counts to bar heights and picks tick values, on a linear or logarithmic scale. Negative
 * limits become 0 on construction, and a largest count of 0 leaves just the tick 0 and no bar
 * height.
 */
#include "render/matrix/SizeAxis.h"

#include <algorithm>
#include <cmath>

CSizeAxis::CSizeAxis(int largest, int fullHeight, bool log)
    : largest_(std::max(0, largest)), fullHeight_(std::max(0, fullHeight)), log_(log) {}

int CSizeAxis::HeightOf(int count) const {
    if (count <= 0 || largest_ <= 0) {
        return 0;
    }
    // Adding 1 keeps a count of 1 above zero on the log scale.
    const double share = log_ ? std::log10(1.0 + count) / std::log10(1.0 + largest_)
                              : static_cast<double>(count) / largest_;
    // Small counts keep one pixel: 1 of 1000 at height 60 rounds to 0 linearly and is raised to 1.
    return std::clamp(static_cast<int>(std::lround(share * fullHeight_)), 1, fullHeight_);
}

std::vector<int> CSizeAxis::Ticks() const {
    std::vector<int> ticks = {0};
    if (largest_ <= 0) {
        return ticks;
    }
    if (log_) {
        for (long long n = 1; n <= largest_; n *= 10) {
            ticks.push_back(static_cast<int>(n));
        }
        return ticks;
    }
    // At most about four steps up to the largest count.
    long long step = 1;
    for (long long power = 1;; power *= 10) {
        const long long candidates[] = {power, 2 * power, 5 * power};
        const long long* fit = std::find_if(std::begin(candidates), std::end(candidates),
                                            [this](long long c) { return c * 4 >= largest_; });
        if (fit != std::end(candidates)) {
            step = *fit;
            break;
        }
    }
    // For a largest count of 45 the step is 20, giving 0, 20 and 40.
    for (long long n = step; n <= largest_; n += step) {
        ticks.push_back(static_cast<int>(n));
    }
    return ticks;
}
