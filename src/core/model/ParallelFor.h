#pragma once

#include <algorithm>
#include <functional>
#include <string_view>

// The processors this process may run on (its affinity mask), at least one.
unsigned AvailableProcessors();

// The threads a parallel loop may use: the processors the process may run on, at most
// TAVRIN_THREADS when that names a positive number (1 runs everything on the calling thread).
unsigned ParallelThreads();

// Whether the threads of other work that are ready to run already take every processor of
// the machine: a helper woken then runs only by taking a processor from one of them, and the
// scheduler's shuffle that follows usually leaves the waking thread sharing its processor for
// the rest of its work. False where the system does not tell.
bool ProcessorsAllTaken();
// The same from the text of /proc/loadavg ("0.52 0.61 0.58 3/412 9031": the fourth field
// counts the threads ready to run, the asking one among them) and the processors online.
bool ProcessorsAllTakenBy(std::string_view loadAverages, unsigned processorsOnline);

namespace parallel_detail {
// Runs body(i) for every i in [begin, end) on the calling thread and on up to helpers
// threads of a shared pool; returns once every i has run. Only the calling thread is ever
// waited for: an index is handed to a helper only when the helper is running and asks for
// it, so a helper that the system keeps waiting delays nothing.
void RunSpread(int begin, int end, unsigned helpers, const std::function<void(int)>& body);
}  // namespace parallel_detail

// Runs body(i) for every i in [begin, end), spread over the given number of threads, the
// calling one among them; each i runs exactly once, so a body that writes only what belongs
// to its i gives the same result on any number of threads. An exception thrown by a body
// stops the indices not yet started and is thrown again on the calling thread.
template <typename Body>
void ParallelFor(int begin, int end, unsigned threads, const Body& body) {
    threads = std::min(threads, static_cast<unsigned>(std::max(0, end - begin)));
    if (threads <= 1) {
        for (int i = begin; i < end; ++i) {
            body(i);
        }
        return;
    }
    parallel_detail::RunSpread(begin, end, threads - 1, std::function<void(int)>(std::cref(body)));
}
