// Auto-save of modified documents into ".AUT" files listed by this instance's
// ".REC" index, so that a crash at any moment leaves a complete set behind.
#include "core/app/userdata/auto_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "core/platform/atomic_write.h"

namespace tirn::userdata {

std::string recoveryLockName(unsigned id) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Tirn%04X.LCK", id & 0xFFFF);
    return buf;
}

void createPrivateFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
}

AutoSaver::~AutoSaver() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

std::string AutoSaver::indexPath() const { return folder_ + recoveryIndexName(id_); }

bool AutoSaver::start(const std::string& folder, unsigned preferredId) {
    folder_ = folder;
    for (unsigned i = 0; i < 0x10000; ++i) {
        const unsigned id = (preferredId + i) & 0xFFFF;
        const std::string lock = folder_ + recoveryLockName(id);
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;   // a running editor, or a crashed one awaiting recovery
            return false;
        }
        // An index without a lock file still waits for recovery: leave that id alone.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::access((folder_ + recoveryIndexName(id)).c_str(), F_OK) == 0) {
            ::close(fd);
            ::unlink(lock.c_str());
            continue;
        }
        id_ = id;
        lockFd_ = fd;
        return true;
    }
    return false;
}

AutoSaveResult AutoSaver::autoSave(const std::vector<AutoSaveDocument>& documents) {
    AutoSaveResult result;
    if (!started()) {
        result.failed = true;
        return result;
    }
    std::vector<RecoveryEntry> entries;
    std::map<uintptr_t, unsigned> numbers;
    bool wroteSomething = false;
    for (const AutoSaveDocument& doc : documents) {
        if (doc.readOnly || !doc.modified || entries.size() >= kRecoveryMaxEntries) continue;
        auto known = numbers_.find(doc.key);
        const unsigned number = known != numbers_.end() ? known->second : nextNumber_++ % 10000;
        numbers[doc.key] = number;
        const std::string autName = autoSaveFileName(id_, number);
        const std::string autPath = folder_ + autName;
        if (doc.changedSinceAutoSave || ::access(autPath.c_str(), F_OK) != 0) {
            createPrivateFile(autPath);
            if (!atomicWriteFile(autPath, doc.text ? doc.text() : std::string()).ok) {
                result.failed = true;
                // The last complete copy stays listed; a copy never written is not.
                if (!listed_.count(autName)) {
                    ::unlink(autPath.c_str());
                    continue;
                }
            } else {
                result.written.push_back(doc.key);
                wroteSomething = true;
            }
        }
        RecoveryEntry e;
        e.untitled = doc.untitled;
        e.name = doc.name;
        e.autName = autName;
        e.coding = doc.coding;
        if (e.name.size() >= kRecoveryNameField) {
            // A path too long for its field is not cut into another path: the
            // text is recovered as an untitled document named after the file.
            e.untitled = true;
            e.name = e.name.substr(e.name.find_last_of('/') + 1).substr(0, kRecoveryNameField - 1);
        }
        entries.push_back(std::move(e));
    }
    numbers_ = std::move(numbers);   // closed documents give up their numbers
    std::set<std::string> listed;
    for (const auto& e : entries) listed.insert(e.autName);
    result.entries = static_cast<int>(entries.size());
    if (entries.empty()) {
        deleteRecoveryFiles();
        return result;
    }
    if (wroteSomething || listed != listed_) {
        createPrivateFile(indexPath());
        if (!atomicWriteFile(indexPath(), formatRecoveryIndex(entries)).ok) {
            // The old index still lists the old files: keep them all.
            result.failed = true;
            return result;
        }
    }
    // Only once the new index is in place may files it no longer lists go.
    for (const auto& name : listed_)
        if (!listed.count(name)) ::unlink((folder_ + name).c_str());
    listed_ = std::move(listed);
    return result;
}

void AutoSaver::deleteRecoveryFiles() {
    if (!started()) return;
    ::unlink(indexPath().c_str());
    for (const auto& name : listed_) ::unlink((folder_ + name).c_str());
    listed_.clear();
}

}  // namespace tirn::userdata

namespace tirn::userdata {

void AutoSaver::stop() {
    if (!started()) return;
    deleteRecoveryFiles();
    ::unlink((folder_ + recoveryLockName(id_)).c_str());
    ::close(lockFd_);
    lockFd_ = -1;
}

}  // namespace tirn::userdata
