// The line heap, line list, row totals, deleted-line ring and edit buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/deleted_line_ring.h"
#include "core/document/document.h"
#include "core/document/edit_buffer.h"
#include "core/document/line_heap.h"
#include "core/document/line_list.h"

namespace tirn {
namespace {

// Collects each line's content from first to last, without its trailing newline, for comparison
// with a plain vector.
std::vector<std::string> contents(const LineList& list) {
    std::vector<std::string> out;
    for (Line* l = list.first(); l; l = l->next()) out.emplace_back(l->content());
    return out;
}

// Each test owns a document so that the process-wide heap lives for its duration.
class LineStore : public ::testing::Test {
protected:
    Document doc;
    // list refers into doc, so it is valid only while the fixture's document lives.
    LineList& list = doc.lines();
};

// A new document is a single line whose text is just "\n", so its length of 1 counts the newline.
TEST_F(LineStore, NewDocumentIsOneEmptyLine) {
    ASSERT_TRUE(doc.newDocument());
    ASSERT_EQ(list.lineCount(), 1u);
    EXPECT_EQ(list.first()->text(), "\n");
    EXPECT_EQ(list.first()->length(), 1u);
    EXPECT_EQ(list.first()->prev(), nullptr);
}

// A 70000-byte text is cut so that length is kMaxLineBytes with the newline included and content
// is kMaxLineText. appendBytes takes text that already ends in "\n" and refuses anything longer
// than kMaxLineBytes instead of cutting it.
TEST_F(LineStore, AppendCutsAtTheLineLimitAndKeepsTheSpareByte) {
    std::string huge(70000, 'x');
    Line* l = list.appendText(huge);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->length(), kMaxLineBytes);
    EXPECT_EQ(l->content().size(), kMaxLineText);
    EXPECT_EQ(l->text().back(), '\n');
    l->data()[l->length()] = 0;  // the spare byte is there to write
    Line* exact = list.appendBytes("abc\n");
    EXPECT_EQ(exact->text(), "abc\n");
    EXPECT_EQ(list.appendBytes(std::string(kMaxLineBytes + 1, 'y')), nullptr);
}

TEST_F(LineStore, LinkingKeepsCountsNumbersAndRowTotal) {
    for (const char* s : {"a", "b", "c", "d"}) list.appendText(s);
    EXPECT_EQ(list.rowTotal(), 4);  // unknown counts weigh one row each
    Line* c = list.lineAt(2);
    EXPECT_EQ(c->content(), "c");
    list.insertTextBefore("x", c);
    // A null position puts the line first for insertAfter and last for insertBefore.
    list.insertAfter(list.makeLine("first"), nullptr);
    list.insertBefore(list.makeLine("last"), nullptr);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"first", "a", "b", "x", "c", "d", "last"}));
    for (size_t i = 0; i < list.lineCount(); ++i) EXPECT_EQ(list.indexOf(list.lineAt(i)), i);
    // Numbers stay right whichever line the lookup cache holds when lines move.
    Line* b = list.lineAt(2);
    list.unlink(b);
    EXPECT_EQ(list.indexOf(c), 3u);
    list.unlink(list.first());
    EXPECT_EQ(list.lineAt(2), c);
    EXPECT_EQ(list.indexOf(list.last()), list.lineCount() - 1);
    list.insertBefore(b, list.first());
    EXPECT_EQ(list.indexOf(c), 3u);
    EXPECT_EQ(contents(list), (std::vector<std::string>{"b", "a", "x", "c", "d", "last"}));

    // Row counts weigh by size whatever their sign: a, x, d and last weigh 1 each, plus 5 for c
    // and 3 for b, giving 12. Unlinking c drops its 5.
    list.setRowCount(c, 5);
    list.setRowCount(list.first(), -3);
    EXPECT_EQ(list.rowTotal(), 4 + 5 + 3);
    list.unlink(c);
    EXPECT_EQ(list.rowTotal(), 4 + 3);
    list.estimateRowCounts(2);  // -(length / 2 + 1): "b\n" and the rest of length 2 -> 2 rows
    EXPECT_EQ(list.first()->rowCount(), -2);
    EXPECT_EQ(list.rowTotal(), 2 * 4 + 3);  // "last\n" is 5 bytes: 3 rows
    // c was unlinked but never freed, so this first free succeeds.
    EXPECT_TRUE(list.freeLine(c));
}

// The watcher hears a line's content before it leaves, and one call when swapLines exchanges whole
// lists. After removeObserver, freeAll tells it nothing.
TEST_F(LineStore, ObserversHearOfLinesLeaving) {
    struct Watcher : LineListObserver {
        std::vector<std::string> gone;
        int replaced = 0;
        void lineUnlinking(const Line& l) override { gone.emplace_back(l.content()); }
        void allLinesReplaced() override { ++replaced; }
    } watcher;
    list.addObserver(&watcher);
    Line* a = list.appendText("a");
    list.appendText("b");
    list.unlink(a);
    EXPECT_EQ(watcher.gone, std::vector<std::string>{"a"});
    LineList fresh;
    fresh.appendText("new");
    list.swapLines(fresh);
    EXPECT_EQ(watcher.replaced, 1);
    EXPECT_EQ(contents(list), std::vector<std::string>{"new"});
    EXPECT_EQ(contents(fresh), std::vector<std::string>{"b"});
    list.removeObserver(&watcher);
    list.freeAll();
    EXPECT_EQ(watcher.replaced, 1);
    // a was unlinked earlier, so freeAll did not reach it and it is freed here.
    list.freeLine(a);
}

TEST_F(LineStore, ResizeKeepsTheHandleAndClearsTheRowCount) {
    Line* l = list.appendText("short");
    list.setRowCount(l, 2);
    // Growing to 3000 bytes keeps the same Line pointer. The row count is reset to 0, which the
    // total weighs as one row.
    ASSERT_TRUE(list.setContent(l, std::string(3000, 'z')));
    EXPECT_EQ(l->content(), std::string(3000, 'z'));
    EXPECT_EQ(l->rowCount(), 0);
    EXPECT_EQ(list.rowTotal(), 1);
    ASSERT_TRUE(list.setContent(l, "s"));
    EXPECT_EQ(l->text(), "s\n");
}

// A second free of the same line returns false and leaves the live count as it was.
TEST_F(LineStore, DoubleFreeIsRefusedAndChangesNothing) {
    Line* l = list.makeLine("gone");
    size_t live = lineHeap().liveLines();
    EXPECT_TRUE(list.freeLine(l));
    EXPECT_EQ(lineHeap().liveLines(), live - 1);
    EXPECT_FALSE(list.freeLine(l));
    EXPECT_EQ(lineHeap().liveLines(), live - 1);
}

TEST_F(LineStore, EmptiedCurrentChunkIsReusedFromItsStart) {
    // A line that stays alive keeps the heap from resetting when the others are freed.
    list.appendText("keep the heap from resetting");
    size_t chunks = lineHeap().textChunks();
    std::vector<Line*> made;
    // Fill past one chunk, then free everything made: the older chunk goes back
    // to the system, the current one stays and starts over.
    for (int i = 0; i < 40; ++i) made.push_back(list.makeLine(std::string(60000, 'q')));
    EXPECT_GT(lineHeap().textChunks(), chunks);
    for (Line* l : made) ASSERT_TRUE(list.freeLine(l));
    size_t after = lineHeap().textChunks();
    Line* again = list.makeLine("x");
    // After everything is freed, a small line fits in the chunk that remains, so no new chunk is
    // taken.
    EXPECT_EQ(lineHeap().textChunks(), after);
    list.freeLine(again);
}

TEST_F(LineStore, HeapExhaustionFailsCleanly) {
    list.appendText("one");
    // Capping system bytes at what is held now makes the first growth fail.
    lineHeap().setSystemByteLimit(lineHeap().systemBytes());
    std::vector<Line*> made;
    Line* l;
    while ((l = list.appendText(std::string(1000, 'm'))) != nullptr) made.push_back(l);
    size_t count = list.lineCount();
    // A failed append leaves the line count unchanged, and a failed resize leaves the old content
    // "one" in place.
    EXPECT_EQ(list.appendText(std::string(1000, 'm')), nullptr);
    EXPECT_EQ(list.lineCount(), count);
    EXPECT_FALSE(list.setContent(list.first(), std::string(60000, 'g')));
    EXPECT_EQ(list.first()->content(), "one");
    lineHeap().setSystemByteLimit(0);
}

TEST_F(LineStore, RingHoldsTheLast128DeletedLines) {
    ASSERT_TRUE(doc.newDocument());
    DeletedLineRing& ring = deletedLineRing();
    ring.clear();
    size_t live = lineHeap().liveLines();
    // 129 lines go into a ring of 128, so the first one pushed, "0", is freed. The other 128 stay
    // live.
    for (int i = 0; i < 129; ++i) {
        Line* l = list.appendText(std::to_string(i));
        list.unlink(l);
        ring.push(l);
    }
    EXPECT_EQ(lineHeap().liveLines(), live + 128);  // the first one pushed was freed
    int popped = 0;
    Line* last = nullptr;
    while (Line* l = ring.pop(list, list.first())) ++popped, last = l;
    EXPECT_EQ(popped, 128);
    EXPECT_EQ(last->content(), "1");
    EXPECT_EQ(list.first()->content(), "1");
    EXPECT_EQ(list.lineCount(), 129u);
}

TEST_F(LineStore, EditBufferCommitWritesBackThroughTheSameHandle) {
    ASSERT_TRUE(doc.newDocument());
    Line* line = list.first();
    list.setContent(line, "hello world");
    line->flags |= LineBookmark;
    doc.marksChanged = false;
    EditBuffer& buf = editBuffer();
    // The caret at 5 splits "hello world" into "hello" and " world\n", with a NUL after the
    // newline. The callback supplies the row count that commit stores.
    buf.load(doc, line, 5, [](const Line&) { return 3; });
    EXPECT_EQ(buf.before(), "hello");
    EXPECT_EQ(buf.after(), " world\n");
    EXPECT_EQ(buf.after().data()[buf.after().size()], 0);

    // Unchanged: nothing happens at commit.
    EXPECT_TRUE(buf.commit());
    EXPECT_FALSE(doc.modified());

    // Traced: "," at 5 gives "hello, world". 5000 '>' go at the start. From the end,
    // eraseBefore(2) drops "ld". Only "\n" is left after the caret, so eraseAfter removes nothing.
    buf.insert(",");
    buf.moveCaret(0);
    buf.insert(std::string(5000, '>'));
    buf.moveCaret(buf.length());  // clamps before the "\n"
    buf.eraseBefore(2);
    EXPECT_EQ(buf.eraseAfter(10), 0u);
    ASSERT_TRUE(buf.commit());
    EXPECT_EQ(list.first(), line);
    EXPECT_EQ(line->content(), std::string(5000, '>') + "hello, wor");
    EXPECT_EQ(line->rowCount(), 3);
    EXPECT_EQ(list.rowTotal(), 3);
    EXPECT_TRUE(line->modified());
    EXPECT_TRUE(doc.modified());
    // The line carries a bookmark, and the test expects commit to set marksChanged.
    EXPECT_TRUE(doc.marksChanged);
    EXPECT_FALSE(buf.dirty());

    buf.load(doc, line, 0);
    // Inserting kMaxLineBytes more bytes would pass the line limit, so the insert is refused.
    EXPECT_FALSE(buf.insert(std::string(kMaxLineBytes, 'o')));
    buf.release();
}

TEST(LineHeapLifetime, ClosingTheLastDocumentReturnsAllMemory) {
    {
        Document one, two;
        one.newDocument();
        two.newDocument();
        Line* l = two.lines().appendText("x");
        two.lines().unlink(l);
        deletedLineRing().push(l);
    }
    EXPECT_EQ(lineHeap().liveLines(), 0u);
    EXPECT_EQ(lineHeap().systemBytes(), 0u);
    EXPECT_EQ(deletedLineRing().size(), 0u);
}

}  // namespace
}  // namespace tirn
