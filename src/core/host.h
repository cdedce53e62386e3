// What the core asks of whoever hosts it: the Qt front in the editor, a
// scripted fake in tests, a terminal in tirn-tool. Subsystems add what they need.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/platform/clipboard_offer.h"
#include "core/platform/large_buffer.h"

namespace tirn {

// Message-box buttons and answers keep the Windows MB_*/ID* numbers: scripts see them.
enum MessageBoxStyle : unsigned {
    MbOk = 0x0, MbOkCancel = 0x1, MbAbortRetryIgnore = 0x2, MbYesNoCancel = 0x3,
    MbYesNo = 0x4, MbRetryCancel = 0x5,
    MbIconStop = 0x10, MbIconQuestion = 0x20, MbIconExclamation = 0x30, MbIconInformation = 0x40,
    MbDefButton2 = 0x100, MbDefButton3 = 0x200,
};
enum MessageBoxAnswer : int {
    IdOk = 1, IdCancel = 2, IdAbort = 3, IdRetry = 4, IdIgnore = 5, IdYes = 6, IdNo = 7,
};

// What a file prompt of the clipboard commands is for: writing a copy (the
// user confirms replacing a file), appending to a file (no such question), or
// reading a file that must exist.
enum class FilePrompt { WriteCopy, Append, Read };

class Host {
public:
    virtual ~Host() = default;

    // Shows a message box; texts are UTF-8. Returns one of MessageBoxAnswer.
    virtual int messageBox(std::string_view text, std::string_view caption, unsigned style) = 0;

    // Sounds the bell (failed searches, refused keys).
    virtual void beep() {}

    // True when Ctrl+Break was pressed since the last call (or is down now).
    // Running scripts poll it every 1000 instructions.
    virtual bool breakRequested() { return false; }

    // Lets the window repaint and take input while a script waits (WAIT,
    // DOEVENTS, after MSGBOX); nothing without a window.
    virtual void processEvents() {}

    // A script failed to compile: the editor opens `path` with the caret on
    // `line` (1-based) and shows `text`. Without an editor, just the message.
    virtual void showScriptError(std::string_view path, int line, std::string_view text) {
        (void)path;
        (void)line;
        messageBox(text, "Tirn Script", MbOk | MbIconExclamation);
    }

    // --- the system clipboard ------------------------------------------------------------
    // Text leaves as UTF-8 with "\n" line ends; text read back is UTF-8 with any
    // line ends. Without a desktop the host keeps the text itself.
    // What the clipboard offers; nothing when it holds no text or cannot be read.
    virtual std::shared_ptr<const ClipboardOffer> clipboardOffer() { return clipboard_; }
    // Whether it holds text, without reading it (menus ask this often).
    virtual bool clipboardHasText() { return clipboard_ != nullptr; }
    // Puts text on the clipboard; the host reads it only when someone asks for it.
    virtual void offerClipboard(std::shared_ptr<const ClipboardOffer> offer) {
        clipboard_ = std::move(offer);
        clipboardGeneration_ = nextClipboardGeneration();
    }
    // The clipboard's text, made and copied.
    std::optional<std::string> clipboardText() {
        const std::shared_ptr<const ClipboardOffer> offer = clipboardOffer();
        if (!offer) return std::nullopt;
        return copyLarge(offer->utf8());
    }
    void setClipboardText(std::string utf8) { offerClipboard(ClipboardOffer::ready(std::move(utf8))); }
    // A number that changes whenever the clipboard's content may have changed,
    // by this process or another; 0 when the host cannot tell. Numbers are never
    // reused in the process (whatever the host), so an unchanged number means
    // the text this process put there is still what the clipboard holds.
    virtual uint64_t clipboardGeneration() { return clipboardGeneration_; }

    // Asks for a file name (UTF-8 path); nothing when the user cancels.
    virtual std::optional<std::string> promptFileName(FilePrompt kind) {
        (void)kind;
        return std::nullopt;
    }

protected:
    static uint64_t nextClipboardGeneration() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }

private:
    std::shared_ptr<const ClipboardOffer> clipboard_;
    uint64_t clipboardGeneration_ = 0;
};

}  // namespace tirn
