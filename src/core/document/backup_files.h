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

enum class BackupMove {
    Rename,  // the file is moved into generation 1 (it is about to be replaced anyway)
    Link,    // generation 1 becomes a second name of the file, which stays in place
    Copy,    // generation 1 gets a copy (the file is rewritten in place)
};

// Shifts the generations of `base` one up (the oldest past `generations` goes)
// and puts `source` into generation 1 as `move` says. False on any failure.
bool rotateGenerations(const std::string& source, const std::string& base, int generations, BackupMove move);

// Makes the backup of `path` before it is replaced: with no backup folder the file
// itself becomes generation 1; with one, the previous backup in that folder moves
// to generation 1 and the file is copied there under its own name.
// `replacedByRename`: the file will be renamed over, so linking it is safe.
bool makeBackup(const std::string& path, const std::string& backupFolder, bool createRelative,
                int generations, bool replacedByRename);

// Copies a file's bytes (and permission bits).
bool copyFile(const std::string& from, const std::string& to);

}  // namespace tirn
