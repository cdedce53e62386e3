// A project file entry and the document it stands for, converted each way in
// one place: what opening a project applies and what saving one records.
#include "core/app/startup/project_entries.h"

namespace tirn::startup {
namespace {

// The file's "not given" values for the two settings a document may keep.
constexpr int32_t kNoTabWidth = 0;
constexpr int32_t kNoWrapColumn = -1;

}  // namespace

ProjectDocument projectDocumentOf(const userdata::ProjectEntry& entry) {
    ProjectDocument doc;
    doc.path = entry.path;
    doc.workCopy = entry.workCopy;
    doc.readOnly = entry.readOnly;
    doc.caretLine = entry.caretLine;
    doc.placement = entry.placement;
    if (entry.tab > 0) doc.tabWidth = entry.tab;
    if (entry.column >= 0) doc.wrapColumn = entry.column;
    // The file stores the switches as 32-bit flags: anything but 0 is on.
    doc.autoIndent = entry.autoIndent != 0;
    doc.multibyteSpaceIndent = entry.dbcsSpaceIndent != 0;
    doc.softTab = entry.softTab != 0;
    return doc;
}

userdata::ProjectEntry projectEntryOf(const ProjectDocument& doc) {
    userdata::ProjectEntry entry;
    entry.path = doc.path;
    entry.workCopy = doc.workCopy;
    entry.readOnly = doc.readOnly;
    entry.caretLine = doc.caretLine;
    entry.placement = doc.placement;
    entry.tab = doc.tabWidth.value_or(kNoTabWidth);
    entry.column = doc.wrapColumn.value_or(kNoWrapColumn);
    entry.autoIndent = doc.autoIndent;
    entry.dbcsSpaceIndent = doc.multibyteSpaceIndent;
    entry.softTab = doc.softTab;
    return entry;
}

bool hasWindowRect(const userdata::WindowPlacement& placement) { return placement.right > placement.left; }

}  // namespace tirn::startup
