// WordPaste escapes, time-stamp texts and the slow-scroll speed keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/editing/text_helpers.h"

namespace tirn::editing {
namespace {

TEST(TextHelpers, WordPasteEscapes) {
    struct Case {
        const char* in;
        std::string out;
    };
    const Case cases[] = {
        {"a\\tb\\x41\\Q", "a\tbAq"},
        {"\\N\\R\\E", "\n\r\x1b"},
        {"\\xzz!", "x!"},         // no digit: the letter itself, both characters used
        {"\\x4", "x4"},           // fewer than two characters follow
        {"a\\0b", "a"},           // a zero byte ends the text
        {"end\\", "end"},         // a trailing backslash is dropped
        {"\x95\\\\n", "\x95\\\n"},  // the trail byte 0x5C of a double-byte character is no escape
    };
    for (const Case& c : cases) EXPECT_EQ(decodeWordPaste(c.in, MemoryForm::ShiftJis), c.out) << c.in;
}

TEST(TextHelpers, TimeStampOrderFollowsTheCodePage) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1765497600 + 3 * 3600 + 4 * 60 + 5;  // 2025-12-12 03:04:05 UTC, a Friday
    EXPECT_EQ(formatTimeStamp(when, true), "2025/12/12(Fri) 03:04:05");
    EXPECT_EQ(formatTimeStamp(when, false), "12/12/2025(Fri) 03:04:05");
}

TEST(TextHelpers, SlowScrollKeys) {
    EXPECT_EQ(slowScrollInterval('+', 495), 501);
    EXPECT_EQ(slowScrollInterval('-', 5), 1);
    EXPECT_EQ(slowScrollInterval('0', 100), 1);
    EXPECT_EQ(slowScrollInterval('9', 100), 501);
    EXPECT_EQ(slowScrollInterval('5', 100), 101);
    EXPECT_FALSE(slowScrollInterval('a', 100).has_value());
}

}  // namespace
}  // namespace tirn::editing
