// The per-file history: one `FileHistoryEntry` record per path, newest first, made
// when a document closes and looked up when the file is opened again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/userdata/file_time.h"
#include "core/platform/character_code.h"

namespace tirn::userdata {

constexpr size_t kFileHistoryMax = 100;
constexpr const char* kOutputDocumentMarker = "#Output#";

struct FileHistoryEntry {
    std::string path;
    int caretLine = 0;
    int caretColumn = 0;
    int tabWidth = 0;
    int wrapColumn = 0;
    int autoFormatColumn = 0;
    FileTime lastWriteTime = 0;
    FileTime lastOpenTime = 0;
    bool readOnly = false;
    CodeChoice codeChoice = CodeChoice::None;  // Ansi, Euc and Jis force the code; anything else: detect
    bool operator==(const FileHistoryEntry&) const = default;
};

// The record's line: path, TAB, "%d:%d,%d,%d,%d/%lu,%lu/%lu,%lu/%d,%d" (the
// open time comes before the write time in the line).
std::string formatHistoryEntry(const FileHistoryEntry& info);
// Reads a record line; none without a path. Missing numbers read as 0 except
// the auto-format column (`defaultAutoFormatColumn`) and the code choice (None).
std::optional<FileHistoryEntry> parseHistoryEntry(std::string_view line, int defaultAutoFormatColumn);

// What `rememberFile` needs to know about a document that is closing.
struct ClosingDocument {
    std::string path;
    bool modified = false;
    int caretLine = 0, caretColumn = 0;
    int tabWidth = 0, wrapColumn = 0, autoFormatColumn = 0;
    FileTime lastWriteTime = 0, openTime = 0;
    bool readOnly = false;
    CodeChoice codeChoice = CodeChoice::None;
};

class FileHistory {
public:
    // Makes the record of a closing document and puts it at the head. The caret
    // and TAB/Column are taken only from an unmodified document outside a
    // project and outside Save Work & Exit; otherwise the last record's stay.
    void rememberFile(const ClosingDocument& doc, bool projectOpen, bool savingWork);
    // The record of exactly this path (Linux names are case-sensitive).
    const FileHistoryEntry* fileHistoryLookup(std::string_view path) const;

    const std::vector<FileHistoryEntry>& records() const { return records_; }
    // Loading: appends in file order (newest first), skipping repeated paths.
    void append(FileHistoryEntry info);
    void clear() { records_.clear(); }

private:
    std::vector<FileHistoryEntry> records_;
};

}  // namespace tirn::userdata
