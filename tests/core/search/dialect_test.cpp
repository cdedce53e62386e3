// The expression dialect and plain patterns: what each pattern finds in a text,
// in every memory form that can hold the text, and the patterns refused.
#include <gtest/gtest.h>

#include "search_fixture.h"

namespace tirn::search {
namespace {

using testing::walk;
using List = std::vector<std::string>;

constexpr MemoryForm kAllForms[] = {MemoryForm::SingleByte, MemoryForm::ShiftJis, MemoryForm::Utf8};
constexpr MemoryForm kJapaneseForms[] = {MemoryForm::ShiftJis, MemoryForm::Utf8};

struct Case {
    const char* pattern;
    const char* letters;
    const char* text;
    List found;  // "LINE:TEXT" in walk order
};

void runCases(const std::vector<Case>& cases, const MemoryForm* forms, size_t formCount) {
    for (const Case& c : cases)
        for (size_t f = 0; f < formCount; ++f)
            EXPECT_EQ(walk(c.pattern, c.letters, c.text, forms[f]), c.found)
                << "pattern " << c.pattern << " /" << c.letters << " in " << testing::formName(forms[f]);
}

TEST(Dialect, ExpressionsFindWhatTheDialectSays) {
    runCases({
        {"a+", "R", "caaab", {"1:aaa"}},
        {"ab|abcd", "R", "abcx", {}},  // the longer branch is followed and gets stuck
        {"ab|abcd", "R", "abx abcd", {"1:ab", "1:abcd"}},
        {"a.*b", "R", "axb", {"1:axb"}},
        {"[a-z]*x", "R", "abx", {"1:abx"}},
        {"[ab][xz]y|[bc][xz]y", "R", "bxzy bzy", {"1:bzy"}},  // never more than a path allows
        {"[a-z]", "RI", "1Q", {"1:Q"}},
        {"1[^0-9]2", "R", "1\n2", {"1:1\n2"}},  // a negated class takes the line end
        {"1.2", "R", "1\n2", {}},               // the dot never does
        {"^ab", "R", "ab ab\nab", {"1:ab", "2:ab"}},
        {"ab$", "R", "ab ab\nab", {"1:ab", "2:ab"}},
        {"a^b|a$b", "R", "a^b a$b", {"1:a^b", "1:a$b"}},  // anchors elsewhere are characters
        {"x\\$", "R", "x$ x", {"1:x$"}},                  // an escaped dollar is no anchor
        {"[z-a]", "R", "az-", {}},                        // a reversed range holds nothing
        {"[a-]", "R", "b-a", {"1:-", "1:a"}},
        {"[]x]", "R", "a]x", {"1:]", "1:x"}},
        {"\\x61", "RI", "aA", {"1:a", "1:A"}},  // an escape folds like any other character
        {"\\N", "RI", "a\nb", {"1:\n"}},
        {"a\\", "R", "a\\b", {"1:a\\"}},  // a trailing backslash stands for itself
        {"(ab)?c", "R", "abc c", {"1:abc", "1:c"}},
    }, kAllForms, std::size(kAllForms));
}

TEST(Dialect, PlainPatternsDecodeEscapesAndFold) {
    runCases({
        {"\\t", "", "a\tb", {"1:\t"}},
        {"\\x41", "", "xAa", {"1:A"}},
        {"\\x61", "I", "aA", {"1:a", "1:A"}},
        {"b\\nc", "", "ab\ncd", {"1:b\nc"}},
        {"a.b", "", "a.b axb", {"1:a.b"}},  // no expression characters in plain mode
        {"abc", "W", "abc xabc abc_ abc1 abc", {"1:abc", "1:abc", "1:abc"}},  // "_" is no letter
        {"abc", "T", "abc abc\nabc", {"1:abc", "2:abc"}},
        {"abc", "E", "abc abc\nabc", {"1:abc", "2:abc"}},
        {"AB", "I", "ab Ab aB", {"1:ab", "1:Ab", "1:aB"}},
        {"", "", "abc", {}},
    }, kAllForms, std::size(kAllForms));
}

TEST(Dialect, JapaneseTextMatchesAlikeInShiftJisAndUtf8) {
    runCases({
        {"A", "", "アA", {"1:A"}},        // ア is 0x83 0x41 in Shift_JIS: its trail byte is no match
        {"a", "I", "アa", {"1:a"}},
        {"[A-Z]", "R", "アZ", {"1:Z"}},
        {".", "R", "日a", {"1:日", "1:a"}},
        {"abc", "W", "日本abc語 xabc Ｂabc", {"1:abc", "1:abc"}},  // Ｂ ends in the byte "a"
        {"ｶ", "Z", "カ ｶﾞ ガ", {"1:カ", "1:ｶﾞ", "1:ガ"}},
        {"A", "Z", "Ａa", {"1:Ａ"}},
        {"a", "ZI", "Ａａa", {"1:Ａ", "1:ａ", "1:a"}},
        {"ＡＢ", "Z", "AB", {"1:AB"}},
        {" ", "Z", "a　b", {"1:　"}},
        {"[あ-ん]+", "R", "ひらがなカタカナ", {"1:ひらがな"}},
        {"表", "", "表示\\表", {"1:表", "1:表"}},  // 表 ends in the byte "\"
        {"示\\\\", "", "表示\\", {"1:示\\"}},
    }, kJapaneseForms, std::size(kJapaneseForms));
}

TEST(Dialect, EquivalentExpressions) {
    struct Pair {
        const char* a;
        const char* b;
    };
    const Pair pairs[] = {{"a+", "aa*"}, {"a**", "a*"}, {"*abc", "abc"}, {"+*x", "x"}, {"a*+", "a*"}};
    const std::string text = "xaabc abcaaa\na";
    for (const Pair& p : pairs)
        for (MemoryForm f : kAllForms) EXPECT_EQ(walk(p.a, "R", text, f), walk(p.b, "R", text, f)) << p.a;
}

TEST(Dialect, MatchesHoldAtMost255Characters) {
    const std::string line(256, 'a');
    for (MemoryForm f : kAllForms) {
        // From the first a the automaton reads 256 characters without a decision.
        const List star = walk("a*", "R", line, f);
        ASSERT_FALSE(star.empty());
        EXPECT_EQ(star[0], "1:" + std::string(255, 'a'));
        EXPECT_EQ(walk(std::string(255, 'a'), "", line, f), List{"1:" + std::string(255, 'a')});
    }
}

TEST(Dialect, BadPatternsAreRefusedWithAReason) {
    struct Bad {
        std::string pattern;
        const char* letters;
        PatternError error;
    };
    std::string manyStars;
    for (int i = 0; i < 50; ++i) manyStars += "a*";
    const Bad cases[] = {
        {std::string(256, 'a'), "", PatternError::TooLong},
        {std::string(256, 'a'), "R", PatternError::TooLong},
        {"(ab", "R", PatternError::UnclosedGroup},
        {"a)b", "R", PatternError::UnexpectedText},
        {"a??", "R", PatternError::UnexpectedText},
        {"[ab", "R", PatternError::UnclosedClass},
        {manyStars, "R", PatternError::TooManyStates},
        {"(a|b)*a(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)(a|b)", "R", PatternError::TooManyDfaStates},
    };
    for (const Bad& b : cases) {
        const Pattern p = Pattern::compile(b.pattern, parseOptions(b.letters), MemoryForm::ShiftJis);
        EXPECT_EQ(p.error(), b.error) << b.pattern;
        EXPECT_TRUE(p.empty());
        EXPECT_FALSE(p.errorMessage().empty());
    }
    // An escape at the end, "+*" alone, invalid double-byte bytes: all compile.
    for (const std::string& ok : {std::string("ab\\"), std::string("+*"), std::string("\x81\x20\xFF")})
        EXPECT_TRUE(Pattern::compile(ok, parseOptions("R"), MemoryForm::ShiftJis).ok()) << ok;
    // 255 bytes fit a plain pattern; a chain of 99 characters fits the
    // deterministic states of an expression (one per character and the start), 100 do not.
    EXPECT_TRUE(Pattern::compile(std::string(255, 'a'), {}, MemoryForm::ShiftJis).ok());
    EXPECT_TRUE(Pattern::compile(std::string(99, 'a'), parseOptions("R"), MemoryForm::ShiftJis).ok());
    EXPECT_EQ(Pattern::compile(std::string(100, 'a'), parseOptions("R"), MemoryForm::ShiftJis).error(),
              PatternError::TooManyDfaStates);
}

TEST(Dialect, AnchorsTurnOnTheLineOptions) {
    const Pattern p = Pattern::compile("^ab$", parseOptions("R"), MemoryForm::SingleByte);
    EXPECT_TRUE(p.options().lineTop);
    EXPECT_TRUE(p.options().lineEnd);
    EXPECT_EQ(p.prepared(), "ab");
    EXPECT_EQ(walk("^", "R", "ab\ncd", MemoryForm::SingleByte), (List{"1:", "2:"}));
}

}  // namespace
}  // namespace tirn::search
