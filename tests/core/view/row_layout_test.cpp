// Breaking lines into rows: wrap, hanging characters, line-head and line-end
// rules with the Japanese and English sets, double-byte edges, tabs.
#include <gtest/gtest.h>

#include "layout_test_support.h"

namespace tirn::view {
namespace {

using testing::rowsOf;
using Rows = std::vector<std::string>;

// japanese chooses the Japanese character-set texts over the English ones, noWordWrap breaks at
// the exact width, and rows holds each row's text without the line's newline.
struct BreakCase {
    const char* name;
    const char* line;
    int wrap;
    bool japanese;
    bool noWordWrap;
    Rows rows;
};

// gtest prints a parameter with this function, so a failure is reported by the case's name.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

// Each break case runs once for each text form, because the same characters are held as different
// bytes.
class RowBreaking : public ::testing::TestWithParam<std::tuple<BreakCase, TextForm>> {};

TEST_P(RowBreaking, BreaksAsExpected) {
    const auto& [c, form] = GetParam();
    // The rules are built per form, so the break sets match the bytes that layout will see.
    const BreakRules rules = BreakRules::build(defaultCharSetTexts(c.japanese), form);
    LayoutParams p;
    p.form = form;
    p.wrapWidth = c.wrap;
    p.tabWidth = 8;
    p.noWordWrap = c.noWordWrap;
    p.rules = &rules;
    EXPECT_EQ(rowsOf(c.line, p), c.rows) << c.name;
}

// Worked case: "あいうえお" fills 10 columns, and only one character may hang, so "。」" cannot both hang
// and the break moves back before "お". Without word wrap, an exactly full line gains an empty row.
const BreakCase kBreakCases[] = {
    {"long word keeps the hard break", "abcdefghijklmnopqrst", 10, false, false,
     {"abcdefghij", "klmnopqrst"}},
    {"second word moves down", "abcde fghij klm", 10, false, false, {"abcde ", "fghij klm"}},
    {"space at the break stays on the row", "abcdefghij klm", 10, false, false, {"abcdefghij ", "klm"}},
    {"break after a comma", "abcdefg,hijkl", 10, false, false, {"abcdefg,", "hijkl"}},
    {"opening bracket goes down (English)", "abcdefghi(jk", 10, false, false, {"abcdefghi", "(jk"}},
    {"double-byte at the last column moves down", "abcdefghiあ", 10, true, false, {"abcdefghi", "あ"}},
    {"full stop hangs past the wrap", "あいうえお。か", 10, true, false, {"あいうえお。", "か"}},
    {"two hanging characters move the break back", "あいうえお。」か", 10, true, false,
     {"あいうえ", "お。」か"}},
    {"opening bracket at the row end goes down", "あいうえ（かき", 10, true, false, {"あいうえ", "（かき"}},
    {"small kana hangs", "あいうえおっか", 10, true, false, {"あいうえおっ", "か"}},
    {"single-byte word after kanji moves down", "漢字abcdefgh", 10, true, false, {"漢字", "abcdefgh"}},
    {"hanging full stop before the line end", "あいうえお。", 10, true, false, {"あいうえお。"}},
    {"exactly full line has one row", "abcdefghij", 10, false, false, {"abcdefghij"}},
    {"exactly full line without word wrap adds an empty row", "abcdefghij", 10, false, true,
     {"abcdefghij", ""}},
    {"without word wrap the break is hard", "abcde fghij klm", 10, false, true, {"abcde fghi", "j klm"}},
    {"a row takes at least one character", "あい", 1, true, false, {"あ", "い"}},
    {"empty line", "", 10, true, false, {""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, RowBreaking,
                         ::testing::Combine(::testing::ValuesIn(kBreakCases),
                                            ::testing::Values(TextForm::ShiftJis, TextForm::Utf8)));

// No break rules are set, so layout here follows only width and tabs.
LayoutParams plain(int wrap, int tab, TextForm form = TextForm::ShiftJis) {
    LayoutParams p;
    p.form = form;
    p.wrapWidth = wrap;
    p.tabWidth = tab;
    return p;
}

TEST(RowLayout, TabsEndAtTheNextStop) {
    const std::string line = "abcdefg\tx\n";
    // columnOf finds the column of byte 8, the "x": the tab at byte 7, column 7, ends at the stop
    // at 8. In the second line, the tab at column 4 with width 4 ends at 8.
    EXPECT_EQ(columnOf(line, 0, 8, plain(80, 8)), 8);   // tab at column 7 ends at 8
    const std::string four = "abcd\tx\n";
    EXPECT_EQ(columnOf(four, 0, 5, plain(80, 4)), 8);   // tab at column 4 ends at 8
}

// In this row "a" is column 0, "あ" is columns 1 and 2 at byte 1, the tab spans columns 3 to 7 at
// byte 3, "b" is column 8 and the newline column 9. A column inside a character snaps back to its
// start, and any column past the end gives the newline.
TEST(RowLayout, ByteForColumnDoesNotEnterStraddlingCharacters) {
    const std::string line = testing::toForm("aあ\tb", TextForm::ShiftJis) + "\n";
    const LayoutParams p = plain(80, 8);
    const RowSpan row = layoutRow(line, 0, p);
    struct { int col; size_t pos; int got; } cases[] = {
        {0, 0, 0}, {1, 1, 1}, {2, 1, 1}, {3, 3, 3}, {7, 3, 3}, {8, 4, 8}, {9, 5, 9}, {40, 5, 9},
    };
    for (const auto& c : cases) {
        const ColumnPos cp = byteForColumn(line, row, c.col, p);
        EXPECT_EQ(cp.pos, c.pos) << "column " << c.col;
        EXPECT_EQ(cp.column, c.got) << "column " << c.col;
    }
}

// 25 bytes at width 10 start rows at 0, 10 and 20. Byte 10 begins row 1, and the newline at byte
// 25 lies in row 2. Asking for row 9 clamps to the last row's start.
TEST(RowLayout, RowCountsAndRowOfPosition) {
    const std::string line = std::string(25, 'x') + "\n";
    const LayoutParams p = plain(10, 8);
    EXPECT_EQ(rowCount(line, p), 3);
    EXPECT_EQ(rowIndexOf(line, 9, p).index, 0);
    EXPECT_EQ(rowIndexOf(line, 10, p).index, 1);
    EXPECT_EQ(rowIndexOf(line, 25, p).index, 2);
    EXPECT_EQ(rowStartAt(line, 2, p), 20u);
    EXPECT_EQ(rowStartAt(line, 9, p), 20u);
}

// In "aあb" the two-byte "あ" sits at bytes 1 and 2, so the character before byte 3 starts at 1, and
// byte 2 snaps back to 1.
TEST(TextForm, StepsWholeCharacters) {
    const std::string sjis = testing::toForm("aあb", TextForm::ShiftJis);
    EXPECT_EQ(prevCharStart(TextForm::ShiftJis, sjis, 0, 3), 1u);
    EXPECT_EQ(snapToCharStart(TextForm::ShiftJis, sjis, 2), 1u);
    const std::string emoji = "a\xF0\x9F\x98\x80" "b";   // a four-byte character is one
    EXPECT_EQ(charAt(TextForm::Utf8, emoji, 1).length, 4);
    EXPECT_EQ(snapToCharStart(TextForm::Utf8, emoji, 3), 1u);
    EXPECT_EQ(prevCharStart(TextForm::Utf8, emoji, 0, 5), 1u);
    // A lead byte before the line end is a lone byte, not a pair eating the "\n".
    const std::string broken = "a\x82\n";
    EXPECT_EQ(charAt(TextForm::ShiftJis, broken, 1).length, 1);
}

}  // namespace
}  // namespace tirn::view

namespace tirn::view {
namespace {

// Any bytes at any wrap width: every row moves forward and the rows together
// are the line, so layout can neither loop nor lose text.
TEST(RowLayout, RowsAlwaysAdvanceAndCoverTheLine) {
    // The pieces are one to three bytes long, and some of them are whole characters in one form
    // but not in another.
    const std::string pieces[] = {"a", " ", "\t", ",", "(", ")", ".", "\x82\xa0", "\x81\x42", "\x81\x75",
                                  "\x81\x76", "\x81\x69", "\xe3\x80\x82", "\xe3\x80\x8c", "\x82", "\xff", std::string(1, '\0')};
    uint32_t seed = 12345;
    // A fixed-seed linear congruential generator yields 15-bit values, so a failing round repeats
    // on every run.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    for (TextForm form : {TextForm::ShiftJis, TextForm::Utf8, TextForm::SingleByte}) {
        const BreakRules rules = BreakRules::build(defaultCharSetTexts(true), form);
        for (int round = 0; round < 400; ++round) {
            std::string line;
            // Up to 59 pieces, a wrap of 1 to 20, a tab of 1 to 8, and word wrap off about one
            // time in four.
            const int n = int(next() % 60);
            for (int i = 0; i < n; ++i) line += pieces[next() % std::size(pieces)];
            line += '\n';
            LayoutParams p;
            p.form = form;
            p.wrapWidth = 1 + int(next() % 20);
            p.tabWidth = 1 + int(next() % 8);
            p.noWordWrap = next() % 4 == 0;
            p.rules = &rules;
            std::string joined;
            size_t start = 0;
            for (int rows = 0;; ++rows) {
                // The 200-row guard ends a layout that would otherwise loop forever.
                ASSERT_LT(rows, 200) << "layout does not end";
                const RowSpan r = layoutRow(line, start, p);
                ASSERT_LE(r.end, line.size());
                joined += line.substr(r.start, r.end - r.start);
                // kNoRow marks the line's last row.
                if (r.next == kNoRow) break;
                // Each next row must start past this one and right at its end, so no row stalls
                // and no bytes fall between rows.
                ASSERT_GT(r.next, start);
                ASSERT_EQ(r.next, r.end);
                start = r.next;
            }
            // The rows leave out the line's own newline, so it is added back before the
            // comparison.
            EXPECT_EQ(joined + "\n", line) << "wrap " << p.wrapWidth;
        }
    }
}

}  // namespace
}  // namespace tirn::view
