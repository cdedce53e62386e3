// A project file entry and the document it stands for, converted each way in
// one place: what opening a project applies and what saving one records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/app/userdata/project_file.h"

namespace tirn::startup {

// What a project keeps of one open document.
struct ProjectDocument {
    std::string path;
    bool workCopy = false;            // `path` is the work copy of an untitled document
    bool readOnly = false;
    int32_t caretLine = 0;
    userdata::WindowPlacement placement;
    std::optional<int> tabWidth;      // nothing: the document keeps its own
    std::optional<int> wrapColumn;    // nothing: the document keeps its own; 0 is "no wrap"
    bool autoIndent = false;
    bool multibyteSpaceIndent = false;
    bool softTab = false;
    bool operator==(const ProjectDocument&) const = default;
};

ProjectDocument projectDocumentOf(const userdata::ProjectEntry& entry);
userdata::ProjectEntry projectEntryOf(const ProjectDocument& doc);

// Whether a placement holds a window rectangle at all; files written by
// hand or by older versions leave it empty, and the window keeps its size.
bool hasWindowRect(const userdata::WindowPlacement& placement);

}  // namespace tirn::startup
