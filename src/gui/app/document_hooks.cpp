// Document hooks: the window's status bar, Save As dialog and recent-file
// list, the file history, and whole-text replacement that can be undone.
#include "gui/app/document_hooks.h"

#include <QPointer>
#include <QStatusBar>

#include "core/app/userdata/file_time.h"
#include "core/app/userdata/user_data.h"
#include "core/platform/character_code.h"
#include "core/document/document.h"
#include "core/editing/editor.h"
#include "core/editing/editor_settings.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {
namespace {

// The history keeps the file times of the data files; documents count in nanoseconds.
userdata::FileTime fileTimeOfNs(int64_t ns) {
    if (ns <= 0) return 0;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    return userdata::fileTimeFromTimespec(ts);
}

int64_t nsOfFileTime(userdata::FileTime ft) {
    if (ft == 0) return 0;
    const timespec ts = userdata::timespecFromFileTime(ft);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

}  // namespace

bool replaceAllTextUndoably(Document& doc, const std::string& text, const AppSettings& settings) {
    if (doc.readOnly()) return false;
    // An editor of its own: the records go into the document's undo history,
    // which every view's editor walks; views follow the lines through the
    // list's observers.
    editing::Editor editor(doc, editing::EditorSettings::from(settings, doc.settings().ansiCodePage == 932));
    const Line* last = doc.lines().last();
    const UndoPos end{doc.lines().lineCount() ? doc.lines().lineCount() - 1 : 0,
                      last ? last->content().size() : 0};
    editor.setCaret(UndoPos{0, 0});
    editing::EditSelection& all = editor.selection();
    all.active = true;
    all.box = false;
    all.anchor = UndoPos{0, 0};
    all.other = end;
    // Inserting over a selection deletes it first, joined to the insertion as
    // one undo step; with nothing to insert only the deletion is made.
    const bool changed = text.empty() ? editor.deleteSelection() : editor.insertString(text);
    // The first line changed in place: rows laid out from it are stale.
    if (changed) doc.lines().notifyLinesChanged();
    return changed;
}

void wireDocumentHooks(DocumentEnvironment& env, MainWindow& window, const AppSettings& settings) {
    QPointer<MainWindow> frame(&window);
    // The documents' questions (unsaved changes, lost characters, a file
    // changed outside) go to the user, never to a default answer.
    if (!env.host) env.host = &window.host();
    if (!env.showStatus)
        env.showStatus = [frame](int code) {
            if (frame) frame->showStatusCode(code);
        };
    if (!env.showStatusText)
        env.showStatusText = [frame](const std::string& text) {
            if (!frame) return;
            if (text.empty()) frame->statusBar()->clearMessage();
            else frame->statusBar()->showMessage(toQ(text));
        };
    if (!env.askSaveAs) {
        // The editor's save dialog: the code choice and Insert BOM go to the
        // document, which warns before a code that cannot hold the text.
        env.askSaveAs = [frame](Document& doc, const std::string& suggested)
            -> std::optional<DocumentEnvironment::SaveAsAnswer> {
            if (!frame) return std::nullopt;
            FileDialogRequest request;
            request.use = FileDialogUse::SaveAs;
            request.activeDocument = &doc;
            request.name = qpath(suggested);
            request.typeExtension = doc.typeExtension;
            request.insertBom = doc.writeBom;
            const std::optional<FileDialogAnswer> answer = runFileDialog(frame, frame->context(), request);
            if (!answer) return std::nullopt;
            return DocumentEnvironment::SaveAsAnswer{spath(answer->files.first()), answer->codeChoice, answer->insertBom};
        };
    }
    if (!env.addRecentFile)
        env.addRecentFile = [frame](const std::string& path) {
            if (frame) frame->addRecentFile(toQ(path));
        };
    if (!env.replaceAllText)
        env.replaceAllText = [&settings](Document& doc, const std::string& text) {
            replaceAllTextUndoably(doc, text, settings);
        };
    // env.runEvent stays empty: resident scripts are not run yet, and every
    // event then goes ahead as if a script had allowed it.
}

void wireDocumentHistory(DocumentEnvironment& env, userdata::FileHistory& files, std::function<HistoryContext()> context) {
    env.findHistory = [&files](const std::string& path) -> std::optional<FileHistoryRecord> {
        const userdata::FileHistoryEntry* r = files.fileHistoryLookup(path);
        if (!r) return std::nullopt;
        FileHistoryRecord out;
        out.path = r->path;
        out.caretLine = r->caretLine;
        out.caretOffset = r->caretColumn;
        out.tabWidth = r->tabWidth;
        out.wrapColumn = r->wrapColumn;
        out.autoSplitColumn = r->autoFormatColumn;
        out.fileTime = nsOfFileTime(r->lastWriteTime);
        out.openedTime = nsOfFileTime(r->lastOpenTime);
        out.readOnly = r->readOnly;
        out.codeChoice = r->codeChoice;
        return out;
    };
    env.recordHistory = [&files, context = std::move(context)](const FileHistoryRecord& r) {
        userdata::ClosingDocument d;
        d.path = r.path;
        d.caretLine = int(std::min<int64_t>(r.caretLine, INT32_MAX));
        d.caretColumn = int(std::min<int64_t>(r.caretOffset, INT32_MAX));
        d.tabWidth = r.tabWidth;
        d.wrapColumn = r.wrapColumn;
        d.autoFormatColumn = r.autoSplitColumn;
        d.lastWriteTime = fileTimeOfNs(r.fileTime);
        d.openTime = fileTimeOfNs(r.openedTime);
        d.readOnly = r.readOnly;
        d.codeChoice = r.codeChoice;
        // The document already kept the old caret when it was modified.
        const HistoryContext now = context();
        files.rememberFile(d, now.projectOpen, now.savingWork);
    };
}

}  // namespace tirn::gui
