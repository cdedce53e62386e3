// Reloading a document (ReOpen), noticing files changed by other programs, and
// the file-history record written when a document closes.
#include "core/app/string_table.h"
#include "core/document/document.h"
#include "core/document/document_strings.h"
#include "core/document/edit_buffer.h"
#include "core/document/status_code.h"
#include "core/host.h"

namespace tirn {

bool Document::reOpen() {
    if (path_.empty()) {
        reportStatus(StatusNoPathOrReadOnly);
        return false;
    }
    if (editBuffer().document() == this) editBuffer().commit();
    if (modified_) {
        reportStatus(StatusQuestion);
        if (messageBox(std::string(str(StrLoseChanges)), MbYesNo | MbIconQuestion | MbDefButton2) != IdYes)
            return false;
    }
    // A code chosen in a dialog is forced again; Default detects afresh.
    const CodeChoice choice = codeChoice >= CodeChoice::Ansi && codeChoice <= CodeChoice::Utf8 ? codeChoice : CodeChoice::Default;
    bool wasReadOnly = readOnly_;
    std::string path = path_;
    bool ok = openDocument(path, choice);
    if (wasReadOnly && !readOnly_) setReadOnly(true);
    if (!ok) return false;
    std::string p = path_;
    runEvent(EventAfterRead, p);
    if (environment().clearUndo) environment().clearUndo(*this);
    return true;
}

void Document::checkOutsideChange() {
    if (path_.empty() || !onFixedDrive || outsideQuestionOpen_) return;
    int64_t now = fileWriteTime(path_);
    if (now == fileTime) return;
    reportStatus(StatusQuestion);
    outsideQuestionOpen_ = true;
    int answer = messageBox(std::string(str(StrChangedOutside)), MbYesNo | MbIconQuestion);
    outsideQuestionOpen_ = false;
    // Either way the question is not asked again for this change.
    fileTime = now;
    if (answer == IdYes) reOpen();
}

void Document::recordClose(int64_t caretLine, int64_t caretOffset, int autoSplitColumn) {
    std::string p = path_;
    runEvent(EventClosing, p);
    recordPosition(caretLine, caretOffset, autoSplitColumn);
}

void Document::recordPosition(int64_t caretLine, int64_t caretOffset, int autoSplitColumn) {
    DocumentEnvironment& env = environment();
    if (path_.empty() || path_.find("#Output#") != std::string::npos || !env.recordHistory) return;
    FileHistoryRecord r;
    r.path = path_;
    r.caretLine = caretLine;
    r.caretOffset = caretOffset;
    // Unsaved changes may have moved the caret away from what is in the file.
    if (modified_ && env.findHistory) {
        if (std::optional<FileHistoryRecord> old = env.findHistory(path_)) {
            r.caretLine = old->caretLine;
            r.caretOffset = old->caretOffset;
        }
    }
    r.tabWidth = editing.tabWidth;
    r.wrapColumn = editing.wrapColumn;
    r.autoSplitColumn = autoSplitColumn;
    r.fileTime = fileTime;
    r.openedTime = openedTime;
    r.readOnly = readOnly_;
    r.codeChoice = codeChoice;
    env.recordHistory(r);
}

}  // namespace tirn
