// Auto-save of modified documents into ".AUT" files listed by this instance's
// ".REC" index, so that a crash at any moment leaves a complete set behind.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/userdata/recovery_index.h"

namespace tirn::userdata {

// What auto-save needs to know about one open document.
struct AutoSaveDocument {
    uintptr_t key = 0;              // stable identity for the document's lifetime
    bool readOnly = false;
    bool modified = false;
    bool changedSinceAutoSave = false;
    bool untitled = false;
    std::string name;               // the path, or the title up to its first "*"
    SavedCoding coding;
    std::function<std::string()> text;   // the lines joined with "\n"
};

struct AutoSaveResult {
    std::vector<uintptr_t> written;      // documents whose changed-since-auto-save flag to clear
    int entries = 0;                     // documents in the index
    bool failed = false;                 // a file could not be written; the previous set stays
};

class AutoSaver {
public:
    AutoSaver() = default;
    ~AutoSaver();
    AutoSaver(const AutoSaver&) = delete;
    AutoSaver& operator=(const AutoSaver&) = delete;

    // Picks this instance's four-hex id in `folder` (ending with "/") by
    // creating its lock file exclusively and holding a lock on it for the
    // life of the process; recovery skips an index whose lock is held.
    bool start(const std::string& folder, unsigned preferredId);
    bool started() const { return lockFd_ >= 0; }
    unsigned id() const { return id_; }
    std::string indexPath() const;

    // One auto-save pass over the open documents.
    AutoSaveResult autoSave(const std::vector<AutoSaveDocument>& documents);
    // Deletes this instance's index and the ".AUT" files it lists (normal exit).
    void deleteRecoveryFiles();
    // At exit: deletes the recovery files and gives up the id and its lock.
    void stop();

private:
    std::string folder_;
    unsigned id_ = 0;
    int lockFd_ = -1;
    unsigned nextNumber_ = 0;
    std::map<uintptr_t, unsigned> numbers_;     // document -> its ".AUT" number
    std::set<std::string> listed_;              // ".AUT" names of the current index
};

// The lock file that marks an index as belonging to a running editor.
std::string recoveryLockName(unsigned instanceId);

// Creates `path` empty with mode 0600 unless it exists, so the whole-file
// writer (which keeps an existing file's mode) never leaves work text readable
// by other users.
void createPrivateFile(const std::string& path);

}  // namespace tirn::userdata
