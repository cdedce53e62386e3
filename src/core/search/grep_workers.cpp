// The worker pool of find in files: jobs in a bounded queue, taken in order,
// findings handed back in order.
#include "core/search/grep_workers.h"

#include <algorithm>
#include <chrono>

namespace tirn::search {
namespace {

// How often a caller waiting for a file looks whether the user asked to stop.
constexpr auto kStopPoll = std::chrono::milliseconds(10);
// Files that may wait ahead of the caller, for each thread searching them.
constexpr size_t kAheadPerWorker = 8;
constexpr unsigned kMostWorkers = 8;

}  // namespace

GrepWorkers::GrepWorkers(unsigned workers, const MatcherFactory& makeMatcher, LineMatcher& callerMatcher,
                         const ReadOptions& read)
    : callerSearcher_(callerMatcher, read), capacity_(kAheadPerWorker * (size_t(workers) + 1)) {
    for (unsigned i = 0; i < workers; ++i) {
        std::unique_ptr<LineMatcher> matcher = makeMatcher ? makeMatcher() : nullptr;
        if (!matcher) break;
        matchers_.push_back(std::move(matcher));
    }
    for (const std::unique_ptr<LineMatcher>& matcher : matchers_)
        threads_.emplace_back([this, &m = *matcher, read] {
            FileSearcher searcher(m, read);
            const std::function<bool()> stop = [this] { return cancelled_.load(std::memory_order_relaxed); };
            std::unique_lock<std::mutex> lock(mutex_);
            for (;;) {
                ++idleWorkers_;
                workAdded_.wait(lock, [this] { return closing_ || firstWaiting_ < slots_.size(); });
                --idleWorkers_;
                if (closing_) return;
                Slot& slot = slots_[firstWaiting_++];
                slot.state = State::Taken;
                lock.unlock();
                if (!cancelled_.load(std::memory_order_relaxed)) searcher.search(slot.job, stop, slot.findings);
                lock.lock();
                slot.state = State::Done;
                if (callerWaiting_) workDone_.notify_one();
            }
        });
}

GrepWorkers::~GrepWorkers() {
    cancel();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    workAdded_.notify_all();
    for (std::thread& t : threads_) t.join();
}

void GrepWorkers::cancel() { cancelled_.store(true, std::memory_order_relaxed); }

void GrepWorkers::add(FileJob job) {
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        slots_.emplace_back().job = std::move(job);
        wake = idleWorkers_ > 0;
    }
    // Busy workers come back for more by themselves: no wake-up call for them.
    if (wake) workAdded_.notify_one();
}

bool GrepWorkers::takeOldest(FileFindings& out, const std::function<bool()>& stop) {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& slot = slots_.front();
    if (slot.state == State::Waiting) {
        // No worker has come to it (or there are none): the caller searches it.
        slot.state = State::Taken;
        ++firstWaiting_;
        lock.unlock();
        const std::function<bool()> callerStop = [&] {
            if (!stop || !stop()) return false;
            cancel();
            return true;
        };
        callerSearcher_.search(slot.job, callerStop, slot.findings);
        lock.lock();
        slot.state = State::Done;
    }
    while (slot.state != State::Done) {
        callerWaiting_ = true;
        workDone_.wait_for(lock, kStopPoll);
        callerWaiting_ = false;
        if (slot.state == State::Done) break;
        lock.unlock();
        const bool stopNow = stop && stop();
        lock.lock();
        if (stopNow) {
            cancel();
            return false;
        }
    }
    if (cancelled_.load(std::memory_order_relaxed) || slot.findings.stopped) return false;
    out = std::move(slot.findings);
    slots_.pop_front();
    --firstWaiting_;
    return true;
}

unsigned defaultGrepWorkers() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMostWorkers);
}

}  // namespace tirn::search
