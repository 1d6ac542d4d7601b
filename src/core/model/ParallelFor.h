#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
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
    // An exception (std::bad_alloc under a memory limit) must not end the process from a
    // helper thread: the first one stops the loop and is thrown again on the calling thread.
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (int i = next.fetch_add(1); i < end; i = next.fetch_add(1)) {
                body(i);
            }
        } catch (...) {
            next = end;
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) {
                failure = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned t = 1; t < threads; ++t) {
            helpers.emplace_back(work);
        }
        work();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
