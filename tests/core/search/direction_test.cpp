// Forward and backward searches over a text find the same start positions,
// cross line ends, and stop when asked.
#include <gtest/gtest.h>

#include <set>

#include "search_fixture.h"

namespace tirn::search {
namespace {

using testing::TextDocument;

// Every start position a search in one direction reaches, stepping one character on each time.
std::set<std::pair<size_t, size_t>> starts(const TextDocument& doc, const Pattern& p, bool forward) {
    // Collects the start of every match by restarting one character past the previous start, so
    // overlapping matches such as the two "ana" in "banana" are all found.
    std::set<std::pair<size_t, size_t>> out;
    TextPosition at{0, 0};
    // A backward search starts at the last byte of the last line; the text ends in "ana", so that
    // line is never empty.
    if (!forward) at = {doc.lines().lineCount() - 1, doc.lines().last()->length() - 1};
    // The loop stops on the first outcome other than Found, whether that is not found or stopped.
    for (TextMatch m; findInLines(doc.lines(), p, at, forward, m) == SearchOutcome::Found;) {
        out.insert({m.start.line, m.start.offset});
        // Restarting from the match's start rather than its end is what lets overlapping matches
        // count.
        at = m.start;
        if (forward) {
            // stepForward returns false at the end of the text, which ends a forward walk.
            if (!stepForward(doc.lines(), at, doc.form())) break;
        } else if (at.offset > 0) {
            // prevCharStart steps back a whole character, so a backward search never starts on the
            // trail byte of a double-byte character.
            at.offset = prevCharStart(doc.lines().lineAt(at.line)->text(), at.offset, doc.form());
        } else {
            if (at.line == 0) break;
            --at.line;
            at.offset = doc.lines().lineAt(at.line)->length() - 1;
        }
    }
    return out;
}

// Every pattern must find something, and both directions must reach the same set of starts. The
// patterns cover double-byte text, width folding, expressions that can match empty, anchors, a
// match across a line end, and whole words.
TEST(Direction, ForwardAndBackwardFindTheSameStarts) {
    struct Case {
        const char* pattern;
        const char* letters;
    };
    const Case cases[] = {{"a", ""}, {"an", "I"}, {"[あ-ん]+", "R"}, {"a*", "R"}, {"n\\nb", ""},
                          {"カ", "Z"}, {"ab|abcd", "R"}, {"^.", "R"}, {"a$", "R"}, {"an", "W"}};
    const std::string text = "banana Anan\nbanAN ｶﾞカ\nあいう abcd an\n\nana";
    for (MemoryForm f : {MemoryForm::ShiftJis, MemoryForm::Utf8}) {
        TextDocument doc(text, f);
        for (const Case& c : cases) {
            const Pattern p = testing::compileIn(c.pattern, c.letters, f);
            const auto fwd = starts(doc, p, true);
            EXPECT_FALSE(fwd.empty()) << c.pattern;
            EXPECT_EQ(fwd, starts(doc, p, false)) << c.pattern << " in " << testing::formName(f);
        }
    }
}

TEST(Direction, StopCheckEndsALongSearch) {
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line\n";
    TextDocument doc(text + "needle", MemoryForm::SingleByte);
    const Pattern p = testing::compileIn("needle", "", MemoryForm::SingleByte);
    int polls = 0;
    TextMatch m;
    // The stop callback returns true on its second poll, so the search reports Stopped after
    // exactly two polls. Without the callback it reaches the needle on line index 5000.
    EXPECT_EQ(findInLines(doc.lines(), p, {0, 0}, true, m, [&] { return ++polls == 2; }), SearchOutcome::Stopped);
    EXPECT_EQ(polls, 2);
    EXPECT_EQ(findInLines(doc.lines(), p, {0, 0}, true, m), SearchOutcome::Found);
    EXPECT_EQ(m.start.line, 5000u);
}

TEST(Direction, LongLinesAndOptionStrings) {
    std::string line(65534, 'x');
    line[65000] = 'y';
    TextDocument doc(line, MemoryForm::SingleByte);
    TextMatch m;
    ASSERT_EQ(findInLines(doc.lines(), testing::compileIn("x*y", "R", MemoryForm::SingleByte), {0, 0}, true, m),
              SearchOutcome::Found);
    // The match limit is 255 characters, so the earliest start reaching the y is 65000 − 254 =
    // 64746: 254 x's plus the y.
    EXPECT_EQ(m.start.offset, 65000u - 254u);  // the longest run the match limit allows
    EXPECT_EQ(m.length, 255);

    // formatOptions writes the letters in a fixed order whatever order they were parsed in. A
    // letter set keeps only its own letters: kGrepLetters keeps U and P, kFindLetters drops them.
    EXPECT_EQ(formatOptions(parseOptions("ROEZITWMAG")), "GAMIZWTERO");
    EXPECT_EQ(formatOptions(parseOptions("RUP"), kGrepLetters), "RUP");
    EXPECT_EQ(formatOptions(parseOptions("RUP"), kFindLetters), "R");
}

}  // namespace
}  // namespace tirn::search
