// The comparison walk on small texts: insertions, deletions, replaced and moved
// lines, blank lines, the look-ahead's range and the lines needed to match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/compare/line_compare.h"

namespace tirn::compare {
namespace {

// "a b c" is three lines; "_" stands for an empty line.
std::vector<std::string_view> linesOf(std::string_view text, std::vector<std::string>& store) {
    store.clear();
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        store.emplace_back(word == "_" ? std::string_view() : word);
        start = end + 1;
    }
    return {store.begin(), store.end()};
}

// One character per line: "x" marked, "." not.
std::string shown(const std::vector<uint8_t>& marks) {
    std::string s;
    for (uint8_t m : marks) s += m ? 'x' : '.';
    return s;
}

struct Case {
    const char* what;
    const char* a;
    const char* b;
    const char* marksA;
    const char* marksB;
    int match = 3;
};

TEST(LineCompare, MarksTheLinesWithoutACounterpart) {
    const Case cases[] = {
        {"identical", "a b c d", "a b c d", "....", "...."},
        {"line inserted in B", "a b c d e f", "a b X c d e f", "......", "..x...."},
        {"line only A has", "a b X c d e", "a b c d e", "..x...", "....."},
        {"line added at the end", "a b c", "a b c X", "...", "...x"},
        {"line inserted just before the end", "a b c d", "a b X c d", "....", "..x.."},
        {"line replaced", "a b X d e f", "a b Y d e f", "..x...", "..x..."},
        {"block moved down", "1 2 3 4 5 6 7 8 9 10", "1 2 6 7 8 3 4 5 9 10", ".....xxx..", "..xxx....."},
        {"blank lines inserted", "a b c d e", "a _ _ b c d e", ".....", ".xx...."},
        {"blank line removed", "a _ b c d", "a b c d", ".x...", "...."},
        {"blank lines differ in count", "a _ b c d", "a _ _ _ b c d", ".....", "..xx..."},
        {"B empty", "a b", "", "xx", ""},
        {"a partial agreement is not enough", "a b X c d e f", "a b c Y c d e f", "..x....", "..xx....", 3},
        {"one line decides with CmpMatch 1", "a b X c d e f", "a b c Y c d e f", "..x....", "...xx...", 1},
    };
    std::vector<std::string> storeA, storeB;
    for (const Case& c : cases) {
        const auto a = linesOf(c.a, storeA);
        const auto b = linesOf(c.b, storeB);
        const LineMarks m = compareLines(a, b, {100, c.match});
        EXPECT_EQ(shown(m.a), c.marksA) << c.what;
        EXPECT_EQ(shown(m.b), c.marksB) << c.what;
        EXPECT_EQ(m.any(), std::string(c.marksA + std::string(c.marksB)).find('x') != std::string::npos) << c.what;
    }
}

// A block inserted in B is found again when it is no longer than the scanning
// range; one line more and the texts are marked pair by pair to the end.
TEST(LineCompare, LookAheadReachesExactlyTheRange) {
    for (int inserted : {10, 11}) {
        std::vector<std::string> a, b{"l1"};
        for (int i = 1; i <= 20; ++i) a.push_back("l" + std::to_string(i));
        for (int i = 1; i <= inserted; ++i) b.push_back("X" + std::to_string(i));
        for (int i = 2; i <= 20; ++i) b.push_back("l" + std::to_string(i));
        const std::vector<std::string_view> va(a.begin(), a.end()), vb(b.begin(), b.end());
        const LineMarks m = compareLines(va, vb, {10, 3});
        if (inserted == 10) {
            EXPECT_EQ(m.markedA, 0u);
            EXPECT_EQ(shown(m.b), "." + std::string(10, 'x') + std::string(19, '.'));
        } else {
            EXPECT_EQ(shown(m.a), "." + std::string(19, 'x'));
            EXPECT_EQ(shown(m.b), "." + std::string(30, 'x'));
        }
    }
}

TEST(LineCompare, LimitsAreKeptInTheirRanges) {
    EXPECT_EQ(clampedLimits(0, 0).range, 10);
    EXPECT_EQ(clampedLimits(0, 0).match, 1);
    EXPECT_EQ(clampedLimits(99999, 99).range, 10000);
    EXPECT_EQ(clampedLimits(99999, 99).match, 10);
    EXPECT_EQ(clampedLimits(500, 4).range, 500);
    // CmpMatch 0 from a hand-edited INI still lets the texts realign.
    std::vector<std::string> sa, sb;
    const auto a = linesOf("a b c d e f", sa);
    const auto b = linesOf("a b X c d e f", sb);
    EXPECT_EQ(shown(compareLines(a, b, {100, 0}).b), "..x....");
}

}  // namespace
}  // namespace tirn::compare
