#pragma once

#include <atomic>
#include <thread>
#include <vector>

// Busy loops beside a benchmark, one per thread, as other programs on a loaded machine
// would run them: they compute until the load is destroyed and never sleep or yield.
class CBusyLoad {
public:
    explicit CBusyLoad(unsigned threads);
    ~CBusyLoad();
    CBusyLoad(const CBusyLoad&) = delete;
    CBusyLoad& operator=(const CBusyLoad&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

// Takes the option --busy (one busy loop per processor the process may run on) or
// --busy=N out of the arguments; the number of busy loops asked for, 0 without it.
unsigned TakeBusyOption(int& argc, char** argv);
