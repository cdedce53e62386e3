// Assigning keys: the duplicate question and the two-key limit.
#include <gtest/gtest.h>

#include "core/commands/key_assign.h"
#include "tests/support/fake_host.h"

namespace tirn::commands {
namespace {

TEST(KeyAssign, DuplicateIsOfferedForRemoval) {
    CommandTable t;
    tirn::testing::FakeHost host;
    const size_t grep = size_t(t.findByName("Grep"));
    host.answers = {IdYes};
    // Ctrl+S already belongs to SaveFile, so giving it to Grep asks whether to delete the old
    // assignment; the Yes answer deletes it.
    assignKey(t, grep, 0, parseKey("Ctrl+S"), host);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text,
              "Duplicate key assign was found.\nDo you want to delete it?\n\"SaveFile\"");
    // The low four bits of the style hold the button set.
    EXPECT_EQ(host.shown[0].style & 0xF, unsigned(MbYesNo));
    const auto& save = t.row(size_t(t.findByName("SaveFile")));
    // SaveFile keeps Ctrl+K^S, and the slot that held Ctrl+S is now empty.
    EXPECT_EQ(save.keys[0], parseKey("Ctrl+K^S"));
    EXPECT_TRUE(save.keys[1].isNone());
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+S")), "Grep");
}

TEST(KeyAssign, AnsweringNoKeepsBothAndTheFirstRowWins) {
    CommandTable t;
    tirn::testing::FakeHost host;
    host.answers = {IdNo};
    const size_t nop = size_t(t.findByName("Nop"));
    assignKey(t, nop, 0, parseKey("Up"), host);
    EXPECT_EQ(host.shown.size(), 1u);
    // No keeps the new key as well as the old, so both rows hold Up.
    EXPECT_EQ(t.row(nop).keys[0], parseKey("Up"));
    EXPECT_EQ(t.keyToCommandName(parseKey("Up")), "CsrUp");
    // Storing "no key" asks nothing.
    assignKey(t, nop, 1, kNoKey, host);
    EXPECT_EQ(host.shown.size(), 1u);
}

TEST(KeyAssign, AddTakesAFreeSlotAndRemoveCloses) {
    CommandTable t;
    tirn::testing::FakeHost host;
    const size_t row = size_t(t.findByName("WordRight"));  // Ctrl+Right, Ctrl+W
    // WordRight has no free slot, so adding fails.
    EXPECT_FALSE(addKey(t, row, parseKey("F11"), host));
    removeKey(t, row, 0);
    // Removing the first key moves the second up into its place, freeing slot 1.
    EXPECT_EQ(t.row(row).keys[0], parseKey("Ctrl+W"));
    EXPECT_TRUE(addKey(t, row, parseKey("F11"), host));
    EXPECT_EQ(t.row(row).keys[1], parseKey("F11"));
    // F11 is held by no other row, so no question was shown.
    EXPECT_TRUE(host.shown.empty());
}

}  // namespace
}  // namespace tirn::commands
