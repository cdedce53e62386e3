// Caret moves: vertical moves keep the desired column, line-end rules, word
// moves on Japanese text, go to.
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::ViewFixture;

TEST(Caret, VerticalMovesKeepTheDesiredColumn) {
    // eolOver true lets the caret stand past the end of a short line, so its column stays at 10.
    // When false it is pulled back to the line end, column 3.
    struct Case { bool eolOver; int shownOnShort; };
    for (const Case c : {Case{true, 10}, Case{false, 3}}) {
        ViewOptions o = ViewOptions::defaults(false);
        o.eolOverCaret = c.eolOver;
        // This uses a 40-column window, so nothing here wraps.
        ViewFixture f({"0123456789abcdef", "abc", "0123456789abcdef"}, TextForm::SingleByte, 40, o);
        f.view->goTo(0, 10);
        f.view->csrDown();
        // The offset is 3 either way, which is the end of "abc". The desired column 10 is still
        // remembered, so the next move down lands on column 10 again.
        EXPECT_EQ(f.offset(), 3u);
        EXPECT_EQ(f.column(), c.shownOnShort);
        f.view->csrDown();
        EXPECT_EQ(f.lineNo(), 2u);
        EXPECT_EQ(f.column(), 10);
        f.view->csrUp();
        f.view->csrUp();
        EXPECT_EQ(f.lineNo(), 0u);
        EXPECT_EQ(f.column(), 10);
    }
}

TEST(Caret, VerticalMovesWalkWrappedRows) {
    ViewFixture f({std::string(25, 'x'), "y"}, TextForm::SingleByte, 10);
    f.view->goTo(0, 3);
    f.view->csrDown();
    EXPECT_EQ(f.offset(), 13u);
    f.view->csrDown();
    EXPECT_EQ(f.offset(), 23u);
    f.view->csrDown();
    EXPECT_EQ(f.lineNo(), 1u);
    // csrDown returns false when there is no row to go to.
    EXPECT_FALSE(f.view->csrDown());   // nothing below the last row
}

TEST(Caret, HorizontalMovesAndLineEnds) {
    ViewFixture f({"  ab", "c"}, TextForm::SingleByte);
    f.view->goTo(0, 3);
    f.view->begLine();
    EXPECT_EQ(f.offset(), 0u);
    f.view->begLine();
    // A first begLine goes to offset 0, and a second one jumps to the first non-blank.
    EXPECT_EQ(f.offset(), 2u);   // second press: first non-blank
    f.view->endLine();
    EXPECT_EQ(f.offset(), 4u);
    f.view->csrRight();
    EXPECT_EQ(f.lineNo(), 1u);
    EXPECT_EQ(f.offset(), 0u);
    f.view->csrLeft();
    EXPECT_EQ(f.lineNo(), 0u);
    EXPECT_EQ(f.offset(), 4u);
    f.view->goTo(1, 1);
    // A line's text ends with its "\n", at offset 1 here. csrRight cannot pass the last one and
    // reports false.
    EXPECT_FALSE(f.view->csrRight());   // the "\n" of the last line
    EXPECT_EQ(f.offset(), 1u);
}

TEST(Caret, StepsOverWholeDoubleByteCharacters) {
    for (TextForm form : {TextForm::ShiftJis, TextForm::Utf8}) {
        ViewFixture f({"aあ😀b"}, form);
        f.view->csrRight();
        f.view->csrRight();
        EXPECT_EQ(f.beforeCaret(), "aあ");
        // The column counts display width, not bytes. "あ" takes two columns whether it is 2 bytes
        // (Shift_JIS) or 3 bytes (UTF-8).
        EXPECT_EQ(f.column(), 3);
        f.view->csrLeft();
        EXPECT_EQ(f.beforeCaret(), "a");
    }
}

TEST(Caret, GoToSnapsToACharacterStart) {
    ViewFixture f({"aあい"}, TextForm::Utf8);
    f.view->goTo(0, 5);   // inside the second three-byte character
    EXPECT_EQ(f.offset(), 4u);
    f.view->goTo(7, 99);  // clamped to the last line's "\n"
    EXPECT_EQ(f.offset(), 7u);
}

struct WordCase {
    const char* text;
    size_t startChars;   // caret start, in characters
    bool right;
    const char* before;  // text before the caret afterwards
};

// This gives gtest a readable name for each parameter in failure messages.
void PrintTo(const WordCase& c, std::ostream* os) { *os << c.text << " from " << c.startChars; }

class WordMoves : public ::testing::TestWithParam<std::tuple<WordCase, TextForm>> {};

TEST_P(WordMoves, StopWhereExpected) {
    const auto& [c, form] = GetParam();
    ViewFixture f({c.text}, form);
    // The start is reached by counting characters, so one case works in both forms even though
    // their byte offsets differ.
    for (size_t i = 0; i < c.startChars; ++i) f.view->csrRight();
    if (c.right) f.view->wordRight();
    else f.view->wordLeft();
    EXPECT_EQ(f.beforeCaret(), c.before) << c.text;
}

// Changing between kanji and kana ends a word, just as a delimiter does.
const WordCase kWordCases[] = {
    {"漢字かな漢字", 0, true, "漢字かな"},
    {"かな漢字です", 0, true, "かな"},
    {"hello, world", 0, true, "hello, "},     // the delimiters after a word are passed
    {"hello, world", 8, true, "hello, world"},  // a word ending at the line end stops there
    {"漢字かな", 4, false, ""},
    {"かな漢字", 4, false, "かな"},
    {"one  two", 8, false, "one  "},
    {"one  two", 5, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, WordMoves,
                         ::testing::Combine(::testing::ValuesIn(kWordCases),
                                            ::testing::Values(TextForm::ShiftJis, TextForm::Utf8)));

TEST(Caret, WordRightAtTheLineEndGoesToTheNextLine) {
    ViewFixture f({"ab", "cd"}, TextForm::SingleByte);
    f.view->endLine();
    // At the end of a line, wordRight crosses to offset 0 of the next line.
    f.view->wordRight();
    EXPECT_EQ(f.lineNo(), 1u);
    EXPECT_EQ(f.offset(), 0u);
}

}  // namespace
}  // namespace tirn::view

namespace tirn::view {
namespace {

// Any sequence of movement and scroll commands keeps the caret on a character
// start inside its line and inside the window.
TEST(Caret, RandomCommandsKeepTheCaretOnCharacters) {
    // The lines mix Japanese punctuation, an empty line, tabs, brackets, an all-kana line, and a
    // 90-byte line far wider than the window.
    const std::vector<std::string> lines = {"漢字かな、english words。", "", "\tタブ\tと「括弧」abc def",
                                            std::string(90, 'x'), "あいうえおかきくけこさしすせそたちつてと", "end"};
    using C = CommandId;
    const C ids[] = {C::CsrUp,      C::CsrLeft,    C::CsrRight,   C::CsrDown,      C::WordLeft,     C::WordRight,
                     C::BegLine,    C::EndLine,    C::LeftSide,   C::RightSide,    C::SelectBegin,  C::BoxBegin,
                     C::SelectEnd,  C::RollUp,     C::RollDown,   C::SRollUp,      C::SRollDown,    C::PageDown,
                     C::PageUp,     C::NormalRlDn, C::NormalRlUp, C::HalfPageUp,   C::HalfPageDown, C::RollLeft,
                     C::RollRight};
    for (TextForm form : {TextForm::ShiftJis, TextForm::Utf8}) {
        // This view is 12 columns by 4 rows with the Japanese defaults, so wrapping and scrolling
        // happen often.
        testing::ViewFixture f(lines, form, 12, ViewOptions::defaults(true), 4);
        uint32_t seed = 99;
        for (int i = 0; i < 3000; ++i) {
            // This is a fixed-seed linear congruential step, wrapping modulo 2^32, so each run
            // issues the same 3000 commands. The high bits are used because the low bits of this
            // kind of generator cycle quickly.
            seed = seed * 1103515245u + 12345u;
            f.view->runCommand(ids[(seed >> 16) % std::size(ids)]);
            const TextPos c = f.view->caret();
            const std::string_view t = c.line->text();
            // Because the text includes the "\n", offset < size allows the caret to stand on the
            // line end but never beyond it.
            ASSERT_LT(c.offset, t.size());
            ASSERT_TRUE(isCharBoundary(t, c.offset, form)) << "offset " << c.offset;
            // A negative window row means the caret scrolled out of view. i names the command that
            // caused it.
            ASSERT_GE(f.view->caretWindowRow(), 0) << "caret left the window after command " << i;
        }
    }
}

}  // namespace
}  // namespace tirn::view
