#pragma once

#include <chrono>
#include <ostream>
#include <string>

// Tells how far a long step has come, on stderr: nothing for a step done within a second,
// then a line "tavrin-cli: WHAT: N% done" at most once a second, and a last one at 100%.
class CProgressLine {
public:
    CProgressLine(std::ostream& err, std::string what);
    // done: the share of the step done so far, 0 to 1.
    void Report(double done);

private:
    using Clock = std::chrono::steady_clock;
    std::ostream& err_;
    std::string what_;
    Clock::time_point start_;
    Clock::time_point lastLine_;
    bool spoken_ = false;
};
