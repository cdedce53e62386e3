// The project and workspace file: the main window's placement and folder, and
// up to 100 documents with their window placement, caret line and settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/userdata/window_placement.h"

namespace tirn::userdata {

constexpr size_t kProjectHeaderSize = 316;
constexpr size_t kProjectEntrySize = 340;
constexpr size_t kProjectMaxEntries = 100;
constexpr size_t kProjectPathField = 260;
constexpr size_t kProjectMaxBytes = kProjectHeaderSize + kProjectEntrySize * kProjectMaxEntries;

struct ProjectEntry {
    std::string path;
    WindowPlacement placement;
    int32_t caretLine = 0;
    bool readOnly = false;
    bool workCopy = false;   // workspace only: `path` is a work copy of an untitled document
    int32_t tab = 0, column = 0, autoIndent = 0, dbcsSpaceIndent = 0, softTab = 0;
    bool operator==(const ProjectEntry&) const = default;
};

struct ProjectFile {
    WindowPlacement mainPlacement;
    std::string currentFolder;
    std::vector<ProjectEntry> entries;
    int32_t activeIndex = -1;    // -1: none
    bool operator==(const ProjectFile&) const = default;
};

struct ProjectReadResult {
    bool ok = false;             // false: too short to hold a header
    ProjectFile project;
    int skippedEntries = 0;      // paths without a terminator in their field
};

// Reads at most kProjectMaxBytes; the count is clamped to the entries the data
// holds, the active index to the entries kept.
ProjectReadResult parseProjectFile(std::string_view bytes);

struct ProjectWriteResult {
    std::string bytes;           // 316 + 340 × written entries
    int skippedEntries = 0;      // paths too long for their field: left out, never cut
    bool folderSkipped = false;  // the current folder did not fit and was written empty
};
ProjectWriteResult formatProjectFile(const ProjectFile& project);

}  // namespace tirn::userdata
