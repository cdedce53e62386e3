// Searching a file's lines as the reader hands them over finds exactly what
// the document walk finds, across the blocks the lines are gathered in, when
// the memory form is known early or only at the end, and after a re-read; so
// does searching the file's own bytes for patterns that stay in a line; and
// the literal finder agrees with a plain search.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/document/text_reader.h"
#include "core/platform/file_source.h"
#include "core/search/folder_walk.h"
#include "core/search/in_line_match_walk.h"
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

// Bytes handed out a window at a time, a little more than the reader asks
// for, as a file is read: the reader's runs end at window edges.
class WindowedSource : public ByteSource {
public:
    explicit WindowedSource(std::string_view bytes) : bytes_(bytes) {}
    bool fill(size_t ahead) override {
        end_ = std::min(bytes_.size(), std::max(end_, pos_ + ahead + 1000));
        return true;
    }
    const char* data() const override { return bytes_.data() + pos_; }
    size_t available() const override { return end_ - pos_; }
    bool atEnd() const override { return end_ == bytes_.size(); }
    void consume(size_t n) override { pos_ += n; }
    bool rewind() override {
        pos_ = end_ = 0;
        return true;
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0, end_ = 0;
};

template <class Walk = JoinedMatchWalk>
StreamedRun streamed(const std::string& pattern, const std::string& letters, const std::string& bytes,
                     const ReadOptions& options) {
    StreamedRun run;
    std::vector<std::optional<Pattern>> compiled(3);
    Walk walk(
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
    WindowedSource source(bytes);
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

// Each "\n" of a text replaced in turn by "\r\n", "\r" (not before an empty
// line, where it would join the next line end), "\r\r\n" and "\n".
std::string withMixedLineEnds(const std::string& text) {
    const char* ends[] = {"\r\n", "\r", "\r\r\n", "\n"};
    std::string out;
    size_t k = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
            continue;
        }
        const char* end = ends[k++ % 4];
        if (end[0] == '\r' && end[1] == 0 && i + 1 < text.size() && text[i + 1] == '\n') end = "\n";
        out += end;
    }
    return out;
}

// Patterns that stay in a line, searched in runs of the file's own bytes, find
// what the line by line walk finds: line ends of every kind, lines cut at the
// limit, lines the reader converts (EUC, JIS), and a form guessed wrongly.
TEST(InLineSearch, FindsWhatTheLineWalkFinds) {
    struct Case {
        const char* pattern;
        const char* letters;
    };
    const Case cases[] = {{"an", ""},  {"AN", "I"}, {"ana", ""}, {"あい", ""}, {"[あ-ん]+", "R"}, {"^b", "R"},     {"n$", "R"},
                          {"an", "W"}, {"カ", "Z"}, {"an", "T"}, {"ﾞ", ""},   {"\\x82", ""},    {"e[a-z]*r", "R"},
                          // Expressions searched in the text itself: folding, skipped voicing marks,
                          // the line's ends and the read limit.
                          {"E[A-Z]*R", "RI"}, {"ｶ.*ｶ", "RZ"}, {"[a-z]*r", "RE"}, {"e[a-z]*r", "RT"},
                          {"an|e.*r", "R"}, {"[b-zｱ-ﾝ]$", "R"}, {"\\x82.", "R"}};
    // Words of the read limit's size either way.
    const std::string text = bigText() + "\nenter reader error\ne" + std::string(253, 'a') + "r e" +
                             std::string(254, 'a') + "r\nｶﾃﾞｨｶ\n";
    std::string asciiLines;
    while (asciiLines.size() < 400000) asciiLines += "an enter\n";
    std::string longLines = std::string(70000, 'a') + "n" + std::string(500, 'x') + "\n";  // cut inside "an"
    longLines += std::string(65533, 'b') + "あい an\n" + asciiLines;
    const std::pair<std::string, std::string> files[] = {
        {"Shift_JIS", withMixedLineEnds(inForm(text, MemoryForm::ShiftJis))},
        {"UTF-8", withMixedLineEnds(text)},
        {"ASCII then Shift_JIS", asciiLines + inForm("あい an\n", MemoryForm::ShiftJis)},
        {"ASCII then UTF-8", asciiLines + "あい an\n"},
        {"cut lines", inForm(longLines, MemoryForm::ShiftJis)},
        {"EUC", "\xa4\xa2\xa4\xa4 an\n" + withMixedLineEnds(text.substr(0, 2000))},
        {"JIS", "an \x1b$B$\"$$\x1b(B an\r\n" + withMixedLineEnds(text.substr(0, 2000))},
        {"lone lead bytes, no final line end",
         inForm(text.substr(text.size() - 2000), MemoryForm::ShiftJis) + "\x82\r\n\x82\xa0\x82\rb\x82\nenter\x82"},
    };
    for (const bool eucRead : {false, true}) {
        ReadOptions options;
        options.ansiCodePage = 932;
        options.eucRead = eucRead;
        for (const auto& [name, bytes] : files) {
            for (const Case& c : cases) {
                for (MemoryForm f : {MemoryForm::ShiftJis, MemoryForm::Utf8})
                    ASSERT_TRUE(testing::compileIn(c.pattern, c.letters, f).staysInLine()) << c.pattern;
                const StreamedRun want = streamed(c.pattern, c.letters, bytes, options);
                const StreamedRun got = streamed<InLineMatchWalk>(c.pattern, c.letters, bytes, options);
                EXPECT_EQ(got.matches.size(), want.matches.size()) << c.pattern << " in " << name << " euc " << eucRead;
                EXPECT_TRUE(got.matches == want.matches) << c.pattern << " in " << name << " euc " << eucRead;
            }
        }
    }
    // Patterns that may run over a line end or match nothing at all stay with the line walk.
    for (const auto& [pattern, letters] : {std::pair{"n\\nb", ""}, {"a\\rb", ""}, {"a*", "R"}, {"x[^b]*", "R"}})
        EXPECT_FALSE(testing::compileIn(pattern, letters, MemoryForm::ShiftJis).staysInLine()) << pattern;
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
