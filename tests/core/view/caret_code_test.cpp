/*
 * Tests how the code under the caret is shown in the status text. Each query sets four things: the
 * character code to display, the memory form the document is held in, the bytes of one character,
 * and, at a line end, the line end that will be saved and whether this is the last line.
 * caretCodeText turns the query into a short hexadecimal text, or "U+" text for Unicode. Codes
 * shorter than their field are padded on the left with blanks, as the expected strings show.
 * savedLineEnd picks which line end the save will write; its result goes into the query's lineEnd.
 */
#include "core/view/caret_code.h"

#include <gtest/gtest.h>

#include "core/platform/character_code.h"
#include "core/document/line.h"

namespace tirn::view {
namespace {

TEST(CaretCode, CharacterInTheDocumentsOwnCode) {
    const auto sj = MemoryForm::ShiftJis;
    const auto u8 = MemoryForm::Utf8;
    // ch holds the raw bytes in the given memory form, and want is the exact expected text, blanks
    // included.
    struct Case { CharacterCode code; MemoryForm form; std::string_view ch; const char* want; };
    const Case cases[] = {
        {CharacterCode::Ansi, sj, "\x82\xA0", "  82A0"},        // あ as Shift_JIS
        {CharacterCode::Euc, sj, "\x82\xA0", "  A4A2"},         // its JIS code 2422 + 8080
        {CharacterCode::Jis, sj, "\x82\xA0", "  2422"},
        {CharacterCode::Euc, sj, "\xF0\x40", "    00"},         // user-defined area: no JIS code
        {CharacterCode::Ansi, sj, "A", "    41"},               // "00" shown as blanks
        {CharacterCode::Euc, sj, "\xB1", "  8EB1"},             // half-width katakana in EUC
        {CharacterCode::Jis, sj, "\xB1", "    31"},             // top bit cleared in JIS
        {CharacterCode::Ansi, MemoryForm::SingleByte, "\xE9", "    E9"},
        {CharacterCode::Utf8, u8, "\xE3\x81\x82", " E38182"},         // UTF-8: the bytes themselves
        {CharacterCode::Utf8, u8, "T", "    54"},
        {CharacterCode::Utf8, u8, "\xC3\xA9", "  C3A9"},
        {CharacterCode::Utf8, u8, "\xF0\x9F\x98\x80", "F09F9880"},
        {CharacterCode::Unicode, u8, "\xE3\x81\x82", "U+3042"},     // UTF-16: its units
        {CharacterCode::Unicode, u8, "\xF0\x9F\x98\x80", "D83D DE00"},  // two UTF-16 units
    };
    for (const Case& c : cases) {
        CaretCodeQuery q;
        q.characterCode = c.code;
        q.form = c.form;
        q.character = c.ch;
        // Streaming want labels a failing row, since the loop gives no other clue which case
        // failed.
        EXPECT_EQ(caretCodeText(q), c.want) << c.want;
    }
}

TEST(CaretCode, LineEndShowsWhatTheSaveWillWrite) {
    // Every case shows the same "\n" character. Only the saved line end and the last-line flag
    // change the result.
    struct Case { CharacterCode code; MemoryForm form; ReturnCode lineEnd; bool last; const char* want; };
    const Case cases[] = {
        {CharacterCode::Ansi, MemoryForm::ShiftJis, ReturnCode::CRLF, false, "  0D0A"},
        {CharacterCode::Ansi, MemoryForm::ShiftJis, ReturnCode::LF, false, "    0A"},
        {CharacterCode::Ansi, MemoryForm::ShiftJis, ReturnCode::CR, false, "    0D"},
        {CharacterCode::Ansi, MemoryForm::ShiftJis, ReturnCode::CRLF, true, "  [EOF]"},
        {CharacterCode::Unicode, MemoryForm::Utf8, ReturnCode::CRLF, false, "000D 000A"},
        {CharacterCode::UnicodeBE, MemoryForm::Utf8, ReturnCode::LF, false, "U+000A"},
        {CharacterCode::Utf8, MemoryForm::Utf8, ReturnCode::CR, false, "    0D"},
        {CharacterCode::Utf8, MemoryForm::Utf8, ReturnCode::CRLF, false, "  0D0A"},
        {CharacterCode::Utf8, MemoryForm::Utf8, ReturnCode::CR, true, "  [EOF]"},
    };
    for (const Case& c : cases) {
        CaretCodeQuery q;
        q.characterCode = c.code;
        q.form = c.form;
        // At a line end the bytes shown come from lineEnd, not from this "\n". For example, CRLF
        // under Unicode gives two UTF-16 units, "000D 000A".
        q.character = "\n";
        q.lineEnd = c.lineEnd;
        // On the last line "[EOF]" is shown whatever lineEnd says, as the CRLF and CR rows both
        // show.
        q.lastLine = c.last;
        EXPECT_EQ(caretCodeText(q), c.want) << c.want;
    }
}

// Arguments are the document's setting, the line's own flags (0 means it has none), and the
// TextMode default. Each later one is used only when the earlier ones are Default or absent.
TEST(CaretCode, SavedLineEndPrefersDocumentThenLineThenDefault) {
    using R = ReturnCode;
    EXPECT_EQ(savedLineEnd(R::LF, LineReturnCRLF, R::CRLF), R::LF);        // the document's choice wins
    EXPECT_EQ(savedLineEnd(R::Default, LineReturnCR, R::CRLF), R::CR);     // Default: the line's own
    EXPECT_EQ(savedLineEnd(R::Default, LineReturnCRLF, R::LF), R::CRLF);
    EXPECT_EQ(savedLineEnd(R::Default, 0, R::LF), R::LF);                  // no line end of its own: TextMode
    EXPECT_EQ(savedLineEnd(R::Default, 0, R::Default), R::CRLF);           // no TextMode either: CRLF
}

}  // namespace
}  // namespace tirn::view
