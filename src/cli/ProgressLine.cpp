/*
 * Report compares each call with two moments on a steady clock, the start and the last line, and
 * drops a call that comes too early.
 */
#include "cli/ProgressLine.h"

#include <cmath>
#include <utility>

namespace {
constexpr auto kQuietFor = std::chrono::seconds(1);
}  // namespace

CProgressLine::CProgressLine(std::ostream& err, std::string what)
    : err_(err), what_(std::move(what)), start_(Clock::now()), lastLine_(start_) {}

void CProgressLine::Report(double done) {
    const Clock::time_point now = Clock::now();
    if (now - start_ < kQuietFor) {
        return;
    }
    if (done < 1.0 && spoken_ && now - lastLine_ < kQuietFor) {
        return;
    }
    lastLine_ = now;
    spoken_ = true;
    // The share is rounded down, so 0.999 reads 99% and 100% waits for the end.
    err_ << "tavrin-cli: " << what_ << ": " << static_cast<int>(std::floor(done * 100.0))
         << "% done" << std::endl;
}
