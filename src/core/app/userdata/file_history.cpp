// The per-file history: one `FileHistoryEntry` record per path, newest first, made
// when a document closes and looked up when the file is opened again.
#include "core/app/userdata/file_history.h"

#include <algorithm>
#include <cstdio>

#include "core/app/userdata/line_reader.h"
#include "core/app/userdata/number_text.h"

namespace tirn::userdata {

// Each 64-bit time is split into two 32-bit halves, low part first. snprintf cuts the numbers at
// the buffer's size and never writes past it.
std::string formatHistoryEntry(const FileHistoryEntry& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "\t%d:%d,%d,%d,%d/%lu,%lu/%lu,%lu/%d,%d", r.caretLine, r.caretColumn,
                  r.tabWidth, r.wrapColumn, r.autoFormatColumn, static_cast<unsigned long>(lowPart(r.lastOpenTime)),
                  static_cast<unsigned long>(highPart(r.lastOpenTime)),
                  static_cast<unsigned long>(lowPart(r.lastWriteTime)),
                  static_cast<unsigned long>(highPart(r.lastWriteTime)), r.readOnly ? 1 : 0, storedNumber(r.codeChoice));
    return r.path + buf;
}

// The path is the text before the first TAB; the numbers follow after it.
std::optional<FileHistoryEntry> parseHistoryEntry(std::string_view line, int defaultAutoFormatColumn) {
    Fields f = splitTabs(line, 2);
    if (f.count < 2 || f[0].empty()) return std::nullopt;
    FileHistoryEntry r;
    r.path = std::string(f[0]);
    r.autoFormatColumn = defaultAutoFormatColumn;
    // If the chain stops early, the fields already read keep their values and the rest stay at
    // their defaults. For example, "12:3,8" gives caret 12,3, TAB width 8, wrap column 0, the
    // default auto-format column and CodeChoice None.
    NumberScanner s(f[1]);
    uint32_t openLow = 0, openHigh = 0, writeLow = 0, writeHigh = 0;
    int readOnly = 0, codeChoice = storedNumber(CodeChoice::None);
    // Each read stops the chain at the first field that is missing or malformed.
    (void)(s.readInt(0, r.caretLine) && s.readInt(':', r.caretColumn) && s.readInt(',', r.tabWidth) &&
           s.readInt(',', r.wrapColumn) && s.readInt(',', r.autoFormatColumn) && s.readUnsigned('/', openLow) &&
           s.readUnsigned(',', openHigh) && s.readUnsigned('/', writeLow) && s.readUnsigned(',', writeHigh) &&
           s.readInt('/', readOnly) && s.readInt(',', codeChoice));
    r.codeChoice = fromStoredNumber<CodeChoice>(codeChoice);
    // Only the caret values are clamped: a negative caret reads as 0, while other negative numbers
    // are kept.
    r.caretLine = std::max(r.caretLine, 0);
    r.caretColumn = std::max(r.caretColumn, 0);
    r.lastOpenTime = makeFileTime(openLow, openHigh);
    r.lastWriteTime = makeFileTime(writeLow, writeHigh);
    r.readOnly = readOnly != 0;
    return r;
}

void FileHistory::rememberFile(const ClosingDocument& doc, bool projectOpen, bool savingWork) {
    // Untitled documents (empty path) and output documents get no record.
    if (doc.path.empty() || doc.path.find(kOutputDocumentMarker) != std::string::npos) return;
    FileHistoryEntry r;
    r.path = doc.path;
    auto old = std::find_if(records_.begin(), records_.end(), [&](const FileHistoryEntry& i) { return i.path == doc.path; });
    // The caret, TAB width and wrap column come from the document only when it is unmodified,
    // outside a project and outside Save Work & Exit.
    const bool takeView = !doc.modified && !projectOpen && !savingWork;
    if (takeView || old == records_.end()) {
        // Without an earlier record a modified file still gets its TAB/Column;
        // only the caret stays unrecorded.
        r.caretLine = takeView ? doc.caretLine : 0;
        r.caretColumn = takeView ? doc.caretColumn : 0;
        r.tabWidth = doc.tabWidth;
        r.wrapColumn = doc.wrapColumn;
    } else {
        r.caretLine = old->caretLine;
        r.caretColumn = old->caretColumn;
        r.tabWidth = old->tabWidth;
        r.wrapColumn = old->wrapColumn;
    }
    // The auto-format column, times, read-only flag and code choice always come from the closing
    // document.
    r.autoFormatColumn = doc.autoFormatColumn;
    r.lastWriteTime = doc.lastWriteTime;
    r.lastOpenTime = doc.openTime;
    r.readOnly = doc.readOnly;
    r.codeChoice = doc.codeChoice;
    // Removing the old record and putting the new one at the head moves a reopened path to the
    // front. At most one record per path exists.
    if (old != records_.end()) records_.erase(old);
    records_.insert(records_.begin(), std::move(r));
    // Only the newest 100 records are kept; the oldest fall off the tail.
    if (records_.size() > kFileHistoryMax) records_.resize(kFileHistoryMax);
}

// Lookup is a linear search for an exact match. The pointer is invalidated by any later change to
// the records.
const FileHistoryEntry* FileHistory::fileHistoryLookup(std::string_view path) const {
    for (const auto& r : records_)
        if (r.path == path) return &r;
    return nullptr;
}

void FileHistory::append(FileHistoryEntry info) {
    // Since the file is newest first, the first record of a path wins and later duplicates are
    // dropped. Loading stops adding once 100 records exist.
    if (records_.size() >= kFileHistoryMax || fileHistoryLookup(info.path)) return;
    records_.push_back(std::move(info));
}

}  // namespace tirn::userdata
