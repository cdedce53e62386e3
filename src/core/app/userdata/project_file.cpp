// The project and workspace file: the main window's placement and folder, and
// up to 100 documents with their window placement, caret line and settings.
#include "core/app/userdata/project_file.h"

#include <algorithm>

#include "core/app/userdata/le_bytes.h"

namespace tirn::userdata {
namespace {

// Header offsets.
constexpr size_t kFolderAt = 44, kCountAt = 308, kActiveAt = 312;
// Entry offsets.
constexpr size_t kPlacementAt = 264, kCaretAt = 308, kReadOnlyAt = 312, kWorkCopyAt = 316, kTabAt = 320,
                 kColumnAt = 324, kAutoIAt = 328, kDSpcIAt = 332, kSoftTAt = 336;

}  // namespace

ProjectReadResult parseProjectFile(std::string_view bytes) {
    ProjectReadResult r;
    // Data past 100 entries is ignored; less than a full header leaves ok false and an empty
    // project.
    if (bytes.size() > kProjectMaxBytes) bytes = bytes.substr(0, kProjectMaxBytes);
    if (bytes.size() < kProjectHeaderSize) return r;
    r.ok = true;
    ProjectFile& p = r.project;
    p.mainPlacement = readPlacement(bytes, 0);
    p.currentFolder = readFixedString(bytes, kFolderAt, kProjectPathField);
    const uint32_t stored = readU32(bytes, kCountAt);
    // Only whole entries count: a header, two entries and 100 stray bytes give 2, so a large
    // stored count never reads past the data.
    const size_t available = (bytes.size() - kProjectHeaderSize) / kProjectEntrySize;
    const size_t count = std::min<size_t>({stored, available, kProjectMaxEntries});
    const int32_t storedActive = readI32(bytes, kActiveAt);
    for (size_t i = 0; i < count; ++i) {
        const size_t o = kProjectHeaderSize + i * kProjectEntrySize;
        bool terminated = true;
        ProjectEntry e;
        e.path = readFixedString(bytes, o, kProjectPathField, &terminated);
        if (!terminated) {
            // A path that fills its field may have been cut: opening the cut
            // name could open some other file.
            ++r.skippedEntries;
            continue;
        }
        // The active index is mapped onto kept entries: with entry 0 skipped and stored active 2,
        // activeIndex becomes 1. If the active entry is skipped or not read, it stays -1.
        if (static_cast<int32_t>(i) == storedActive) p.activeIndex = static_cast<int32_t>(p.entries.size());
        e.placement = readPlacement(bytes, o + kPlacementAt);
        // Negative caret lines become 0; the other settings are taken as stored.
        e.caretLine = std::max(readI32(bytes, o + kCaretAt), 0);
        e.readOnly = readU32(bytes, o + kReadOnlyAt) != 0;
        e.workCopy = readU32(bytes, o + kWorkCopyAt) != 0;
        e.tab = readI32(bytes, o + kTabAt);
        e.column = readI32(bytes, o + kColumnAt);
        e.autoIndent = readI32(bytes, o + kAutoIAt);
        e.dbcsSpaceIndent = readI32(bytes, o + kDSpcIAt);
        e.softTab = readI32(bytes, o + kSoftTAt);
        p.entries.push_back(std::move(e));
    }
    return r;
}

ProjectWriteResult formatProjectFile(const ProjectFile& p) {
    ProjectWriteResult r;
    std::vector<const ProjectEntry*> kept;
    int32_t active = -1;
    // Once 100 entries are kept, the rest are neither written nor counted as skipped.
    for (size_t i = 0; i < p.entries.size() && kept.size() < kProjectMaxEntries; ++i) {
        const ProjectEntry& e = p.entries[i];
        // Empty paths, paths of 260 bytes or more and paths with a NUL are skipped rather than
        // cut.
        if (e.path.empty() || e.path.size() >= kProjectPathField || e.path.find('\0') != std::string::npos) {
            ++r.skippedEntries;
            continue;
        }
        // As in reading, the active index is renumbered among kept entries; -1 is written when the
        // active entry was skipped or not kept.
        if (static_cast<int32_t>(i) == p.activeIndex) active = static_cast<int32_t>(kept.size());
        kept.push_back(&e);
    }
    // The zero-filled buffer supplies each fixed string's terminator and every unused byte.
    r.bytes.assign(kProjectHeaderSize + kProjectEntrySize * kept.size(), '\0');
    putPlacement(r.bytes, 0, p.mainPlacement);
    // When the folder does not fit, its field stays zeroed, i.e. an empty folder.
    r.folderSkipped = !putFixedString(r.bytes, kFolderAt, kProjectPathField, p.currentFolder);
    putU32(r.bytes, kCountAt, static_cast<uint32_t>(kept.size()));
    putI32(r.bytes, kActiveAt, active);
    for (size_t i = 0; i < kept.size(); ++i) {
        const ProjectEntry& e = *kept[i];
        const size_t o = kProjectHeaderSize + i * kProjectEntrySize;
        // The result is not checked: kept paths were already tested to fit.
        putFixedString(r.bytes, o, kProjectPathField, e.path);
        putPlacement(r.bytes, o + kPlacementAt, e.placement);
        putI32(r.bytes, o + kCaretAt, e.caretLine);
        putU32(r.bytes, o + kReadOnlyAt, e.readOnly ? 1 : 0);
        putU32(r.bytes, o + kWorkCopyAt, e.workCopy ? 1 : 0);
        putI32(r.bytes, o + kTabAt, e.tab);
        putI32(r.bytes, o + kColumnAt, e.column);
        putI32(r.bytes, o + kAutoIAt, e.autoIndent);
        putI32(r.bytes, o + kDSpcIAt, e.dbcsSpaceIndent);
        putI32(r.bytes, o + kSoftTAt, e.softTab);
    }
    return r;
}

}  // namespace tirn::userdata
