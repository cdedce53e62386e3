// Find in files: masks, the walk's order and what it leaves out (hidden
// names, FIFOs, link loops), files in every character code, open documents,
// the result line format and stopping.
#include "core/search/file_masks.h"
#include "core/search/folder_walk.h"
#include "core/search/grep_matcher.h"
#include "core/search/grep_options.h"
#include "core/search/grep_result.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/view/code_convert.h"
#include "search_fixture.h"
#include "temp_tree.h"

namespace tirn::search {
namespace {

using testing::TempTree;

TEST(FileMasks, WindowsRulesWithoutRegardToCase) {
    struct Case { const char* mask; std::string name; bool match; };
    const Case cases[] = {
        {"*.*", "Makefile", true},  {"*.*", "a.b.c", true},   {"*.", "Makefile", true},
        {"*.", "a.txt", false},     {"*.TXT", "read.me.txt", true}, {"*.txt", "a.txt.bak", false},
        {"?.c", "a.c", true},       {"?.c", "ab.c", false},   {"a*.*", "abc", true},
        {"*a*a*a*a*a*b", std::string(60, 'a'), false},   // no backtracking blow-up
    };
    for (const Case& c : cases) EXPECT_EQ(maskMatches(c.mask, c.name), c.match) << c.mask << " " << c.name;
    EXPECT_EQ(splitMasks(" *.c ; *.h;;"), (std::vector<std::string>{"*.c", "*.h"}));
    EXPECT_EQ(splitMasks(""), (std::vector<std::string>{"*.*"}));
}

TEST(GrepResult, QuotingCuttingAndZeroBytes) {
    EXPECT_EQ(resultLine("src/a.c", 12, "int x;"), "src/a.c(12): int x;\n");
    EXPECT_EQ(resultLine("my file.c", 3, "x"), "\"my file.c\"(3): x\n");
    EXPECT_EQ(resultLine("a(1).c", 3, "x"), "\"a(1).c\"(3): x\n");
    EXPECT_EQ(resultLine("a;b+c.c", 3, "x"), "\"a;b+c.c\"(3): x\n");
    EXPECT_EQ(resultText(std::string("a\0b", 3), MemoryForm::Utf8), "a@b");
    // 229 bytes and a three-byte character: the character does not fit and goes whole.
    const std::string line = std::string(229, 'x') + "\xE3\x81\x82" + "tail";
    EXPECT_EQ(resultText(line, MemoryForm::Utf8), std::string(229, 'x'));
    const std::string sjis = std::string(229, 'x') + "\x82\xA0" + "tail";
    EXPECT_EQ(resultText(sjis, MemoryForm::ShiftJis), std::string(229, 'x'));
    EXPECT_EQ(resultText(std::string(600, 'y'), MemoryForm::SingleByte).size(), kResultTextBytes);
}

TEST(GrepOptions, LettersBothWays) {
    const GrepOptions o = parseGrepOptions("iwUPx");
    EXPECT_TRUE(o.match.ignoreCase);
    EXPECT_TRUE(o.match.wordOnly);
    EXPECT_TRUE(o.subfolders);
    EXPECT_TRUE(o.fullPath);
    EXPECT_EQ(o.unknown, "x");
    EXPECT_EQ(grepOptionLetters(o), "IWUP");
    // Width folding is written "Z" in its place; "B" of earlier builds still reads.
    EXPECT_EQ(grepOptionLetters(parseGrepOptions("PURETWZI")), "IZWTERUP");
    EXPECT_TRUE(parseGrepOptions("b").ignoreMbcs);
    EXPECT_EQ(grepOptionLetters(parseGrepOptions("B")), "Z");
    EXPECT_TRUE(isPlainExpression("hello world"));
    EXPECT_FALSE(isPlainExpression("a.*b"));
}

// Expressions go to the search engine, compiled for each memory form a file
// turns out to be in; plain strings stay with the literal matcher.
TEST(GrepMatcher, ExpressionsInEveryMemoryForm) {
    std::string error;
    auto m = makeGrepMatcher("日.語|x[0-9]+y", parseGrepOptions("R"), 1252, error);
    ASSERT_TRUE(m) << error;
    struct Case { const char* line; MemoryForm form; bool match; };
    const Case cases[] = {
        {"\x93\xfa\x96\x7b\x8c\xea", MemoryForm::ShiftJis, true},   // 日本語
        {"日本語", MemoryForm::Utf8, true},
        {"日語", MemoryForm::Utf8, false},
        {"ax12y", MemoryForm::Utf8, true},
        {"ax12y", MemoryForm::SingleByte, false},   // code page 1252 cannot write the pattern
        {"xy", MemoryForm::Utf8, false},
        {"\x82\x78\x31\x79", MemoryForm::ShiftJis, false},   // a trail byte "x" is no match
    };
    for (const Case& c : cases) EXPECT_EQ(m->matchesLine(c.line, c.form), c.match) << c.line;

    auto folded = makeGrepMatcher("^A.C$", parseGrepOptions("RI"), 1252, error);
    ASSERT_TRUE(folded) << error;
    EXPECT_TRUE(folded->matchesLine("abc", MemoryForm::SingleByte));
    EXPECT_FALSE(folded->matchesLine(" abc", MemoryForm::SingleByte));

    EXPECT_FALSE(makeGrepMatcher("a(b", parseGrepOptions("R"), 1252, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(dynamic_cast<LiteralMatcher*>(makeGrepMatcher("plain", parseGrepOptions("R"), 1252, error).get()));
}

TEST(LiteralMatcher, OptionChecksOfFindInFiles) {
    struct Case { const char* options; const char* line; bool match; };
    const Case cases[] = {
        {"", "say Hello", false},        {"I", "say Hello", true},
        {"W", "xhello", false},          {"W", "hello1", true},   // a digit is no word character here
        {"W", "hello_", false},          {"W", "(hello)", true},
        {"T", " \thello x", true},       {"T", "x hello", false},
        {"E", "a hello", true},          {"E", "hello a", false},
        {"W", "hello hello1", true},     // the second match counts
    };
    for (const Case& c : cases) {
        LiteralMatcher m("hello", parseGrepOptions(c.options).match, 1252);
        EXPECT_EQ(m.matchesLine(c.line, MemoryForm::SingleByte), c.match) << c.options << " " << c.line;
    }
    // Shift_JIS: "ア" (0x83 0x41) holds "A" as its trail byte; no match starts there,
    // and ignoring case does not take "ア" for "ビ" (0x83 0x72 ... folded trail bytes).
    LiteralMatcher a("A", {}, 932);
    EXPECT_FALSE(a.matchesLine("\x83\x41", MemoryForm::ShiftJis));
    EXPECT_TRUE(a.matchesLine("\x83\x41" "A", MemoryForm::ShiftJis));
    // The quick look at raw bytes lets through every file that can match.
    LiteralMatcher hello("Hello", parseGrepOptions("I").match, 932);
    EXPECT_TRUE(hello.mayMatchRaw("say hELLO"));
    EXPECT_FALSE(hello.mayMatchRaw("say hell o"));
    LiteralMatcher japanese("\xE6\x97\xA5", {}, 932);   // "日" in Shift_JIS, EUC-JP or UTF-8
    EXPECT_TRUE(japanese.mayMatchRaw("x \x93\xFA"));
    EXPECT_TRUE(japanese.mayMatchRaw("x \xC6\xFC"));
    EXPECT_TRUE(japanese.mayMatchRaw("x \xE6\x97\xA5"));
    EXPECT_FALSE(japanese.mayMatchRaw("x y"));
    // A file with a UTF-16 mark is looked at in UTF-16 (little or big end).
    EXPECT_TRUE(hello.mayMatchRaw("\xFF\xFE" + view::convertCodes("say hELLO", "UTF-8", "UTF-16LE")));
    EXPECT_FALSE(hello.mayMatchRaw("\xFF\xFE" + view::convertCodes("say hell o", "UTF-8", "UTF-16LE")));
    EXPECT_TRUE(japanese.mayMatchRaw("\xFE\xFF" + view::convertCodes("x \xE6\x97\xA5", "UTF-8", "UTF-16BE")));
    EXPECT_FALSE(japanese.mayMatchRaw("\xFF\xFE" + view::convertCodes("x y", "UTF-8", "UTF-16LE")));
    LiteralMatcher kana("\xE3\x82\xA2", {true, false, false, false}, 932);   // "ア" ignoring case
    EXPECT_TRUE(kana.matchesLine("\x83\x41", MemoryForm::ShiftJis));
    EXPECT_FALSE(kana.matchesLine("\x83\x61", MemoryForm::ShiftJis));
}

// Ignoring width ("B"), a plain pattern folds full-width ASCII, the ideographic
// space and katakana on both sides, as Find does, in Shift_JIS and UTF-8 alike;
// the option checks stay those of find in files.
TEST(LiteralMatcher, IgnoringWidthFoldsBothSides) {
    struct Case { const char* pattern; const char* options; const char* line; bool match; };
    const Case cases[] = {
        {"A", "B", "xＡy", true},           {"Ａ", "B", "A", true},
        {"A", "", "Ａ", false},             {"a", "BI", "Ａ", true},
        {"a", "B", "Ａ", false},            {" ", "B", "a　b", true},
        {"ｶ", "B", "ガ", true},             {"カ", "B", "ｶﾞ", true},
        {"ガ", "B", "ｶ", true},             {"ｶﾞｷ", "B", "カキ", true},
        {"漢", "B", "漢字", true},          {"漢", "B", "字", false},
        {"A", "B", "ア", false},            // ア's trail byte in Shift_JIS is "A"
        {"表", "B", "表", true},            // its trail byte is a backslash
        {"a\\tb", "B", "a\\tb", true},     {"a\\tb", "B", "a\tb", false},   // no escapes in plain patterns
        {"ＡＢ", "BW", "xAB", false},       {"ＡＢ", "BW", "(AB)", true},
        {"ＡＢ", "BT", " \tAB", true},      {"ＡＢ", "BT", "xAB", false},
        {"ＡＢ", "BE", "ABx", false},       {"ＡＢ", "BE", "xＡＢ", true},
        {"ＡＢ", "BW", "xAB ＡＢ", true},   // a later start passes
    };
    for (const MemoryForm form : {MemoryForm::ShiftJis, MemoryForm::Utf8}) {
        for (const Case& c : cases) {
            std::string error;
            auto m = makeGrepMatcher(c.pattern, parseGrepOptions(c.options), 932, error);
            ASSERT_TRUE(m) << error;
            const std::string line = testing::inForm(c.line, form);
            EXPECT_EQ(m->matchesLine(line, form), c.match)
                << testing::formName(form) << " " << c.pattern << " /" << c.options << " in " << c.line;
            // The quick filters never drop a line that matches.
            if (c.match) {
                EXPECT_TRUE(m->mayMatchRaw(line));
                EXPECT_NE(m->nextCandidate(line + "\n", 0, form), std::string_view::npos);
            }
        }
    }
}

struct GrepRun {
    std::vector<std::string> lines, notes;
    GrepSummary summary;
};

GrepRun grep(const TempTree& t, const std::string& pattern, const std::string& masks, const std::string& letters,
         GrepSink sink = {}, int codePage = 1252) {
    GrepRun r;
    GrepRequest req;
    req.folder = t.root;
    req.masks = masks;
    const GrepOptions o = parseGrepOptions(letters);
    req.subfolders = o.subfolders;
    req.fullPath = o.fullPath;
    req.read.ansiCodePage = codePage;
    req.read.eucRead = true;
    LiteralMatcher m(pattern, o.match, codePage);
    sink.result = [&r](const std::string& l) { r.lines.push_back(l); };
    sink.skipped = [&r](const std::string& n) { r.notes.push_back(n); };
    r.summary = runGrep(req, m, sink);
    return r;
}

TEST(FolderWalk, OrderMasksHiddenFifosAndLinkLoops) {
    TempTree t;
    t.file("b.c", "x\nfind me\nfind me find me\n");
    t.file("a.h", "find me\r\nno\r\n");
    t.file("Makefile", "find me\n");
    t.file(".hidden.c", "find me\n");
    t.file("my file.c", "find me\n");
    t.folder("sub");
    t.file("sub/z.c", "find me\n");
    t.folder(".git");
    t.file(".git/x.c", "find me\n");
    t.link("..", "sub/up");                 // a loop back to the start folder
    t.link("/", "sub/root");                // the whole file system: an ancestor too
    ASSERT_EQ(::mkfifo((t.root + "pipe.c").c_str(), 0600), 0);   // would block if opened

    GrepRun all = grep(t, "find me", "*.c;*.h;*.", "U");
    EXPECT_EQ(all.lines, (std::vector<std::string>{
                             "b.c(2): find me\n", "b.c(3): find me find me\n",   // one line per matching line
                             "\"my file.c\"(1): find me\n", "a.h(1): find me\n", "Makefile(1): find me\n",
                             "sub/z.c(1): find me\n"}));
    EXPECT_TRUE(all.notes.empty());

    GrepRun flat = grep(t, "find me", "*.C", "P");   // no subfolders; full paths
    EXPECT_EQ(flat.lines.size(), 3u);
    EXPECT_EQ(flat.lines[0], t.root + "b.c(2): find me\n");
    // The same tree always gives the same output.
    EXPECT_EQ(grep(t, "find me", "*.c;*.h;*.", "U").lines, all.lines);
}

TEST(FolderWalk, EveryCharacterCodeIsSearchedWithOneUtf8Pattern) {
    const std::string text = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE8\xA1\x8C\n";   // 日本語の行
    for (int codePage : {932, 1252}) {
        TempTree t;
        t.file("1-sjis.txt", "x\n" + view::convertCodes(text, "UTF-8", "CP932"));
        t.file("2-euc.txt", "x\n" + view::convertCodes(text, "UTF-8", "EUC-JP"));
        t.file("3-jis.txt", "x\n" + view::convertCodes(text, "UTF-8", "ISO-2022-JP"));
        t.file("4-utf8.txt", "x\n" + text);
        t.file("5-utf16.txt", "\xFF\xFE" + view::convertCodes("x\n" + text, "UTF-8", "UTF-16LE"));
        GrepRun r = grep(t, "\xE6\x9C\xAC\xE8\xAA\x9E", "*.txt", "", {}, codePage);   // 本語
        std::vector<std::string> want;
        for (const char* name : {"1-sjis.txt", "2-euc.txt", "3-jis.txt", "4-utf8.txt", "5-utf16.txt"})
            want.push_back(std::string(name) + "(2): " + text);
        // Under 1252 the Shift_JIS, EUC and JIS files are no Japanese text.
        if (codePage == 1252) want = {want[3], want[4]};
        EXPECT_EQ(r.lines, want) << codePage;
    }
}

TEST(FolderWalk, OpenDocumentsAreSearchedInMemoryAndEscapeStops) {
    TempTree t;
    t.file("a.txt", "old text\n");
    t.file("b.txt", "needle\n");
    t.file("c.txt", "needle\n");
    GrepSink sink;
    sink.openText = [&t](const std::string& path) -> std::optional<OpenText> {
        if (path != t.root + "a.txt") return std::nullopt;
        return OpenText{MemoryForm::Utf8, {"unsaved needle"}};
    };
    int searched = 0;
    sink.searching = [&searched](const std::string&) { ++searched; };
    sink.stopRequested = [&searched] { return searched >= 2; };
    GrepRun r = grep(t, "needle", "*.*", "", sink);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"a.txt(1): unsaved needle\n", "b.txt(1): needle\n"}));
    EXPECT_TRUE(r.summary.stopped);
}

TEST(FolderWalk, UnreadableFoldersAreNotedAndTheWalkGoesOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
    TempTree t;
    t.folder("closed");
    t.file("closed/a.txt", "needle\n");
    t.file("open.txt", "needle\n");
    ::chmod((t.root + "closed").c_str(), 0);
    GrepRun r = grep(t, "needle", "*.*", "U");
    ::chmod((t.root + "closed").c_str(), 0755);
    EXPECT_EQ(r.lines, (std::vector<std::string>{"open.txt(1): needle\n"}));
    EXPECT_EQ(r.notes.size(), 1u);
}

}  // namespace
}  // namespace tirn::search
