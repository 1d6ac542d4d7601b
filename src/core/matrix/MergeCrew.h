#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

// Helper threads kept for a whole clustering, so that each merge can share its pass among
// them without starting threads. Run(shares, body) calls body(share) once for every share
// 0 .. shares - 1 and returns when all are done. Shares are claimed one at a time by the
// calling thread and by the helpers that are running: a helper the system keeps waiting
// simply claims nothing, so a pass never waits on a thread that has not begun its share.
//
// Idle helpers look for the next pass for a few microseconds, offering their processor to
// any other thread that is ready to run at every look, and sleep when none came, or at once
// when an offer was taken: another thread waits for the processor then, and a helper that
// looked on would take its time.
//
// Plan() says how to cut a pass: a pass too small to repay the hand-off runs on the calling
// thread alone, and so do the others while passes run faster that way. On a machine whose
// processors are all taken, the threads of a split pass run one after another, the pass
// waits for the slowest, and waking a sleeping helper costs more than it brings; where that
// is so can only be seen by timing the passes, so the crew times both ways in turns.
class CMergeCrew {
public:
    // helpers may be 0: every pass then runs on the calling thread.
    explicit CMergeCrew(unsigned helpers);
    ~CMergeCrew();
    CMergeCrew(const CMergeCrew&) = delete;
    CMergeCrew& operator=(const CMergeCrew&) = delete;

    // The calling thread and the helpers.
    unsigned Threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }
    // The most shares Plan() cuts a pass into.
    unsigned MaxShares() const;

    // The shares for the next pass, whose work is counted in slots whose distances it links
    // (a stretch of a row that it goes through in order counts as a sixteenth of that);
    // the next Run is timed for the choice of later plans.
    unsigned Plan(std::size_t work);

    template <typename Body>
    void Run(unsigned shares, const Body& body) {
        const auto start = std::chrono::steady_clock::now();
        if (shares <= 1 || helpers_.empty()) {
            for (unsigned share = 0; share < shares; ++share) {
                body(share);
            }
        } else {
            Start(shares, &body, [](const void* bound, unsigned share) {
                (*static_cast<const Body*>(bound))(share);
            });
        }
        Timed(std::chrono::steady_clock::now() - start);
    }

private:
    using CallShare = void (*)(const void* body, unsigned share);

    void Start(unsigned shares, const void* body, CallShare call);
    // Claims one share of the current pass; false when none is left.
    bool ClaimAndRun();
    void Serve();
    // Counts the time of a planned pass into the turn it belongs to.
    void Timed(std::chrono::steady_clock::duration took);
    void EndTurn();

    // The current pass: its number (high 32 bits), its share count (next 16) and the next
    // unclaimed share (low 16), changed together so that a claim can never take a share of
    // a pass that is over.
    std::atomic<std::uint64_t> pass_{0};
    const void* body_ = nullptr;
    CallShare call_ = nullptr;
    std::atomic<unsigned> unfinished_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::jthread> helpers_;

    // Passes that could be split are planned in turns of a fixed number, each turn split or
    // alone; per way, the time per unit of work smoothed over its turns, and those turns.
    std::array<double, 2> nanosPerWork_{};  // [alone, split]
    std::array<int, 2> turnsOfWay_{};
    bool turnSplits_ = true;
    int turn_ = 0;
    int turnPasses_ = 0;
    double turnNanos_ = 0;
    double turnWork_ = 0;
    std::size_t plannedWork_ = 0;
};
