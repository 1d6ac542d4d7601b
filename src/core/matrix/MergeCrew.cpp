#include "core/matrix/MergeCrew.h"

#include <algorithm>

namespace {

constexpr std::uint64_t kIndexMask = 0xFFFF;
constexpr int kCountShift = 16;
constexpr int kPassShift = 32;

// A share shorter than this many slots costs more to hand over than it saves.
constexpr std::size_t kWorkPerShare = 250;
// Shares per thread, so that the threads that are running take over the shares of one that
// is not.
constexpr unsigned kSharesPerThread = 2;
// Passes per turn, and how often a turn goes the way that was slower, to see whether the
// load of the machine changed: often while the two ways take about as long, seldom while
// the slower one takes much longer, so that trying it costs little; how much of a turn's
// time per work goes into the smoothed figure of its way.
constexpr int kPassesPerTurn = 32;
// Turns each way takes first, the ways alternating, before the timings decide: one turn
// that a preemption made slow would otherwise decide for a long time.
constexpr int kFirstTurnsEachWay = 2;
constexpr int kOtherWayEvery = 16;
constexpr int kFarSlowerWayEvery = 64;
constexpr double kFarSlower = 1.25;
constexpr double kTurnWeight = 0.25;

// How long a waiting thread looks for the value it waits for before it sleeps: passes
// follow one another within microseconds, and a wake-up from a sleep costs tens of them.
constexpr auto kLookFor = std::chrono::microseconds(50);
// A look longer than this was spent by another thread on this processor: an offer of the
// processor that nobody takes returns within a microsecond or two.
constexpr auto kOfferTaken = std::chrono::microseconds(20);

std::uint64_t IndexOf(std::uint64_t pass) {
    return pass & kIndexMask;
}
std::uint64_t CountOf(std::uint64_t pass) {
    return (pass >> kCountShift) & kIndexMask;
}

// Lets a processor that runs another hardware thread beside this one give it more time
// while this one only looks at a value.
void RelaxProcessor() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Looks at value until it differs from old; returns false, to have the caller sleep, once
// kLookFor is over or a look was spent by another thread. A helper (offer true) offers its
// processor to any other thread that is ready to run at every look. A pass that waits for a
// share in progress does not: the share ends within microseconds, and a thread that gave
// its processor to a process that computes would get it back only after that process's
// whole time slice.
template <typename T>
bool LookForChange(const std::atomic<T>& value, T old, bool offer) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (auto last = start;;) {
        if (value.load(std::memory_order_acquire) != old) {
            return true;
        }
        if (offer) {
            std::this_thread::yield();
        } else {
            RelaxProcessor();
        }
        const auto now = Clock::now();
        if (now - last > kOfferTaken || now - start > kLookFor) {
            return false;
        }
        last = now;
    }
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

unsigned CMergeCrew::MaxShares() const {
    return Threads() * kSharesPerThread;
}

unsigned CMergeCrew::Plan(std::size_t work) {
    const auto shares =
        static_cast<unsigned>(std::clamp<std::size_t>(work / kWorkPerShare, 1, MaxShares()));
    if (shares <= 1 || helpers_.empty()) {
        return 1;
    }
    plannedWork_ = work;
    return turnSplits_ ? shares : 1;
}

void CMergeCrew::Timed(std::chrono::steady_clock::duration took) {
    if (plannedWork_ == 0) {
        return;
    }
    turnNanos_ += static_cast<double>(std::chrono::nanoseconds(took).count());
    turnWork_ += static_cast<double>(plannedWork_);
    plannedWork_ = 0;
    if (++turnPasses_ == kPassesPerTurn) {
        EndTurn();
    }
}

// The next turn goes the way that was faster per work, now and then the other way; the
// ways alternate for the first turns.
void CMergeCrew::EndTurn() {
    const int way = turnSplits_ ? 1 : 0;
    double& figure = nanosPerWork_[way];
    const double measured = turnNanos_ / turnWork_;
    figure = turnsOfWay_[way] == 0 ? measured : figure + kTurnWeight * (measured - figure);
    ++turnsOfWay_[way];
    turnPasses_ = 0;
    turnNanos_ = 0;
    turnWork_ = 0;
    ++turn_;
    if (turnsOfWay_[0] < kFirstTurnsEachWay || turnsOfWay_[1] < kFirstTurnsEachWay) {
        turnSplits_ = !turnSplits_;
        return;
    }
    const double alone = nanosPerWork_[0];
    const double split = nanosPerWork_[1];
    const bool splitFaster = split < alone;
    const int otherWayEvery = std::max(split, alone) > kFarSlower * std::min(split, alone)
                                  ? kFarSlowerWayEvery
                                  : kOtherWayEvery;
    turnSplits_ = turn_ % otherWayEvery == 0 ? !splitFaster : splitFaster;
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
        if (!LookForChange(unfinished_, left, false)) {
            unfinished_.wait(left, std::memory_order_acquire);
        }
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
        } else if (!LookForChange(pass_, pass, true)) {
            pass_.wait(pass, std::memory_order_acquire);
        }
    }
}
