#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// The threads a parallel loop may use: all the machine offers, at most eight.
inline unsigned ParallelThreads() {
    return std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
}

// Runs body(i) for every i in [begin, end), spread over the given number of threads, the
// calling one among them; each i runs exactly once, so a body that writes only what belongs
// to its i gives the same result on any number of threads.
template <typename Body>
void ParallelFor(int begin, int end, unsigned threads, const Body& body) {
    threads = std::min(threads, static_cast<unsigned>(std::max(0, end - begin)));
    if (threads <= 1) {
        for (int i = begin; i < end; ++i) {
            body(i);
        }
        return;
    }
    std::atomic<int> next{begin};
    const auto work = [&] {
        for (int i = next.fetch_add(1); i < end; i = next.fetch_add(1)) {
            body(i);
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        helpers.emplace_back(work);
    }
    work();
}
