// The status bar's caret-code text: the code of the character under the caret,
// or of the line end the line will be saved with, in the document's own code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/document/char_step.h"

namespace tirn::view {

// The line end a line gets when saved: the document's return code, else the
// line's own, else the default for new text. 0 CRLF, 1 LF, 2 CR.
int savedLineEnd(int documentReturnCode, uint8_t lineReturnBits, int textMode);

struct CaretCodeQuery {
    int characterCode = 0;       // the document's character code (0 ANSI, 1 EUC, 2 JIS, 10-12 Unicode)
    MemoryForm form = MemoryForm::SingleByte;
    std::string_view character;  // the bytes of the character at the caret; empty at the line end
    bool lastLine = false;       // the caret line has no line after it
    int lineEnd = 0;             // savedLineEnd() of the caret line
};

// "  82A0", "    41", "  0D0A", "U+3042", "D83D DE00", "  [EOF]".
std::string caretCodeText(const CaretCodeQuery& q);

}  // namespace tirn::view
