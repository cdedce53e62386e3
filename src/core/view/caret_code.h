// The status bar's caret-code text: the code of the character under the caret,
// or of the line end the line will be saved with, in the document's own code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/platform/character_code.h"

namespace tirn::view {

// The line end a line gets when saved: the document's return code, else the
// line's own, else the default for new text.
ReturnCode savedLineEnd(ReturnCode documentReturnCode, uint8_t lineReturnBits, ReturnCode textMode);

struct CaretCodeQuery {
    CharacterCode characterCode = CharacterCode::Ansi;
    MemoryForm form = MemoryForm::SingleByte;
    std::string_view character;  // the bytes of the character at the caret; empty at the line end
    bool lastLine = false;       // the caret line has no line after it
    ReturnCode lineEnd = ReturnCode::CRLF;  // savedLineEnd() of the caret line
};

// "  82A0", "    41", "  0D0A", "U+3042", "D83D DE00", "  [EOF]".
std::string caretCodeText(const CaretCodeQuery& q);

}  // namespace tirn::view
