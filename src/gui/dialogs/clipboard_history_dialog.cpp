// The clipboard history dialog: list 125, edit box 126, "&Paste", "&Copy", "Cancel".
#include "gui/dialogs/clipboard_history_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/offer_mime_data.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {
constexpr int kTitle = 92510, kPaste = 92511, kCopy = 92512, kCancel = 92513;
// Caption length in characters. Longer texts are cut there.
constexpr int kCaptionChars = 80;
// The edit box first shows only this many characters. The whole text is loaded when the box gains
// focus.
constexpr int kPreviewChars = 1024;
// A byte count of the UTF-8 text. Above it, loading the whole text shows a wait cursor.
constexpr qsizetype kWaitCursorChars = 16 * 1024;
}  // namespace

QString ClipboardHistoryDialog::caption(const std::string& text) {
    // At most 320 bytes are converted, since 80 characters need at most 4 UTF-8 bytes each. A
    // character split at the byte cut lies beyond the 80th character, so left() drops it.
    QString shown = toQ(std::string_view(text).substr(0, kCaptionChars * 4)).left(kCaptionChars);
    // Characters below 0x20, such as newline and tab, become spaces so each caption stays on one
    // line.
    for (QChar& c : shown)
        if (c.unicode() < 0x20) c = u' ';
    return shown;
}

ClipboardHistoryDialog::ClipboardHistoryDialog(editing::ClipboardHistory& history, QWidget* parent)
    : QDialog(parent), history_(history), list_(new QListWidget(this)), text_(new QPlainTextEdit(this)) {
    setObjectName("ClipboardHistoryDialog");
    setWindowTitle(qstr(kTitle));
    list_->setObjectName("HistoryList");
    text_->setObjectName("HistoryText");
    // The filter sees the edit box's focus changes: focus-in swaps the preview for the whole text,
    // and focus-out keeps an edit.
    text_->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* paste = buttons->addButton(qstr(kPaste), QDialogButtonBox::AcceptRole);
    QPushButton* copy = buttons->addButton(qstr(kCopy), QDialogButtonBox::ActionRole);
    buttons->addButton(qstr(kCancel), QDialogButtonBox::RejectRole);
    paste->setObjectName("PasteButton");
    copy->setObjectName("CopyButton");
    // Enter presses Paste.
    paste->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 2);
    layout->addWidget(text_, 1);
    layout->addWidget(buttons);
    resize(560, 420);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { showEntry(); });
    connect(list_, &QListWidget::itemDoubleClicked, paste, &QPushButton::click);
    connect(paste, &QPushButton::clicked, this, [this] {
        // keepEdit first, so an edit not yet kept is what goes on the clipboard. It does nothing
        // when the box is unchanged.
        keepEdit();
        // The dialog stays open when no entry is chosen.
        if (placeChosen()) accept();
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        keepEdit();
        placeChosen();
        // Copy places the entry and then closes with reject, so the caller does not paste.
        reject();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Row 0 is the newest entry.
    fillList(0);
}

void ClipboardHistoryDialog::fillList(int current) {
    list_->clear();
    // shown_ is rebuilt in step with the list, one offer per row, so entryAt(row) matches the
    // row's caption.
    shown_.clear();
    for (size_t i = 0; i < history_.size(); ++i) {
        shown_.push_back(history_.offer(i));
        list_->addItem(caption(history_.entry(i)));
    }
    // For an empty list, or a row out of range, no row becomes current, so showEntry is called
    // directly and clears the box.
    if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
    else showEntry();
}

void ClipboardHistoryDialog::showEntry() {
    const int row = list_->currentRow();
    // The box now holds only a preview. keepEdit writes back to a chosen row only when wholeText_
    // is true, so a cut-off preview never replaces an entry.
    wholeText_ = false;
    const std::shared_ptr<const ClipboardOffer> entry = entryAt(row);
    text_->setPlainText(entry ? toQ(entry->utf8()).left(kPreviewChars) : QString());
    // Cleared so that loading the text does not count as an edit.
    text_->document()->setModified(false);
}

void ClipboardHistoryDialog::keepEdit() {
    if (!text_->document()->isModified()) return;
    const std::string edited = fromQ(text_->toPlainText());
    const int row = list_->currentRow();
    // Cleared before the history changes, so the same edit is not kept again on the next focus-out
    // or button press.
    text_->document()->setModified(false);
    if (row >= 0 && wholeText_) {
        // The entry where it stands now; one pushed out of the ring meanwhile
        // comes back as the newest rather than being lost.
        if (const std::optional<size_t> index = history_.indexOf(entryAt(row))) {
            history_.replace(*index, edited);
            shown_[size_t(row)] = history_.offer(*index);
        } else {
            history_.add(edited);
            shown_[size_t(row)] = history_.offer(0);
        }
        list_->item(row)->setText(caption(edited));
    } else if (row < 0 && !edited.empty()) {
        history_.add(edited);
        fillList(0);
    }
}

std::shared_ptr<const ClipboardOffer> ClipboardHistoryDialog::entryAt(int row) const {
    // Null for -1, the list's "no current row", and for any row past shown_.
    return row >= 0 && size_t(row) < shown_.size() ? shown_[size_t(row)] : nullptr;
}

bool ClipboardHistoryDialog::placeChosen() {
    const std::shared_ptr<const ClipboardOffer> entry = entryAt(list_->currentRow());
    if (!entry) return false;
    // The flag is true only while setMimeData runs. QClipboard takes ownership of the
    // OfferMimeData.
    history_.placing = true;
    QGuiApplication::clipboard()->setMimeData(new OfferMimeData(entry));
    history_.placing = false;
    return true;
}

bool ClipboardHistoryDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only when a row is chosen and the box still holds the preview. The whole text is loaded once
    // per shown entry.
    if (watched == text_ && event->type() == QEvent::FocusIn && !wholeText_ && entryAt(list_->currentRow())) {
        // Editing needs the whole text, not the preview.
        const std::string& whole = entryAt(list_->currentRow())->utf8();
        const bool wait = qsizetype(whole.size()) > kWaitCursorChars;
        // The override cursor is pushed and restored around the one slow call, and only for texts
        // above 16 KiB.
        if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
        text_->setPlainText(toQ(whole));
        // Loading is not an edit. Only typing after this marks the document modified.
        text_->document()->setModified(false);
        if (wait) QApplication::restoreOverrideCursor();
        wholeText_ = true;
    } else if (watched == text_ && event->type() == QEvent::FocusOut) {
        // Focus leaving the box, for example a click in the list, keeps any edit before the row
        // changes.
        keepEdit();
    }
    // The event is not consumed, so the edit box still handles its focus change.
    return QDialog::eventFilter(watched, event);
}

}  // namespace tirn::gui
