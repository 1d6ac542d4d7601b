#include "core/model/ParallelFor.h"

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <unistd.h>
#endif

unsigned AvailableProcessors() {
#if defined(__linux__)
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&mask)));
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

unsigned ParallelThreads() {
    const unsigned processors = AvailableProcessors();
    const char* limit = std::getenv("TAVRIN_THREADS");
    if (limit == nullptr || *limit == '\0') {
        return processors;
    }
    char* end = nullptr;
    const long asked = std::strtol(limit, &end, 10);
    if (*end != '\0' || asked < 1) {
        return processors;
    }
    return static_cast<unsigned>(std::min<long>(asked, processors));
}

bool ProcessorsAllTakenBy(std::string_view loadAverages, unsigned processorsOnline) {
    // Past the three averages to "ready/total"; a search from npos stays at npos.
    std::size_t field = 0;
    for (int skipped = 0; skipped < 3; ++skipped) {
        field = loadAverages.find_first_not_of(' ', loadAverages.find(' ', field));
    }
    if (field == std::string_view::npos) {
        return false;
    }
    const char* last = loadAverages.data() + loadAverages.size();
    unsigned long ready = 0;
    const auto [end, error] = std::from_chars(loadAverages.data() + field, last, ready);
    if (error != std::errc{} || end == last || *end != '/') {
        return false;
    }
    // The asking thread is among the ready ones.
    return processorsOnline > 0 && ready > processorsOnline;
}

bool ProcessorsAllTaken() {
#if defined(__linux__)
    std::ifstream file("/proc/loadavg");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 && ProcessorsAllTakenBy(text, static_cast<unsigned>(online));
#else
    return false;
#endif
}

namespace parallel_detail {
namespace {

// One loop shared between its caller and the helpers that join it. The body is called only
// for an index claimed below end, and the caller returns only when every index claimed
// has finished, so a helper that joins late finds nothing to claim and never calls a body
// that is gone.
struct CSpreadLoop {
    CSpreadLoop(int first, int last, const std::function<void(int)>& work)
        : next(first), end(last), unfinished(last - first), body(&work) {}

    // Claims and runs indices until none is left.
    void Work() {
        for (int i = next.fetch_add(1); i < end; i = next.fetch_add(1)) {
            try {
                (*body)(i);
            } catch (...) {
                Fail(std::current_exception());
            }
            Finish(1);
        }
    }

    // Keeps the first exception and gives up the indices nobody has claimed yet.
    void Fail(std::exception_ptr thrown) {
        {
            const std::lock_guard<std::mutex> lock(errorMutex);
            if (!error) {
                error = std::move(thrown);
            }
        }
        const int unclaimed = end - std::min(end, next.exchange(end));
        if (unclaimed > 0) {
            Finish(unclaimed);
        }
    }

    void Finish(int count) {
        if (unfinished.fetch_sub(count) == count) {
            unfinished.notify_all();
        }
    }

    void WaitUntilFinished() {
        for (int left = unfinished.load(); left != 0; left = unfinished.load()) {
            unfinished.wait(left);
        }
    }

    std::atomic<int> next;
    const int end;
    std::atomic<int> unfinished;
    const std::function<void(int)>* body;
    std::mutex errorMutex;
    std::exception_ptr error;
};

// Threads kept for the whole run of the program, asleep while there is nothing to help
// with. Started on first use, as many as were ever asked for at once.
class CHelperPool {
public:
    static CHelperPool& Instance() {
        static CHelperPool pool;
        return pool;
    }
    ~CHelperPool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    // Asks helpers threads to join the loop; each takes it when it is free.
    void Offer(const std::shared_ptr<CSpreadLoop>& loop, unsigned helpers) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            while (threads_.size() < helpers) {
                threads_.emplace_back([this] { Serve(); });
            }
            for (unsigned h = 0; h < helpers; ++h) {
                offers_.push_back(loop);
            }
        }
        if (helpers == 1) {
            wake_.notify_one();
        } else {
            wake_.notify_all();
        }
    }

    // Drops the offers of a loop that no helper took before it finished.
    void Withdraw(const std::shared_ptr<CSpreadLoop>& loop) {
        const std::lock_guard<std::mutex> lock(mutex_);
        std::erase(offers_, loop);
    }

private:
    CHelperPool() = default;

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !offers_.empty(); });
            if (stopping_) {
                return;
            }
            const std::shared_ptr<CSpreadLoop> loop = std::move(offers_.front());
            offers_.pop_front();
            lock.unlock();
            loop->Work();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<CSpreadLoop>> offers_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace

void RunSpread(int begin, int end, unsigned helpers, const std::function<void(int)>& body) {
    const auto loop = std::make_shared<CSpreadLoop>(begin, end, body);
    CHelperPool& pool = CHelperPool::Instance();
    try {
        pool.Offer(loop, helpers);
    } catch (const std::exception&) {
        // No thread or memory for helpers (under a memory limit): the loop runs here alone.
    }
    loop->Work();
    loop->WaitUntilFinished();
    pool.Withdraw(loop);
    if (loop->error) {
        std::rethrow_exception(loop->error);
    }
}

}  // namespace parallel_detail
