// Backup generations made before a file is replaced (note.t01, note.t02, ...),
// and the place of a backup or mirror copy built from a folder setting.
#pragma once

#include <string>

namespace tirn {

// The base name backups and mirror copies take: `path` itself with no folder;
// folder + file name for an absolute folder; the document's folder + folder +
// file name for a relative one (created first, one level, when `createRelative`).
std::string copyBasePath(const std::string& path, const std::string& folder, bool createRelative);

// "note.txt" + 1 -> "note.t01"; no extension: "README._01"; ending in ".": "a._01".
std::string generationName(const std::string& base, int generation);

// What a backup step did: 0 and the copy it made ("" when none was wanted),
// or the error number and the name it could not make.
struct BackupResult {
    int error = 0;
    std::string path;
    explicit operator bool() const { return error == 0; }
};

// A complete, synced copy of `path` before it is overwritten: with no backup
// folder into generation 1 beside it (the older generations shifted up one);
// with one, the previous backup in that folder moves to generation 1 and the
// file is copied there under its own name. Nothing when `generations` is 0.
BackupResult makeBackupCopy(const std::string& path, const std::string& backupFolder, bool createRelative,
                            int generations);

// After `path` was replaced by a rename: its old file, still reachable as
// `replaced`, becomes generation 1 (the older ones shifted up one).
BackupResult keepReplacedAsGeneration(const std::string& replaced, const std::string& path, int generations);

}  // namespace tirn
