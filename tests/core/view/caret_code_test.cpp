#include "core/view/caret_code.h"

#include <gtest/gtest.h>

#include "core/document/character_code.h"
#include "core/document/line.h"

namespace tirn::view {
namespace {

TEST(CaretCode, CharacterInTheDocumentsOwnCode) {
    const auto sj = MemoryForm::ShiftJis;
    const auto u8 = MemoryForm::Utf8;
    struct Case { int code; MemoryForm form; std::string_view ch; const char* want; };
    const Case cases[] = {
        {CodeAnsi, sj, "\x82\xA0", "  82A0"},        // あ as Shift_JIS
        {CodeEuc, sj, "\x82\xA0", "  A4A2"},         // its JIS code 2422 + 8080
        {CodeJis, sj, "\x82\xA0", "  2422"},
        {CodeEuc, sj, "\xF0\x40", "    00"},         // user-defined area: no JIS code
        {CodeAnsi, sj, "A", "    41"},               // "00" shown as blanks
        {CodeEuc, sj, "\xB1", "  8EB1"},             // half-width katakana in EUC
        {CodeJis, sj, "\xB1", "    31"},             // top bit cleared in JIS
        {CodeAnsi, MemoryForm::SingleByte, "\xE9", "    E9"},
        {CodeUtf8, u8, "\xE3\x81\x82", "U+3042"},
        {CodeUnicode, u8, "\xF0\x9F\x98\x80", "D83D DE00"},  // two UTF-16 units
    };
    for (const Case& c : cases) {
        CaretCodeQuery q;
        q.characterCode = c.code;
        q.form = c.form;
        q.character = c.ch;
        EXPECT_EQ(caretCodeText(q), c.want) << c.want;
    }
}

TEST(CaretCode, LineEndShowsWhatTheSaveWillWrite) {
    struct Case { int code; MemoryForm form; int lineEnd; bool last; const char* want; };
    const Case cases[] = {
        {CodeAnsi, MemoryForm::ShiftJis, 0, false, "  0D0A"},
        {CodeAnsi, MemoryForm::ShiftJis, 1, false, "    0A"},
        {CodeAnsi, MemoryForm::ShiftJis, 2, false, "    0D"},
        {CodeAnsi, MemoryForm::ShiftJis, 0, true, "  [EOF]"},
        {CodeUnicode, MemoryForm::Utf8, 0, false, "000D 000A"},
        {CodeUnicodeBE, MemoryForm::Utf8, 1, false, "U+000A"},
        {CodeUtf8, MemoryForm::Utf8, 2, false, "U+000D"},
        {CodeUtf8, MemoryForm::Utf8, 2, true, "  [EOF]"},
    };
    for (const Case& c : cases) {
        CaretCodeQuery q;
        q.characterCode = c.code;
        q.form = c.form;
        q.character = "\n";
        q.lineEnd = c.lineEnd;
        q.lastLine = c.last;
        EXPECT_EQ(caretCodeText(q), c.want) << c.want;
    }
}

TEST(CaretCode, SavedLineEndPrefersDocumentThenLineThenDefault) {
    EXPECT_EQ(savedLineEnd(1, LineReturnCRLF, 0), 1);   // the document's choice wins
    EXPECT_EQ(savedLineEnd(-1, LineReturnCR, 0), 2);    // Default: the line's own
    EXPECT_EQ(savedLineEnd(-1, LineReturnCRLF, 1), 0);
    EXPECT_EQ(savedLineEnd(-1, 0, 1), 1);               // no line end of its own: TextMode
    EXPECT_EQ(savedLineEnd(-1, 0, 9), 0);               // a TextMode out of range reads as CRLF
}

}  // namespace
}  // namespace tirn::view
