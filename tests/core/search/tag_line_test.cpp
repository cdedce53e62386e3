// The tag-line forms: find-in-files results (quoted or not), compiler
// messages with drive letters, paths and extensions, names with spaces and in
// Japanese, the fallback before "(", and the return stack.
#include "core/search/tag_line.h"
#include "core/search/tag_return.h"

#include <gtest/gtest.h>

#include "core/view/code_convert.h"

namespace tirn::search {
namespace {

using view::TextForm;

TEST(TagLine, EveryFormGivesNameAndLine) {
    // The column is 0 wherever the line gives none. Only the compiler form "file:line:col" in
    // these cases yields a column.
    struct Case { const char* line; const char* name; uint64_t number; uint64_t column; };
    const Case cases[] = {
        {"src/main.cpp(12): int x;", "src/main.cpp", 12, 0},
        {"\"my docs/a b.txt\"(7): text: with (parens) 99", "my docs/a b.txt", 7, 0},
        {"\"a(1).txt\"(3): x", "a(1).txt", 3, 0},
        {"C:\\work\\src\\tools.c(40) : error C2065", "C:\\work\\src\\tools.c", 40, 0},
        {"foo.c:120:5: error: 'x' undeclared", "foo.c", 120, 5},
        {"/home/u/p/lib.h:8: warning", "/home/u/p/lib.h", 8, 0},
        {"In file included from ../inc/a.h:3,", "../inc/a.h", 3, 0},
        {"Error E2451 prog.cpp 31: Undefined symbol", "prog.cpp", 31, 0},
        {"  at util.js line 5", "util.js", 5, 0},
        {"Makefile(9): *** missing separator", "Makefile", 9, 0},      // no full stop: before "("
        {"Makefile (9)", "Makefile", 9, 0},
        {"README: see (notes)", "README: see", 1, 0},                   // ": " stops, no digit
        {"::lib.a::(4)", "lib.a", 4, 0},                                // colons trimmed
        {"x.c(99999999999999999999999): huge", "x.c", UINT64_MAX, 0},   // clamps
        {"\"unterminated name", "unterminated name", 1, 0},
    };
    for (const Case& c : cases) {
        const TagReference r = parseTagLine(c.line, TextForm::SingleByte);
        // ASSERT ends the whole test at the first line that finds no tag, so the field checks
        // never compare the fields of a failed parse.
        ASSERT_TRUE(r.found) << c.line;
        EXPECT_EQ(r.name, c.name) << c.line;
        EXPECT_EQ(r.line, c.number) << c.line;
        EXPECT_EQ(r.column, c.column) << c.line;
    }
}

TEST(TagLine, WithoutANameItIsNoTag) {
    // An empty quoted name, or a name made only of colons that are trimmed away, counts as no tag
    // even when a line number follows.
    for (const char* line : {"", "just words here", "\"\"(3)", "::(5)"})
        EXPECT_FALSE(parseTagLine(line, TextForm::SingleByte).found) << line;
}

TEST(TagLine, JapaneseNamesInEachMemoryForm) {
    // "表" in Shift_JIS is 0x95 0x5C: its trail byte must not pass for a backslash.
    const std::string utf8Name = "資料/表.txt";
    const std::string utf8Line = "\"" + utf8Name + "\"(5): 表 の 行";
    // The expected Shift_JIS name comes from the same conversion as the line. The parser must
    // therefore hand back the name's bytes untouched in that form.
    const std::string sjisName = view::convertCodes(utf8Name, "UTF-8", "CP932");
    const std::string sjisLine = view::convertCodes(utf8Line, "UTF-8", "CP932");
    EXPECT_EQ(parseTagLine(utf8Line, TextForm::Utf8).name, utf8Name);
    EXPECT_EQ(parseTagLine(sjisLine, TextForm::ShiftJis).name, sjisName);
    // An unquoted name must end just before "(", even though a trail byte of "表" could be mistaken
    // for a backslash.
    const std::string bare = view::convertCodes("表.txt(2): x", "UTF-8", "CP932");
    const TagReference r = parseTagLine(bare, TextForm::ShiftJis);
    EXPECT_EQ(r.name, view::convertCodes("表.txt", "UTF-8", "CP932"));
    EXPECT_EQ(r.line, 2u);
}

TEST(TagLine, RelativeNamesResolveAgainstTheHoldersFolder) {
    // A relative name is joined to the folder, and a "/" is added only when the folder lacks one.
    // An absolute name is kept as it is. An empty folder leaves the name unchanged.
    EXPECT_EQ(resolveTagPath("a/b.c", "/proj/"), "/proj/a/b.c");
    EXPECT_EQ(resolveTagPath("b.c", "/proj"), "/proj/b.c");
    EXPECT_EQ(resolveTagPath("/etc/x", "/proj/"), "/etc/x");
    EXPECT_EQ(resolveTagPath("b.c", ""), "b.c");
}

TEST(TagReturn, BackGoesToTheNewestWindowStillOpen) {
    TagReturnStack s;
    // 0 is the "nothing to go back to" answer. The predicate tells pop which window ids are still
    // open.
    EXPECT_EQ(s.pop([](uint64_t) { return true; }), 0u);
    s.push(1);
    s.push(2);
    s.push(3);
    auto open = [](uint64_t id) { return id != 3; };   // window 3 was closed
    // Window 3 is newest but the predicate calls it closed, so pop passes over it and returns 2.
    EXPECT_EQ(s.pop(open), 2u);
    EXPECT_EQ(s.pop(open), 1u);
    EXPECT_EQ(s.pop(open), 0u);
    // This pushes more ids than kDepth. The newest one must still be on top, and it is open
    // because it is not 3.
    for (uint64_t i = 1; i <= TagReturnStack::kDepth + 5; ++i) s.push(i);
    EXPECT_EQ(s.pop(open), TagReturnStack::kDepth + 5);
}

}  // namespace
}  // namespace tirn::search
