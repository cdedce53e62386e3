// The clipboard history: the last 32 texts seen on the system clipboard,
// newest first, held as UTF-8 so that any program's text survives whatever
// the code page (the editor's own copies as their offers, made into UTF-8
// when first read). Lives as long as the editor; never saved.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/clipboard_offer.h"

namespace tirn::editing {

class ClipboardHistory {
public:
    static constexpr size_t kSlots = 32;

    // A text that appeared on the clipboard. The same text as the newest entry,
    // an empty text, or one the editor itself is placing there is not kept.
    // True when it became the newest entry.
    bool capture(std::string_view text);
    bool capture(std::shared_ptr<const ClipboardOffer> offer);
    // Adds a text as the newest entry whatever it is (the dialog's new text).
    void add(std::string_view text);
    // FlushBuf: the newest entry goes. False when there is none.
    bool discardNewest();

    // Entries counted from the newest (0) back to the oldest.
    size_t size() const;
    const std::string& entry(size_t index) const;
    // The entry as it can go back on the clipboard.
    std::shared_ptr<const ClipboardOffer> offer(size_t index) const;
    // Replaces an entry's text, keeping its place.
    void replace(size_t index, std::string_view text);
    // Where an entry stands now (entries move back as new texts come), if it
    // is still held.
    std::optional<size_t> indexOf(const std::shared_ptr<const ClipboardOffer>& offer) const;

    // While set, changes of the clipboard are the editor's own (the dialog's
    // Copy and Paste) and are not captured.
    bool placing = false;

private:
    size_t slotOf(size_t index) const { return (next_ + kSlots - 1 - index) % kSlots; }

    void add(std::shared_ptr<const ClipboardOffer> offer);

    std::array<std::shared_ptr<const ClipboardOffer>, kSlots> slots_;
    size_t next_ = 0;   // the slot the next text takes
};

}  // namespace tirn::editing
