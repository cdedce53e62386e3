// Run-time stops name where they happened: the procedure and the source line
// (and file, for an include) from the compiler's code map, the same whether
// the machine fuses steps or not; an image without its map names no place.
#include <gtest/gtest.h>

#include "core/app/string_table.h"
#include "script_harness.h"

namespace tirn::script::testing {
namespace {

// Compiles the source, runs it with fusion on or off and the code map attached or not, and returns
// the machine's last message. Any other outcome returns a marker string, so a failing EXPECT_EQ
// shows what happened instead of crashing.
std::string stopOf(const std::string& src, bool fuse, bool withMap = true,
                   const std::map<std::string, std::string>& files = {}) {
    CompileResult c = compileText(src, files);
    // A compile error is reported with its line, so a broken case shows where it failed to build.
    if (!c.ok()) return "compile error " + std::to_string(c.error->line);
    tirn::testing::FakeHost host;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    env.fuse = fuse;
    auto m = ScriptMachine::create(std::move(c.image), env);
    if (!m) return "bad image";
    // Without the map the message loses its "Stopped in" line, as the last test checks.
    if (withMap) m->setCodeMap(std::move(c.codeMap));
    m->setInstructionBudget(50'000'000);
    // Only a Stopped end yields the message; Finished or any other end is reported as "not
    // stopped".
    if (m->run() != RunEnd::Stopped) return "not stopped";
    return m->lastMessage();
}

struct StopCase {
    const char* name;
    const char* source;
    const char* message;
};

const StopCase kStops[] = {
    {"division by zero in the main body",
     "Main()\nDim z\n\nMsgBox(Str(10 / z))\nEnd\n",
     "Division by zero.\nThe script was stopped.\nStopped in Main, at line 4 of test.tns."},
    {"index out of range in a nested call",
     "Sub Inner(i)\nDim a(3)\n' comment\na(i) = 1\nEnd\nSub Outer(i)\nInner(i + 1)\nEnd\nMain()\nOuter(3)\nEnd\n",
     "Array index out of range.\nThe script was stopped.\nStopped in Inner, at line 4 of test.tns."},
    {"stack overflow in a recursive procedure",
     "Function Deep(n)\nReturn Deep(n + 1)\nEnd\nMain()\nDeep(1)\nEnd\n",
     "Stack overflow!!\nStopped in Deep, at line 2 of test.tns."},
    {"a stop in a FOR limit names the FOR line, not the body's last",
     "Main()\nDim i, z, s\nFor i = 1 To 10 / z\ns = s + i\nNext\nEnd\n",
     "Division by zero.\nThe script was stopped.\nStopped in Main, at line 3 of test.tns."},
    {"a fused element store after other lines",
     "Dim g(2)\nMain()\nDim i, k\nk = 1\ni = 5\ng(i) = k\nEnd\n",
     "Array index out of range.\nThe script was stopped.\nStopped in Main, at line 6 of test.tns."},
    {"a built-in's stop",
     "Main()\nMsgBox(\"x\")\nInsertString(\"y\")\nEnd\n",
     "INSERTSTRING is not available here.\nThe script was stopped.\nStopped in Main, at line 3 of test.tns."},
};

// Each case runs twice, fused and plain, and both must produce the same text.
TEST(ScriptStopPlace, StopsNameTheirProcedureAndLine) {
    for (const auto& c : kStops)
        for (bool fuse : {true, false})
            EXPECT_EQ(stopOf(c.source, fuse), c.message) << c.name << (fuse ? " (fused)" : " (plain)");
}

// The include resolves to the "/s/lib.tns" entry of the files map. The place named is the line
// inside lib.tns and the procedure Half, not the line in test.tns that called it.
TEST(ScriptStopPlace, AStopInAnIncludeNamesItsFile) {
    const std::map<std::string, std::string> files = {
        {"/s/lib.tns", "Function Half(n)\nReturn 10 / n\nEnd\n"}};
    EXPECT_EQ(stopOf("#include \"lib.tns\"\nMain()\nHalf(0)\nEnd\n", true, true, files),
              "Division by zero.\nThe script was stopped.\nStopped in Half, at line 2 of lib.tns.");
}

TEST(ScriptStopPlace, WithoutTheMapTheMessageIsAsBefore) {
    // An image read from a compiled file carries no map.
    EXPECT_EQ(stopOf("Main()\nDim z\nMsgBox(Str(1 / z))\nEnd\n", true, false),
              "Division by zero.\nThe script was stopped.");
}

TEST(ScriptStopPlace, JapaneseMessage) {
    setCurrentLanguage(UiLanguage::Japanese);
    // The message is captured and the language restored before comparing, so later tests run in
    // English whatever the result.
    const std::string m = stopOf("Main()\nDim z\nMsgBox(Str(1 / z))\nEnd\n", true);
    setCurrentLanguage(UiLanguage::English);
    EXPECT_EQ(m, "0 で割りました。\nスクリプトを中止しました。\n中止した場所: Main、3 行目 (test.tns)");
}

}  // namespace
}  // namespace tirn::script::testing
