// The frame's commands on the active document window: open, save, save as,
// close and their combinations, read-only mode, the character and return
// codes, another window or a split pane on it. The document does the work itself.
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/frame/code_menu.h"
#include "gui/app/document_windows.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {
DocumentWindow* documentOf(QMdiSubWindow* sub) {
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}
}  // namespace

void MainWindow::openChosenFiles(const QString& folder) {
    // Through the same opener as a dropped or handed-over file: the file
    // history's caret, code and recent lists apply to the chosen files too.
    FileDialogRequest request;
    request.folder = folder;
    if (DocumentWindow* active = documentOf(mdi_->activeSubWindow()); active && folder.isEmpty())
        request.activeDocument = &active->document();
    const std::optional<FileDialogAnswer> chosen = runFileDialog(this, context_, request);
    if (!chosen) return;
    for (const QString& name : chosen->files) chosenFileOpener_(name, chosen->readOnly, chosen->codeChoice);
}

// A command on the active document: its window (null without one) and the
// document window in it. False when there was nothing to act on.
struct MainWindow::DocumentCommand {
    CommandId id;
    bool (*run)(MainWindow& frame, QMdiSubWindow* sub, DocumentWindow* doc);
};

const MainWindow::DocumentCommand* MainWindow::findDocumentCommand(CommandId id) {
    static const DocumentCommand kCommands[] = {
        {CommandId::ReOpen, [](MainWindow& f, QMdiSubWindow*, DocumentWindow* d) {
             if (d) f.reopenDocument(*d);
             return d != nullptr;
         }},
        {CommandId::LockEdit, [](MainWindow&, QMdiSubWindow*, DocumentWindow* d) {
             // Read-only mode on and off; the title shows "<R>".
             if (d) d->document().setReadOnly(!d->document().readOnly());
             return d != nullptr;
         }},
        {CommandId::OpenFile, [](MainWindow& f, QMdiSubWindow*, DocumentWindow*) {
             f.openChosenFiles();
             return true;
         }},
        {CommandId::SaveFile, [](MainWindow&, QMdiSubWindow*, DocumentWindow* d) {
             if (d) d->document().save();
             return d != nullptr;
         }},
        {CommandId::SaveAs, [](MainWindow&, QMdiSubWindow*, DocumentWindow* d) {
             if (d) d->document().saveAs();
             return d != nullptr;
         }},
        {CommandId::CloseFile, [](MainWindow&, QMdiSubWindow* sub, DocumentWindow*) {
             if (sub) sub->close();
             return sub != nullptr;
         }},
        {CommandId::SaveClose, [](MainWindow&, QMdiSubWindow* sub, DocumentWindow* d) {
             if (d && d->document().saveForClose()) sub->close();
             return d != nullptr;
         }},
        {CommandId::NewWindow, [](MainWindow& f, QMdiSubWindow*, DocumentWindow* d) {
             if (d) f.openAnotherWindow(*d);
             return d != nullptr;
         }},
        {CommandId::Split, [](MainWindow&, QMdiSubWindow*, DocumentWindow* d) {
             if (d) d->toggleSplit();
             return d != nullptr;
         }},
        {CommandId::AllSave, [](MainWindow& f, QMdiSubWindow*, DocumentWindow*) {
             f.saveAllDocuments();
             return true;
         }},
        {CommandId::AllSaveQuit, [](MainWindow& f, QMdiSubWindow*, DocumentWindow*) {
             if (f.saveAllDocuments()) f.closeFromCommand();
             return true;
         }},
    };
    for (const DocumentCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

bool MainWindow::handlesDocumentCommand(CommandId id) {
    return frame::findCodeMenuItem(id).has_value() || findDocumentCommand(id) != nullptr;
}

bool MainWindow::saveAllDocuments() {
    for (QMdiSubWindow* w : mdi_->subWindowList()) {
        DocumentWindow* d = documentOf(w);
        if (d && d->document().modified() && !d->document().save()) return false;  // keep the window
    }
    return true;
}

bool MainWindow::runDocumentCommand(CommandId id) {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    DocumentWindow* doc = documentOf(sub);
    if (const auto item = frame::findCodeMenuItem(id)) {
        if (!doc) return false;
        Document& d = doc->document();
        if (const ReturnCode* returnCode = std::get_if<ReturnCode>(&item->value)) d.setReturnCode(*returnCode);
        else if (d.setCharacterCode(std::get<CharacterCode>(item->value), item->eucLf)) doc->view().documentCodeChanged();
        // The code pane and the caret's code follow the new codes.
        if (doc->editWidget()) doc->editWidget()->viewport()->update();
        updateStatusPanes();
        return true;
    }
    const DocumentCommand* command = findDocumentCommand(id);
    return command && command->run(*this, sub, doc);
}

void MainWindow::openInRecentFolder(int index) {
    // The folder becomes the current one and the open dialog starts there.
    const QStringList folders = recentFolders_ ? recentFolders_() : QStringList{};
    if (index < 0 || index >= folders.size()) return;
    if (!QDir::setCurrent(folders[index])) {
        QApplication::beep();
        return;
    }
    openChosenFiles(QDir::currentPath());
}

void MainWindow::openAnotherWindow(DocumentWindow& of) {
    // A second view of the same text, its caret where the first one's is.
    const view::TextPos caret = of.view().caret();
    DocumentWindow* window = addDocumentWindow(*this, of.sharedDocument());
    window->view().goTo(caret.lineNo, caret.offset);
}

void MainWindow::reopenDocument(DocumentWindow& window) {
    // The reload drops the view's places in the old lines; the caret goes
    // back to the same line and column as far as the new text reaches.
    const view::TextPos caret = window.view().caret();
    if (!window.document().reOpen()) return;
    window.view().goTo(caret.lineNo, caret.offset);
    const view::TextPos now = window.view().caret();
    window.document().recordPosition(int64_t(now.lineNo), int64_t(now.offset), window.view().autoSplitColumn());
    if (window.editWidget()) window.editWidget()->viewport()->update();
    updateStatusPanes();
}

bool MainWindow::documentCommandState(CommandId id, commands::CommandState& state) const {
    const auto item = frame::findCodeMenuItem(id);
    if (!item && id != CommandId::LockEdit && id != CommandId::ReOpen) return false;
    const DocumentWindow* doc = documentOf(mdi_->activeSubWindow());
    state.enabled = doc != nullptr;
    if (!doc) return true;
    Document& d = const_cast<DocumentWindow*>(doc)->document();
    if (item) state.checked = frame::codeMenuItemChecked(*item, d.nextSaveCode(), d.returnCode);
    else if (id == CommandId::LockEdit) state.checked = d.readOnly();
    else state.enabled = !d.path().empty();  // ReOpen reads the file again
    return true;
}

}  // namespace tirn::gui
