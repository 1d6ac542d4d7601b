#include "core/matrix/MergeCrew.h"

#include <gtest/gtest.h>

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
