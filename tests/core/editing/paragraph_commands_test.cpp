// The Paragraph menu: alignment, indent and unindent, add string and sort,
// each with its undo step; sort's orders against the selection sort they are defined by.
#include <functional>
#include <random>

#include "core/editing/paragraph/convert_text.h"
#include "core/editing/paragraph/sort_keys.h"
#include "core/view/code_convert.h"
#include "editing_fixture.h"

namespace tirn::editing {
namespace {

class ParagraphTest : public EditingTest {
protected:
    void select(UndoPos a, UndoPos b, bool box = false) { ed->selection() = {true, box, a, b}; }
};

TEST_F(ParagraphTest, AlignAgainstTheFormatColumn) {
    open({"  0123456789", "\tx", ""});
    ed->setFormatWidths(73, 80);
    ASSERT_TRUE(ed->alignRight());  // the caret line alone
    EXPECT_EQ(text(), std::string(62, ' ') + "0123456789\n\tx\n");
    ASSERT_TRUE(ed->alignCenter());
    EXPECT_EQ(text(), std::string(31, ' ') + "0123456789\n\tx\n");
    select({0, 0}, {2, 0});
    ASSERT_TRUE(ed->alignLeft());
    EXPECT_EQ(text(), "0123456789\nx\n");
    ASSERT_TRUE(ed->undo());  // both lines in one step
    EXPECT_EQ(text(), std::string(31, ' ') + "0123456789\n\tx\n");
}

TEST_F(ParagraphTest, IndentAndUnindentTheSelectedLines) {
    open({"  \tab", "", "cd", "ef"});
    doc->editing.tabWidth = 4;
    select({0, 0}, {3, 0});  // ends at the start of the last line: it is left out
    ASSERT_TRUE(ed->unindentLines());
    EXPECT_EQ(text(), "ab\n\ncd\nef");
    ASSERT_TRUE(ed->indentLines());
    EXPECT_EQ(text(), "\tab\n\n\tcd\nef");  // the empty line stays empty
    doc->editing.softTab = true;
    ASSERT_TRUE(ed->indentLines());
    EXPECT_EQ(text(), "    \tab\n\n    \tcd\nef");
    ASSERT_TRUE(ed->undo());
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "ab\n\ncd\nef");
    EXPECT_FALSE((select({0, 0}, {0, 0}), false));
    ed->selection().active = false;
    EXPECT_FALSE(ed->indentLines());  // nothing without a selection
}

TEST_F(ParagraphTest, AddStringAtTopOrEndWithEscapes) {
    open({"a", "b", "c"});
    select({0, 0}, {1, 1});
    ASSERT_TRUE(ed->addStringWith({"> ", 0}));
    EXPECT_EQ(text(), "> a\n> b\nc");
    ASSERT_TRUE(ed->addStringWith({"\\t;", 1}));
    EXPECT_EQ(text(), "> a\t;\n> b\t;\nc");
    ASSERT_TRUE(ed->addStringWith({"\\n", 0}));  // an escaped line end splits every line
    EXPECT_EQ(text(), "\n> a\t;\n\n> b\t;\nc");
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "> a\t;\n> b\t;\nc");
    ed->selection().active = false;
    EXPECT_FALSE(ed->addStringWith({"x", 0}));
}

struct SortCase {
    const char* name;
    std::vector<std::string> lines;
    UndoPos from, to;
    bool descending, ignoreCase, entireLines;
    const char* after;
    bool box;
    std::vector<std::string> expected;
};

TEST_F(ParagraphTest, SortTable) {
    const SortCase cases[] = {
        {"whole lines: a and its prefix are equal", {"b", "ab", "a", ""}, {0, 0}, {3, 0}, false, false, false, "", false, {"ab", "a", "b", ""}},
        {"descending", {"b", "ab", "c", ""}, {0, 0}, {3, 0}, true, false, false, "", false, {"c", "b", "ab", ""}},
        {"a stream ending mid-line leaves that line out", {"c", "b", "a"}, {0, 0}, {2, 1}, false, false, false, "", false, {"b", "c", "a"}},
        {"compare after a string", {"x=3", "y", "z=1", ""}, {0, 0}, {3, 0}, false, false, false, "=", false,
         {"y", "z=1", "x=3", ""}},
        {"ignore case", {"b", "A", "c", ""}, {0, 0}, {3, 0}, false, true, false, "", false, {"A", "b", "c", ""}},
        {"prefix keys compare equal", {"abc", "b", "ab", ""}, {0, 0}, {3, 0}, false, false, false, "", false, {"abc", "ab", "b", ""}},
        {"box rows", {"1 c x", "2 a y", "3 b z"}, {0, 2}, {2, 3}, false, false, false, "", true, {"1 a x", "2 b y", "3 c z"}},
        {"box keys for entire lines", {"1 c", "2 a", "3 b"}, {0, 2}, {2, 3}, false, false, true, "", true,
         {"2 a", "3 b", "1 c"}},
        {"box wider than the lines", {"b", "a"}, {0, 0}, {1, 1}, false, false, false, "", true, {"a", "b"}},
    };
    for (const SortCase& c : cases) {
        open(c.lines);
        select(c.from, c.to, c.box);
        ed->sortLinesWith({c.descending, c.ignoreCase, c.entireLines, c.after});
        std::string want;
        for (size_t i = 0; i < c.expected.size(); ++i) want += (i ? "\n" : "") + c.expected[i];
        EXPECT_EQ(text(), want) << c.name;
    }
}

// A box row ending in a lead byte without its trail (a broken pair at a line's
// end), sorted in front of other text, must not take that text's first byte as
// its trail.
TEST_F(ParagraphTest, BoxSortKeepsALoneLeadByteToItsRow) {
    struct Case {
        std::vector<std::string> lines;
        std::string expected;
    };
    const Case cases[] = {
        {{"zz\x82", "aaxy"}, "aax\nzz y"},
        {{"zz\x82", "aax"}, "aax\nzz\x82"},  // at a line's end the byte stays as it was
        {{"ab\x82 x", "cdy"}, "ab\x82 x\ncdy"},  // before a byte that is no trail, too
    };
    for (const Case& c : cases) {
        open(c.lines, 932);
        select({0, 0}, {1, 3}, true);
        ASSERT_TRUE(ed->sortLinesWith({}));
        EXPECT_EQ(text(), c.expected);
        ed->undo();  // nothing to undo where nothing moved
        EXPECT_EQ(text(), c.lines[0] + "\n" + c.lines[1]);
    }
}

TEST_F(ParagraphTest, SortIsOneUndoStepAndMarksOnlyMovedLines) {
    open({"a", "c", "b", ""});
    doc->lines().first()->next()->flags |= LineBookmark;
    select({0, 0}, {3, 0});
    ASSERT_TRUE(ed->sortLinesWith({}));
    EXPECT_EQ(text(), "a\nb\nc\n");
    const Line* a = doc->lines().first();
    EXPECT_FALSE(a->modified());
    EXPECT_TRUE(a->next()->modified());
    EXPECT_TRUE(a->next()->next()->bookmarked());  // the bookmark went with "c"
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "a\nc\nb\n");
    doc->setReadOnly(true);
    EXPECT_FALSE(ed->sortLinesWith({}));
}

TEST_F(ParagraphTest, UndoAndRedoGiveEveryLineItsOwnFlags) {
    constexpr uint8_t S = LineSoftBreak, B = LineBookmark, M = LineModified;
    // A run of soft and hard lines with bookmarks, a modified line and a line
    // below the run; each command works on lines 0 to 3.
    const std::vector<std::string> lines = {"cc x", "\tAa y", "  bb z", "dd", "zz"};
    const std::vector<uint8_t> flags = {S | M, S | B, B, S, 0};
    struct Case {
        const char* name;
        std::function<bool()> act;
        const char* marksAfter;  // each line's soft break and bookmark after the command, if checked
    };
    const char* inPlace = "s- sb -b s- --";
    const Case cases[] = {
        {"sort of lines", [&] { return select({0, 0}, {4, 0}), ed->sortLinesWith({true, false, false, ""}); },
         "s- s- -b sb --"},
        // The tab's row is empty and sorts last: the sorted text ends with an empty line.
        {"sort of box rows",
         [&] {
             ed->selection() = {true, true, {0, 0}, {3, 2}, 0, 2};
             return ed->sortLinesWith({true, false, false, ""});
         },
         inPlace},
        {"align right", [&] { return select({0, 0}, {4, 0}), ed->alignRight(); }, inPlace},
        {"add a line end at the top", [&] { return select({0, 0}, {4, 0}), ed->addStringWith({"\\n", 0}); },
         "-- s- -- sb -- -b -- s- --"},
        {"convert to upper case", [&] { return select({0, 1}, {3, 1}), ed->convertTextWith({1, 0, 0, 2}); }, inPlace},
        {"convert a box",
         [&] {
             ed->selection() = {true, true, {0, 0}, {3, 4}, 0, 4};
             return ed->convertTextWith({1, 0, 0, 2});
         },
         inPlace},
        {"deformat a selection", [&] { return select({0, 0}, {4, 0}), ed->deFormat(); }, "-b --"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(lines);
        Line* l = doc->lines().first();
        for (uint8_t f : flags) l->flags = f, l = l->next();
        // An earlier edit: undoing the command does not reach the saved point, so the modified flags stay.
        ed->setCaret({4, 2});
        type("z");
        const std::vector<std::string> before = lineStates();
        const std::string beforeText = text();
        ASSERT_TRUE(c.act());
        const std::vector<std::string> after = lineStates();
        ASSERT_NE(text(), beforeText);
        if (c.marksAfter) {
            std::string marks;
            for (const std::string& line : after)
                marks.append(marks.empty() ? "" : " ").append(line.substr(line.size() - 3, 2));
            EXPECT_EQ(marks, c.marksAfter);
        }
        ASSERT_TRUE(ed->undo());
        EXPECT_EQ(lineStates(), before);
        ASSERT_TRUE(ed->redo());
        EXPECT_EQ(lineStates(), after);
    }
}

// The selection sort the line sort is defined by, written out plainly.
std::vector<size_t> referenceOrder(const std::vector<std::string>& keys, bool descending) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < order.size(); ++j) {
            const int c = compareLineKeys(keys[order[j]], keys[order[best]]);
            if (descending ? c > 0 : c < 0) best = j;
        }
        std::swap(order[i], order[best]);
    }
    return order;
}

TEST(SortKeysTest, FastOrderMatchesTheSelectionSort) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> keys;
        const bool prefixes = round % 2;
        for (int i = 0; i < 30; ++i) {
            std::string k(prefixes ? 1 + random() % 3 : 3, 'a');
            for (char& ch : k) ch = char('a' + random() % 3);
            keys.push_back(random() % 10 ? k : "");
        }
        if (round % 5 == 4) {
            // All keys different and none a prefix of another.
            for (size_t i = 0; i < keys.size(); ++i) keys[i] = std::to_string(100 + (i * 7919) % 97);
        }
        for (bool descending : {false, true})
            EXPECT_EQ(sortLineKeys(keys, descending).order, referenceOrder(keys, descending)) << round;
    }
    EXPECT_EQ(keyAfter("\x83\x5C\\x", "\\", MemoryForm::ShiftJis), "x");  // a trail byte is no match
    EXPECT_EQ(foldKeyCase("\x82\x60" "Ab", MemoryForm::ShiftJis), "\x82\x60" "ab");
}

struct ConvertCase {
    const char* name;
    const char* text;  // UTF-8
    int caseMode, tabSpace, width, target;
    const char* expected;
};

TEST(ConvertTextTest, CaseTabsAndWidthInBothForms) {
    const ConvertCase cases[] = {
        {"upper all", "abc Def", 1, 0, 0, 2, "ABC DEF"},
        {"lower all", "ABC Def", 2, 0, 0, 2, "abc def"},
        {"upper top of line", "abc def\nghi", 3, 0, 0, 2, "Abc def\nGhi"},
        {"upper top of word: a digit is no letter", "3rd word", 4, 0, 0, 2, "3Rd Word"},
        {"space to tab", "    x", 0, 2, 0, 2, "\tx"},
        {"one space before the stop stays", "abc x", 0, 2, 0, 2, "abc x"},
        {"spaces ending in a tab", "a  \tb", 0, 2, 0, 2, "a\tb"},
        {"tab to space", "a\tb", 0, 1, 0, 2, "a   b"},
        {"voiced kana to full width is one character", "ｶﾞｷﾞ ｱ", 0, 0, 2, 1, "ガギ ア"},
        {"voiced kana to half width", "ヴァ、", 0, 0, 1, 1, "ｳﾞｧ､"},
        {"alphanumerics only", "Ａ１ア", 0, 0, 1, 0, "A1ア"},
        {"to full width, a space never", "a b", 0, 0, 2, 0, "ａ ｂ"},
    };
    for (MemoryForm form : {MemoryForm::ShiftJis, MemoryForm::Utf8}) {
        const auto held = [form](std::string_view u) {
            return form == MemoryForm::Utf8 ? std::string(u) : view::convertCodes(u, "UTF-8", "CP932");
        };
        for (const ConvertCase& c : cases) {
            ConvertStart start;
            start.tabWidth = 4;
            const std::string got = convertText(held(c.text), {c.caseMode, c.tabSpace, c.width, c.target}, form, start);
            EXPECT_EQ(got, held(c.expected)) << c.name << (form == MemoryForm::Utf8 ? " utf8" : " sjis");
        }
    }
}

TEST_F(ParagraphTest, ConvertReplacesTheSelectionInOneStep) {
    open({"hello world", "next"});
    select({0, 6}, {1, 2});
    ASSERT_TRUE(ed->convertTextWith({1, 0, 0, 2}));
    EXPECT_EQ(text(), "hello WORLD\nNExt");
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "hello world\nnext");
    EXPECT_FALSE(ed->convertTextWith({0, 0, 0, 2}));  // nothing asked
}

TEST_F(ParagraphTest, ConvertOfABoxChangesOnlyItsColumnsInOneStep) {
    open({"abc def ghi", "x", "jkl mno pqr"});
    ed->selection() = {true, true, {0, 4}, {2, 7}, 4, 7};
    ASSERT_TRUE(ed->convertTextWith({1, 0, 0, 2}));
    EXPECT_EQ(text(), "abc DEF ghi\nx\njkl MNO pqr");
    EXPECT_TRUE(ed->selection().active && ed->selection().box);
    EXPECT_EQ(ed->caret(), (UndoPos{0, 4}));
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "abc def ghi\nx\njkl mno pqr");
}

}  // namespace
}  // namespace tirn::editing
