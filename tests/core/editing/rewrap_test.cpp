// The re-wrap walk and the typing wrap decision, table-driven, with the
// Japanese line-head and line-end rules, in Shift_JIS and in UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/document/line.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/format/rewrap_engine.h"
#include "core/editing/format/typing_wrap.h"
#include "core/view/code_convert.h"

namespace tirn::editing {
namespace {

// Text written in UTF-8 here, held in a memory form.
std::string held(std::string_view utf8, MemoryForm form) {
    // The tables are written once in UTF-8 and drive both forms, so for ShiftJis the text is
    // converted to CP932 bytes before it reaches the wrap code.
    return form == MemoryForm::Utf8 ? std::string(utf8) : view::convertCodes(utf8, "UTF-8", "CP932");
}
// This is the reverse of held: results come back as UTF-8 so they can be compared with the same
// UTF-8 table strings in either form.
std::string shown(std::string_view bytes, MemoryForm form) {
    return form == MemoryForm::Utf8 ? std::string(bytes) : view::convertCodes(bytes, "CP932", "UTF-8");
}

// Serves the lines after a paragraph's first line to rewrapParagraph, one per call. Only the line
// whose index equals marked is flagged as bookmarked. The SIZE_MAX default is never reached by an
// index, so no line is bookmarked.
class Lines : public WrapSource {
public:
    explicit Lines(std::vector<std::string> lines, size_t marked = SIZE_MAX) : lines_(std::move(lines)), marked_(marked) {}
    // The bookmark flag is set before next_ advances, so it is checked against the index of the
    // line being handed out. content views a string held in lines_, so it stays valid only while
    // this object lives.
    bool nextLine(std::string_view& content, bool& bookmarked) override {
        if (next_ >= lines_.size()) return false;
        bookmarked = next_ == marked_;
        content = lines_[next_++];
        return true;
    }
    size_t pulled() const { return next_; }

private:
    std::vector<std::string> lines_;
    size_t marked_;
    size_t next_ = 0;
};

// Each test runs once per memory form given at the bottom of the file, ShiftJis and then Utf8.
class FormTest : public ::testing::TestWithParam<MemoryForm> {
protected:
    MemoryForm form() const { return GetParam(); }
    // The sets are rebuilt on each call for the current form from the same default texts, so both
    // runs use one rule set.
    FormatSets sets() const { return FormatSets::build(view::defaultCharSetTexts(true), form()); }

    // Re-wraps the paragraph given as lines ("|" separated) from its start, forced, at column w.
    std::string wrap(std::string_view paragraphUtf8, int w, bool forced = true) {
        std::vector<std::string> lines;
        size_t from = 0;
        // Splits on '|': "aa|bb||cc" gives "aa", "bb", "" and "cc", and the piece after the last
        // bar is added below. An input with no bar is one line; a trailing bar gives an empty last
        // line.
        for (size_t bar; (bar = paragraphUtf8.find('|', from)) != std::string_view::npos; from = bar + 1)
            lines.push_back(held(paragraphUtf8.substr(from, bar - from), form()));
        lines.push_back(held(paragraphUtf8.substr(from), form()));
        // The first line is copied out before erase, because rewrapParagraph takes it apart from
        // the rest, which is served through Lines.
        const std::string first = lines.front();
        lines.erase(lines.begin());
        Lines rest(lines);
        WrapParams p;
        p.formatColumn = w;
        p.lineWidth = 200;
        p.forced = forced;
        const FormatSets s = sets();
        const WrapResult r = rewrapParagraph(first, 0, rest, s, p);
        // The output covers only the consumed part of the input. Appending the unconsumed rest
        // makes the returned string show all of the text, both what was rewrapped and what the
        // walk did not reach.
        std::string out = r.output + r.input.substr(r.consumed);
        // Line ends go back to '|' so the result reads in the same notation as the table's input
        // column.
        for (char& c : out)
            if (c == '\n') c = '|';
        return shown(out, form());
    }
};

struct WrapCase {
    const char* name;
    const char* input;  // lines joined by "|"
    int column;
    const char* expected;
};

// Double-byte characters count as two columns. For example, "あいうえおかきくけこ" at column 10 breaks after
// five characters (10 columns), and "あいうえ。" reaches 10 at column 9, yet 。 still stays on the line.
const WrapCase kCases[] = {
    {"english joins with one space", "aaa bbb|ccc", 20, "aaa bbb ccc"},
    {"full stop gets two spaces", "end.|next", 20, "end.  next"},
    {"english breaks after a space", "aaaa bbbb cccc dddd", 10, "aaaa bbbb|cccc dddd"},
    {"japanese breaks between any two", "あいうえおかきくけこ", 10, "あいうえお|かきくけこ"},
    {"japanese joins without a space", "あいう|えお", 20, "あいうえお"},
    {"line-head mark hangs at the column", "あいうえ。かきく", 9, "あいうえ。|かきく"},
    {"other character breaks before it", "あいうえおかきく", 9, "あいうえ|おかきく"},
    {"opening bracket goes down", "あいう「かきく", 9, "あいう|「かきく"},
    {"closing bracket hangs", "あいうえ」かき", 9, "あいうえ」|かき"},
    {"number is not split", "価格は12345円です", 10, "価格|は12345円|です"},
    {"address is not split", "see http://example.com/path ok", 10, "see|http://example.com/path|ok"},
    {"caption gets a hanging indent", "* aaaa bbbb cccc", 12, "* aaaa bbbb|  cccc"},
    {"term and two spaces indent", "ab  cccc dddd eeee", 14, "ab  cccc dddd|    eeee"},
    {"only line-head characters", "。。。。。。。。", 4, "。。。。。。。。"},
    {"empty line keeps paragraphs apart", "aa|bb||cc|dd", 20, "aa bb||cc dd"},
};

TEST_P(FormTest, WrapTable) {
    // All rows run inside one test, so the row name is streamed with each failure to show which
    // row failed.
    for (const WrapCase& c : kCases) EXPECT_EQ(wrap(c.input, c.column), c.expected) << c.name;
}

TEST_P(FormTest, LongWordWithoutBreakStaysLongAndLosesNothing) {
    const std::string word(300, 'x');
    // The 300-byte word has no break point inside it, so it overruns column 10 on a line of its
    // own instead of being cut.
    EXPECT_EQ(wrap("a " + word + " b", 10), "a|" + word + "|b");
    // Column 1 and the largest column: no hang, nothing lost.
    EXPECT_EQ(wrap("ab cd", 1), "ab|cd");
    // At column 1, each two-column character is wider than the column, so each one is put on its
    // own line.
    EXPECT_EQ(wrap("あいう", 1), "あ|い|う");
    EXPECT_EQ(wrap("aaa bbb|ccc", 256), "aaa bbb ccc");
}

TEST_P(FormTest, LongRunsBeforeAWideColumnBreakAsShortOnesDo) {
    // Runs of characters far longer than the wrap copies at once.
    auto times = [](std::string_view s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        std::string in, out;
    };
    // At column 200, 150 "あ" take 300 columns and break after 100 of them. In the last case, 98
    // kana take 196 columns, "「" reaches 198, and "abc" would pass 200, so the break falls before
    // "「".
    const Case cases[] = {
        {times("x", 150) + " " + times("y", 100), times("x", 150) + "|" + times("y", 100)},
        {times("あ", 150), times("あ", 100) + "|" + times("あ", 50)},
        // The break goes before the "「" that must not end a line, not after it.
        {times("あ", 98) + "「abc」", times("あ", 98) + "|「abc」"},
    };
    for (const Case& c : cases) EXPECT_EQ(wrap(c.in, 200), c.out);
}

TEST_P(FormTest, LineLimitForcesABreakWithoutLosingBytes) {
    // One line of 70000 bytes with no break point and no further lines, far past kMaxLineText.
    const std::string huge(70000, 'y');
    Lines rest({});
    WrapParams p;
    p.formatColumn = 40;
    p.forced = true;
    const FormatSets s = sets();
    const WrapResult r = rewrapParagraph(huge, 0, rest, s, p);
    ASSERT_TRUE(r.changed);
    // Exactly one extra byte, the inserted newline, with the first newline at kMaxLineText. No
    // byte of the input is dropped.
    EXPECT_EQ(r.output.size(), huge.size() + 1);
    EXPECT_EQ(r.output.find('\n'), kMaxLineText);
}

TEST_P(FormTest, BookmarkFollowsItsFirstCharacter) {
    // Index 0 marks the first line served by rest, which is the paragraph's second line "cc dd".
    Lines rest({held("cc dd", form())}, 0);
    WrapParams p;
    p.formatColumn = 20;
    p.forced = true;
    const FormatSets s = sets();
    const WrapResult r = rewrapParagraph("aa bb", 0, rest, s, p);
    EXPECT_EQ(r.output, "aa bb cc dd");
    EXPECT_EQ(r.bookmarkLines, (std::vector<size_t>{0}));
    // Inside a paragraph that wraps, not on its last line.
    Lines more({held("cc dd", form()), held("ee ff", form())}, 0);
    p.formatColumn = 6;
    const WrapResult wrapped = rewrapParagraph("aa bb", 0, more, s, p);
    EXPECT_EQ(wrapped.output, "aa bb\ncc dd\nee ff");
    EXPECT_EQ(wrapped.bookmarkLines, (std::vector<size_t>{1}));
}

// Takes what a forced walk hands over paragraph by paragraph, joined up again.
class Collected : public WrapSink {
public:
    // Marks are line indices within the paragraph just handed over. Adding the newlines counted so
    // far turns them into indices in the joined outputs.
    bool paragraphDone(std::string_view input, std::string_view output, const std::vector<size_t>& marks) override {
        inputs.append(input);
        for (size_t m : marks) bookmarkLines.push_back(lines + m);
        outputs.append(output);
        lines += size_t(std::count(output.begin(), output.end(), '\n'));
        ++paragraphs;
        return true;
    }
    std::string inputs, outputs;
    std::vector<size_t> bookmarkLines;
    size_t lines = 0, paragraphs = 0;
};

// A walk with a sink must add up to the same walk without one. The input handed to the sink plus
// the last result's consumed input, the outputs and the bookmark lines must all match the single
// whole result.
TEST_P(FormTest, ParagraphsHandedOverOneByOneAddUpToTheWholeWalk) {
    struct Case {
        const char* input;  // lines joined by "|"
        size_t marked;      // a bookmarked line after the first
        size_t handedOver;  // paragraphs before the last
    };
    const Case cases[] = {
        {"aa bb|cc dd ee||ff gg hh ii|jj", 1, 1},
        {"aa||  |\t|bb cc dd ee|ff||", 2, 1},  // blank lines between, empty lines at the end
        {"あいうえおかきくけこ||さしすせそたちつてと|なに", 1, 1},
        {"x||y||z|   ", 4, 2},  // a last line of blanks only
    };
    const FormatSets s = sets();
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        std::string_view all = c.input;
        for (size_t bar; (bar = all.find('|')) != std::string_view::npos; all.remove_prefix(bar + 1))
            lines.push_back(held(all.substr(0, bar), form()));
        lines.push_back(held(all, form()));
        const std::string first = lines.front();
        lines.erase(lines.begin());
        WrapParams p;
        p.formatColumn = 6;
        p.forced = true;
        // Each walk uses up its source, so the second walk needs its own Lines built from the same
        // lines and the same mark.
        Lines wholeRest(lines, c.marked);
        const WrapResult whole = rewrapParagraph(first, 0, wholeRest, s, p);
        Collected collected;
        p.sink = &collected;
        Lines rest(lines, c.marked);
        const WrapResult last = rewrapParagraph(first, 0, rest, s, p);
        EXPECT_EQ(collected.paragraphs, c.handedOver) << c.input;
        EXPECT_EQ(collected.inputs + last.input.substr(0, last.consumed), whole.input) << c.input;
        EXPECT_EQ(shown(collected.outputs + last.output, form()), shown(whole.output, form())) << c.input;
        std::vector<size_t> marks = collected.bookmarkLines;
        // The last paragraph's marks are shifted by the lines already handed to the sink, matching
        // what Collected does for each earlier paragraph.
        for (size_t m : last.bookmarkLines) marks.push_back(collected.lines + m);
        EXPECT_EQ(marks, whole.bookmarkLines) << c.input;
    }
}

struct TypingCase {
    const char* name;
    const char* line;  // the caret is at its end
    const char* typed;
    int column;
    TypingWrap::Kind kind;
    size_t splitAt;  // in characters of the line
};

// "あいうえお" is 10 columns: at column 11, "。" hangs but "か" breaks before. In "aaaa bbbbb", typing
// "c" splits at character 4, the blank, and in "あいうabcde" the split is at character 3, the first
// Latin letter after the kana.
const TypingCase kTyping[] = {
    {"opening bracket near the column goes down", "あいうえ", "「", 10, TypingWrap::BreakBefore, 0},
    {"full stop at the column hangs", "あいうえお", "。", 11, TypingWrap::None, 0},
    {"kana at the column breaks", "あいうえお", "か", 11, TypingWrap::BreakBefore, 0},
    {"word moves down at a blank", "aaaa bbbbb", "c", 10, TypingWrap::MoveWord, 4},
    {"word moves down after kana", "あいうabcde", "f", 10, TypingWrap::MoveWord, 3},
    {"no split of a leading word", "abcdefghij", "k", 10, TypingWrap::None, 0},
    {"space hangs", "aaaa bbbbb", " ", 10, TypingWrap::None, 0},
    {"ascii bracket near the column goes down", "aaaaaaaaa", "(", 11, TypingWrap::BreakBefore, 0},
};

TEST_P(FormTest, TypingWrapTable) {
    const FormatSets s = sets();
    for (const TypingCase& c : kTyping) {
        const std::string line = held(c.line, form());
        const std::string typed = held(c.typed, form());
        int col = 0;
        std::vector<size_t> starts;
        // Finds the caret column at the line end, one column per single byte and two per longer
        // character, and records each character's byte start. For "あいうabcde" the column is 11 in
        // both forms, while the starts differ (0, 2, 4, 6 in Shift_JIS; 0, 3, 6, 9 in UTF-8). The
        // max with 1 keeps the loop moving if charLength gives 0.
        for (size_t p = 0; p < line.size();) {
            starts.push_back(p);
            const size_t len = std::max<size_t>(1, charLength(line, p, form()));
            col += len > 1 ? 2 : 1;
            p += len;
        }
        const TypingWrap w = decideTypingWrap(line, line.size(), col, typed, s, c.column, 200);
        EXPECT_EQ(w.kind, c.kind) << c.name;
        if (c.kind == TypingWrap::MoveWord && w.kind == c.kind) {
            // splitAt counts characters, so it is turned into a byte offset here. A count equal to
            // the number of characters means the line end.
            const size_t want = c.splitAt < starts.size() ? starts[c.splitAt] : line.size();
            EXPECT_EQ(w.splitAt, want) << c.name;
        }
    }
}

TEST_P(FormTest, CaptionLinesAndIndents) {
    const FormatSets s = sets();
    // "* item" is a caption but "*item" is not, yet "*item" still ends a paragraph, as a line of
    // only blanks does. Continuing "  * item" indents four columns, the two leading spaces plus
    // the width of "* ", and none when autoIndent is off.
    EXPECT_TRUE(isCaptionLine(held("  ■見出し", form()), s, true));
    EXPECT_TRUE(isCaptionLine(held("* item", form()), s, true));
    EXPECT_FALSE(isCaptionLine(held("*item", form()), s, true));
    EXPECT_TRUE(endsParagraph(held("*item", form()), s));
    EXPECT_TRUE(endsParagraph("   ", s));
    EXPECT_EQ(continuationIndent(held("■見出し", form()), s, {}).columns, 2);
    EXPECT_EQ(continuationIndent("  * item", s, {}).text, "    ");
    IndentParams off;
    off.autoIndent = false;
    EXPECT_EQ(continuationIndent("  * item", s, off).text, "");
}

TEST(FormatSetsTest, SetCharactersTheFormCannotHoldAreDropped) {
    view::CharSetTexts t = view::defaultCharSetTexts(true);
    t.dbcsBura = "。\u00E9";  // é has no code in 932
    const FormatSets s = FormatSets::build(t, MemoryForm::ShiftJis);
    const std::string maru = held("。", MemoryForm::ShiftJis);
    // 。 is two bytes in Shift_JIS, so it is checked over bytes 0 to 2. é, which 932 cannot hold,
    // is left out of the set without affecting the characters that can be held.
    EXPECT_TRUE(s.mayHang(maru, 0, 2));
    EXPECT_FALSE(s.mayHang("?", 0, 1));  // never a stand-in for the character left out
    const FormatSets english = FormatSets::build(view::defaultCharSetTexts(false), MemoryForm::SingleByte);
    EXPECT_TRUE(english.isCaption("*", 0, 1));
    EXPECT_TRUE(english.isCaption("\xA5", 0, 1));
}

// The name generator gives each instance a readable suffix per form.
INSTANTIATE_TEST_SUITE_P(Forms, FormTest, ::testing::Values(MemoryForm::ShiftJis, MemoryForm::Utf8),
                         [](const auto& p) { return p.param == MemoryForm::Utf8 ? "Utf8" : "ShiftJis"; });

}  // namespace
}  // namespace tirn::editing
