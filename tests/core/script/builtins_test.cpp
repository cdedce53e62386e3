// The built-in table, and the built-ins that need no editor: texts, numbers,
// codes, files, external functions.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/script/builtin_table.h"
#include "core/script/text_codes.h"
#include "script_harness.h"

namespace tirn::script::testing {
namespace {

// The table must hold exactly 120 rows in strictly ascending byte order, which also rules out
// duplicate names.
TEST(ScriptBuiltinTable, SortedCompleteAndFoundByName) {
    auto table = builtinTable();
    ASSERT_EQ(table.size(), 120u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(std::string(table[i - 1].name), std::string(table[i].name));
    for (const auto& row : table) {
        std::string lower = row.name;
        // Lowercasing each name shows findBuiltin ignores case, and the pointer check shows it
        // returns the table's own row.
        for (char& c : lower) c = char(std::tolower(c));
        EXPECT_EQ(findBuiltin(lower), &row);
        // Each row's number must lead back to that same row.
        EXPECT_EQ(builtinByNumber(row.number), &row);
    }
    EXPECT_EQ(findBuiltin("NOPE"), nullptr);
    // findProperty returns an index rather than a row pointer, and the lowercase and uppercase
    // lookups both succeed.
    EXPECT_EQ(propertyTable().size(), 105u);
    EXPECT_EQ(findProperty("vscroll"), 104);
    EXPECT_EQ(findProperty("TIRNSTATE"), 29);
}

// TextsAndNumbers wraps expr in a MsgBox, and value is the exact text that box must show.
struct TextCase {
    const char* expr;  // a String expression
    const char* value;
};

// Worked rows: Val gives 1234, 255, -12 and 0, joined as "1234255-120"; Hex(255) "ff", Hex(-1)
// "ffffffff", Chr(65) "A", Chr(&H4142) "AB", Asc 65 and 0 give "ffffffffffAAB650"; RGB(1, 2, 3) is
// 1 + 2*256 + 3*65536 = 197121, and 256 as red gives 0.
const TextCase kTexts[] = {
    {"Mid(\"abcdef\", 3, 0)", "cdef"},
    {"Mid(\"abcdef\", 7, 2)", ""},
    {"Mid(\"abcdef\", 0, 2)", "ab"},
    {"Str(Val(\"1,234\")) + Str(Val(\"&HFF\")) + Str(Val(\" -12x\")) + Str(Val(\"&Q1\"))", "1234255-120"},
    {"Str(InStr(\"abc\", \"\")) + Str(InStr(\"abcbc\", \"bc\")) + Str(InStr(\"abc\", \"z\"))", "020"},
    {"Left(\"abc\", 5) + Right(\"abc\", 2) + Right(\"abc\", -1) + Left(\"abc\", -1)", "abcbcabc"},
    {"UCase(\"aBc1\") + LCase(\"AbC\")", "ABC1abc"},
    {"\"[\" + LTrim(\"  a \") + \"][\" + RTrim(\" a  \") + \"][\" + Trim(\" a \") + \"]\"", "[a ][ a][a]"},
    {"Hex(255) + Hex(-1) + Chr(65) + Chr(&H4142) + Str(Asc(\"A\")) + Str(Asc(\"\"))", "ffffffffffAAB650"},
    {"Str(Len(Space(3))) + Str(Len(Space(-2)))", "30"},
    {"Str(Abs(-5)) + Str(RGB(1, 2, 3)) + Str(RGB(256, 0, 0))", "51971210"},
    {"Str(5 + Len(Alloc(3)))", "5"},
    {"Str(SJISToJIS(&H82A0)) + \",\" + Str(JISToSJIS(&H2422)) + \",\" + Hex(SJISToEUC(&H889F)) + \",\" + Hex(EUCToSJIS(&HB0A1))",
     "9250,33440,b0a1,889f"},
    {"Hex(JISToEUC(&H3021)) + Hex(EUCToJIS(&HB0A1))", "b0a13021"},
    {"LeftMB(\"abc\", 2) + RightMB(\"abc\", 1) + MidMB(\"abcd\", 2, 2)", "abcbc"},
    {"Environ(\"TIRN_SCRIPT_TEST_VALUE\")", "a long value that is kept whole"},
};

TEST(ScriptBuiltins, WaitKeepsTheWindowAliveAndCtrlBreakEndsIt) {
    tirn::testing::FakeHost host;
    // The fake host reports Ctrl+Break on its third poll, so Wait(60000) is cut short and MsgBox
    // is never reached.
    host.breakAfterPolls = 3;   // the run's first poll, then two inside the wait
    Outcome o = runText("Main()\nWait(60000)\nMsgBox(\"after\")\nEnd\n", {}, &host);
    EXPECT_EQ(o.end, RunEnd::Broken);
    EXPECT_TRUE(o.shown.empty());          // the script ended in the wait
    EXPECT_GE(host.eventsProcessed, 2);    // the window was served while waiting

    tirn::testing::FakeHost other;
    // Without a break, DoEvents and a 30 ms wait run through and the box shows "done".
    EXPECT_EQ(runText("Main()\nDoEvents()\nWait(30)\nMsgBox(\"done\")\nEnd\n", {}, &other).shown,
              std::vector<std::string>{"done"});
    EXPECT_GE(other.eventsProcessed, 3);   // DoEvents, the wait, after the box
}

TEST(ScriptBuiltins, TextsAndNumbers) {
    ::setenv("TIRN_SCRIPT_TEST_VALUE", "a long value that is kept whole", 1);
    for (const auto& c : kTexts) {
        std::string src = std::string("Main()\nMsgBox(") + c.expr + ")\nEnd\n";
        EXPECT_EQ(shownBy(src), c.value) << c.expr;
    }
}

TEST(ScriptBuiltins, LodbAndStobStayInsideTheirText) {
    // Stob stores &H4241 low byte first, so b becomes "AB", Lodb(b, 1) reads 66, and Len stays 2.
    EXPECT_EQ(shownBy("Main()\nDim b$\nb = Alloc(2)\nStob(b, 0, &H4241)\nMsgBox(b + Str(Lodb(b, 1)) + Str(Len(b)))\nEnd\n"),
              "AB662");
    // Offset 12 lies past the 2-byte text, so the run stops with the range error.
    EXPECT_EQ(shownBy("Main()\nDim b$\nb = Alloc(2)\nStob(b, 12, 1)\nEnd\n"),
              "stop: Array index out of range.\nThe script was stopped.");
    // A negative offset is refused the same way.
    EXPECT_EQ(shownBy("Main()\nMsgBox(Str(Lodb(\"ab\", -1)))\nEnd\n"),
              "stop: Array index out of range.\nThe script was stopped.");
}

TEST(ScriptBuiltins, UnreadableTextArgumentIsReportedAndReadAsEmpty) {
    tirn::testing::FakeHost host;
    // s$ is given a number; Len reads it as empty and shows "0", while the host first shows the
    // memory-access message and then the box.
    Outcome o = runText("Main()\nDim s$\ns = 12345\nMsgBox(Str(Len(s)))\nEnd\n", {}, &host);
    ASSERT_EQ(o.shown.size(), 1u);
    EXPECT_EQ(o.shown[0], "0");
    ASSERT_GE(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].text.rfind("Illegal memory access occured.", 0), 0u);
}

TEST(ScriptBuiltins, WidthConversionInShiftJis) {
    // ｶﾞ (voiced), ﾊﾟ (semi-voiced), A and 1 become full width, and back.
    EXPECT_EQ(hanToZen("\xb6\xde\xca\xdf" "A1", 932), "\x83\x4b\x83\x70\x82\x60\x82\x50");
    // The last two-byte character passes through unchanged, while the others go back to half
    // width.
    EXPECT_EQ(zenToHan("\x83\x4b\x83\x70\x82\x60\x82\x50\x88\x9f", 932), "\xb6\xde\xca\xdf" "A1\x88\x9f");
    // Under code page 1252 the text is left as it is.
    EXPECT_EQ(hanToZen("abc", 1252), "abc");
}

TEST(ScriptBuiltins, FilesReadWriteSeekAndList) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps runs from different processes apart.
    fs::path dir = fs::temp_directory_path() / ("tirn_script_files_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string d = dir.string();
    std::string src =
        "Main()\nDim h, line$, n\n"
        "h = FOpen(\"" + d + "/a.txt\", \"w\")\n"
        "FPutS(h, \"one\\r\\ntwo\")\n"   // placeholder replaced below
        "FPutInt(h, 2, &H4443)\n"
        "FClose(h)\n"
        "h = FOpen(\"" + d + "/a.txt\", \"\")\n"
        "While Not EOF(h)\nline = line + \"[\" + FGetS(h) + \"]\"\nn = n + 1\nWend\n"
        "MsgBox(line + Str(n) + Str(FSeek(h, 0, 0)) + Str(FGetInt(h, 2)) + Str(FSeek(h, -2, 1)))\n"
        "FClose(h)\n"
        "MsgBox(Str(FCopy(\"" + d + "/a.txt\", \"" + d + "/B.TXT\")) + Dir(\"" + d + "/*.txt\") + \",\" + Dir(\"\") + \",\" + Dir(\"\"))\n"
        "MsgBox(Str(FKill(\"" + d + "/a.txt\")) + Str(FKill(\"" + d + "/a.txt\")) + Str(FOpen(\"" + d + "/none\", \"r\")))\n"
        "End\n";
    // Texts cannot hold a line end, so the file gets one through Chr.
    size_t p = src.find("\"one\\r\\ntwo\"");
    // 12 is the length of the quoted placeholder with its quotes: 1 + 3 + 2 + 2 + 3 + 1.
    src.replace(p, 12, "\"one\" + Chr(13) + Chr(10) + \"two\" + Chr(10)");
    // After FSeek to 0, FGetInt(h, 2) reads "on" low byte first, 0x6E6F = 28271. Dir("*.txt") also
    // matches B.TXT, and Dir("") continues the listing until it gives empty text. The three boxes
    // appear separated by "|".
    EXPECT_EQ(shownBy(src), "[one\n][two\n][CD]30282719|1B.TXT,a.txt,|100");
    fs::remove_all(dir);
}

// An endless source of zero bytes gives lines of nothing, one bounded read at a
// time, instead of a call that never returns.
TEST(ScriptBuiltins, FgetsOnEndlessZeroBytesReturns) {
    // Str of the comparison shows 1 for true, so the second read also returned empty text.
    EXPECT_EQ(shownBy("Main()\nDim h, s$\nh = FOpen(\"/dev/zero\", \"r\")\ns = FGetS(h)\n"
                      "MsgBox(\"[\" + s + \"]\" + Str(FGetS(h) = \"\"))\nFClose(h)\nEnd\n"),
              "[]1");
    tirn::testing::FakeHost host;
    // The second poll comes during the read, so the break ends the script there, before MsgBox.
    host.breakAfterPolls = 2;   // the run's first poll, then the one in the read
    Outcome o = runText("Main()\nDim h\nh = FOpen(\"/dev/zero\", \"r\")\nFGetS(h)\nMsgBox(\"after\")\nEnd\n", {}, &host);
    EXPECT_EQ(o.end, RunEnd::Broken);
    EXPECT_TRUE(o.shown.empty());
}

// Indices whose byte offset wraps round 32 bits must not land inside the array.
TEST(ScriptBuiltins, ArrayIndexThatWouldWrapIsOutOfRange) {
    const char* kStop = "stop: Array index out of range.\nThe script was stopped.";
    struct Case { const char* access; std::string shown; };
    // Following the same formula, a(-1073741823) gives (-2^30) * 4 = -2^32, which wraps to element
    // 1. The rows expecting "0" are allowed writes that touch neither a(1) nor b(1, 3), so the
    // shown sum stays 0.
    const Case cases[] = {
        {"a(1073741825) = 7", kStop},            // (2^30 + 1 - 1) * 4 wraps to 0, element 1
        {"a(1073741826) = 7", kStop},
        {"a(-1073741823) = 7", kStop},
        {"b(1, 1073741825) = 7", kStop},         // the later index alone wraps
        {"b(357913943, 1) = 7", kStop},          // * 12 wraps to 8: element (1, 3)
        {"b(1, 4) = 7", "0"},                    // past its row but inside the array: as before
        {"a(3) = 7", "0"},
    };
    for (const Case& c : cases) {
        std::string src = std::string("Main()\nDim a(3), b(2, 3)\n") + c.access + "\nMsgBox(Str(a(1) + b(1, 3)))\nEnd\n";
        EXPECT_EQ(shownBy(src), c.shown) << c.access;
    }
}

TEST(ScriptBuiltins, DeclaredLibraryFunctions) {
    ::setenv("TIRN_SCRIPT_TEST_VALUE", "a long value that is kept whole", 1);
    // snprintf goes through the variadic ".." declaration and fills the Alloc'd b with "42-x";
    // strlen gives 5, abs(-3) gives 3, and getenv comes back as a String.
    EXPECT_EQ(shownBy("Declare Function strlen Lib \"libc.so.6\" (s)\n"
                      "Declare Function abs Lib \"libc.so.6\" (n)\n"
                      "Declare Function getenv Lib \"libc.so.6\" (name) As String\n"
                      "Declare Function snprintf Lib \"libc.so.6\" (buf, size, fmt, ..)\n"
                      "Main()\nDim b$\nb = Alloc(20)\nsnprintf(b, 20, \"%d-%s\", 42, \"x\")\n"
                      "MsgBox(Str(strlen(\"hello\")) + Str(abs(-3)) + getenv(\"TIRN_SCRIPT_TEST_VALUE\") + b)\nEnd\n"),
              "53a long value that is kept whole42-x");
    // The missing library is reported as a run-time stop at the call, naming both the routine and
    // the library.
    EXPECT_EQ(shownBy("Declare Sub nothing Lib \"libnothing-here.so\"\nMain()\nnothing()\nEnd\n"),
              "stop: Cannot call nothing in the library libnothing-here.so.\nThe script was stopped.");
}

}  // namespace
}  // namespace tirn::script::testing
