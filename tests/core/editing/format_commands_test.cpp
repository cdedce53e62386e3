// Auto-formatting through the editor: typing with the wrap, the re-wrap after
// edits and its undo step, ReFormat, DeFormat and the mode switch, in both memory forms.
#include <functional>
#include <sstream>

#include "core/view/code_convert.h"
#include "editing_fixture.h"

namespace tirn::editing {
namespace {

// Fixture for the format tests: auto-format is on from the start, and the helpers move text
// between the UTF-8 literals written here and the bytes the document holds.
class FormatTest : public EditingTest {
protected:
    // Every test starts from the built-in character sets for the line rules, so the Japanese wrap
    // checks do not depend on what EditingTest leaves in the settings.
    void SetUp() override {
        EditingTest::SetUp();
        settings.autoFormat = true;
        settings.charSets = view::defaultCharSetTexts(true);
    }
    // The character code is switched after open(), so the given lines are stored as passed; a
    // UTF-8 open must therefore pass UTF-8 bytes.
    Editor& openAt(const std::vector<std::string>& lines, int column, int codePage = 932, bool utf8 = false) {
        open(lines, codePage);
        if (utf8) doc->characterCode = CharacterCode::Utf8;
        ed->setFormatWidths(column, 200);
        return *ed;
    }
    // Asks the document's memory form rather than its character code, which is what decides the
    // byte layout of a line.
    bool utf8() const { return doc->memoryForm() == MemoryForm::Utf8; }
    // Turns a UTF-8 literal into the document's bytes: unchanged for the UTF-8 and single-byte
    // forms, CP932 otherwise, so "あ" becomes two bytes in the Shift_JIS form.
    std::string held(std::string_view u) const {
        return utf8() || doc->memoryForm() == MemoryForm::SingleByte ? std::string(u) : view::convertCodes(u, "UTF-8", "CP932");
    }
    // The inverse of held(): document bytes back to UTF-8, so expectations can be written once for
    // both forms.
    std::string shown(std::string_view b) const {
        return utf8() || doc->memoryForm() == MemoryForm::SingleByte ? std::string(b) : view::convertCodes(b, "CP932", "UTF-8");
    }
    // Types UTF-8 text as the keyboard and input method would.
    void typeText(std::string_view u) {
        // A one-byte character goes through typeCharacter, the key path that re-wraps on each key;
        // a longer UTF-8 sequence such as "あ" (3 bytes) is one inputText call, like a committed
        // input-method string. The max with 1 keeps a zero length from stalling the loop.
        for (size_t i = 0; i < u.size();) {
            const size_t len = std::max<size_t>(1, charLength(u, i, MemoryForm::Utf8));
            if (len == 1) ed->typeCharacter(uint8_t(u[i]));
            else ed->inputText(u.substr(i, len));
            i += len;
        }
    }
    // One entry per line, top to bottom: whether that line carries LineSoftBreak.
    std::vector<bool> softBreaks() const {
        std::vector<bool> out;
        for (const Line* l = doc->lines().first(); l; l = l->next()) out.push_back(l->flags & LineSoftBreak);
        return out;
    }
    std::string shownText() const { return shown(text()); }
};

// At width 20, "the quick brown fox" is 19 bytes and " jumps" would pass 20, so the wrap breaks
// there; every line the wrap made is soft and the last line is hard.
TEST_F(FormatTest, TypingEnglishWrapsAndDeformatGivesTheTypedTextBack) {
    openAt({""}, 20, 1252);
    const std::string typed = "the quick brown fox jumps over the lazy dog again and again";
    typeText(typed);
    EXPECT_EQ(text(), "the quick brown fox\njumps over the lazy\ndog again and again");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, true, false}));
    // With no selection, DeFormat starts at the caret line and joins the soft-broken run back into
    // the one typed line, putting the spaces back.
    ed->setCaret({0, 0});
    ASSERT_TRUE(ed->deFormat());
    EXPECT_EQ(text(), typed);
    EXPECT_EQ(softBreaks(), (std::vector<bool>{false}));
}

// In overwrite mode at offset 10, the end of "aaaa bbbbb", typing appends: 11 bytes pass width 10,
// so "bbbbbc" moves down. The hard break after it keeps "x" on its own line.
TEST_F(FormatTest, OverwriteModeWrapsAsInsertModeDoes) {
    openAt({"aaaa bbbbb", "x"}, 10, 1252);
    editingShared().insertMode = false;
    ed->setCaret({0, 10});
    type("c");
    EXPECT_EQ(text(), "aaaa\nbbbbbc\nx");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, false, false}));
    // At the start of the wrapped line, overwrite replaces a character instead of inserting one.
    ed->setCaret({1, 0});
    type("d");  // inside the line the character is still overwritten
    EXPECT_EQ(text(), "aaaa\ndbbbbc\nx");
}

// Only the first line is soft, yet "cc" and "dd" are joined too: DeFormat runs to the empty line.
// Undo must restore each line's own flag, not one flag for the whole run.
TEST_F(FormatTest, UndoOfDeformatPutsEachLinesSoftBreakBack) {
    openAt({"aa bb", "cc", "dd", "", "ee"}, 20, 1252);
    doc->lines().first()->flags |= LineSoftBreak;
    ed->setCaret({0, 0});
    ASSERT_TRUE(ed->deFormat());
    EXPECT_EQ(text(), "aa bb cc dd\n\nee");
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "aa bb\ncc\ndd\n\nee");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, false, false, false, false}));
    ASSERT_TRUE(ed->redo());
    EXPECT_EQ(text(), "aa bb cc dd\n\nee");
}

TEST_F(FormatTest, ReFormatOfASelectionLeavesTheFormattedTextSelected) {
    openAt({"one two three four five six", "next"}, 12, 1252);
    ed->settings().autoFormat = false;
    ed->selection() = {true, false, {0, 0}, {1, 0}};
    ASSERT_TRUE(ed->reFormat());
    EXPECT_EQ(text(), "one two\nthree four\nfive six\nnext");
    EXPECT_TRUE(ed->selection().active);
    EXPECT_EQ(ed->caret(), (UndoPos{0, 0}));
    EXPECT_EQ(ed->selectionText(), "one two\nthree four\nfive six");
}

TEST_F(FormatTest, ReFormatOfManyParagraphsWritesEachAndUndoesAsOneStep) {
    // Blank lines between paragraphs become one empty line; the selection ends
    // at the start of an empty line, so the run ends with whole lines.
    openAt({"one two three four", "five", "", "  ", "six seven eight nine", "ten", "", ""}, 12, 1252);
    // Kept so that a single undo can be shown to restore the whole run.
    const std::string before = text();
    ed->settings().autoFormat = false;
    doc->lines().lineAt(1)->flags |= LineBookmark;
    doc->lines().lineAt(4)->flags |= LineBookmark;
    ed->selection() = {true, false, {0, 0}, {7, 0}};
    ASSERT_TRUE(ed->reFormat());
    // Inside the selected run every written paragraph line carries a soft break, its last line
    // included; the empty separators and the line past the run stay hard.
    EXPECT_EQ(text(), "one two\nthree four\nfive\n\nsix seven\neight nine\nten\n\n");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, true, true, false, true, true, true, false, false}));
    std::vector<size_t> marked;
    size_t n = 0;
    for (const Line* l = doc->lines().first(); l; l = l->next(), ++n)
        if (l->bookmarked()) marked.push_back(n);
    EXPECT_EQ(marked, (std::vector<size_t>{2, 4}));
    // The selection now ends at the start of the empty line left after the run, hence the trailing
    // line end.
    EXPECT_EQ(ed->selectionText(), "one two\nthree four\nfive\n\nsix seven\neight nine\nten\n");
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), before);
    ASSERT_TRUE(ed->redo());
    EXPECT_EQ(text(), "one two\nthree four\nfive\n\nsix seven\neight nine\nten\n\n");
}

// Width 9: "aa bb cc" and "dd ee ff" are 8 bytes each, so the first paragraph is rewritten into
// two lines.
TEST_F(FormatTest, EscapeStopsReFormatBetweenParagraphsAndUndoGivesTheOriginalBack) {
    // The last paragraph's first line had a soft break of its own; the others had none.
    const std::vector<std::string> original = {"aa bb cc dd ee", "ff", "", "gg hh ii jj kk", "", "ll", "", "mm nn oo pp qq", "rr", ""};
    const std::string before = "aa bb cc dd ee\nff\n\ngg hh ii jj kk\n\nll\n\nmm nn oo pp qq\nrr\n";
    struct Case {
        int stopAfter;  // paragraphs written before Escape is seen
        std::string text;
        std::vector<bool> softBreaks;
        UndoPos selectionEnd;
    };
    const Case cases[] = {
        {1, "aa bb cc\ndd ee ff\n\ngg hh ii jj kk\n\nll\n\nmm nn oo pp qq\nrr\n",
         {true, true, false, false, false, false, false, true, false, false}, {9, 0}},
        // "ll" is already in shape: it is left as it is (with the run's soft break), and the walk stops after it.
        {3, "aa bb cc\ndd ee ff\n\ngg hh ii\njj kk\n\nll\n\nmm nn oo pp qq\nrr\n",
         {true, true, false, true, true, false, true, false, true, false, false}, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopAfter);
        // A fresh document for each case, since every case changes the text.
        openAt(original, 9, 1252);
        // Gives "mm nn oo pp qq" its own soft break, so the finishing run later joins "rr" to it.
        doc->lines().lineAt(7)->flags |= LineSoftBreak;
        ed->settings().autoFormat = false;
        int polls = 0;
        // Plays the Escape key: the hook is polled between paragraphs and reports true from the
        // stopAfter-th poll on.
        ed->hooks().interrupted = [&] { return ++polls >= c.stopAfter; };
        ed->selection() = {true, false, {0, 0}, {9, 0}};
        ASSERT_TRUE(ed->reFormat());
        // Polling ends once Escape is seen; no paragraph after it is touched.
        EXPECT_EQ(polls, c.stopAfter);
        EXPECT_EQ(text(), c.text);
        EXPECT_EQ(softBreaks(), c.softBreaks);
        const size_t unreached = c.softBreaks.size() - 3;  // "mm nn ...", "rr", ""
        // The first line the walk never reached keeps an unmodified state.
        EXPECT_FALSE(doc->lines().lineAt(unreached)->modified());
        // The selection still covers the run: ReFormat again finishes it.
        EXPECT_EQ(ed->caret(), (UndoPos{0, 0}));
        // The anchor moves with the run's line count: case 1 keeps 10 lines, so it stays at {9,
        // 0}; case 3 splits "gg hh ii jj kk" into two lines, so it moves to {10, 0}.
        EXPECT_EQ(ed->selection().anchor, c.selectionEnd);
        ASSERT_TRUE(ed->undo());
        EXPECT_EQ(text(), before);
        EXPECT_FALSE(ed->undo());  // the stopped run was one step
        ASSERT_TRUE(ed->redo());
        EXPECT_EQ(text(), c.text);
        // Cleared so that the second reFormat runs to the end of the selection.
        ed->hooks().interrupted = {};
        ed->selection() = {true, false, {0, 0}, c.selectionEnd};
        ASSERT_TRUE(ed->reFormat());
        EXPECT_EQ(text(), "aa bb cc\ndd ee ff\n\ngg hh ii\njj kk\n\nll\n\nmm nn oo\npp qq rr\n");
    }
}

// Each case gives lines their own mix of soft break, bookmark and modified flags, runs a
// re-wrapping command, and checks that undo and redo restore every line's flags exactly.
TEST_F(FormatTest, UndoAndRedoOfAReWrapGiveEachLineItsOwnFlagsBack) {
    constexpr uint8_t S = LineSoftBreak, B = LineBookmark, M = LineModified;
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // UTF-8 held in UTF-8
        std::vector<uint8_t> flags;
        int column;
        bool autoFormat;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"ReFormat of hard and soft lines",
         {"aa bb cc dd ee ff", "gg", "hh ii jj", "kk", "", "ll mm nn oo pp", "zz"},
         {S, B, S | M, 0, 0, B | M, 0}, 9, false,
         [&] {
             ed->selection() = {true, false, {0, 0}, {6, 0}};
             ed->reFormat();
         }},
        {"ReFormat stopped by Escape after one paragraph",
         {"aa bb cc dd ee ff", "gg", "hh ii jj", "kk", "", "ll mm nn oo pp", "qq", "zz"},
         {S, B, S | M, 0, 0, S | B | M, 0, 0}, 9, false,
         [&] {
             // Escape is seen at the first poll, so only the first paragraph is written.
             ed->hooks().interrupted = [] { return true; };
             ed->selection() = {true, false, {0, 0}, {7, 0}};
             ed->reFormat();
         }},
        {"ReFormat of a Japanese paragraph at the caret",
         {"あいうえお。かきくけこ", "「さしすせそ」", "たちつてと、なにぬねの", "", "zz"},
         {S | B, B, S, 0, 0}, 10, false,
         [&] {
             ed->setCaret({1, 3});
             ed->reFormat();
         }},
        {"the re-wrap after typing",
         {"aaa bbb", "ccc ddd", "eee", "fff"}, {S, S | B, M, 0}, 10, true,
         [&] {
             // The only case with auto-format on: typing at the top of a soft line re-wraps the
             // lines below it.
             ed->setCaret({0, 0});
             type("xxxx ");
         }},
        {"DeFormat", {"aa bb", "cc", "dd", "", "ee"}, {S, B, S | B | M, 0, 0}, 20, false,
         [&] {
             ed->setCaret({0, 0});
             ed->deFormat();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Code page 932 opened as UTF-8: the Japanese literals are stored as they are written.
        openAt(c.lines, c.column, 932, true);
        // Auto-format stays off while the flags are set and the earlier edit is typed, so that
        // edit cannot re-wrap the test lines.
        ed->settings().autoFormat = false;
        Line* l = doc->lines().first();
        // Sets the flags line by line; the flag list has exactly one entry per line.
        for (uint8_t f : c.flags) l->flags = f, l = l->next();
        // An earlier edit: undoing the re-wrap does not reach the saved point, so the modified flags stay.
        ed->setCaret({c.lines.size() - 1, c.lines.back().size()});
        type("z");
        ed->settings().autoFormat = c.autoFormat;
        const std::vector<std::string> before = lineStates();
        const std::string beforeText = text();
        c.act();
        // A leftover hook must not stop the undo and redo that follow.
        ed->hooks().interrupted = {};
        const std::vector<std::string> after = lineStates();
        ASSERT_NE(text(), beforeText);
        int steps = 0;  // typing makes a step per key and one per re-wrap
        // Undoes until the text matches the snapshot; the cap of 12 turns a runaway loop into a
        // failure.
        for (; text() != beforeText; ++steps) {
            ASSERT_LT(steps, 12);
            ASSERT_TRUE(ed->undo());
        }
        EXPECT_EQ(lineStates(), before);
        // Redoes the same number of steps, so the state after the command must come back exactly.
        for (int i = 0; i < steps; ++i) ASSERT_TRUE(ed->redo());
        EXPECT_EQ(lineStates(), after);
    }
}

// The selection starts at offset 3, so "xx " stays at the head of the first line. "ee ff" already
// fits width 9 and must be left unmodified.
TEST_F(FormatTest, ReFormatFromInsideALineKeepsItsHeadAndAParagraphAlreadyInShape) {
    openAt({"xx aa bb cc dd", "", "ee ff", "", "gg hh ii jj kk"}, 9, 1252);
    ed->settings().autoFormat = false;
    ed->selection() = {true, false, {0, 3}, {4, 14}};
    ASSERT_TRUE(ed->reFormat());
    EXPECT_EQ(text(), "xx aa bb\ncc dd\n\nee ff\n\ngg hh ii\njj kk");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, true, false, true, false, true, false}));
    EXPECT_FALSE(doc->lines().lineAt(3)->modified());  // "ee ff" did not change
    EXPECT_EQ(ed->caret(), (UndoPos{0, 3}));
    EXPECT_EQ(ed->selectionText(), "aa bb\ncc dd\n\nee ff\n\ngg hh ii\njj kk");
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(text(), "xx aa bb cc dd\n\nee ff\n\ngg hh ii jj kk");
}

TEST_F(FormatTest, AReFormatTheUndoLimitCannotKeepWholeClearsTheHistoryAndLosesNothing) {
    // The old text and the output fit the limit each, but not together.
    std::string words;
    while (words.size() < 1500) words += "word ";
    // 300 copies of "word " give 1500 bytes, more than the 1 KB limit once the old and new text
    // are counted together.
    openAt({"x", words}, 40, 1252);
    doc->undoHistory.setLimitKb(1);
    ed->settings().autoFormat = false;
    // An earlier typed "y" leaves an undo step behind, so a later failed undo shows that the
    // history was cleared and was not merely empty.
    ed->setCaret({0, 1});
    type("y");
    ed->selection() = {true, false, {1, 0}, {1, words.size()}};
    ASSERT_TRUE(ed->reFormat());
    const std::string formatted = text();
    // The search starts at offset 3, past "xy\n", so a line end found there is one the format
    // made.
    EXPECT_NE(formatted.find('\n', 3), std::string::npos);
    // Even the "y" step is gone, but the formatted text stays in the document.
    EXPECT_FALSE(ed->undo());
    EXPECT_EQ(text(), formatted);
}

// The parameter picks the memory form: true is UTF-8, false is Shift_JIS.
class FormatFormTest : public FormatTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FormatFormTest, TypingJapaneseKeepsTheLineRules) {
    // The same Japanese text is typed in both memory forms at width 20.
    openAt({""}, 20, 932, GetParam());
    const std::string typed = "これは「日本語」の文章です。行頭に句読点が来ないように、自動で折り返します。";
    typeText(typed);
    std::vector<std::string> rows;
    std::stringstream all(shownText());
    for (std::string row; std::getline(all, row);) rows.push_back(row);
    ASSERT_GE(rows.size(), 3u);
    for (size_t i = 1; i < rows.size(); ++i) {
        // rfind(x, 0) only tests for a prefix: no row after the first may open with "。" or "、",
        // and no row may end with "「".
        EXPECT_NE(rows[i].rfind("。", 0), 0u) << rows[i];
        EXPECT_NE(rows[i].rfind("、", 0), 0u) << rows[i];
        EXPECT_FALSE(rows[i - 1].ends_with("「")) << rows[i - 1];
    }
    ed->setCaret({0, 0});
    // DeFormat joins the Japanese rows without adding spaces, so the typed text comes back byte
    // for byte.
    ASSERT_TRUE(ed->deFormat());
    EXPECT_EQ(shownText(), typed);
}

TEST_P(FormatFormTest, ReFormatThenUndoIsOneStep) {
    openAt({"", ""}, 10, 932, GetParam());
    // setContent stores the line directly, so no typing step enters the undo history.
    doc->lines().setContent(doc->lines().first(), held("あいうえおかきくけこさしすせそ"));
    ed->settings().autoFormat = false;
    ASSERT_TRUE(ed->reFormat());
    // Width 10 takes five kana in both forms, although a kana is 2 bytes in Shift_JIS and 3 in
    // UTF-8: the width is counted in columns, not bytes.
    EXPECT_EQ(shownText(), "あいうえお\nかきくけこ\nさしすせそ\n");
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, true, false, false}));
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(shownText(), "あいうえおかきくけこさしすせそ\n");
    ASSERT_TRUE(ed->redo());
    EXPECT_EQ(softBreaks(), (std::vector<bool>{true, true, false, false}));
}

// Names the two instances after the memory form under test.
INSTANTIATE_TEST_SUITE_P(Forms, FormatFormTest, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "Utf8" : "ShiftJis"; });

TEST_F(FormatTest, AnEditReWrapsOnlyWhatItMovesAndUndoesBeforeTheEdit) {
    // A long paragraph wrapped at 20, then a word typed in its middle: the
    // result equals a fresh format of the same text.
    std::string words;
    // Word i is 1 + i % 7 copies of the letter 'a' + i % 26, which gives "a bb ccc dddd eeeee
    // ffffff ggggggg h ii ...".
    for (int i = 0; i < 60; ++i) words += (i ? " " : "") + std::string(size_t(1 + i % 7), char('a' + i % 26));
    openAt({words}, 20, 1252);
    ASSERT_TRUE(ed->reFormat());
    const std::string formatted = text();
    // At the start of the third wrapped line, so the typed word pushes text across the breaks
    // below it.
    ed->setCaret({2, 0});
    typeText("inserted ");
    const std::string after = text();

    // A second document holds the result joined back into one line and formats it in one go; the
    // edit's local re-wrap must match it.
    openAt({""}, 20, 1252);
    doc->lines().setContent(doc->lines().first(), [&] {
        std::string joined = after;
        for (char& c : joined)
            if (c == '\n') c = ' ';
        return joined;
    }());
    ASSERT_TRUE(ed->reFormat());
    EXPECT_EQ(after, text());

    // Back in a fresh copy: the re-wrap is a step of its own before the typing.
    openAt({words}, 20, 1252);
    ed->reFormat();
    ed->setCaret({1, 0});
    ed->typeCharacter('Z', 5);
    ASSERT_TRUE(ed->undo());  // the re-wrap
    EXPECT_EQ(text().substr(0, text().find('\n', text().find('\n') + 1)), "a bb ccc dddd eeeee\nZZZZZffffff ggggggg h ii");
    ASSERT_TRUE(ed->undo());  // the character
    EXPECT_EQ(text(), formatted);
    // Every line of the formatted paragraph is soft except the last.
    std::vector<bool> soft(softBreaks().size(), true);
    soft.back() = false;
    EXPECT_EQ(softBreaks(), soft);  // the undone re-wrap put its soft breaks back
}

// The empty line, though marked soft, ends the paragraph, so typing "x" does not pull up "ccc". In
// the second document the "* item" line is likewise not joined to the line above.
TEST_F(FormatTest, EmptyLineAndCaptionEndTheParagraph) {
    openAt({"aaa bbb", "", "ccc"}, 20, 1252);
    doc->lines().first()->flags |= LineSoftBreak;
    doc->lines().first()->next()->flags |= LineSoftBreak;
    ed->setCaret({0, 7});
    ed->typeCharacter('x');
    EXPECT_EQ(text(), "aaa bbbx\n\nccc");
    openAt({"aaa", "* item"}, 20, 1252);
    doc->lines().first()->flags |= LineSoftBreak;
    ed->setCaret({0, 3});
    ed->typeCharacter('x');
    EXPECT_EQ(text(), "aaax\n* item");
}

TEST_F(FormatTest, CSourceIsNotWrappedWhileTypingButReFormatWraps) {
    // Opened as C source ('C'): auto-format does not wrap it while typing, but reFormat wraps at
    // width 10.
    open({""}, 1252, 'C');
    ed->setFormatWidths(10, 200);
    ed->settings().autoFormat = true;
    for (char c : std::string("aaaa bbbb cccc")) ed->typeCharacter(uint8_t(c));
    EXPECT_EQ(text(), "aaaa bbbb cccc");
    ed->setCaret({0, 0});
    ASSERT_TRUE(ed->reFormat());
    EXPECT_EQ(text(), "aaaa bbbb\ncccc");
}

TEST_F(FormatTest, BookmarksGoWithTheirFirstCharacterAndReadOnlyRefuses) {
    openAt({"aa", "bb", "cc"}, 20, 1252);
    // A bookmark on the second line; after the join it has to be found on the single joined line.
    doc->lines().first()->next()->flags |= LineBookmark;
    ed->selection() = {true, false, {0, 0}, {2, 2}};
    ASSERT_TRUE(ed->reFormat());
    EXPECT_EQ(text(), "aa bb cc");
    EXPECT_TRUE(doc->lines().first()->bookmarked());

    openAt({"aaaa bbbb cccc"}, 10, 1252);
    // Read-only: both commands report failure and the text stays as it was.
    doc->setReadOnly(true);
    EXPECT_FALSE(ed->reFormat());
    EXPECT_FALSE(ed->deFormat());
    EXPECT_EQ(text(), "aaaa bbbb cccc");
}

TEST_F(FormatTest, DeformatOfASelectionKeepsParagraphsApartAndBookmarksOnTheirText) {
    openAt({"one", "two", "", "", ""}, 20, 932);
    doc->lines().setContent(doc->lines().first()->next()->next()->next(), held("あい"));
    doc->lines().setContent(doc->lines().last(), held("うえ"));
    doc->lines().lineAt(1)->flags |= LineBookmark;
    doc->lines().lineAt(4)->flags |= LineBookmark;
    // {4, 4} is the end of the last line in the Shift_JIS form, where its two kana are 4 bytes.
    ed->selection() = {true, false, {0, 0}, {4, 4}};
    ASSERT_TRUE(ed->deFormat());
    // Latin lines join with a space and kana lines without one, while the empty line keeps the two
    // paragraphs apart.
    EXPECT_EQ(shownText(), "one two\n\nあいうえ");
    std::vector<bool> marked;
    for (const Line* l = doc->lines().first(); l; l = l->next()) marked.push_back(l->bookmarked());
    // Each bookmark lands on the joined line that now holds its text: "one two" and the joined
    // kana line.
    EXPECT_EQ(marked, (std::vector<bool>{true, false, true}));
    ASSERT_TRUE(ed->undo());
    EXPECT_EQ(shownText(), "one\ntwo\n\nあい\nうえ");
}

TEST_F(FormatTest, DeformatOfASelectionTooLongToJoinChangesNothing) {
    // Two lines of 40,000 bytes would join into one past the line limit.
    const std::string half(40000, 'x');
    openAt({half, half, "tail"}, 20, 1252);
    ed->selection() = {true, false, {0, 0}, {1, half.size()}};
    // Checked first, so the last check proves the refused join recorded no undo step.
    ASSERT_FALSE(doc->undoHistory.canUndo());
    EXPECT_FALSE(ed->deFormat());
    EXPECT_TRUE(text() == half + "\n" + half + "\ntail");  // (not EXPECT_EQ: 80 KB in a failure)
    EXPECT_FALSE(doc->undoHistory.canUndo());
}

TEST_F(FormatTest, ModeAutoSplitToggles) {
    openAt({""}, 20, 1252);
    // SetUp turned auto-format on, so running the command once turns it off, and the command stays
    // enabled afterwards.
    EXPECT_TRUE(ed->runCommand(CommandId::ModeAutoSplit));
    EXPECT_FALSE(ed->settings().autoFormat);
    EXPECT_TRUE(ed->commandEnabled(CommandId::ModeAutoSplit));
}

}  // namespace
}  // namespace tirn::editing
