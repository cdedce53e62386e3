// What a document asks of the rest of the editor: the host for questions, the
// settings, the status indicator, resident-script events, the recent-file list
// and the file history. Every hook is optional; tests fill what they check.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/document/document_settings.h"

namespace tirn {

class Host;
class Document;

// Document events run by resident scripts.
enum DocumentEvent : int {
    EventBeforeOpen = 1,  // the path may be replaced; false abandons the open
    EventAfterRead = 2,
    EventNewDocument = 3,
    EventBeforeSave = 4,  // the path may be replaced; false abandons the save
    EventAfterSave = 5,
    EventClosing = 6,
};

// One file's record in the file history, written when a document closes.
struct FileHistoryRecord {
    std::string path;
    int64_t caretLine = 0;
    int64_t caretOffset = 0;  // byte offset in the caret line
    int tabWidth = 8;
    int wrapColumn = 80;
    int autoSplitColumn = 0;
    int64_t fileTime = 0;     // last write, nanoseconds since the epoch
    int64_t openedTime = 0;
    bool readOnly = false;
    CodeChoice codeChoice = CodeChoice::None;
};

struct DocumentEnvironment {
    Host* host = nullptr;                 // no host: questions take their default answer
    DocumentSettings settings = DocumentSettings::defaults(1252);
    std::function<void(int code)> showStatus;                       // the status indicator
    std::function<bool(int event, Document& doc, std::string& path)> runEvent;  // scripts
    std::function<void(const std::string& path)> addRecentFile;
    std::function<void(Document& doc)> titleChanged;
    std::function<void(const std::string& text)> showStatusText;     // "This is a new file"; empty clears
    // The file-history store: look a path up (exact match), and record a closed file.
    std::function<std::optional<FileHistoryRecord>(const std::string& path)> findHistory;
    std::function<void(const FileHistoryRecord& record)> recordHistory;

    // The Save As dialog: suggested path in, chosen path, code choice (1..7) and
    // Insert BOM state out; nothing when cancelled. Without it Save As fails.
    struct SaveAsAnswer {
        std::string path;
        CodeChoice codeChoice = CodeChoice::Default;
        bool insertBom = true;
    };
    std::function<std::optional<SaveAsAnswer>(Document& doc, const std::string& suggested)> askSaveAs;
    // The undo history of a document is to be cleared (after a save or a reload).
    std::function<void(Document& doc)> clearUndo;
    // Replaces the whole text undoably (the Kanji-code check's conversion);
    // without it the lines are replaced directly.
    std::function<void(Document& doc, const std::string& text)> replaceAllText;

    int lastStatus = 0;  // the last status code, kept for scripts
};

// The environment documents get when none is given: default settings for the
// system's code page and no hooks.
DocumentEnvironment& defaultDocumentEnvironment();

}  // namespace tirn
