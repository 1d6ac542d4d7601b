#pragma once

#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

// Helper threads kept for a whole clustering, so that each merge can share its pass among
// them without starting threads. Run(shares, body) calls body(share) once for every share
// 0 .. shares - 1 and returns when all are done. Shares are claimed one at a time by the
// calling thread and by the helpers that are running: a helper the system keeps waiting
// simply claims nothing, so a pass never waits on a thread that has not begun its share.
// Idle helpers wait for the next pass a few microseconds, offering their processor to any
// other thread that is ready to run, and then sleep.
class CMergeCrew {
public:
    // helpers may be 0: every pass then runs on the calling thread.
    explicit CMergeCrew(unsigned helpers);
    ~CMergeCrew();
    CMergeCrew(const CMergeCrew&) = delete;
    CMergeCrew& operator=(const CMergeCrew&) = delete;

    // The calling thread and the helpers.
    unsigned Threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }

    template <typename Body>
    void Run(unsigned shares, const Body& body) {
        if (shares <= 1 || helpers_.empty()) {
            for (unsigned share = 0; share < shares; ++share) {
                body(share);
            }
            return;
        }
        Start(shares, &body,
              [](const void* bound, unsigned share) { (*static_cast<const Body*>(bound))(share); });
    }

private:
    using CallShare = void (*)(const void* body, unsigned share);

    void Start(unsigned shares, const void* body, CallShare call);
    // Claims one share of the current pass; false when none is left.
    bool ClaimAndRun();
    void Serve();

    // The current pass: its number (high 32 bits), its share count (next 16) and the next
    // unclaimed share (low 16), changed together so that a claim can never take a share of
    // a pass that is over.
    std::atomic<std::uint64_t> pass_{0};
    const void* body_ = nullptr;
    CallShare call_ = nullptr;
    std::atomic<unsigned> unfinished_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::jthread> helpers_;
};
