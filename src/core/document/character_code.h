// The character codes a document is read from and written in, the return-code
// conventions, and the code choices of the file dialogs.
#pragma once

namespace tirn {

enum CharacterCode : int {
    CodeAnsi = 0,       // the system code page (Shift_JIS on 932)
    CodeEuc = 1,        // EUC-JP
    CodeJis = 2,        // ISO-2022-JP
    CodeUnicode = 10,   // UTF-16 little endian
    CodeUnicodeBE = 11, // UTF-16 big endian
    CodeUtf8 = 12,
    CodeUnset = -1,     // save code before the first save
};

enum ReturnCode : int {
    ReturnDefault = -1,  // each line keeps its own
    ReturnCRLF = 0,
    ReturnLF = 1,
    ReturnCR = 2,
};

// Code choices of the open and save dialogs: the list position plus one.
enum CodeChoice : int {
    ChoiceNone = -1,
    ChoiceDefault = 1,   // detect on reading, keep on writing
    ChoiceAnsi = 2,
    ChoiceEuc = 3,
    ChoiceJis = 4,
    ChoiceUnicode = 5,
    ChoiceUnicodeBE = 6,
    ChoiceUtf8 = 7,
};

inline bool isUnicodeFamily(int code) { return code >= 10; }

}  // namespace tirn
