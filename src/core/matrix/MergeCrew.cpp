#include "core/matrix/MergeCrew.h"

#include <chrono>

namespace {

constexpr std::uint64_t kIndexMask = 0xFFFF;
constexpr int kCountShift = 16;
constexpr int kPassShift = 32;
// How long a waiting thread looks for the value it waits for before it sleeps: passes
// follow one another within microseconds, and a wake-up from a sleep costs tens of them.
constexpr auto kSpinFor = std::chrono::microseconds(50);

std::uint64_t IndexOf(std::uint64_t pass) {
    return pass & kIndexMask;
}
std::uint64_t CountOf(std::uint64_t pass) {
    return (pass >> kCountShift) & kIndexMask;
}

// Waits for value to differ from old. While it spins it yields its processor at every look,
// so that another process that waits for the processor runs instead.
template <typename T>
void AwaitChange(const std::atomic<T>& value, T old) {
    const auto until = std::chrono::steady_clock::now() + kSpinFor;
    for (int look = 1;; ++look) {
        if (value.load(std::memory_order_acquire) != old) {
            return;
        }
        if (look % 8 == 0 && std::chrono::steady_clock::now() > until) {
            break;
        }
        std::this_thread::yield();
    }
    value.wait(old, std::memory_order_acquire);
}

}  // namespace

CMergeCrew::CMergeCrew(unsigned helpers) {
    for (unsigned h = 0; h < helpers; ++h) {
        helpers_.emplace_back([this] { Serve(); });
    }
}

CMergeCrew::~CMergeCrew() {
    stopping_.store(true);
    pass_.fetch_add(std::uint64_t{1} << kPassShift);
    pass_.notify_all();
    helpers_.clear();
}

void CMergeCrew::Start(unsigned shares, const void* body, CallShare call) {
    body_ = body;
    call_ = call;
    unfinished_.store(shares, std::memory_order_relaxed);
    const std::uint64_t number = (pass_.load(std::memory_order_relaxed) >> kPassShift) + 1;
    pass_.store(number << kPassShift | std::uint64_t{shares} << kCountShift,
                std::memory_order_release);
    pass_.notify_all();
    while (ClaimAndRun()) {
    }
    for (unsigned left = unfinished_.load(std::memory_order_acquire); left != 0;
         left = unfinished_.load(std::memory_order_acquire)) {
        AwaitChange(unfinished_, left);
    }
}

bool CMergeCrew::ClaimAndRun() {
    std::uint64_t pass = pass_.load(std::memory_order_acquire);
    while (IndexOf(pass) < CountOf(pass)) {
        if (pass_.compare_exchange_weak(pass, pass + 1, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
            // The pass cannot end before this share does, so its body is still the one set.
            call_(body_, static_cast<unsigned>(IndexOf(pass)));
            if (unfinished_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                unfinished_.notify_one();
            }
            return true;
        }
    }
    return false;
}

void CMergeCrew::Serve() {
    for (;;) {
        const std::uint64_t pass = pass_.load(std::memory_order_acquire);
        if (stopping_.load()) {
            return;
        }
        if (IndexOf(pass) < CountOf(pass)) {
            ClaimAndRun();
        } else {
            AwaitChange(pass_, pass);
        }
    }
}
