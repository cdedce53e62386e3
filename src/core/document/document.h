// Document: one open file: its lines and the per-file state the rest of the
// editor reads (path, title, read-only and modified state, codes, file type).
#pragma once

#include <cstdint>
#include <string>

#include "core/document/char_step.h"
#include "core/platform/character_code.h"
#include "core/document/document_environment.h"
#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/document/undo/undo_history.h"

namespace tirn {

class Document {
public:
    static constexpr int kMaxDocuments = 100;

    explicit Document(DocumentEnvironment& env = defaultDocumentEnvironment());
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Documents alive in this process.
    static int documentCount();

    DocumentEnvironment& environment() const { return *env_; }
    const DocumentSettings& settings() const { return env_->settings; }

    // --- the text -----------------------------------------------------------------------
    LineList& lines() { return lines_; }
    const LineList& lines() const { return lines_; }
    // How the text is encoded in memory: the code page, or UTF-8 for the Unicode codes.
    MemoryForm memoryForm() const { return memoryFormFor(characterCode, settings().ansiCodePage); }

    // --- lifecycle -----------------------------------------------------------------------
    // An empty untitled document of one empty line. False (status 4 and the message)
    // when more than 100 documents exist.
    bool newDocument();
    // Reads a file into the document: detects its codes, splits its lines, reads its
    // marks file. `codeChoice` 2..7 forces a code (the open dialog's choice).
    // A failed read leaves the document as it was.
    bool openDocument(const std::string& path, CodeChoice codeChoice = CodeChoice::Default);
    // Writes the document to `path` in its save code and return code: through a
    // temporary file renamed over the old one, with backups and the mirror copy.
    // The document's path is not changed here.
    bool saveDocument(const std::string& path);
    // The save command core: with `path` null the Save As dialog asks for path and
    // code. `replace`: the saved path becomes the document's path.
    bool saveWithDialog(const std::string* path, bool replace);
    // The Save As dialog's answer applied: the code choice (1..7, with the
    // conversion warning when it crosses between the code-page and Unicode
    // families; false when the user cancels it) and the Insert BOM state.
    // *warned tells whether the warning was accepted.
    bool applySaveAsChoice(CodeChoice choice, bool insertBom, bool* warned);
    // The rest of Save As once the choice is applied: scripts, save, marks file,
    // path, title, file type, status.
    bool saveAsChosen(const std::string& path, bool warned) { return saveWithChoice(path, true, true, warned); }
    // "&Save" (SaveFile) and "Save &As..." (SaveAs).
    bool save();
    bool saveAs();
    // The saving part of "Sa&ve and Close" (SaveClose): saves when modified, else only
    // writes the marks file. The caller closes the document when it returns true.
    bool saveForClose();
    // Closing a window: a modified document asks "Save changes...?" (Yes saves,
    // No drops the changes, Cancel keeps the window). True when it may close.
    bool askToSaveForClose();
    // "&ReOpen" (ReOpen): reads the file again, asking first when there are changes.
    bool reOpen();
    // When a view gets the focus: asks to reload when another program changed the file.
    void checkOutsideChange();
    // Before closing: runs the closing event and records the file in the file
    // history with the caret position the view had.
    void recordClose(int64_t caretLine, int64_t caretOffset, int autoSplitColumn);
    // The file-history record alone, as after a ReOpen.
    void recordPosition(int64_t caretLine, int64_t caretOffset, int autoSplitColumn);
    // Bookmarks from / to the marks file of a path.
    void readMarks();
    bool writeMarks(const std::string& path);
    // The settings of one read, with a forced code choice.
    ReadOptions readOptions(CodeChoice codeChoice) const;
    // Frees all lines.
    void deleteContents();
    // Resets the state that every read starts from; the save code, code choice,
    // write-BOM flag, file time and fixed-drive flag survive it.
    void initialise();

    // --- path and title ------------------------------------------------------------------
    const std::string& path() const { return path_; }
    // Sets the path; adds it to the recently-used list when asked.
    void setPath(const std::string& path, bool addToRecent);
    // The window title: the file name (for an untitled document its base name with
    // the type extension) followed by "<R>" when read-only, else "*" when modified.
    std::string title() const;
    // The title without the "<R>" and "*" flags.
    std::string name() const;
    // The name an untitled document goes by ("Untitled1"); given by whoever numbers them.
    std::string untitledName = "Untitled";
    // Set while a template is read for a new document: it stays out of the recently used files.
    bool openingTemplate = false;
    // Tells the environment that the title may have changed.
    void updateTitle();

    // --- state flags ---------------------------------------------------------------------
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);
    bool modified() const { return modified_; }
    // Ignored while read-only. Setting also sets changedSinceAutoSave; clearing re-reads
    // the file's last-write time into fileTime.
    void setModified(bool modified);

    bool changedSinceAutoSave = false;
    bool marksChanged = true;    // a bookmark changed since the mark list was rebuilt
    bool onFixedDrive = true;    // file times are compared only then
    int64_t fileTime = 0;        // last write of the file when read or saved (ns since epoch)
    int64_t openedTime = 0;      // when the document was created or read (ns since epoch)
    bool undoReplaying = false;
    bool cutOnRead = false;      // the last read split lines longer than the line limit
    bool lostOnRead = false;     // the last read met characters the memory form cannot keep  // set by undo/redo while they replay: commits leave line flags alone
    UndoHistory undoHistory;     // shared by every view of the document

    // --- codes -----------------------------------------------------------------------------
    CharacterCode characterCode = CharacterCode::Ansi;
    CharacterCode saveCode = CharacterCode::Unset;
    CodeChoice codeChoice = CodeChoice::None;
    // The code the next save writes: the save code once set, else the character code.
    CharacterCode nextSaveCode() const { return saveCode != CharacterCode::Unset ? saveCode : characterCode; }
    bool writeBom = false;
    ReturnCode returnCode = ReturnCode::Default;

    // --- file type and editing settings ---------------------------------------------------
    char typeLetter = ' ';
    std::string typeExtension;   // with its dot
    uint16_t keywordMask = 0;
    uint16_t userMask = 0;
    DocumentEditing editing;
    bool keepSettingsOnce = false;  // the next applyFileType keeps the editing settings
    // Chooses the file type from the type extension and copies its settings.
    void applyFileType();

    size_t lastCaretLine = 0;

    // --- character-code and return-code commands ------------------------------------------
    // Sets the character code; `eucLf` is the "EUC-JP (EOL=LF)"
    // form. Moving between the code-page and Unicode families is refused (with the
    // message) when the text holds non-ASCII bytes. Runs the Kanji-code check after
    // the ANSI, JIS and EUC commands on code page 932.
    bool setCharacterCode(CharacterCode code, bool eucLf = false);
    void setReturnCode(ReturnCode code) { returnCode = code; }
    // The Kanji-code check on its own: asks, recognises JIS or EUC text held as
    // bytes, and offers to convert it.
    void checkKanjiCode();

    // --- reporting -----------------------------------------------------------------------
    void reportStatus(int code);
    // Runs resident scripts with a document event; false when a script abandons
    // the operation. Scripts may replace `path` for events 1 and 4.
    bool runEvent(int event, std::string& path);
    // Shows a message through the host; returns its answer (the default button without a host).
    int messageBox(const std::string& text, unsigned style);

private:
    bool saveWithChoice(const std::string& path, bool replace, bool fromDialog, bool warnedFamily);
    bool warnUnmappable();
    // A backup could not be made: asks whether to save anyway (No is the default).
    bool saveWithoutBackup(const std::string& backupPath, int error);

    DocumentEnvironment* env_;
    bool outsideQuestionOpen_ = false;
    LineList lines_;
    std::string path_;
    bool readOnly_ = false;
    bool modified_ = false;
};

// The current time in nanoseconds since the epoch.
int64_t nowNanoseconds();
// A file's last-write time in nanoseconds since the epoch, 0 when it cannot be read.
int64_t fileWriteTime(const std::string& path);

}  // namespace tirn
