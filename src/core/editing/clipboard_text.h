// Text crossing between a document's memory form and the outside (the system
// clipboard's UTF-8, another document's form): line ends and characters.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/platform/clipboard_offer.h"

namespace tirn::editing {

// A memory form with the code page its single- and double-byte text is in.
struct HeldForm {
    MemoryForm form = MemoryForm::SingleByte;
    int codePage = 1252;
};

// Whether two forms hold text the same way.
bool sameForm(const HeldForm& a, const HeldForm& b);

// Document bytes ("\n" line ends) as UTF-8 for the clipboard. `reversible`
// tells whether fromUtf8Text of the result gives exactly `bytes` back.
std::string toUtf8Text(std::string_view bytes, const HeldForm& from, bool* reversible = nullptr);

// Whether fromUtf8Text of toUtf8Text(bytes) gives exactly `bytes` back,
// found without making the UTF-8.
bool roundTripsThroughUtf8(std::string_view bytes, const HeldForm& form);

// Document bytes offered on the clipboard: their UTF-8 is made when first read.
class HeldTextOffer : public ClipboardOffer {
public:
    // `reversible`: what roundTripsThroughUtf8 says of the bytes (false when not asked).
    HeldTextOffer(std::shared_ptr<const std::string> bytes, const HeldForm& form, bool reversible);
    // Compares a block at a time, stopping at the first difference.
    bool sameText(std::string_view utf8) const override;
    using ClipboardOffer::sameText;

protected:
    std::string make() const override;
    // Two offers of bytes that each come back whole from their UTF-8, in
    // the same form, hold the same text exactly when their bytes are the same.
    std::optional<bool> sameSource(const ClipboardOffer& other) const override;

private:
    std::shared_ptr<const std::string> bytes_;
    HeldForm form_;
    bool reversible_;
};

// UTF-8 from outside, with CR LF, CR or LF line ends, as document bytes with
// "\n" line ends. Characters the form cannot hold are left out and counted
// in `dropped` (never turned into "?").
std::string fromUtf8Text(std::string_view utf8, const HeldForm& to, size_t* dropped = nullptr);
// The same for text the caller gives up: its line ends are mended in place and
// UTF-8 text for a UTF-8 document is not copied at all.
std::string fromUtf8Text(std::string&& utf8, const HeldForm& to, size_t* dropped = nullptr);

// Bytes of one form in another (a box or a dragged text landing in a document
// of the other form); the same form passes unchanged.
std::string convertText(std::string_view bytes, const HeldForm& from, const HeldForm& to, size_t* dropped = nullptr);

// CR LF and lone CR become "\n".
std::string withNewlineEnds(std::string_view text);
void mendNewlineEnds(std::string& text);

}  // namespace tirn::editing
