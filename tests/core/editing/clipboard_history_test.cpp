// The clipboard history's ring: newest first, duplicates, the 33rd text,
// FlushBuf, edits in place and the editor's own placements.
#include <gtest/gtest.h>

#include "core/editing/clipboard_history.h"
#include "core/editing/clipboard_text.h"

namespace tirn::editing {
namespace {

TEST(ClipboardHistoryTest, KeepsThirtyTwoNewestFirstWithoutRepeats) {
    ClipboardHistory h;
    EXPECT_TRUE(h.capture("a"));
    EXPECT_FALSE(h.capture("a"));  // the same text again is one entry
    EXPECT_FALSE(h.capture(""));
    for (int i = 1; i <= 32; ++i) h.capture("t" + std::to_string(i));
    ASSERT_EQ(h.size(), 32u);
    EXPECT_EQ(h.entry(0), "t32");
    EXPECT_EQ(h.entry(31), "t1");  // "a", the oldest, made room for the 33rd
    h.placing = true;
    EXPECT_FALSE(h.capture("mine"));
    EXPECT_EQ(h.entry(0), "t32");
}

TEST(ClipboardHistoryTest, FlushBufDropsTheNewestUntilEmpty) {
    ClipboardHistory h;
    h.capture("a");
    h.capture("b");
    EXPECT_TRUE(h.discardNewest());
    EXPECT_EQ(h.size(), 1u);
    EXPECT_EQ(h.entry(0), "a");
    h.capture("c");  // takes the freed slot
    EXPECT_EQ(h.entry(0), "c");
    EXPECT_TRUE(h.discardNewest());
    EXPECT_TRUE(h.discardNewest());
    EXPECT_FALSE(h.discardNewest());
    EXPECT_EQ(h.size(), 0u);
}

TEST(ClipboardHistoryTest, EditsKeepTheirPlace) {
    ClipboardHistory h;
    h.capture("a");
    h.capture("b");
    h.replace(1, "A");
    h.add("b");  // the dialog's new text is added even when it repeats
    EXPECT_EQ(h.size(), 3u);
    EXPECT_EQ(h.entry(2), "A");
}

// The editor's own copies join as their offers: compared with the newest
// entry without being made, and made into text only when an entry is read.
TEST(ClipboardHistoryTest, OwnCopiesJoinUnmade) {
    const HeldForm sjis{MemoryForm::ShiftJis, 932};
    const auto copy = [&](std::string bytes) {
        return std::make_shared<HeldTextOffer>(std::make_shared<const std::string>(std::move(bytes)), sjis, true);
    };
    ClipboardHistory h;
    h.capture("from another program");
    const auto first = copy("\x82\xa0 one");
    EXPECT_TRUE(h.capture(first));
    EXPECT_FALSE(h.capture(first));              // the same offer seen again (focus came back)
    EXPECT_FALSE(h.capture(copy("\x82\xa0 one")));  // the same text copied again
    EXPECT_FALSE(h.capture("\xe3\x81\x82 one"));   // or the same text from another program
    EXPECT_FALSE(first->made());
    EXPECT_EQ(h.size(), 2u);
    EXPECT_TRUE(h.capture(copy("\x82\xa0 two")));
    EXPECT_EQ(h.entry(1), "\xe3\x81\x82 one");
    EXPECT_EQ(h.offer(1), first);  // what the dialog puts back on the clipboard
}

}  // namespace
}  // namespace tirn::editing
