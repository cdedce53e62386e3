// Every compile error the language can raise, with the line it is reported on.
#include <gtest/gtest.h>

#include "script_harness.h"

namespace tirn::script::testing {
namespace {

struct ErrorCase {
    const char* source;
    const char* expected;  // "LINE: TEXT"
};

const ErrorCase kErrors[] = {
    {"Main()\nx = 1\nEnd\n", "2: Undefined symbol."},
    {"Main()\nNoSuchThing(1)\nEnd\n", "2: Undefined symbol."},
    {"Main()\nMsgBox(Str(.NOSUCHPROP))\nEnd\n", "2: Undefined symbol."},
    {"Main()\nDim x\nIf x\nEnd If\nEnd\n", "3: 'Then' statement is expected."},
    {"Main()\nDim x\nIf x Then\nx = 1\nEnd\n", "5: 'End If' statement is expected."},
    {"Main()\nDim x\nIf x Then\nx = 1\n", "5: Unexpected EOF."},
    {"Main()\nWhile 1\n", "3: Unexpected EOF."},
    {"Sub s()\nEnd\n", "3: 'Main' procedure is not found."},
    {"Main()\nDo\nLoop\nEnd\n", "3: 'While' or 'Until' statement expected."},
    {"Main()\nSelect Case 1\nDim x\nEnd Select\nEnd\n", "3: 'Case' statement is expected."},
    {"Main()\nSelect Case 1\nCase \"a\"\nEnd Select\nEnd\n",
     "3: Cannot carry out an operation between different type."},
    {"Main()\nSelect Case 1\nCase 1 2\nEnd Select\nEnd\n", "3: Extra characters on line."},
    {"Main()\nDim x\nx = 1 + \"a\"\nEnd\n", "3: Cannot carry out an operation between different type."},
    {"Main()\nDim x\nx = 1 And \"a\"\nEnd\n", "3: Cannot carry out an operation between different type."},
    {"Const A$ = 5\nMain()\nEnd\n", "1: Cannot carry out an operation between different type."},
    {"Const A = 1 + 2\nMain()\nEnd\n", "1: Extra characters on line."},
    {"Const A = B\nMain()\nEnd\n", "1: Syntax error."},
    {"Dim n\nDim a(n)\nMain()\nEnd\n", "2: It must be constant."},
    {"Main()\nDim i, s\nFor i = 1 To 3 Step s\nNext\nEnd\n", "3: It must be constant."},
    {"Dim x = 1\nMain()\nEnd\n", "1: Syntax error."},
    {"Main()\nDim x\nx = 1 2\nEnd\n", "3: Extra characters on line."},
    {"Main()\nDim x As Float\nEnd\n", "2: Illegal data type."},
    {"Dim x$\nMain()\nx% = 1\nEnd\n", "3: Illegal data type."},
    {"Main()\nDim s$\nFor s = 1 To 2\nNext\nEnd\n", "3: Illegal data type."},
    {"Main()\nFor i = 1 To 2\nNext\nEnd\n", "2: Undefined symbol."},
    {"Main()\nDim a(3)\na(\"x\") = 1\nEnd\n", "3: Illegal expression."},
    {"Main()\nDim n\nn = Len(\"a\", 2)\nEnd\n", "3: The number of argument is not proper."},
    {"Function f(a)\nEnd\nMain()\nf(1, 2)\nEnd\n", "4: The number of argument is not proper."},
    {"Main()\nDim n\nn = Beep()\nEnd\n", "3: This function has no return value."},
    {"Main()\n.TOTLINE = 1\nEnd\n", "2: Assignment to this property is not permitted."},
    {"Dim g$\nSub s(a$)\nEnd\nMain()\ns(g)\nEnd\n",
     "5: Static strings cannot be passed to user routines\nSet them to local strings first."},
    {"Main()\nDim n\nn = Len(\"a\"\nEnd\n", "3: Right parenthesys is expected."},
    {"Main()\nDim n\nn = (1 + 2\nEnd\n", "3: Syntax error."},
    {"Main()\nDim a, b\na = a * -b\nEnd\n", "3: Syntax error."},
    {"Main()\nDim s$\ns = s - \"a\"\nEnd\n", "3: Syntax error."},
    {"Dim f\nFunction f()\nEnd\nMain()\nEnd\n", "2: Already defined elsewhere."},
    {"Function f()\nEnd\nFunction f()\nEnd\nMain()\nEnd\n", "3: Already defined elsewhere."},
    {"Function f()\nEnd\nDeclare Function f Lib \"libc.so.6\"\nMain()\nEnd\n", "3: Already defined elsewhere."},
    {"Declare Function f Lib \"libc.so.6\" (a, b\n", "1: Right parenthesys is expected."},
    {"Declare Function f Lib \"libc.so.6\" () x\nMain()\nEnd\n", "1: Extra characters on line."},
    {"Main()\nDim s$\ns = \"abc\nEnd\n", "3: Syntax error."},
    {"Main()\nDim s$\ns = \"a\tb\"\nEnd\n", "3: Syntax error."},
    {"#define X\nMain()\nEnd\n", "1: Syntax error."},
    {"Main()\n\n#include \"missing.tns\"\nEnd\n", "3: File not found"},
    {"Option 5\nMain()\nEnd\n", "1: Syntax error."},
    {"Sub s(a())\nEnd\nMain()\nEnd\n", "1: Syntax error."},
    {"Main()\nFunction inner()\nEnd\nEnd\n", "2: Syntax error."},
    {"Dim a(65536, 65536)\nMain()\nEnd\n", "1: Illegal value."},
    {"Main()\nWend\nEnd\n", "2: Syntax error."},
};

TEST(ScriptCompileErrors, EachErrorAtItsLine) {
    for (const auto& c : kErrors) {
        Outcome o = runText(c.source);
        // An empty compileError means the source compiled, as the checks below rely on.
        EXPECT_EQ(o.compileError, c.expected) << c.source;
    }
}

TEST(ScriptCompileErrors, LongLiteralIsConstantTooLong) {
    // 256 characters in a literal still compile; 257 are refused at the literal's line.
    std::string ok = "Main()\nDim s$\ns = \"" + std::string(256, 'a') + "\"\nEnd\n";
    std::string tooLong = "Main()\nDim s$\ns = \"" + std::string(257, 'a') + "\"\nEnd\n";
    EXPECT_EQ(runText(ok).compileError, "");
    EXPECT_EQ(runText(tooLong).compileError, "3: Constant too long.");
}

TEST(ScriptCompileErrors, NestingTooDeepIsRefusedNotACrash) {
    // 5000 nested parentheses must end in Illegal expression, not in a crash; ten levels compile
    // in ValidFormsCompile.
    std::string parens = "Main()\nDim x\nx = " + std::string(5000, '(') + "1" + std::string(5000, ')') + "\nEnd\n";
    EXPECT_EQ(runText(parens).compileError, "3: Illegal expression.");
    std::string chain = "Main()\nDim x\nx = 1";
    // A flat chain of 5000 additions, with no nesting at all, is refused with the same message.
    for (int i = 0; i < 5000; ++i) chain += " + 1";
    EXPECT_EQ(runText(chain + "\nEnd\n").compileError, "3: Illegal expression.");
    std::string blocks = "Main()\n";
    for (int i = 0; i < 300; ++i) blocks += "While 1\n";
    EXPECT_EQ(runText(blocks).compileError, "202: Syntax error.");
    // Each file includes a file one folder deeper: the chain stops.
    std::map<std::string, std::string> files;
    std::string path = "/s";
    for (int i = 0; i < 100; ++i) {
        // Each file includes "d/x.tns" relative to its own folder, so the chain is 100 files deep.
        files[path + "/d/x.tns"] = "#include \"d/x.tns\"\n";
        path += "/d";
    }
    // The too-deep chain is reported at the main text's own include line.
    EXPECT_EQ(runText("#include \"d/x.tns\"\nMain()\nEnd\n", files).compileError, "1: Illegal reference.");
}

TEST(ScriptCompileErrors, ValidFormsCompile) {
    // VSCROLL may be assigned, unlike TOTLINE; Option Explicit ignores what follows it; and "End
    // Main" closes Main.
    const char* fine[] = {
        "Main()\n.VSCROLL = 1\nEnd\n",
        "Main()\nDim a, b\na = a * (-b)\nEnd\n",
        "Main()\nDim x\nx = ((((((((((1))))))))))\nEnd\n",
        "Option Stack 16384\nOption Explicit whatever\nMain()\nEnd\n",
        "Declare Function printf Lib \"libc.so.6\" (fmt, ..) As Integer\nMain()\nEnd\n",
        "Dim x As Bool, h As Hwnd, s As String, n%\nMain()\nEnd Main\n",
    };
    for (const char* src : fine) EXPECT_EQ(runText(src).compileError, "") << src;
}

}  // namespace
}  // namespace tirn::script::testing
