// The reader: line splitting, cut lines, EOF marks, byte-order marks and the
// detection of EUC, JIS and UTF-8, on bytes in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_reader.h"
#include "core/platform/file_source.h"

namespace tirn {
namespace {

struct Read {
    ReadOutcome outcome;
    std::vector<std::string> lines;
    std::vector<int> bits;
    std::vector<bool> unconverted;
};

Read read(const std::string& bytes, ReadOptions opt = {}) {
    Document keepHeap;  // the line heap lives while a document does
    LineList list;
    MemorySource src(bytes);
    opt.ansiCodePage = 932;
    Read r;
    r.outcome = readText(src, opt, list);
    for (Line* l = list.first(); l; l = l->next()) {
        r.lines.emplace_back(l->content());
        r.bits.push_back(l->returnBits());
        r.unconverted.push_back(l->flags & LineUnconverted);
    }
    return r;
}

TEST(Reader, SplitsLinesAndKeepsEachLineEnd) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        std::vector<int> bits;
    };
    const Case cases[] = {
        {"", {""}, {0}},
        {"a\r\nb", {"a", "b"}, {24, 0}},
        {"a\r\r\nb", {"a", "b"}, {24, 0}},         // the doubled CR disappears
        {"a\rb\n", {"a", "b", ""}, {8, 16, 0}},
        {"a\r", {"a", ""}, {8, 0}},
        {"a\x1A", {"a"}, {0}},                      // the EOF mark is dropped
        {"a\n\x1A", {"a", ""}, {16, 0}},
        {"a\x1A\n", {"a\x1A", ""}, {16, 0}},        // elsewhere 0x1A is text
        {std::string("\0\n", 2), {std::string(1, '\0'), ""}, {16, 0}},
    };
    for (const Case& c : cases) {
        Read r = read(c.bytes);
        EXPECT_EQ(r.lines, c.lines) << c.bytes;
        EXPECT_EQ(r.bits, c.bits) << c.bytes;
    }
}

TEST(Reader, ReturnCodeFromTheCounts) {
    struct Case { std::string bytes; int code; };
    const Case cases[] = {
        {"a\r\nb\nc", 0}, {"a\nb\n", 1}, {"a\rb\r", 2}, {"a\nb\rc", -1}, {"abc", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(storedNumber(read(c.bytes).outcome.returnCode()), c.code) << c.bytes;
}

TEST(Reader, LongLinesAreCutOnCharacterBoundaries) {
    Read r = read(std::string(70000, 'x'));
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].size(), 65534u);
    EXPECT_EQ(r.lines[1].size(), 70000u - 65534u);
    EXPECT_TRUE(r.outcome.cutLines);

    // A line of exactly the limit followed by its line end is not cut.
    r = read(std::string(65534, 'y') + "\n");
    EXPECT_FALSE(r.outcome.cutLines);
    EXPECT_EQ(r.lines.size(), 2u);

    // Shift_JIS pairs straddling the limit: the cut goes before the pair.
    std::string sjis = "a";
    while (sjis.size() < 70000) sjis += "\x88\x9f";  // 亜
    r = read(sjis);
    EXPECT_TRUE(r.outcome.cutLines);
    EXPECT_EQ((r.lines[0].size() - 1) % 2, 0u);
    EXPECT_EQ(r.lines[0] + r.lines[1], sjis);

    // UTF-8 three-byte characters likewise.
    std::string utf8;
    while (utf8.size() < 70000) utf8 += "\xe4\xba\x9c";
    r = read(utf8);
    EXPECT_EQ(r.lines[0].size() % 3, 0u);
    EXPECT_EQ(r.lines[0] + r.lines[1], utf8);
}

TEST(Reader, Utf16LinesAndSurrogatePairs) {
    // BOM, "a" CR LF, U+1F600, LF, "b": the pair becomes one four-byte sequence.
    std::string le("\xFF\xFE" "a\0\r\0\n\0" "\x3D\xD8\x00\xDE" "\n\0" "b\0", 16);
    Read r = read(le);
    EXPECT_EQ(r.outcome.characterCode, CharacterCode::Unicode);
    EXPECT_TRUE(r.outcome.hadBom);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a", "\xF0\x9F\x98\x80", "b"}));
    EXPECT_EQ(r.bits, (std::vector<int>{24, 16, 0}));

    ReadOptions be;
    be.codeChoice = CodeChoice::UnicodeBE;
    r = read(std::string("\0a\0\r", 4), be);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(r.outcome.characterCode, CharacterCode::UnicodeBE);
    EXPECT_FALSE(r.outcome.hadBom);

    // A stray odd byte cannot be kept: the reader says so.
    EXPECT_TRUE(read(std::string("\xFF\xFE" "a\0b", 5)).outcome.lostCharacters);

    // A UTF-16 line too long for the line limit is cut and reading goes on.
    std::string longLine("\xFF\xFE", 2);
    for (int i = 0; i < 40000; ++i) longLine += std::string("\x42\x30", 2);  // あ, three UTF-8 bytes
    longLine += std::string("\n\0z\0", 4);
    r = read(longLine);
    EXPECT_TRUE(r.outcome.cutLines);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].size() + r.lines[1].size(), 120000u);
    EXPECT_EQ(r.lines[2], "z");
}

TEST(Reader, DetectsCodes) {
    ReadOptions eucOn;
    eucOn.eucRead = true;
    ReadOptions plain;
    struct Case {
        const char* what;
        std::string bytes;
        ReadOptions opt;
        int code;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"pure ASCII is never UTF-8", "abc\n", plain, 0, {"abc", ""}},
        {"UTF-8 throughout", "\xe6\x97\xa5\xe6\x9c\xac\n\xc3\xa9\n", plain, 12,
         {"\xe6\x97\xa5\xe6\x9c\xac", "\xc3\xa9", ""}},
        {"one UTF-8 line among Shift_JIS lines is not enough", "\xe6\x97\xa5\xe6\x9c\xac\n\x93\xfa\x96\x7b\n",
         plain, 0, {"\xe6\x97\xa5\xe6\x9c\xac", "\x93\xfa\x96\x7b", ""}},
        {"a BOM makes UTF-8", "\xEF\xBB\xBF" "abc", plain, 12, {"abc"}},
        {"JIS", "\x1b$BF|K\\\x1b(B\n", plain, 2, {"\x93\xfa\x96\x7b", ""}},
        {"JIS still in kanji mode at the line end stays as it was", "\x1b$BF|\nx\n", plain, 0,
         {"\x1b$BF|", "x", ""}},
        {"EUC when asked for", "\xc6\xfc\xcb\xdc\n", eucOn, 1, {"\x93\xfa\x96\x7b", ""}},
        {"EUC not asked for stays as bytes", "\xc6\xfc\xcb\xdc\n", plain, 0, {"\xc6\xfc\xcb\xdc", ""}},
        {"half-width kana before a letter is no EUC pair", "\xb1" "a\n", eucOn, 0, {"\xb1" "a", ""}},
        {"half-width kana alone proves nothing", "\xb6\xc0\xb6\xc5\n", eucOn, 0, {"\xb6\xc0\xb6\xc5", ""}},
        {"kana that reads as EUC, then Shift_JIS kanji", "\xb6\xc0\n\xb1\xb2\n\x8a\xbf\n", eucOn, 0,
         {"\xb6\xc0", "\xb1\xb2", "\x8a\xbf", ""}},
        {"lines that read either way, then EUC: all EUC", "\xb3\xd8\xc0\xb8\n\xc6\xfc\n", eucOn, 1,
         {"\x8a\x77\x90\xb6", "\x93\xfa", ""}},
        {"EUC chosen converts them at once", "\xb3\xd8\xc0\xb8\n", ReadOptions{CodeChoice::Euc}, 1,
         {"\x8a\x77\x90\xb6", ""}},
        {"EUC kana must be 0xA1-0xDF", "\xc6\xfc\n\x8e\x41\n", eucOn, 0, {"\xc6\xfc", "\x8e\x41", ""}},
        {"one EUC line then an invalid one: read again as ANSI", "\xc6\xfc\n\x82\n", eucOn, 0,
         {"\xc6\xfc", "\x82", ""}},
        {"two EUC lines then an invalid one: EUC", "\xc6\xfc\n\xcb\xdc\n\x82\n", eucOn, 1,
         {"\x93\xfa", "\x96\x7b", "\x82", ""}},
        {"forced UTF-8 keeps invalid bytes", "\xff?", ReadOptions{CodeChoice::Utf8}, 12, {"\xff?"}},
    };
    for (const Case& c : cases) {
        Read r = read(c.bytes, c.opt);
        EXPECT_EQ(storedNumber(r.outcome.characterCode), c.code) << c.what;
        EXPECT_EQ(r.lines, c.lines) << c.what;
    }
    // The line EUC could not convert is marked so that it is written back as read.
    Read r = read("\xc6\xfc\n\xcb\xdc\n\x82\n", eucOn);
    EXPECT_EQ(r.unconverted, (std::vector<bool>{false, false, true, false}));
}

TEST(Reader, EucSupplementaryCharactersAreReportedLost) {
    ReadOptions eucOn;
    eucOn.eucRead = true;
    Read r = read("\xc6\xfc\xcb\xdc\n\x8f\xb0\xa1\xc6\xfc\n", eucOn);
    EXPECT_EQ(r.outcome.characterCode, CharacterCode::Euc);
    EXPECT_TRUE(r.outcome.lostCharacters);
    EXPECT_EQ(r.lines[1], "\x81\x48\x93\xfa");
}

}  // namespace
}  // namespace tirn
