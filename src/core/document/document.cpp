// Document: state, lifecycle, title, file type and modified flag.
#include "core/document/document.h"

#include <sys/stat.h>

#include <chrono>

#include "core/app/string_table.h"
#include "core/document/deleted_line_ring.h"
#include "core/document/document_strings.h"
#include "core/document/edit_buffer.h"
#include "core/document/file_type.h"
#include "core/document/line_heap.h"
#include "core/document/status_code.h"
#include "core/host.h"
#include "core/platform/system_locale.h"

namespace tirn {

namespace {
// Raised by the constructor and lowered by the destructor; the destructor frees all line memory at
// once when it falls to zero.
int g_documents = 0;  // process-wide count of live documents
}  // namespace

// Built once, on first use: default settings for the detected system code page, with every hook
// left empty.
DocumentEnvironment& defaultDocumentEnvironment() {
    static DocumentEnvironment env = [] {
        DocumentEnvironment e;
        e.settings = DocumentSettings::defaults(detectSystemLocale().ansiCodePage);
        return e;
    }();
    return env;
}

int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch()).count();
}

// Combines seconds and nanoseconds: 2 s and 5 ns give 2000000005. An empty path or a failed stat
// gives 0.
int64_t fileWriteTime(const std::string& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

Document::Document(DocumentEnvironment& env) : env_(&env) { ++g_documents; }

// The edit buffer drops this document first, so it keeps no pointer to lines that are about to go.
// In the last-document branch, the list and the shared ring forget their pointers before the heap
// resets, so nothing is freed into a reset heap.
Document::~Document() {
    editBuffer().forgetDocument(*this);
    if (--g_documents == 0) {
        // The last document is gone: give all line memory back in one go rather
        // than line by line (closing a large file stays quick).
        lines_.forgetAll();
        deletedLineRing().forget();
        lineHeap().reset();
    } else {
        lines_.freeAll();
    }
}

int Document::documentCount() { return g_documents; }

// The editing settings fall back to the generic type's until applyFileType chooses a type.
void Document::initialise() {
    lines_.freeAll();
    const DocumentTypeSettings& generic = settings().genericType;
    editing = generic.editing;
    typeLetter = ' ';
    typeExtension.clear();
    lastCaretLine = 0;
    readOnly_ = false;
    changedSinceAutoSave = false;
    keywordMask = userMask = 0;
    characterCode = CharacterCode::Ansi;
    returnCode = ReturnCode::Default;
    marksChanged = true;
    keepSettingsOnce = false;
    openedTime = 0;
}

// The constructor has already counted this document, so the refusal comes when it would be the
// 101st.
bool Document::newDocument() {
    if (documentCount() > kMaxDocuments) {
        reportStatus(StatusRefused);
        messageBox(std::string(str(StrTooManyFiles)), MbOk | MbIconExclamation);
        return false;
    }
    initialise();
    openedTime = nowNanoseconds();
    // A new document of a Unicode code gets a byte-order mark as the settings ask.
    writeBom = settings().addBom;
    // The document always starts with one empty line, never with none.
    if (!lines_.appendText({})) {
        reportStatus(StatusError);
        return false;
    }
    applyFileType();
    return true;
}

void Document::deleteContents() { lines_.freeAll(); }

void Document::setPath(const std::string& path, bool addToRecent) {
    path_ = path;
    if (addToRecent && env_->addRecentFile) env_->addRecentFile(path);
    updateTitle();
}

// The "<R>" flag takes precedence, so a read-only document never shows "*".
std::string Document::title() const {
    std::string t = name();
    if (readOnly_) t += "<R>";
    else if (modified_) t += "*";
    return t;
}

// Example: untitledName "dir/Untitled1.bak" with typeExtension ".txt" gives "Untitled1.txt".
std::string Document::name() const {
    std::string t;
    if (path_.empty()) {
        // An untitled document shows its type extension instead of one of its own.
        size_t slash = untitledName.rfind('/');
        std::string base = untitledName.substr(slash == std::string::npos ? 0 : slash + 1);
        size_t dot = base.rfind('.');
        t = (dot == std::string::npos ? base : base.substr(0, dot)) + typeExtension;
    } else {
        size_t slash = path_.rfind('/');
        t = path_.substr(slash == std::string::npos ? 0 : slash + 1);
    }
    return t;
}

void Document::updateTitle() {
    if (env_->titleChanged) env_->titleChanged(*this);
}

void Document::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    updateTitle();
}

// The title is refreshed only when the flag really flips. Clearing it re-reads the file time, so a
// later outside-change check compares against this save.
void Document::setModified(bool modified) {
    if (readOnly_) return;
    bool changed = modified_ != modified;
    modified_ = modified;
    if (modified) changedSinceAutoSave = true;
    else fileTime = fileWriteTime(path_);
    if (changed) updateTitle();
}

// Bit i of a mask is set when pattern i matches the extension, or when the pattern holds "*.*",
// which matches any extension. The masks are recomputed even when keepSettingsOnce keeps the type
// letter, the editing settings and the title as they are.
void Document::applyFileType() {
    const DocumentSettings& s = settings();
    if (!path_.empty()) typeExtension = typeExtensionOf(path_);
    keywordMask = userMask = 0;
    for (size_t i = 0; i < s.keywordPatterns.size(); ++i)
        if (extensionMatches(s.keywordPatterns[i], typeExtension) ||
            s.keywordPatterns[i].find("*.*") != std::string::npos)
            keywordMask |= uint16_t(1u << i);
    for (size_t i = 0; i < s.userPatterns.size(); ++i)
        if (extensionMatches(s.userPatterns[i], typeExtension) ||
            s.userPatterns[i].find("*.*") != std::string::npos)
            userMask |= uint16_t(1u << i);
    if (keepSettingsOnce) {
        keepSettingsOnce = false;
        return;
    }
    ChosenFileType type = chooseFileType(s, typeExtension);
    const DocumentTypeSettings& t = *type.settings;
    typeLetter = type.letter;
    editing = t.editing;
    // C source is never re-wrapped by auto formatting.
    if (typeLetter == 'C') editing.inhibitAutoFormat = true;
    updateTitle();
}

// lastStatus is stored even when no indicator is hooked, so scripts can still read it.
void Document::reportStatus(int code) {
    env_->lastStatus = code;
    if (env_->showStatus) env_->showStatus(code);
}

// Without a script hook, no event ever abandons the operation.
bool Document::runEvent(int event, std::string& path) {
    if (!env_->runEvent) return true;
    return env_->runEvent(event, *this, path);
}

// Without a host, the low four bits pick the button set and the default button is the answer:
// MbYesNo with MbDefButton2 gives IdNo.
int Document::messageBox(const std::string& text, unsigned style) {
    if (env_->host) return env_->host->messageBox(text, str(90001), style);
    switch (style & 0xF) {
    case MbYesNo: case MbYesNoCancel: return (style & MbDefButton2) ? IdNo : IdYes;
    case MbOkCancel: return (style & MbDefButton2) ? IdCancel : IdOk;
    default: return IdOk;
    }
}

}  // namespace tirn
