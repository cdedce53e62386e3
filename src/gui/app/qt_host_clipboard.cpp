// The host's clipboard on QClipboard (UTF-8 text/plain, "\n" line ends) and
// the file prompts of the clipboard commands on plain Qt file dialogs.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>

#include "core/editing/editing_state.h"
#include "gui/app/offer_mime_data.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_text.h"
#include "gui/dialogs/file_dialog.h"

namespace tirn::gui {

namespace {

// Titles of the prompts, by kind.
struct PromptTitle {
    FilePrompt kind;
    int text;
    FileDialogUse use;   // the editor's own dialog for the prompt
};
constexpr PromptTitle kPromptTitles[] = {
    {FilePrompt::WriteCopy, 92514, FileDialogUse::CopyToFile},
    {FilePrompt::Append, 92515, FileDialogUse::AppendFile},
    {FilePrompt::Read, 92516, FileDialogUse::PasteFromFile}};

// Text bigger than this shows the wait cursor while it moves.
constexpr qsizetype kWaitCursorBytes = 64 * 1024;

}  // namespace

std::shared_ptr<const ClipboardOffer> QtHost::clipboardOffer() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (std::shared_ptr<const ClipboardOffer> own = offerBehind(data)) return own;
    if (!data || !data->hasText()) return nullptr;
    QString text = data->text();
    const bool wait = text.size() > kWaitCursorBytes;
    if (wait) QApplication::setOverrideCursor(Qt::WaitCursor);
    std::shared_ptr<const ClipboardOffer> offer = ClipboardOffer::ready(fromQ(text));
    if (wait) QApplication::restoreOverrideCursor();
    return offer;
}

QtHost::~QtHost() { QObject::disconnect(clipboardWatch_); }

void QtHost::watchClipboard() {
    if (clipboardWatch_) return;
    clipboardWatch_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [this](QClipboard::Mode mode) {
        if (mode != QClipboard::Clipboard) return;
        ++clipboardChanges_;
        // Whoever set it, the editor's held copy of an earlier copy can no
        // longer be pasted: let its memory go now rather than at the next paste.
        if (!settingOwn_) editing::editingShared().heldCopy = {};
    });
}

void QtHost::offerClipboard(std::shared_ptr<const ClipboardOffer> offer) {
    watchClipboard();
    QClipboard* clipboard = QGuiApplication::clipboard();
    settingOwn_ = true;
    clipboard->setMimeData(new OfferMimeData(std::move(offer)));
    settingOwn_ = false;
    ownData_ = clipboard->mimeData();
    ownGeneration_ = nextClipboardGeneration();
    changesAtOwnSet_ = clipboardChanges_;
}

uint64_t QtHost::clipboardGeneration() {
    // Any change after our own (another program taking the clipboard, or this
    // process setting it elsewhere) shows in the count; a foreign owner's data
    // is also another object.
    if (!clipboardWatch_ || clipboardChanges_ != changesAtOwnSet_) return 0;
    if (QGuiApplication::clipboard()->mimeData() != ownData_) return 0;
    return ownGeneration_;
}

bool QtHost::clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::optional<std::string> QtHost::promptFileName(FilePrompt kind) {
    QString title;
    FileDialogUse use = FileDialogUse::PasteFromFile;
    for (const PromptTitle& t : kPromptTitles)
        if (t.kind == kind) title = qstr(t.text), use = t.use;
    if (fileDialogContext_) {
        const std::optional<FileDialogAnswer> answer =
            kind == FilePrompt::Read ? chooseFileToOpen(parent_, *fileDialogContext_, use)
                                     : chooseFileToSave(parent_, *fileDialogContext_, use);
        if (!answer || answer->files.isEmpty()) return std::nullopt;
        return fromQ(answer->files.front());
    }
    QString path;
    if (kind == FilePrompt::Read) {
        path = QFileDialog::getOpenFileName(parent_, title);
    } else {
        // Appending never replaces the file, so it asks nothing about it.
        const QFileDialog::Options options =
            kind == FilePrompt::Append ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options();
        path = QFileDialog::getSaveFileName(parent_, title, {}, {}, nullptr, options);
    }
    if (path.isEmpty()) return std::nullopt;
    return fromQ(path);
}

}  // namespace tirn::gui
