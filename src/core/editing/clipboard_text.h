// Text crossing between a document's memory form and the outside (the system
// clipboard's UTF-8, another document's form): line ends and characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/document/char_step.h"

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
