// Small programs and what they show: each statement form, each operator
// level, texts and their ownership, procedures, arrays, includes.
#include <gtest/gtest.h>

#include "script_harness.h"

namespace tirn::script::testing {
namespace {

// One table entry: a program and the text it should show, in the form that shownBy produces.
struct ProgramCase {
    const char* name;
    const char* source;
    const char* shown;
};

// Most programs show values with MsgBox(Str(...)); "|" separates boxes.
const ProgramCase kPrograms[] = {
    {"left association", "Main()\nMsgBox(Str(3 - 2 - 1))\nEnd\n", "0"},
    {"both divisions truncate", "Main()\nMsgBox(Str(7 \\ 2) + Str(7 / 2) + Str(-7 / 2))\nEnd\n", "33-3"},
    {"caret is exclusive or", "Main()\nMsgBox(Str(6 ^ 3))\nEnd\n", "5"},
    {"not binds to the primary", "Main()\nMsgBox(Str(Not 0 = 1))\nEnd\n", "1"},
    {"level 4 binds tighter than 3", "Main()\nMsgBox(Str(2 + 3 * 4) + \",\" + Str((2 + 3) * 4))\nEnd\n", "14,20"},
    {"leading minus covers the term", "Main()\nDim a\na = 2\nMsgBox(Str(-a * 3 + 1))\nEnd\n", "-5"},
    {"mod and bit operators",
     "Main()\nMsgBox(Str(17 Mod 5) + Str(6 & 3) + Str(6 | 3) + Str(1 << 4) + Str((-16) >> 28))\nEnd\n",
     "2271615"},
    {"shift counts use five bits", "Main()\nMsgBox(Str(1 << 33))\nEnd\n", "2"},
    {"comparisons give 0 or 1",
     "Main()\nMsgBox(Str(1 < 2) + Str(2 <= 1) + Str(3 >= 3) + Str(1 <> 1) + Str(4 > 2) + Str(5 = 5))\nEnd\n",
     "101011"},
    {"logical operators", "Main()\nMsgBox(Str(2 And 3) + Str(0 Or 0) + Str(5 Xor 1) + Str(1 = 1 And 2 = 2))\nEnd\n",
     "1001"},
    {"arithmetic wraps", "Main()\nDim x\nx = 2147483647\nx = x + 1\nMsgBox(Str(x) + \" \" + Str(x / (-1)))\nEnd\n",
     "-2147483648 -2147483648"},
    {"min mod minus one", "Main()\nDim x\nx = &H80000000\nMsgBox(Str(x Mod (-1)))\nEnd\n", "0"},
    {"hex literal and true/false", "Main()\nMsgBox(Str(&Hff + True + False))\nEnd\n", "256"},
    {"text concatenation and comparison",
     "Main()\nDim a$\na = \"ab\" + \"cd\"\nMsgBox(a + Str(a = \"abcd\") + Str(\"a\" < \"b\") + Str(\"b\" <= \"a\"))\nEnd\n",
     "abcd110"},
    {"assignment copies texts",
     "Main()\nDim a$, b$\na = \"x\"\nb = a\na = \"y\"\nMsgBox(b + a)\nEnd\n", "xy"},
    {"semicolons separate statements", "Main()\nDim a; a = 4;\nMsgBox(Str(a))\nEnd\n", "4"},
    {"Rem starts a comment even in a longer word",
     "Main()\nDim x\nx = 1\nRemain x = 2\nx = x + 1 ' comment\nMsgBox(Str(x))\nEnd\n", "2"},
    {"for runs once when start passes the limit",
     "Main()\nDim i, n\nFor i = 5 To 1\nn = n + 1\nNext\nMsgBox(Str(n) + Str(i))\nEnd\n", "15"},
    {"for leaves the variable at the limit",
     "Main()\nDim i, s\nFor i = 1 To 3\ns = s + i\nNext i\nMsgBox(Str(s) + Str(i))\nEnd\n", "63"},
    {"for with negative step",
     "Main()\nDim i, t$\nFor i = 3 To 1 Step -1\nt = t + Str(i)\nNext\nMsgBox(t)\nEnd\n", "321"},
    {"while and exit",
     "Main()\nDim i\nWhile 1\ni = i + 1\nIf i = 4 Then Exit\nWend\nMsgBox(Str(i))\nEnd\n", "4"},
    {"do while and do until test first",
     "Main()\nDim i, j\nDo While i < 3\ni = i + 1\nLoop\nDo Until j >= 0\nj = 9\nLoop\nMsgBox(Str(i) + Str(j))\nEnd\n",
     "30"},
    {"do loop until tests after",
     "Main()\nDim i, j\nDo\ni = i + 1\nLoop Until 1\nDo\nj = j + 1\nLoop While j < 5\nMsgBox(Str(i) + Str(j))\nEnd\n",
     "15"},
    {"exit leaves only the inner loop",
     "Main()\nDim i, j, n\nFor i = 1 To 3\nFor j = 1 To 10\nIf j = 2 Then Exit\nn = n + 1\nNext\nNext\nMsgBox(Str(n))\nEnd\n",
     "3"},
    {"exit outside a loop leaves the procedure",
     "Sub s()\nMsgBox(\"in\")\nExit\nMsgBox(\"never\")\nEnd Sub\nMain()\ns()\nMsgBox(\"back\")\nEnd\n",
     "in|back"},
    {"block if with else if chain",
     "Function f(x)\nIf x = 1 Then\nReturn 10\nElse If x = 2 Then\nReturn 20\nElse\nReturn 30\nEnd If\nEnd\n"
     "Main()\nMsgBox(Str(f(1)) + Str(f(2)) + Str(f(3)))\nEnd\n",
     "102030"},
    {"block if without else", "Main()\nDim x\nIf 0 Then\nx = 1\nEnd If\nMsgBox(Str(x))\nEnd\n", "0"},
    {"select case on integers and texts",
     "Function f$(x)\nSelect Case x\nCase 1\nReturn \"one\"\nCase 2\nReturn \"two\"\nCase Else\nReturn \"many\"\nEnd Select\nEnd\n"
     "Function g(t$)\nSelect Case t\n\nCase \"a\"\nReturn 1\nCase \"b\"\nReturn 2\nEnd Select\nReturn 0\nEnd\n"
     "Main()\nMsgBox(f(1) + f(2) + f(7) + Str(g(\"b\")) + Str(g(\"z\")))\nEnd\n",
     "onetwomany20"},
    {"select keeps the stack balanced in a loop",
     "Main()\nDim i, n\nFor i = 1 To 5000\nSelect Case i Mod 3\nCase 0\nn = n + 1\nEnd Select\nNext\nMsgBox(Str(n))\nEnd\n",
     "1666"},
    {"forward call and recursion",
     "Main()\nMsgBox(Str(fact(10)) + Str(sum(3, 4)))\nEnd\nFunction fact(n)\nIf n <= 1 Then Return 1\nReturn n * fact(n - 1)\nEnd\n"
     "Proc sum(a, b)\nReturn a + b\nEnd\n",
     "36288007"},
    {"procedure falling off its end returns 0", "Function f()\nEnd\nMain()\nMsgBox(Str(f() + 1))\nEnd\n", "1"},
    {"text built in a procedure survives the return",
     "Function f$(a$)\nDim t$\nt = a + \"!\"\nReturn t + \"?\"\nEnd\nMain()\nDim r$\nr = f(\"hi\")\nMsgBox(r + f(\"x\"))\nEnd\n",
     "hi!?x!?"},
    {"assigning a text parameter leaves the caller's text",
     "Sub s(p$)\np = \"changed\"\nEnd\nMain()\nDim a$\na = \"kept\"\ns(a)\nMsgBox(a)\nEnd\n", "kept"},
    {"static keeps its value between calls",
     "Function counter()\nStatic n\nn = n + 1\nReturn n\nEnd\nMain()\ncounter()\ncounter()\nMsgBox(Str(counter()))\nEnd\n",
     "3"},
    {"globals and constants",
     "Const LIMIT = 3\nConst GREETING$ = \"hey\"\nDim total\nMain()\nDim i\nFor i = 1 To LIMIT\ntotal = total + i\nNext\nMsgBox(GREETING + Str(total))\nEnd\n",
     "hey6"},
    {"arrays with the default base",
     "Dim g(3)\nMain()\nDim a(2, 3), i, j, s\nFor i = 1 To 2\nFor j = 1 To 3\na(i, j) = i * 10 + j\nNext\nNext\n"
     "g(3) = a(2, 3)\nFor i = 1 To 3\ns = s + g(i)\nNext\nMsgBox(Str(a(1, 2)) + Str(s))\nEnd\n",
     "1223"},
    {"arrays with option base 0 and texts",
     "Option Base 0\nDim t$(2)\nMain()\nDim u$(2)\nt(0) = \"a\"\nt(1) = \"b\"\nu(1) = t(0) + t(1)\nMsgBox(u(1) + t(0))\nEnd\n",
     "aba"},
    {"index outside an array stops the script",
     "Main()\nDim a(3), i\ni = 4\na(i) = 1\nMsgBox(\"never\")\nEnd\n",
     "stop: Array index out of range.\nThe script was stopped."},
    {"index below the base stops the script",
     "Dim a(3)\nMain()\nMsgBox(Str(a(0)))\nEnd\n",
     "stop: Array index out of range.\nThe script was stopped."},
    {"division by zero stops the script",
     "Main()\nDim z\nMsgBox(Str(1 / z))\nEnd\n", "stop: Division by zero.\nThe script was stopped."},
    {"endless recursion overflows the stack",
     "Function f(n)\nReturn f(n + 1)\nEnd\nMain()\nf(1)\nEnd\n", "stop: Stack overflow!!"},
    {"an integer used as a text stops the script",
     "Main()\nDim a$\na = 5\nMsgBox(a + \"x\")\nEnd\n",
     "stop: A value used as text is not a text of this script.\nThe script was stopped."},
    {"property assignment is allowed for writable ones",
     "Main()\n.PARMA = 42\n.PARMSTRA = \"p\"\nMsgBox(Str(.PARMA) + .PARMSTRA + Str(.TIRNSTATE))\nEnd\n", "42p0"},
    {"editor built-ins are not available here",
     "Main()\nInsertString(\"x\")\nEnd\n", "stop: INSERTSTRING is not available here.\nThe script was stopped."},
    {"call statement", "Sub s(a)\nMsgBox(Str(a))\nEnd\nMain()\nCall s(7)\nEnd\n", "7"},
    {"empty main runs without effect", "Main()\nEnd\n", ""},
};

TEST(ScriptLanguage, ProgramsShowExpectedResults) {
    for (const auto& c : kPrograms) EXPECT_EQ(shownBy(c.source), c.shown) << c.name;
}

TEST(ScriptLanguage, IncludeReadsFileOnceAndRelativeToIncluder) {
    // a.tns includes b.tns, and b.tns includes a.tns back. The program finishes only because each
    // file is read once. b.tns is looked up next to its includer in /s/lib, and the uppercase
    // #INCLUDE is accepted as well.
    std::map<std::string, std::string> files = {
        {"/s/lib/a.tns", "#include \"b.tns\"\nFunction twice(x)\nReturn 2 * x\nEnd\n"},
        {"/s/lib/b.tns", "#INCLUDE \"a.tns\"\nFunction thrice(x)\nReturn 3 * x\nEnd\n"},
    };
    // "lib\\a.tns", with a backslash, is resolved against /s/, the folder of "/s/test.tns", to
    // become "/s/lib/a.tns". The result is twice(2) + thrice(1) = 4 + 3 = 7.
    EXPECT_EQ(shownBy("#include \"lib\\a.tns\"\nMain()\nMsgBox(Str(twice(2) + thrice(1)))\nEnd\n", files), "7");
}

TEST(ScriptLanguage, ErrorInIncludedFileNamesThatFile) {
    std::map<std::string, std::string> files = {{"/s/inc.tns", "Dim a\n\nDim = 3\n"}};
    CompileResult r = compileText("#include \"inc.tns\"\nMain()\nEnd\n", files);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error->file, "/s/inc.tns");
    EXPECT_EQ(r.error->line, 3);
}

TEST(ScriptLanguage, CtrlBreakStopsALoopWithoutBuiltins) {
    tirn::testing::FakeHost host;
    // The loop calls no built-ins, so the break must still be noticed through the host's polling.
    host.breakAfterPolls = 5;  // the first poll at the start of the run clears the key
    Outcome o = runText("Main()\nWhile 1\nWend\nEnd\n", {}, &host);
    // The run ends as Broken, not Stopped, and exactly five polls take place.
    EXPECT_EQ(o.end, RunEnd::Broken);
    // Five polls means no polling happened after the break was seen.
    EXPECT_EQ(host.breakPolls, 5);
}

TEST(ScriptLanguage, DoubleByteTextsStepByCharacter) {
    tirn::testing::FakeHost host;
    // "a" + two Shift_JIS characters (あい).
    Outcome o = runText("Main()\nDim t$\nt = \"a\x82\xa0\x82\xa2\"\n"
                        "MsgBox(Str(Len(Left(t, 2))) + Str(LenMB(t)) + Str(Asc(Mid(t, 2, 2))) + Str(InstrMB(t, \"\x82\xa2\")))\nEnd\n",
                        {}, &host, 932);
    ASSERT_EQ(o.shown.size(), 1u);
    // The single box joins the four Str results.
    EXPECT_EQ(o.shown[0], "1333440" "3");
}

}  // namespace
}  // namespace tirn::script::testing
