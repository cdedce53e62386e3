// Searching a file's lines as the reader hands them over finds exactly what
// the document walk finds, across the blocks the lines are gathered in, when
// the memory form is known early or only at the end, and after a re-read; and
// the literal finder agrees with a plain search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/document/text_reader.h"
#include "core/platform/file_source.h"
#include "core/search/folder_walk.h"
#include "core/search/joined_text_search.h"
#include "core/search/literal_find.h"
#include "search_fixture.h"
#include "temp_tree.h"

namespace tirn::search {
namespace {

using testing::compileIn;
using testing::inForm;
using testing::toUtf8;

struct StreamedRun {
    std::vector<std::string> matches;  // "LINE:TEXT", as testing::walk gives them
    int restarts = 0;
    MemoryForm form = MemoryForm::SingleByte;
};

StreamedRun streamed(const std::string& pattern, const std::string& letters, const std::string& bytes,
                     const ReadOptions& options) {
    StreamedRun run;
    std::vector<std::optional<Pattern>> compiled(3);
    JoinedMatchWalk walk(
        [&](MemoryForm f) -> const Pattern* {
            compiled[size_t(f)] = compileIn(pattern, letters, f);
            return &*compiled[size_t(f)];
        },
        true,
        [&](const JoinedMatchWalk::Match& m) {
            run.matches.push_back(std::to_string(m.line + 1) + ":" + toUtf8(std::string(m.text), m.form));
            return true;
        },
        [&] { run.matches.clear(), ++run.restarts; });
    MemorySource source(bytes);
    const ReadOutcome read = readTextLines(source, options, walk);
    EXPECT_TRUE(read.ok);
    run.form = memoryFormFor(read.characterCode, options.ansiCodePage);
    walk.finish(run.form);
    return run;
}

// A text of about 320 KB: more than a block of lines, with matches that run over
// line ends and empty lines, so that block edges fall inside matches.
std::string bigText() {
    const std::string piece = "banana Anan\nbanAN ｶﾞカ an\nあいう abcd an\n\nana\nxa\n\n\nnb\n";
    std::string text;
    while (text.size() < 320 * 1024) text += piece;
    return text + "last an";
}

TEST(JoinedSearch, StreamedWalkFindsWhatTheDocumentWalkFinds) {
    struct Case {
        const char* pattern;
        const char* letters;
    };
    const Case cases[] = {{"an", ""},      {"AN", "I"},     {"ana", ""},      {"n\\nb", ""},  {"a\\n\\n\\nn", ""},
                          {"[あ-ん]+", "R"}, {"a*", "R"},     {"^b", "R"},      {"n$", "R"},    {"an", "W"},
                          {"カ", "Z"},       {"x[^b]*\\n", "R"}, {"e", ""}};
    const std::string text = bigText();
    // Shift_JIS: the form is certain at the first Japanese line and the lines
    // are searched in blocks. UTF-8: it is certain only at the end.
    for (MemoryForm form : {MemoryForm::ShiftJis, MemoryForm::Utf8}) {
        ReadOptions options;
        options.ansiCodePage = 932;
        const std::string bytes = inForm(text, form);
        for (const Case& c : cases) {
            const StreamedRun run = streamed(c.pattern, c.letters, bytes, options);
            ASSERT_EQ(run.form, form);
            const std::vector<std::string> want = testing::walk(c.pattern, c.letters, text, form);
            EXPECT_EQ(run.matches.size(), want.size()) << c.pattern << " in " << testing::formName(form);
            EXPECT_TRUE(run.matches == want) << c.pattern << " in " << testing::formName(form);
        }
    }
}

TEST(JoinedSearch, AReadThatStartsAgainForgetsItsMatches) {
    // One line reads as EUC, the next cannot: the file is read again as ANSI.
    ReadOptions options;
    options.ansiCodePage = 932;
    options.eucRead = true;
    const StreamedRun run = streamed("x", "", "\xc6\xfc x\n\x82 x\n", options);
    EXPECT_EQ(run.restarts, 1);
    EXPECT_EQ(run.matches, (std::vector<std::string>{"1:x", "2:x"}));
}

TEST(JoinedSearch, ALargeFileOfUnknownFormIsReadTwiceNotHeld) {
    // Over 16 MB of ASCII lines, then one UTF-8 line at the very end: the form
    // is known only there, so the first read gives up keeping lines.
    std::string bytes;
    const std::string line = std::string(99, 'a') + "\n";
    while (bytes.size() < (size_t(17) << 20)) bytes += line;
    const size_t lines = bytes.size() / line.size();
    bytes += "x 日本\n";
    ReadOptions options;
    options.ansiCodePage = 932;
    std::optional<Pattern> p;
    std::vector<std::string> found;
    auto walkOnce = [&](std::optional<MemoryForm> preset, MemoryForm& form) {
        JoinedMatchWalk walk([&](MemoryForm f) { return &p.emplace(compileIn("日本", "", f)); }, true,
                             [&](const JoinedMatchWalk::Match& m) {
                                 found.push_back(std::to_string(m.line + 1) + ":" + std::string(m.text));
                                 return true;
                             });
        if (preset) walk.presetForm(*preset);
        MemorySource source(bytes);
        const ReadOutcome read = readTextLines(source, options, walk);
        EXPECT_TRUE(read.ok);
        form = memoryFormFor(read.characterCode, options.ansiCodePage);
        walk.finish(form);
        return walk.needsSecondRead();
    };
    MemoryForm form;
    EXPECT_TRUE(walkOnce(std::nullopt, form));
    EXPECT_TRUE(found.empty());
    ASSERT_EQ(form, MemoryForm::Utf8);
    EXPECT_FALSE(walkOnce(form, form));
    EXPECT_EQ(found, std::vector<std::string>{std::to_string(lines + 1) + ":日本"});
}

TEST(JoinedSearch, PatternsAFormCannotWriteFindNothing) {
    ReadOptions options;
    options.ansiCodePage = 1252;
    JoinedMatchWalk walk([](MemoryForm) -> const Pattern* { return nullptr; }, false,
                         [](const JoinedMatchWalk::Match&) { return true; });
    MemorySource source("abc\ndef\n");
    ASSERT_TRUE(readTextLines(source, options, walk).ok);
    EXPECT_EQ(walk.finish(MemoryForm::SingleByte), SearchOutcome::NotFound);
}

TEST(LiteralFind, AgreesWithAPlainSearchEverywhere) {
    // Few distinct bytes, so that near misses abound; the needle's bytes in either case.
    std::mt19937 random(5);
    const std::string alphabet = "aAbB\x82\xa0 -";
    std::string hay;
    for (int i = 0; i < 3000; ++i) hay += alphabet[random() % alphabet.size()];
    auto plain = [&](size_t from, const std::string& needle, bool ignoreCase) {
        auto same = [ignoreCase](char x, char y) {
            return ignoreCase ? foldAsciiByte(static_cast<unsigned char>(x)) == foldAsciiByte(static_cast<unsigned char>(y))
                              : x == y;
        };
        const auto it = std::search(hay.begin() + long(from), hay.end(), needle.begin(), needle.end(), same);
        return it == hay.end() ? std::string_view::npos : size_t(it - hay.begin());
    };
    for (const std::string needle : {"a", "ab", "Ab-", "\x82\xa0", "B \x82", "bAbA", "zz"})
        for (bool ignoreCase : {false, true})
            for (size_t from = 0; from <= hay.size(); from += 7)
                ASSERT_EQ(findLiteral(hay, from, needle, ignoreCase), plain(from, needle, ignoreCase))
                    << needle << " from " << from << (ignoreCase ? " ignoring case" : "");
    EXPECT_EQ(findLiteral("abc", 4, "a", false), std::string_view::npos);
    EXPECT_EQ(findLiteral("abc", 3, "", false), 3u);
}

TEST(FolderWalk, LineNumbersHoldAcrossTheBlocksOfALargeFile) {
    // About 900 KB of Shift_JIS lines; the needle on the first, a middle and the last line.
    std::string text;
    const std::vector<size_t> wanted = {1, 12345, 30000};
    for (size_t n = 1; n <= 30000; ++n) {
        text += n == wanted[0] || n == wanted[1] || n == wanted[2] ? "日本 needle 語" : "日本語のテキスト and text";
        text += "\r\n";
    }
    testing::TempTree t;
    t.file("big.txt", inForm(text, MemoryForm::ShiftJis));
    GrepRequest req;
    req.folder = t.root;
    req.read.ansiCodePage = 932;
    LiteralMatcher matcher("needle", {}, 932);
    std::vector<std::string> lines;
    GrepSink sink;
    sink.result = [&](const std::string& l) { lines.push_back(l); };
    runGrep(req, matcher, sink);
    std::vector<std::string> want;
    for (size_t n : wanted) want.push_back("big.txt(" + std::to_string(n) + "): 日本 needle 語\n");
    EXPECT_EQ(lines, want);
}

}  // namespace
}  // namespace tirn::search
