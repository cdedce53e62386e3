// The character codes a document is read from and written in, the return-code
// conventions, and the code choices of the file dialogs.
#pragma once

#include <type_traits>

namespace tirn {

// The numbers are the ones stored in history, recovery and project files.
enum class CharacterCode : int {
    Ansi = 0,       // the system code page (Shift_JIS on 932)
    Euc = 1,        // EUC-JP
    Jis = 2,        // ISO-2022-JP
    Unicode = 10,   // UTF-16 little endian
    UnicodeBE = 11, // UTF-16 big endian
    Utf8 = 12,
    Unset = -1,     // save code before the first save
};

enum class ReturnCode : int {
    Default = -1,  // each line keeps its own
    CRLF = 0,
    LF = 1,
    CR = 2,
};

// Code choices of the open and save dialogs: the list position plus one.
enum class CodeChoice : int {
    None = -1,
    Default = 1,   // detect on reading, keep on writing
    Ansi = 2,
    Euc = 3,
    Jis = 4,
    Unicode = 5,
    UnicodeBE = 6,
    Utf8 = 7,
};

inline bool isUnicodeFamily(CharacterCode code) { return int(code) >= int(CharacterCode::Unicode); }

// The stored number of a code, and back, where files and settings keep numbers.
template <typename Code>
constexpr int storedNumber(Code code) { return static_cast<int>(code); }
template <typename Code>
constexpr Code fromStoredNumber(int number) { return static_cast<Code>(number); }

}  // namespace tirn
