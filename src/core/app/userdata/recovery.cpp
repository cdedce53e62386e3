// Crash recovery at start-up: finds the indexes that editors which are no longer
// running left behind, reopens their ".AUT" copies and deletes them.
#include "core/app/userdata/recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "core/app/string_table.h"
#include "core/app/userdata/auto_save.h"
#include "core/app/userdata/user_data.h"
#include "core/host.h"

namespace tirn::userdata {
namespace {

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// Takes the lock of an index's id; -1 when a running editor holds it.
int lockIndex(const std::string& lockPath) {
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

AbandonedIndexes AbandonedIndexes::find(const std::string& folder) {
    AbandonedIndexes out;
    out.folder_ = folder;
    const std::vector<std::string> names = namesIn(folder);
    for (const std::string& name : names) {
        auto id = instanceIdOfIndexName(name);
        if (!id) continue;
        int fd = lockIndex(folder + recoveryLockName(*id));
        if (fd >= 0) out.found_.push_back({*id, fd});
    }
    // A lock file nobody holds and without an index is what a crash before the
    // first auto-save leaves; it would only block that id.
    for (const std::string& name : names) {
        if (name.size() != 12 || name.substr(0, 4) != "Tirn" || name.substr(8) != ".LCK") continue;
        auto id = instanceIdOfIndexName(name.substr(0, 8) + ".REC");
        if (!id || std::any_of(out.found_.begin(), out.found_.end(), [&](const Found& f) { return f.id == *id; }))
            continue;
        if (::access((folder + recoveryIndexName(*id)).c_str(), F_OK) == 0) continue;
        int fd = lockIndex(folder + name);
        if (fd < 0) continue;
        ::unlink((folder + name).c_str());
        ::close(fd);
    }
    return out;
}

AbandonedIndexes::AbandonedIndexes(AbandonedIndexes&& o) noexcept : folder_(std::move(o.folder_)), found_(std::move(o.found_)) {
    o.found_.clear();
}

AbandonedIndexes::~AbandonedIndexes() {
    for (const Found& f : found_) ::close(f.lockFd);
}

int AbandonedIndexes::recover(bool reopen, const RecoveredOpener& open) {
    int opened = 0;
    for (const Found& f : found_) {
        const std::string indexPath = folder_ + recoveryIndexName(f.id);
        std::string bytes;
        readSmallFile(indexPath, bytes, kRecoveryMaxBytes);
        const RecoveryReadResult index = parseRecoveryIndex(bytes);
        const std::string prefix = recoveryIndexName(f.id).substr(4, 4);
        std::vector<std::string> toDelete;
        for (const RecoveryEntry& e : index.entries) {
            // Only the copies of this index's own instance are touched.
            if (e.autName.substr(0, 4) != prefix) continue;
            const std::string autPath = folder_ + e.autName;
            if (::access(autPath.c_str(), F_OK) != 0) continue;
            if (reopen && open && open(e, autPath)) ++opened;
            toDelete.push_back(autPath);
        }
        for (const auto& p : toDelete) ::unlink(p.c_str());
        ::unlink(indexPath.c_str());
        ::unlink((folder_ + recoveryLockName(f.id)).c_str());
    }
    return opened;
}

int recoverAutoSaved(Host& host, const std::string& folder, const RecoveredOpener& open) {
    AbandonedIndexes found = AbandonedIndexes::find(folder);
    if (found.empty()) return 0;
    const int answer = host.messageBox(str(61223), str(90001), MbYesNo | MbIconQuestion);
    return found.recover(answer == IdYes, open);
}

}  // namespace tirn::userdata
