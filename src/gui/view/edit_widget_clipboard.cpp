// The edit widget's side of the clipboard: the clipboard history commands,
// the X11 primary selection offered from the selection, and the middle
// button pasting it at the mouse.
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

#include "gui/app/offer_mime_data.h"
#include "gui/app/qt_text.h"
#include "gui/dialogs/clipboard_history_dialog.h"
#include "gui/editing/view_editing.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using commands::CommandId;

bool EditWidget::isHistoryCommand(CommandId id) { return id == CommandId::FlushBuf || id == CommandId::SelectClipBd; }

bool EditWidget::runHistoryCommand(CommandId id) {
    auto* frame = qobject_cast<MainWindow*>(window());
    if (!frame) return false;
    editing::ClipboardHistory& history = frame->context().clipboardHistory;
    if (id == CommandId::FlushBuf) return history.discardNewest();
    ClipboardHistoryDialog dialog(history, this);
    if (dialog.exec() != QDialog::Accepted) return true;
    // The chosen text is on the clipboard now: paste it here.
    setFocus();
    return executeCommand(CommandId::EditPaste);
}

void EditWidget::offerPrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || !view_.selection().active) return;
    auto text = std::make_shared<const std::string>(editing_->selectionText());
    if (text->empty()) return;
    // Offered as it is: most selections are never pasted with the middle button.
    const editing::HeldForm form = editing_->heldForm();
    clipboard->setMimeData(new OfferMimeData(std::make_shared<editing::HeldTextOffer>(std::move(text), form, false)),
                           QClipboard::Selection);
}

void EditWidget::pastePrimarySelection(const QPoint& pos) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) return;
    const QString text = clipboard->text(QClipboard::Selection);
    if (text.isEmpty() || view_.document().readOnly()) return;
    const Snapshot before = snapshot();
    const view::TextPos at = view_.positionAt(pos.x(), pos.y());
    editing_->dropText({at.lineNo, at.offset}, fromQ(text), {MemoryForm::Utf8, editing_->heldForm().codePage}, false);
    repaintChanges(before);
    viewport()->update();
}

}  // namespace tirn::gui
