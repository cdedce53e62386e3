// The undo history on its own: steps of joined records, the kept-text limit,
// the saved point, the redo list and repeat, replayed through a recording fake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/undo/undo_history.h"

namespace tirn {
namespace {

// Logs each replayed record as "undo x", "redo x" or "repeat x", so the tests can check both which
// records were replayed and in what order.
struct Replayed : UndoReplayer {
    std::vector<std::string> log;
    void undoRecord(const UndoRecord& r) override { log.push_back("undo " + r.text); }
    void redoRecord(const UndoRecord& r) override { log.push_back("redo " + r.text); }
    void repeatRecord(const UndoRecord& r) override { log.push_back("repeat " + r.text); }
};

// Wraps one record in beginChange and endChange. Calling joinNext first joins this change to the
// previous one, making them a single step.
void change(UndoHistory& h, uint16_t kind, const std::string& text, bool joined = false) {
    if (joined) h.joinNext();
    h.beginChange({0, 0}, 0);
    h.record(kind, text);
    h.endChange({0, text.size()});
}

TEST(UndoHistory, JoinedRecordsAreOneStepBothWays) {
    UndoHistory h;
    Replayed r;
    change(h, UndoTyped, "a");
    change(h, UndoDeleteSelection, "b");
    // "c" joins "b", so undo replays the step newest first (c, b) and redo replays it oldest first
    // (b, c).
    change(h, UndoInsertBlock, "c", true);
    ASSERT_TRUE(h.undo(r));
    EXPECT_EQ(r.log, (std::vector<std::string>{"undo c", "undo b"}));
    ASSERT_TRUE(h.redo(r));
    EXPECT_EQ(r.log.back(), "redo c");
    EXPECT_EQ(r.log[r.log.size() - 2], "redo b");
    EXPECT_FALSE(h.canRedo());
}

TEST(UndoHistory, NewChangeAfterUndoDropsTheRedoList) {
    UndoHistory h;
    Replayed r;
    change(h, UndoTyped, "a");
    change(h, UndoTyped, "b");
    h.undo(r);
    EXPECT_TRUE(h.canRedo());
    change(h, UndoTyped, "z");
    EXPECT_FALSE(h.canRedo());
    // Only "a" and "z" are kept, one byte each. The undone "b" was dropped together with the redo
    // list.
    EXPECT_EQ(h.storedBytes(), 2u);
}

TEST(UndoHistory, SavedPointIsReachedOnlyWhereTheTextWasSaved) {
    UndoHistory h;
    Replayed r;
    EXPECT_TRUE(h.atSavedPoint());  // a fresh document matches its file
    change(h, UndoTyped, "a");
    // markSaved(false) marks the saved point and keeps the history, so undo can still move past
    // it.
    h.markSaved(false);
    change(h, UndoTyped, "b");
    EXPECT_FALSE(h.atSavedPoint());
    h.undo(r);
    EXPECT_TRUE(h.atSavedPoint());
    h.undo(r);
    EXPECT_FALSE(h.atSavedPoint());  // before the save: still differs from the file
    h.redo(r);
    EXPECT_TRUE(h.atSavedPoint());
    // Undone past the save, a new change makes the saved state unreachable.
    h.undo(r);
    // This change replaces the redo list that held "a", so the saved state can never be reached
    // again.
    change(h, UndoTyped, "x");
    h.undo(r);
    EXPECT_FALSE(h.atSavedPoint());
}

TEST(UndoHistory, ClearingAfterSaveKeepsTheSavedPoint) {
    UndoHistory h;
    Replayed r;
    change(h, UndoTyped, "a");
    // markSaved(true) clears the history but keeps the saved point at the current text, as the
    // next lines show.
    h.markSaved(true);
    EXPECT_FALSE(h.canUndo());
    change(h, UndoTyped, "b");
    h.undo(r);
    EXPECT_TRUE(h.atSavedPoint());
}

TEST(UndoHistory, LimitDropsOldestRecordsAndMarksTruncation) {
    UndoHistory h;
    Replayed r;
    // A 1 KB limit against three 700-byte records: 2100 bytes in all, so the oldest record has to
    // go.
    h.setLimitKb(1);
    change(h, UndoInsertBlock, std::string(700, 'a'));
    change(h, UndoInsertBlock, std::string(700, 'b'));
    change(h, UndoInsertBlock, std::string(700, 'c'));
    EXPECT_TRUE(h.truncated());
    // Stored bytes must stay under 2048, that is, at most 1 in whole kilobytes.
    EXPECT_LE(h.storedBytes() / 1024, 1u);
    while (h.undo(r)) {}
    EXPECT_FALSE(h.atSavedPoint());  // the oldest changes cannot be undone: still modified
    // Index 5 is the first character after "undo ", so the first record undone is the newest, "c".
    EXPECT_EQ(r.log.front()[5], 'c');
}

TEST(UndoHistory, OneChangeOverTheLimitClearsEverything) {
    UndoHistory h;
    h.setLimitKb(1);
    change(h, UndoTyped, "a");
    // This record alone is 2048 bytes, over the 1024-byte limit, so even the earlier "a" is
    // discarded.
    change(h, UndoDeleteSelection, std::string(2048, 'x'));
    EXPECT_FALSE(h.canUndo());
    EXPECT_EQ(h.storedBytes(), 0u);
    EXPECT_FALSE(h.atSavedPoint());
}

TEST(UndoHistory, NothingIsRecordedWhileSuspended) {
    UndoHistory h;
    h.setSuspended(true);
    change(h, UndoTyped, "a");
    EXPECT_FALSE(h.canUndo());
}

TEST(UndoHistory, RepeatTakesTheNewestInputRecord) {
    UndoHistory h;
    Replayed r;
    // An empty history has nothing to repeat.
    EXPECT_FALSE(h.repeat(r));
    change(h, UndoTyped, "x");
    change(h, UndoDeleteBackward, "y");
    // Here repeat passes over the delete-backward and case records and takes the typed "x".
    change(h, UndoCaseOne, "");
    ASSERT_TRUE(h.repeat(r));
    EXPECT_EQ(r.log, (std::vector<std::string>{"repeat x"}));
}

TEST(UndoHistory, OverwriteKeepsBothTexts) {
    UndoHistory h;
    h.beginChange({0, 0}, 0);
    // Both the new and the overwritten text are kept: 2 + 2 = 4 bytes.
    h.recordOverwrite("\x82\xa0", "a ");
    h.endChange({0, 1});
    // A joinNext with no change after it leaves the stored bytes as they were.
    h.joinNext();
    EXPECT_EQ(h.storedBytes(), 4u);
}

}  // namespace
}  // namespace tirn
