// What a row shows: tab, line-end, end-of-file and wrap marks, control codes,
// line numbers, the ruler, address, HTML tag and keyword colours, selection spans.
#include <gtest/gtest.h>

#include "core/view/address_opening.h"
#include "core/view/keyword_tables.h"
#include "view_fixture.h"

namespace tirn::view {
namespace {

using testing::ViewFixture;
using testing::rowsOf;

// The text of the cells whose attribute has this colour (and, when given, a flag).
std::string textIn(const BuiltRow& row, Colour colour, uint32_t flag = 0) {
    // Cells are visited in row order, so the result is the matching text with the gaps between
    // runs closed up; a zero flag compares only the colour bits.
    std::string s;
    for (const Cell& c : row.cells)
        if ((c.attr & AttrColourMask) == colour && (!flag || (c.attr & flag))) s += row.cellText(c);
    return s;
}

// A selected line-end cell adds its own text too, so a trailing mark can show up in the result.
std::string selectedText(const BuiltRow& row) {
    std::string s;
    for (const Cell& c : row.cells)
        if (c.attr & AttrSelected) s += row.cellText(c);
    return s;
}

TEST(RowBuilder, MarksForTabsLineEndsAndTheEndOfFile) {
    ViewFixture f({"\tab", "c\x01" "d", std::string("e\0f", 3)}, TextForm::SingleByte);
    f.doc->editing.tabWidth = 4;
    // Re-applying the view's own options after the document's tab width changes has the rows below
    // built with width 4: the tab at column 0 fills columns 0 to 3 and is drawn as ">" and three
    // dots.
    f.view->setOptions(f.view->options());
    const ViewColours& k = f.view->options().colours;
    auto rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].built.joined(), ">...ab");
    EXPECT_EQ(textIn(rows[0].built, k.tab, AttrMark), ">...");
    EXPECT_EQ(rows[0].built.cells.back().kind, CellKind::LineEnd);
    EXPECT_EQ(rows[0].built.cells.back().attr & AttrColourMask, k.cr);
    // The control byte 0x01 shows as "A" in the control colour, as the NUL byte below shows as
    // "@".
    EXPECT_EQ(textIn(rows[1].built, k.ctrl), "A");
    // A NUL byte shows as "@" and the row goes on after it.
    EXPECT_EQ(rows[2].built.joined(), "e@f<");
    // The last line ends with the end-of-file mark "<" rather than a line-end mark.
    EXPECT_EQ(textIn(rows[2].built, k.eof, AttrMark), "<");
}

TEST(RowBuilder, ReadOnlyViewsShowNoMarks) {
    ViewFixture f({"\tab", "c"}, TextForm::SingleByte);
    f.doc->setReadOnly(true);
    auto rows = rowsOf(f);
    // With no marks, the tab becomes eight plain spaces (tab width 8) and the line end is a space.
    EXPECT_EQ(rows[0].built.joined(), "        ab ");
    EXPECT_EQ(rows[1].built.joined(), "c ");
}

TEST(RowBuilder, WrappedRowsEndWithTheWrapMarkAfterHangingCharacters) {
    ViewFixture f({"あいうえお。かき"}, TextForm::ShiftJis, 10);
    const ViewColours& k = f.view->options().colours;
    auto rows = rowsOf(f);
    ASSERT_EQ(rows.size(), 2u);
    // At wrap width 10 the five kana fill columns 0 to 9, the full stop hangs in columns 10 and
    // 11, and the wrap mark follows it at column 12.
    EXPECT_EQ(rows[0].built.joined(), "あいうえお。<");
    EXPECT_EQ(rows[0].built.cells.back().kind, CellKind::WrapMark);
    EXPECT_EQ(rows[0].built.cells.back().attr & AttrColourMask, k.tab);
    EXPECT_EQ(rows[0].built.cells.back().column, 12);
    // A continuation row shows only the colon, with no number.
    EXPECT_EQ(rows[1].lineNumber, "      :");
}

TEST(RowBuilder, IdeographicSpaceShowsAsItsMark) {
    ViewFixture f({"a\u3000b"}, TextForm::ShiftJis);
    auto rows = rowsOf(f);
    // Cell 1 is the ideographic space, one cell whose drawn text is the mark rather than the space
    // itself.
    EXPECT_EQ(rows[0].built.cells[1].kind, CellKind::IdeographicSpace);
    EXPECT_EQ(rows[0].built.cellText(rows[0].built.cells[1]), "\u25A1");
}

TEST(RowBuilder, LineNumbersShowTheirLastSixDigits) {
    // 1234567 keeps only its last six digits; shorter numbers are right-aligned in six places, and
    // a continuation row gets blanks.
    EXPECT_EQ(lineNumberText(1234567, false), "234567:");
    EXPECT_EQ(lineNumberText(12, false), "    12:");
    EXPECT_EQ(lineNumberText(12, true), "      :");
}

TEST(RowBuilder, RulerFollowsTheScrollAndMarksTheAutoSplitColumn) {
    // As these cases show, the arguments are the first column shown, the columns wanted, the wrap
    // width that ends the ruler, and the column drawn as "[".
    EXPECT_EQ(rulerHeadText(80), "  80=> ");
    EXPECT_EQ(rulerText(0, 12, 80, 73), "----+----1--");
    // Shown from column 95, the ruler stops at 100, so only five columns appear, and column 98 is
    // the "[".
    EXPECT_EQ(rulerText(95, 8, 100, 98), "---[0");   // stops at the wrap width
    // 200 columns are asked for, but the wrap width of 12 ends the ruler, and column 5 takes "["
    // in place of "-".
    EXPECT_EQ(rulerText(0, 200, 12, 5), "----+[---1--");
}

TEST(RowBuilder, AddressesAreColouredWithoutTheirSurroundings) {
    struct Case { const char* line; const char* coloured; };
    // A trailing full stop, comma or closing parenthesis is not coloured; "@z" has nothing before
    // the at sign and "a@b@c" has two, so neither is coloured.
    const Case cases[] = {
        {"see http://x.org/a. end", "http://x.org/a"},
        {"mail a.b@c.jp. now", "a.b@c.jp"},
        {"(https://e.com/p?q=1,)", "https://e.com/p?q=1"},
        {"x@y and @z and a@b@c", "x@y"},
        {"nothing here", ""},
    };
    for (const Case& c : cases) {
        ViewFixture f({c.line}, TextForm::SingleByte, 60);
        auto rows = rowsOf(f);
        EXPECT_EQ(textIn(rows[0].built, f.view->options().colours.url), c.coloured) << c.line;
    }
}

// In an HTML document the tags take the HTML colour; a comparison in the text
// or another type's document does not; a keyword inside a tag keeps its own.
TEST(RowBuilder, HtmlTagsTakeTheirColour) {
    // The type letter 'H' marks an HTML document; a space marks another type, and no tag colour
    // applies there.
    struct Case { const char* line; char type; const char* coloured; };
    const Case cases[] = {
        {"a <b>bold</b> c", 'H', "<b></b>"},
        {"x < 3 and <!-- n -->", 'H', "<!-- n -->"},
        {"<a href=x", 'H', "<a href=x"},   // open to the line end
        {"a <b>bold</b> c", ' ', ""},
    };
    for (const Case& c : cases) {
        ViewFixture f({c.line}, TextForm::SingleByte, 60);
        f.doc->typeLetter = c.type;
        EXPECT_EQ(textIn(rowsOf(f)[0].built, f.view->options().colours.html), c.coloured) << c.line;
    }
    // "src" inside the tag takes the keyword's colour, and the rest of the tag keeps the HTML
    // colour, so the HTML text reads "<img =a>".
    ViewFixture f({"<img src=a>"}, TextForm::SingleByte, 60);
    f.doc->typeLetter = 'H';
    Keywords kw;
    KeywordSet set;
    set.words = {"src"};
    set.colour = colour(1, 2, 3);
    kw.addSet(set);
    // Each bit of the mask enables the keyword set with that index; bit 0 turns on the one set
    // added above.
    f.doc->keywordMask = 1;
    f.view->setKeywords(&kw);
    const BuiltRow row = rowsOf(f)[0].built;
    EXPECT_EQ(textIn(row, f.view->options().colours.html), "<img =a>");
    EXPECT_EQ(textIn(row, colour(1, 2, 3)), "src");
}

TEST(RowBuilder, KeywordsMatchWholeWordsOnly) {
    // "if(x)" and "elif" match; "if_" does not, because the underscore continues the word, and
    // "IF" does not, because the set is case-sensitive.
    ViewFixture f({"if(x) elif if_ IF"}, TextForm::SingleByte, 60);
    Keywords kw;
    KeywordSet set;
    set.words = {"if", "elif"};
    set.colour = colour(1, 2, 3);
    set.bold = true;
    kw.addSet(set);
    f.doc->keywordMask = 1;
    f.view->setKeywords(&kw);
    auto rows = rowsOf(f);
    EXPECT_EQ(textIn(rows[0].built, colour(1, 2, 3), AttrBold), "ifelif");
}

TEST(RowBuilder, BlocksSpanLinesAndEndAtTheirEndString) {
    ViewFixture f({"x /* a", "b */ if", "// if", "if"}, TextForm::SingleByte, 60);
    Keywords kw;
    KeywordSet words;
    words.words = {"if"};
    words.colour = colour(1, 2, 3);
    kw.addSet(words);
    KeywordSet comments;
    comments.colour = colour(4, 5, 6);
    kw.addSet(comments);
    // The third field names set 1: its bit in the mask enables the pair, and the block takes that
    // set's colour.
    kw.addPair({"/*", "*/", 1, false, false});
    // An empty end string makes the block run to the end of its line.
    kw.addPair({"//", "", 1, false, false});
    // Mask 3 enables both set 0, the words, and set 1, the blocks.
    f.doc->keywordMask = 3;
    f.view->setKeywords(&kw);
    auto rows = rowsOf(f);
    const Colour block = colour(4, 5, 6), word = colour(1, 2, 3);
    EXPECT_EQ(textIn(rows[0].built, block, AttrBlock), "/* a");
    EXPECT_EQ(textIn(rows[1].built, block, AttrBlock), "b */");
    EXPECT_EQ(textIn(rows[1].built, word), "if");
    EXPECT_EQ(textIn(rows[2].built, block, AttrBlock), "// if");   // a line comment holds its keyword
    EXPECT_EQ(textIn(rows[3].built, word), "if");                   // and ends with its line
}

TEST(RowBuilder, StreamSelectionSpans) {
    ViewFixture f({"abcdefghijklmnopqrst", "uvw"}, TextForm::SingleByte, 10);
    f.view->goTo(0, 3);
    f.view->extendSelectionFromCaret();
    f.view->goTo(0, 10);   // column 0 of the second row
    auto rows = rowsOf(f);
    EXPECT_EQ(selectedText(rows[0].built), "defghij");
    EXPECT_EQ(selectedText(rows[1].built), "");   // a selection ending at column 0 selects nothing there
    f.view->goTo(1, 1);
    rows = rowsOf(f);
    EXPECT_EQ(selectedText(rows[1].built), "klmnopqrst");   // the line end is selected with it
    EXPECT_EQ(rows[1].built.cells.back().attr & AttrSelected, AttrSelected);
    EXPECT_EQ(selectedText(rows[2].built), "u");
}

TEST(RowBuilder, BoxSelectionSpansColumnsOfEveryRow) {
    // The box runs from column 1 to column 3 on each of the three lines; the short middle line has
    // only "b" inside it.
    ViewFixture f({"abcdef", "ab", "abcdef"}, TextForm::SingleByte);
    f.view->goTo(0, 1);
    f.view->boxBegin();
    f.view->csrDown();
    f.view->csrDown();
    f.view->csrRight();
    f.view->csrRight();
    auto rows = rowsOf(f);
    EXPECT_EQ(selectedText(rows[0].built), "bc");
    EXPECT_EQ(selectedText(rows[1].built), "b");
    EXPECT_EQ(selectedText(rows[2].built), "bc");
}

}  // namespace
}  // namespace tirn::view

namespace tirn::view {
namespace {

// The cases show the pattern. With no program, only the target is set, and mail gets a "mailto:"
// prefix. A program string is split into arguments, honouring quotes. "%1" is replaced by the
// address, or the address is appended when there is no "%1". The ";" stays inside that one
// argument. A "file:" address asks first.
TEST(AddressOpening, ProgramsGetTheAddressAsOneArgument) {
    struct Case {
        const char* address;
        bool email;
        const char* program;
        std::vector<std::string> command;
        const char* target;
        bool ask;
    };
    const Case cases[] = {
        {"http://a.b/c", false, "", {}, "http://a.b/c", false},
        {"x@y.jp", true, "", {}, "mailto:x@y.jp", false},
        {"http://a.b/c;rm", false, "\"/opt/my browser\" -new %1", {"/opt/my browser", "-new", "http://a.b/c;rm"},
         "http://a.b/c;rm", false},
        {"x@y.jp", true, "mailer --to", {"mailer", "--to", "x@y.jp"}, "x@y.jp", false},
        {"file:/etc/passwd", false, "", {}, "file:/etc/passwd", true},
    };
    for (const Case& c : cases) {
        const AddressOpening o = planAddressOpening(c.address, c.email, c.program);
        EXPECT_EQ(o.command, c.command) << c.address;
        EXPECT_EQ(o.target, c.target) << c.address;
        EXPECT_EQ(o.askFirst, c.ask) << c.address;
    }
}

}  // namespace
}  // namespace tirn::view

namespace tirn::view {
namespace {

TEST(KeywordTables, GroupsBecomeSetsAndCommentBlocksPairs) {
    userdata::KeywordTables t;
    t.groups[2].bold = true;
    t.groups[2].caseInsensitive = true;
    t.addKeyword("while", 2);
    t.commentBlocks.push_back({"/*", "*/", 5, true, false});
    ViewColours colours;
    colours.keyword[2] = colour(9, 9, 9);
    const Keywords kw = keywordsFrom(t, colours, 1252, TextForm::SingleByte);
    const KeywordMatch m = kw.matchAt("x WHILE y", 2, 1u << 2);
    EXPECT_EQ(m.length, 5u);
    EXPECT_EQ(m.set, 2);
    EXPECT_TRUE(kw.set(2).bold);
    EXPECT_EQ(kw.set(2).colour, colour(9, 9, 9));
    EXPECT_EQ(kw.matchAt("x WHILE y", 2, 1u << 3).length, 0u);   // group not applying to the document
    EXPECT_EQ(kw.blockBeginAt("a /* b", 2, 1u << 5), 0);
    EXPECT_EQ(kw.blockEndAt("b */", 2, 0), 2u);
}

}  // namespace
}  // namespace tirn::view
