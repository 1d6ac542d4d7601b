#include "core/model/ParallelFor.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Sets TAVRIN_THREADS (or removes it) for the life of the object.
class CThreadLimit {
public:
    explicit CThreadLimit(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("TAVRIN_THREADS")) {
            old_ = old;
        }
        Apply(value);
    }
    ~CThreadLimit() { Apply(old_); }

private:
    static void Apply(const std::optional<std::string>& value) {
        if (value) {
            setenv("TAVRIN_THREADS", value->c_str(), 1);
        } else {
            unsetenv("TAVRIN_THREADS");
        }
    }
    std::optional<std::string> old_;
};

}  // namespace

TEST(ParallelThreads, FollowTheLimitWithinTheProcessors) {
    const unsigned processors = AvailableProcessors();
    ASSERT_GE(processors, 1u);
    const struct {
        std::optional<std::string> limit;
        unsigned expected;
    } cases[] = {
        {std::nullopt, processors}, {"1", 1u},           {"2", std::min(2u, processors)},
        {"100000", processors},  // never more than the processors
        {"0", processors},       // not a limit
        {"-3", processors},         {"two", processors}, {"3x", processors},
        {"", processors},
    };
    for (const auto& c : cases) {
        const CThreadLimit limit(c.limit);
        EXPECT_EQ(ParallelThreads(), c.expected) << c.limit.value_or("(unset)");
    }
}

// A process pinned to one processor gets one thread, whatever the machine holds.
TEST(ParallelThreads, CountOnlyTheProcessorsOfTheAffinityMask) {
    cpu_set_t old;
    ASSERT_EQ(sched_getaffinity(0, sizeof old, &old), 0);
    int first = 0;
    while (!CPU_ISSET(first, &old)) {
        ++first;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = AvailableProcessors();
    const unsigned threads = ParallelThreads();
    ASSERT_EQ(sched_setaffinity(0, sizeof old, &old), 0);
    EXPECT_EQ(pinned, 1u);
    EXPECT_EQ(threads, 1u);
    EXPECT_EQ(AvailableProcessors(), static_cast<unsigned>(CPU_COUNT(&old)));
}

TEST(ParallelFor, RunsEveryIndexOnceOnAnyNumberOfThreads) {
    for (const unsigned threads : {1u, 2u, 4u, 16u}) {
        for (const int count : {0, 1, 3, 1000}) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count) + 5);
            ParallelFor(5, 5 + count, threads, [&](int i) { runs[static_cast<std::size_t>(i)]++; });
            for (int i = 0; i < 5 + count; ++i) {
                EXPECT_EQ(runs[static_cast<std::size_t>(i)].load(), i < 5 ? 0 : 1)
                    << threads << " threads, index " << i;
            }
        }
    }
}

// A loop inside a loop's body finishes as well, even when every helper is busy outside it.
TEST(ParallelFor, RunsLoopsInsideLoops) {
    std::atomic<int> total{0};
    ParallelFor(0, 8, 4, [&](int) { ParallelFor(0, 100, 4, [&](int i) { total += i; }); });
    EXPECT_EQ(total.load(), 8 * 4950);
}

// An exception in a body reaches the caller, and the indices not yet begun are given up.
TEST(ParallelFor, ThrowsWhatABodyThrowsAndStops) {
    for (const unsigned threads : {1u, 4u}) {
        std::atomic<int> ran{0};
        EXPECT_THROW(ParallelFor(0, 100000, threads,
                                 [&](int i) {
                                     ++ran;
                                     if (i == 10) {
                                         throw std::runtime_error("stop");
                                     }
                                     // Long enough that the rest cannot all run first.
                                     std::this_thread::sleep_for(std::chrono::microseconds(20));
                                 }),
                     std::runtime_error);
        EXPECT_LT(ran.load(), 100000) << threads << " threads";
        // The pool still serves the next loop.
        std::atomic<int> after{0};
        ParallelFor(0, 100, threads, [&](int) { ++after; });
        EXPECT_EQ(after.load(), 100);
    }
}
