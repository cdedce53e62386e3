// Built-in texts (UTF-8 in the string table) converted into the bytes of the
// system's ANSI code page, which is how settings and document text are held, and back.
#pragma once

#include <string>
#include <string_view>

namespace tirn {

// UTF-8 to code page 932 (Shift_JIS with the NEC/IBM rows) or 1252; any other
// number gives the text unchanged. A character the code page lacks is left out.
std::string utf8ToAnsi(std::string_view utf8, int codePage);

// The other way, for showing settings text (font faces, paths) in the GUI.
// A byte sequence the code page does not define is left out.
std::string ansiToUtf8(std::string_view ansi, int codePage);

}  // namespace tirn
