// Crash recovery at start-up: finds the indexes that editors which are no longer
// running left behind, reopens their ".AUT" copies and deletes them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app/userdata/recovery_index.h"

namespace tirn {
class Host;
}

namespace tirn::userdata {

// Opens one recovered document from its ".AUT" copy; true when it opened.
using RecoveredOpener = std::function<bool(const RecoveryEntry& entry, const std::string& autPath)>;

// The abandoned indexes of a folder, each held under its lock so that no other
// starting editor recovers the same files at the same time.
class AbandonedIndexes {
public:
    // Looks for "Tirn????.REC" in `folder` (ending with "/") whose lock no
    // running editor holds; also removes lock files left without an index.
    static AbandonedIndexes find(const std::string& folder);
    AbandonedIndexes(AbandonedIndexes&&) noexcept;
    AbandonedIndexes& operator=(AbandonedIndexes&&) = delete;
    ~AbandonedIndexes();

    bool empty() const { return found_.empty(); }
    size_t size() const { return found_.size(); }

    // For each index: every listed ".AUT" that exists is opened when `reopen`
    // is true, then deleted; the index and its lock file go last, so a crash
    // during recovery offers the same work again. Returns the documents opened.
    int recover(bool reopen, const RecoveredOpener& open);

private:
    AbandonedIndexes() = default;
    struct Found {
        unsigned id;
        int lockFd;
    };
    std::string folder_;
    std::vector<Found> found_;
};

// The whole start-up step: nothing when no index is found; otherwise asks
// string 61223 (Yes/No) and recovers, or only deletes on No.
int recoverAutoSaved(Host& host, const std::string& folder, const RecoveredOpener& open);

}  // namespace tirn::userdata
