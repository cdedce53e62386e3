// Line commands: splitting with auto indent and the C-source rules, opening
// lines, the deleted-line ring, duplication, bookmarks and case flips.
#include "core/document/deleted_line_ring.h"
#include "editing_fixture.h"

namespace tirn::editing {
namespace {

using LinesTest = EditingTest;

// Splitting at the end of "    abc" copies the four-space indent onto the new line and puts the
// caret after it. The undo reaches the saved point, so the document reads as unmodified again.
TEST_F(LinesTest, SplitCopiesTheIndentAndUndoesInOneStep) {
    open({"    abc"});
    ed->setCaret({0, 7});
    ed->splitLine();
    EXPECT_EQ(text(), "    abc\n    ");
    EXPECT_EQ(ed->caret(), (UndoPos{1, 4}));
    ed->undo();
    EXPECT_EQ(text(), "    abc");
    EXPECT_FALSE(doc->modified());
    ed->redo();
    EXPECT_EQ(text(), "    abc\n    ");
}

// Enter on a line holding only blanks leaves both halves empty instead of copying the blanks.
TEST_F(LinesTest, EnterOnBlanksEmptiesTheLine) {
    open({"   ", "x"});
    ed->setCaret({0, 3});
    ed->splitLine();
    EXPECT_EQ(text(), "\n\nx");
    ed->undo();
    EXPECT_EQ(text(), "   \nx");
}

// In C source, a line ending in "{" or a "case ...:" line adds one tab to the copied indent, but
// "switch (a) {" does not.
TEST_F(LinesTest, CSourceMarkersAddATab) {
    struct Case {
        const char* line;
        const char* expectedNewLine;
    };
    const Case cases[] = {
        {"\tif (a) {", "\t\t"},
        {"\tcase 1:", "\t\t"},
        {"\tswitch (a) {", "\t"},
        {"\tx = 1;", "\t"},
    };
    for (const Case& c : cases) {
        open({c.line}, 1252, 'C');
        // SIZE_MAX is used as the offset to put the caret at the end of the line.
        ed->setCaret({0, SIZE_MAX});
        ed->splitLine();
        EXPECT_EQ(std::string(doc->lines().last()->content()), c.expectedNewLine) << c.line;
        ed->undo();
        EXPECT_EQ(text(), c.line);
    }
}

// Typing "}" on a line of blanks replaces them with the indent of the line that opened the block:
// the first line of a condition spread over two lines, and with nested pairs skipped. With no
// opening found, the brace is appended to the blanks.
TEST_F(LinesTest, ClosingBraceLinesUpWithItsOpening) {
    struct Case {
        std::vector<std::string> lines;
        const char* expectedLast;
    };
    const Case cases[] = {
        {{"  while (1) {", "      x;", "      "}, "  }"},
        {{"  if (a &&", "      b) {", "      x;", "      "}, "  }"},          // the condition's line
        {{"\t{", "\t\t{ y; }", "\t\tx;", ""}, "\t}"},                         // nested pairs skipped
        {{"  x;", "    "}, "    }"},                                            // no match: typed as is
    };
    for (const Case& c : cases) {
        open(c.lines, 1252, 'C');
        ed->setCaret({c.lines.size() - 1, SIZE_MAX});
        type("}");
        EXPECT_EQ(std::string(doc->lines().last()->content()), c.expectedLast);
        ed->undo();
        EXPECT_EQ(std::string(doc->lines().last()->content()), c.lines.back());
    }
}

// insertLineAfter copies the indent even with the caret inside the line. insertLineBefore opens an
// empty line above and moves the caret onto it.
TEST_F(LinesTest, InsertAfterAndBeforeOpenLines) {
    open({"  ab"});
    ed->setCaret({0, 3});
    ed->insertLineAfter();
    EXPECT_EQ(text(), "  ab\n  ");
    open({"  ab"});
    ed->setCaret({0, 3});
    ed->insertLineBefore();
    EXPECT_EQ(text(), "\n  ab");
    EXPECT_EQ(ed->caret(), (UndoPos{0, 0}));
    ed->undo();
    EXPECT_EQ(text(), "  ab");
}

TEST_F(LinesTest, RingKeepsTheLast128LinesInReverseOrder) {
    std::vector<std::string> lines;
    for (int i = 0; i < 131; ++i) lines.push_back("line" + std::to_string(i));
    open(lines);
    for (int i = 0; i < 130; ++i) ASSERT_TRUE(ed->deleteLine());
    EXPECT_EQ(text(), "line130");
    EXPECT_FALSE(ed->deleteLine());  // the last line has no successor
    int popped = 0;
    while (ed->restoreDeletedLine()) ++popped;
    EXPECT_EQ(popped, 128);
    EXPECT_EQ(std::string(doc->lines().first()->content()), "line2");
    EXPECT_EQ(doc->lines().lineCount(), 129u);
    // One undo takes back only the last restore, the line2 line.
    ed->undo();
    EXPECT_EQ(std::string(doc->lines().first()->content()), "line3");
}

// Undoing the deletion brings the line back with its bookmark, and redo deletes it again.
TEST_F(LinesTest, DeleteLineUndoRestoresItsBookmark) {
    open({"a", "b"});
    doc->lines().first()->flags |= LineBookmark;
    ed->deleteLine();
    EXPECT_EQ(text(), "b");
    ed->undo();
    EXPECT_EQ(text(), "a\nb");
    EXPECT_TRUE(doc->lines().first()->bookmarked());
    ed->redo();
    EXPECT_EQ(text(), "b");
}

// A line deleted from a Shift_JIS document is restored through an editor on another, UTF-8
// document, and its bytes are converted on the way.
TEST_F(LinesTest, PopIntoTheOtherMemoryFormConverts) {
    open({"\x82\xa0", "x"}, 932);
    ed->deleteLine();
    Document utf8(env);
    utf8.lines().appendText("y");
    utf8.characterCode = CharacterCode::Utf8;
    Editor other(utf8);
    ASSERT_TRUE(other.restoreDeletedLine());
    EXPECT_EQ(std::string(utf8.lines().first()->content()), "\xe3\x81\x82");
}

// The copy goes above, and the caret keeps position {1, 1}, which is now on the copy.
TEST_F(LinesTest, DupLineCopiesAboveAndUndoes) {
    open({"ab", "cd"});
    ed->setCaret({1, 1});
    ed->duplicateLine();
    EXPECT_EQ(text(), "ab\ncd\ncd");
    EXPECT_EQ(ed->caret(), (UndoPos{1, 1}));
    ed->undo();
    EXPECT_EQ(text(), "ab\ncd");
}

TEST_F(LinesTest, MarkLineOverASelectionSkipsALineEndedAtItsStart) {
    open({"a", "b", "c"});
    ed->selection() = {true, false, {0, 0}, {2, 0}};
    ed->toggleLineMarks();
    EXPECT_TRUE(doc->lines().lineAt(0)->bookmarked());
    EXPECT_TRUE(doc->lines().lineAt(1)->bookmarked());
    EXPECT_FALSE(doc->lines().lineAt(2)->bookmarked());
}

TEST_F(LinesTest, CaseFlipsLettersOnlyAndNeverATrailByte) {
    open({"ab\x83" "Acd"}, 932);  // katakana "a" has the trail byte 0x41
    // From the caret at the start, "ab" flips but "cd" after the double-byte character does not,
    // and the trail byte is left alone.
    ed->changeCase();
    EXPECT_EQ(text(), "AB\x83" "Acd");
    ed->changeCaseOfOneCharacter();  // on a double-byte character: only a step
    // Offset 4 is just past the two-byte character at offsets 2 and 3.
    EXPECT_EQ(ed->caret().offset, 4u);
    ed->changeCaseOfOneCharacter();
    EXPECT_EQ(text(), "AB\x83" "ACd");
    // Over the whole line, offsets 0 to 6, every single-byte letter flips and the trail byte still
    // does not.
    ed->selection() = {true, false, {0, 0}, {0, 6}};
    ed->changeCase();
    EXPECT_EQ(text(), "ab\x83" "AcD");
    // Two undos land on the state before the one-character flip: the step over the double-byte
    // character added no undo step.
    ed->undo();
    ed->undo();
    EXPECT_EQ(text(), "AB\x83" "Acd");
}

}  // namespace
}  // namespace tirn::editing

namespace tirn::editing {
namespace {

TEST_F(LinesTest, ACaretLineRemovedElsewhereIsLetGo) {
    open({"a", "b", "c"});
    ed->setCaret({1, 1});
    Editor other(*doc);
    other.setCaret({1, 0});
    other.deleteLine();  // the first editor's caret line leaves the document
    ed->setCaret({1, 0});
    type("x");
    EXPECT_EQ(text(), "a\nxc");
}

}  // namespace
}  // namespace tirn::editing
