// Find in files on worker threads: files are read and searched by a small
// pool while the caller walks the folders, and their findings are taken back
// in the order the files were added.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/search/file_search.h"

namespace tirn::search {

class GrepWorkers {
public:
    // `workers` threads, each with its own matcher from `makeMatcher`; with
    // none, every file is searched on the caller's thread by `callerMatcher`.
    GrepWorkers(unsigned workers, const MatcherFactory& makeMatcher, LineMatcher& callerMatcher,
                const ReadOptions& read);
    ~GrepWorkers();
    GrepWorkers(const GrepWorkers&) = delete;
    GrepWorkers& operator=(const GrepWorkers&) = delete;

    // How many files may wait ahead of the caller: the bound on memory.
    size_t capacity() const { return capacity_; }
    size_t pending() const { return slots_.size(); }
    void add(FileJob job);
    // The oldest job (`pending()` is not 0).
    const FileJob& oldest() const { return slots_.front().job; }
    // Waits for the oldest job's findings, searching it on this thread when no
    // worker has taken it yet, and removes it. `stop` is polled while waiting
    // (on this thread only); once it is true the workers are told to stop and
    // false is returned.
    bool takeOldest(FileFindings& out, const std::function<bool()>& stop);

private:
    enum class State { Waiting, Taken, Done };
    struct Slot {
        FileJob job;
        FileFindings findings;
        State state = State::Waiting;
    };

    void work(LineMatcher& matcher);
    void cancel();

    std::vector<std::unique_ptr<LineMatcher>> matchers_;
    std::vector<std::thread> threads_;
    FileSearcher callerSearcher_;
    size_t capacity_;

    // Under mutex_: the slots (a deque keeps the others in place while one is
    // added or removed), the next to take, who waits, and the end of the work.
    std::mutex mutex_;
    std::condition_variable workAdded_, workDone_;
    std::deque<Slot> slots_;
    size_t firstWaiting_ = 0;   // index in slots_ of the next job to take
    size_t idleWorkers_ = 0;    // workers waiting for a job
    bool callerWaiting_ = false;
    bool closing_ = false;
    std::atomic<bool> cancelled_{false};
};

// Worker threads for find in files on this machine: one per core, at most a few.
unsigned defaultGrepWorkers();

}  // namespace tirn::search
