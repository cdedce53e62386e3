// "Clipboard History": the texts seen on the clipboard, newest first, to
// review, edit, put back on the clipboard ("&Copy") or paste ("&Paste").
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "core/editing/clipboard_history.h"

class QListWidget;
class QPlainTextEdit;

namespace tirn::gui {

class ClipboardHistoryDialog : public QDialog {
    Q_OBJECT
public:
    ClipboardHistoryDialog(editing::ClipboardHistory& history, QWidget* parent = nullptr);

    // The list's caption for a text: its first 80 characters, control characters as spaces.
    static QString caption(const std::string& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(int current);
    void showEntry();
    // A changed text is kept: in its entry, or as a new newest entry when none is chosen.
    void keepEdit();
    // Puts the chosen entry on the clipboard without it coming back as a new entry.
    bool placeChosen();

    // The entry a row shows; it stays that row's entry when texts copied
    // while the dialog is open move the history's entries back.
    std::shared_ptr<const ClipboardOffer> entryAt(int row) const;

    editing::ClipboardHistory& history_;
    std::vector<std::shared_ptr<const ClipboardOffer>> shown_;   // by row
    QListWidget* list_;
    QPlainTextEdit* text_;
    bool wholeText_ = false;   // the edit box holds the entry's whole text
};

}  // namespace tirn::gui
