#include "core/matrix/MergeCrew.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

// Passes of every size follow one another as the merges of a clustering do: each share of
// each pass runs exactly once, and what a share wrote is there when its pass returns.
TEST(MergeCrew, RunsEveryShareOfEveryPassOnce) {
    for (const unsigned helpers : {0u, 1u, 3u, 7u}) {
        CMergeCrew crew(helpers);
        EXPECT_EQ(crew.Threads(), helpers + 1);
        std::vector<int> written(16, 0);
        for (unsigned pass = 0; pass < 3000; ++pass) {
            const unsigned shares = pass % 12;
            std::vector<std::atomic<int>> runs(shares);
            crew.Run(shares, [&](unsigned share) {
                runs[share]++;
                written[share] = static_cast<int>(pass);
            });
            for (unsigned share = 0; share < shares; ++share) {
                ASSERT_EQ(runs[share].load(), 1) << helpers << " helpers, pass " << pass;
                ASSERT_EQ(written[share], static_cast<int>(pass));
            }
        }
    }
}

// A pass too small to repay a hand-off runs on the calling thread. Larger ones are split
// and run alone in turns of 32 passes at first, to time both ways, and from then on each
// pass is split or not as the timings say, every share running once either way.
TEST(MergeCrew, CutsOnlyPassesThatRepayTheHandOffAndTimesBothWays) {
    for (const unsigned helpers : {0u, 3u}) {
        CMergeCrew crew(helpers);
        EXPECT_EQ(crew.Plan(0), 1u);
        EXPECT_EQ(crew.Plan(300), 1u);
        std::vector<unsigned> planned;
        constexpr int kPasses = 4096;
        for (int pass = 0; pass < kPasses; ++pass) {
            planned.push_back(crew.Plan(100'000));
            std::vector<std::atomic<int>> runs(planned.back());
            crew.Run(planned.back(), [&](unsigned share) { runs[share]++; });
            for (const std::atomic<int>& run : runs) {
                ASSERT_EQ(run.load(), 1);
            }
        }
        const auto cut = [&](int pass) { return planned[static_cast<std::size_t>(pass)] > 1; };
        EXPECT_EQ(cut(0), helpers > 0);
        EXPECT_FALSE(cut(40));
        EXPECT_EQ(cut(70), helpers > 0);
        EXPECT_FALSE(cut(100));
        const long split = std::count_if(planned.begin(), planned.end(),
                                         [](unsigned shares) { return shares > 1; });
        if (helpers > 0) {
            // Each way ran its first turn of 32 passes and is tried again now and then.
            EXPECT_GE(split, 2 * 32);
            EXPECT_LE(split, kPasses - 2 * 32);
            EXPECT_EQ(planned.front(), crew.MaxShares());
        } else {
            EXPECT_EQ(split, 0);
        }
    }
}
