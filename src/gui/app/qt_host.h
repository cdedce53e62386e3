// The core's host interface answered with Qt: message boxes, the bell, the
// clipboard and file prompts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/host.h"

#include <QMetaObject>

class QMimeData;
class QWidget;

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class QtHost : public Host {
public:
    explicit QtHost(QWidget* parentWindow = nullptr) : parent_(parentWindow) {}
    ~QtHost() override;
    QtHost(const QtHost&) = delete;
    QtHost& operator=(const QtHost&) = delete;
    void setParentWindow(QWidget* w) { parent_ = w; }
    // With the editor's context the file prompts are its own file dialog
    // (folder history, favourites, preview); without it, Qt's plain one.
    void setFileDialogContext(AppContext* context) { fileDialogContext_ = context; }

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void beep() override;
    // Ctrl+Break held down; asked at most every 50 ms (each question is a
    // round trip to the display server, and scripts poll often).
    bool breakRequested() override;
    void processEvents() override;

    // The system clipboard through QClipboard, and plain Qt file dialogs for
    // the clipboard commands' file prompts (qt_host_clipboard.cpp).
    std::shared_ptr<const ClipboardOffer> clipboardOffer() override;
    void offerClipboard(std::shared_ptr<const ClipboardOffer> offer) override;
    bool clipboardHasText() override;
    // Ours while the clipboard still holds the data this host put there and
    // nobody has changed it since; else 0.
    uint64_t clipboardGeneration() override;
    std::optional<std::string> promptFileName(FilePrompt kind) override;

private:
    QWidget* parent_;
    AppContext* fileDialogContext_ = nullptr;
    int64_t nextBreakCheckMs_ = 0;
    // The clipboard's changes as QClipboard reports them, and what this host
    // set last: its data object, its generation and the change count after it.
    void watchClipboard();
    QMetaObject::Connection clipboardWatch_;
    uint64_t clipboardChanges_ = 0;
    uint64_t changesAtOwnSet_ = 0;
    uint64_t ownGeneration_ = 0;
    const QMimeData* ownData_ = nullptr;
    bool settingOwn_ = false;  // inside offerClipboard
};

}  // namespace tirn::gui
