// The frame's commands on the active document window: open, save, save as,
// close and their combinations, read-only mode, the character and return
// codes. The document does the work itself.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/frame/code_menu.h"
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

void MainWindow::openChosenFiles() {
    // Through the same opener as a dropped or handed-over file: the file
    // history's caret, code and recent lists apply to the chosen files too.
    FileDialogRequest request;
    if (DocumentWindow* active = documentOf(mdi_->activeSubWindow())) request.activeDocument = &active->document();
    const std::optional<FileDialogAnswer> chosen = runFileDialog(this, context_, request);
    if (!chosen) return;
    for (const QString& name : chosen->files) chosenFileOpener_(name, chosen->readOnly, chosen->codeChoice);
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
    switch (id) {
    case CommandId::ReOpen:
        if (doc) reopenDocument(*doc);
        return doc != nullptr;
    case CommandId::LockEdit:  // read-only mode on and off; the title shows "<R>"
        if (doc) doc->document().setReadOnly(!doc->document().readOnly());
        return doc != nullptr;
    case CommandId::OpenFile:
        openChosenFiles();
        return true;
    case CommandId::SaveFile:
        if (doc) doc->document().save();
        return doc != nullptr;
    case CommandId::SaveAs:
        if (doc) doc->document().saveAs();
        return doc != nullptr;
    case CommandId::CloseFile:
        if (sub) sub->close();
        return sub != nullptr;
    case CommandId::SaveClose:
        if (doc && doc->document().saveForClose()) sub->close();
        return doc != nullptr;
    case CommandId::AllSave:
    case CommandId::AllSaveQuit:
        for (QMdiSubWindow* w : mdi_->subWindowList()) {
            DocumentWindow* d = documentOf(w);
            if (d && d->document().modified() && !d->document().save()) return true;  // keep the window
        }
        if (id == CommandId::AllSaveQuit) closeFromCommand();
        return true;
    default:
        return false;
    }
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
