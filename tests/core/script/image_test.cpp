// The image the compiler writes, byte for byte, and the machine's refusal of
// images that are malformed or misbehave at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/script/opcodes.h"
#include "script_harness.h"

namespace tirn::script::testing {
namespace {

// Checks the compiled image of the smallest program byte for byte: a 96-byte header followed by 18
// bytes of code. The code is Jmp 101, which targets the byte just past the five-byte jump at 96,
// then Enter 0, Push 0, Retv, Leave and Stop.
TEST(ScriptImage, MainEndIsHeaderJumpEnterPushRetvLeaveStop) {
    CompileResult r = compileText("Main()\nEnd\n");
    ASSERT_TRUE(r.ok());
    std::vector<uint8_t> want(96, 0);
    // Five bytes copy the four letters together with their terminating zero.
    std::memcpy(want.data(), "Tirn", 5);
    // The title at offset 10 is the file name taken from the path "/s/test.tns" that compileText
    // compiles under.
    std::memcpy(want.data() + 10, "test.tns", 8);
    auto put = [&](size_t at, uint32_t v) { auto b = le(v); std::copy(b.begin(), b.end(), want.begin() + long(at)); };
    put(80, 12000);
    // Offset 84 holds where the code ends rather than its length: 96 header bytes plus 18 code
    // bytes gives 114, which is also how handImage fills it.
    put(84, 114);
    put(88, 0);
    // The stack size matches handImage's default of 8192.
    put(92, 8192);
    for (uint8_t b : {uint8_t(OpJmp), uint8_t(101), uint8_t(0), uint8_t(0), uint8_t(0),
                      uint8_t(OpEnter), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0),
                      uint8_t(OpPush), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(0),
                      uint8_t(OpRetv), uint8_t(OpLeave), uint8_t(OpStop)})
        want.push_back(b);
    EXPECT_EQ(r.image, want);
}

TEST(ScriptImage, CallsPushArgumentsLastToFirstAndLeaveOneCell) {
    // Two parameters at +8 and +12; the result replaces them.
    CompileResult r = compileText("Function f(a, b)\nReturn a - b\nEnd\nMain()\nMsgBox(Str(f(9, 2)))\nEnd\n");
    ASSERT_TRUE(r.ok());
    const auto& img = r.image;
    auto find = [&](std::vector<uint8_t> seq) {
        return std::search(img.begin(), img.end(), seq.begin(), seq.end()) != img.end();
    };
    // Inside f, a is read at frame offset 8 and b at 12, in that order, before the subtraction.
    EXPECT_TRUE(find({OpLdl, 8, 0, 0, 0, OpLdl, 12, 0, 0, 0, OpSub}));
    // The caller pushes 2 before 9, so the last argument goes first and the first argument ends up
    // nearest the frame, at +8.
    EXPECT_TRUE(find({OpPush, 2, 0, 0, 0, OpPush, 9, 0, 0, 0, OpCall}));
    // Running the program gives 9 - 2 = 7, which confirms the argument order at run time.
    EXPECT_EQ(shownBy("Function f(a, b)\nReturn a - b\nEnd\nMain()\nMsgBox(Str(f(9, 2)))\nEnd\n"), "7");
}

TEST(ScriptImage, MachineRefusesMalformedImages) {
    struct Bad {
        const char* name;
        std::vector<uint8_t> image;
    };
    std::vector<uint8_t> stop{OpStop};
    auto truncated = handImage(stop);
    // Removing the Stop byte leaves 96 bytes while the header still claims a code end of 97.
    truncated.pop_back();
    auto badMagic = handImage(stop);
    badMagic[0] = 'X';
    auto codePastEnd = handImage(stop);
    // A code end of 5000 points far past the 97 bytes that actually exist.
    writeLe32(&codePastEnd[84], 5000);
    auto hugeStack = handImage(stop, {}, 0x7FFFFFFF);
    // ScriptMachine::create must refuse every one of these before any code runs. Jmp 98 lands
    // inside its own operand, which spans bytes 97 to 100. Push 1, 0 is two operand bytes short.
    // Ldg 8 reads past a four-byte data block. The text at data offset 0 has no terminating zero.
    const Bad cases[] = {
        {"empty", {}},
        {"short header", std::vector<uint8_t>(50, 0)},
        {"magic", badMagic},
        {"sizes do not match the length", truncated},
        {"code size past the end", codePastEnd},
        {"absurd stack", hugeStack},
        {"instruction cut at the code end", handImage({OpPush, 1, 0})},
        {"jump outside the code", handImage(cat({op(OpJmp, 5000), stop}))},
        {"jump into an operand", handImage(cat({op(OpJmp, 98), stop}))},
        {"data operand outside", handImage(cat({op(OpLdg, 8), stop}), {0, 0, 0, 0})},
        {"text without zero", handImage(cat({op(OpPushs, 0), stop}), {'a', 'b'})},
    };
    tirn::testing::FakeHost host;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    for (const auto& c : cases) {
        std::string why;
        // Every refusal must return null and also give a non-empty reason through why.
        EXPECT_EQ(ScriptMachine::create(c.image, env, &why), nullptr) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(ScriptImage, MisbehavingCodeStopsWithAMessage) {
    struct Bad {
        const char* name;
        std::vector<uint8_t> code;
        const char* messageStart;
    };
    // Push 97 followed by Ret returns to byte 97, which is inside that Push's operand. Enter
    // 100000 asks for far more than the default 8192-byte stack.
    const Bad cases[] = {
        {"pop below the stack top", {OpDrop, OpDrop, OpStop}, "The script accessed memory"},
        {"return to a non-instruction", cat({op(OpPush, 97), op(OpRet, 0), {OpStop}}), "The script jumped"},
        {"falls off the end of the code", {OpNot - 1}, "The script jumped"},
        {"leave with a bad frame", cat({op(OpEnter, 0), op(OpPush, 12), op(OpStl, 0), {OpLeave, OpLeave, OpStop}}),
         "The script accessed memory"},
        {"store into the code", cat({op(OpPush, 1), op(OpEnter, 0), op(OpStl, 0xFFFF0000u), {OpStop}}),
         "The script accessed memory"},
        {"integer used as text", cat({op(OpPush, 5), {OpSdup, OpStop}}), "A value used as text"},
        {"enter beyond the stack", cat({op(OpEnter, 100000), {OpStop}}), "Stack overflow"},
        {"unknown built-in", cat({op(OpBuiltin, 777), {OpStop}}), "Unknown built-in function 777"},
    };
    for (const auto& c : cases) {
        // A fresh host and shared state for each case keep one case's boxes and running flag from
        // leaking into the next.
        tirn::testing::FakeHost host;
        ScriptShared shared;
        MachineEnv env{&host, &shared, nullptr, 1252};
        auto m = ScriptMachine::create(handImage(c.code), env);
        ASSERT_NE(m, nullptr) << c.name;
        EXPECT_EQ(m->run(), RunEnd::Stopped) << c.name;
        // rfind with position 0 matches only at the start, so this checks that the message begins
        // with messageStart.
        EXPECT_EQ(m->lastMessage().rfind(c.messageStart, 0), 0u) << c.name << ": " << m->lastMessage();
        ASSERT_FALSE(host.shown.empty()) << c.name;
        // The machine reports the stop itself, in a box captioned "Tirn Script".
        EXPECT_EQ(host.shown.back().caption, "Tirn Script") << c.name;
        EXPECT_FALSE(shared.running) << c.name;
    }
}

TEST(ScriptImage, TinyStackOverflowsCleanly) {
    // The first Enter already needs room; the second asks for 8 more bytes. Every size must pass
    // create and then stop with the overflow message.
    for (uint32_t stack : {1u, 4u, 8u}) {
        tirn::testing::FakeHost host;
        ScriptShared shared;
        MachineEnv env{&host, &shared, nullptr, 1252};
        auto m = ScriptMachine::create(handImage(cat({op(OpEnter, 0), op(OpEnter, 8), {OpStop}}), {}, stack), env);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->run(), RunEnd::Stopped);
        EXPECT_EQ(m->lastMessage(), "Stack overflow!!") << stack;
    }
}

TEST(ScriptImage, UnknownOpcodesDoNothing) {
    tirn::testing::FakeHost host;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    // 250 and 251 are also the machine's own numbers for division by a
    // constant; an image byte must not reach those.
    auto m = ScriptMachine::create(handImage({5, 20, 129, 200, 211, 223, 250, 251, OpStop}), env);
    ASSERT_NE(m, nullptr);
    // The bytes that are not opcodes are passed over up to the Stop, so the run ends as Finished,
    // not Stopped.
    EXPECT_EQ(m->run(), RunEnd::Finished);
}

// The check that the machine's dispatch table (and any table keyed by
// opcode) names every opcode exactly once; the machine applies it in a
// static_assert, so a fault it missed would go unnoticed.
TEST(ScriptOpcodes, CoverageCheckFindsLeftOutDoubledAndForeignEntries) {
    // firstUncoveredOpcode returns -1 for a complete list and otherwise the first faulty byte. The
    // cases show that OpAdd comes first in kOpcodes and OpStop last.
    const std::vector<uint8_t> all(std::begin(kOpcodes), std::end(kOpcodes));
    struct Case {
        const char* name;
        std::vector<uint8_t> handled;
        int fault;
    };
    auto without = [&](uint8_t op) {
        std::vector<uint8_t> v = all;
        // The erase assumes op is present in the list; every caller below passes a real opcode.
        v.erase(std::find(v.begin(), v.end(), op));
        return v;
    };
    auto plus = [&](uint8_t extra) {
        std::vector<uint8_t> v = all;
        // The byte is inserted at index 3, so a duplicate sits away from its first occurrence.
        v.insert(v.begin() + 3, extra);
        return v;
    };
    const Case cases[] = {
        {"every opcode", all, -1},
        {"every opcode, any order", std::vector<uint8_t>(all.rbegin(), all.rend()), -1},
        {"first left out", without(OpAdd), OpAdd},
        {"last left out", without(OpStop), OpStop},
        {"one named twice", plus(OpMod), OpMod},
        {"a byte that is no opcode", plus(5), 5},
        {"nothing", {}, OpAdd},
    };
    for (const Case& c : cases) EXPECT_EQ(firstUncoveredOpcode(c.handled), c.fault) << c.name;
}

TEST(ScriptImage, ResidentMachineKeepsGlobalsBetweenRuns) {
    // The global runs counts how many times Main has executed.
    CompileResult r = compileText("Dim runs\nMain()\nruns = runs + 1\nStayResident()\nMsgBox(Str(runs))\nEnd\n");
    ASSERT_TRUE(r.ok());
    tirn::testing::FakeHost host;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    auto m = ScriptMachine::create(r.image, env);
    ASSERT_NE(m, nullptr);
    m->run();
    m->run();
    m->run();
    // StayResident keeps the machine loaded, so each further run() starts with the globals left by
    // the previous run.
    EXPECT_TRUE(m->resident);
    ASSERT_EQ(host.shown.size(), 3u);
    // The third box shows 3 because runs was never reset between runs.
    EXPECT_EQ(host.shown[2].text, "3");
    // The title comes from the header field written at offset 10.
    EXPECT_EQ(m->title(), "test.tns");
}

TEST(ScriptImage, KeyMacroCannotStayResident) {
    CompileResult r = compileText("Main()\nStayResident()\nEnd\n");
    tirn::testing::FakeHost host;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    auto m = ScriptMachine::create(r.image, env);
    // The flag has to be set before run(), because StayResident is checked while the script runs.
    m->keyMacro = true;
    m->run();
    EXPECT_FALSE(m->resident);
    ASSERT_EQ(host.shown.size(), 1u);
    // The request is refused with this message, and resident stays false.
    EXPECT_EQ(host.shown[0].text, "KeyMacro can not stay resident.");
}

}  // namespace
}  // namespace tirn::script::testing
