/*
 * Keeps processors busy beside the benchmarks: the option parser yields a thread count, and the
 * load runs that many loops from its construction until its destruction.
 */
#include "support/BusyLoad.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/model/ParallelFor.h"

CBusyLoad::CBusyLoad(unsigned threads) {
    for (unsigned t = 0; t < threads; ++t) {
        threads_.emplace_back([this, t] {
            // A little arithmetic the compiler cannot drop, between looks at the flag.
            volatile unsigned sink = t;
            while (!stop_.load(std::memory_order_relaxed)) {
                for (int i = 0; i < 1000; ++i) {
                    sink = sink * 1664525u + 1013904223u;
                }
            }
        });
    }
}

CBusyLoad::~CBusyLoad() {
    // Each loop ends only once it reads true here, so the flag must be set before the joins.
    stop_.store(true);
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

unsigned TakeBusyOption(int& argc, char** argv) {
    unsigned busy = 0;
    // Keeps the program name and moves the other arguments down over the removed ones: "p --busy=4
    // x" becomes "p x".
    int kept = 1;
    for (int a = 1; a < argc; ++a) {
        if (std::strcmp(argv[a], "--busy") == 0) {
            busy = AvailableProcessors();
        } else if (std::strncmp(argv[a], "--busy=", 7) == 0) {
            busy = static_cast<unsigned>(std::strtoul(argv[a] + 7, nullptr, 10));
        } else {
            argv[kept++] = argv[a];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (busy > 0) {
        std::fprintf(stderr, "%u busy loops run beside the benchmarks\n", busy);
    }
    return busy;
}
