#include "core/model/ParallelFor.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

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

TEST(ProcessorsAllTaken, ReadsTheThreadsReadyToRunFromTheLoadAverages) {
    struct Case {
        const char* text;
        unsigned online;
        bool taken;
    };
    const Case cases[] = {
        {"0.52 0.61 0.58 1/412 9031\n", 4, false},  // only the asking thread
        {"0.52 0.61 0.58 4/412 9031\n", 4, false},  // three others on four processors
        {"15.9 15.2 9.30 5/412 9031\n", 4, true},   // four others
        {"15.9 15.2 9.30 17/412 9031", 16, true},   // no line end
        {"3.00  2.00  1.00  40/900 1", 16, true},   // doubled spaces
        {"15.9 15.2 9.30 5/412 9031\n", 0, false},  // no processor count
        {"15.9 15.2 9.30 /412 9031\n", 4, false},   // damaged fields
        {"15.9 15.2 9.30 x5/412 9031\n", 4, false},
        {"15.9 15.2 9.30 5 412 9031\n", 4, false},
        {"15.9 15.2", 4, false},
        {"", 4, false},
        {"1 1 1 99999999999999999999/1 1", 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProcessorsAllTakenBy(c.text, c.online), c.taken) << c.text;
    }
}

// With a busy loop per processor of the machine the system reports them all taken.
TEST(ProcessorsAllTaken, SeesBusyLoopsOnEveryProcessor) {
    if (access("/proc/loadavg", R_OK) != 0) {
        GTEST_SKIP() << "no /proc/loadavg here";
    }
    std::atomic<bool> stop{false};
    std::vector<std::jthread> loops;
    for (long p = 0; p < sysconf(_SC_NPROCESSORS_ONLN); ++p) {
        loops.emplace_back([&stop] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    }
    // The count is a moment's; a limit on the process's processor time may hold the loops
    // back for a while.
    bool taken = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!taken && std::chrono::steady_clock::now() < until) {
        taken = ProcessorsAllTaken();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    stop.store(true);
    EXPECT_TRUE(taken);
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
