// The machine's fused steps against the same programs run one instruction at
// a time: results and stop messages, Ctrl+Break and budget polls falling
// inside a step, the stack limit, jumps into the middle of a step, and
// random programs compared variable for variable.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "script_harness.h"

namespace tirn::script::testing {
namespace {

// Everything a fused and an unfused run of one image must share, compared field by field or with
// the defaulted equality.
struct Observed {
    std::vector<RunEnd> ends;
    std::vector<std::string> messages;  // lastMessage of each run
    std::vector<std::string> shown;
    std::vector<uint8_t> memory;
    // How often the host was polled for Ctrl+Break.
    int polls = 0;
    bool operator==(const Observed&) const = default;
};

struct Setup {
    uint64_t budget = 0;
    int breakAfterPolls = 0;
    // Runs repeat on one machine, so later runs see the globals that earlier ones left.
    int runs = 1;
};

Observed runImage(const std::vector<uint8_t>& image, bool fuse, const Setup& setup = {}) {
    Observed o;
    tirn::testing::FakeHost host;
    host.breakAfterPolls = setup.breakAfterPolls;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, 1252};
    env.fuse = fuse;
    auto m = ScriptMachine::create(image, env);
    // An image the machine rejects leaves only the message "refused".
    if (!m) {
        o.messages.push_back("refused");
        return o;
    }
    m->setInstructionBudget(setup.budget);
    for (int i = 0; i < setup.runs; ++i) {
        o.ends.push_back(m->run());
        o.messages.push_back(m->lastMessage());
    }
    for (const auto& box : host.shown) o.shown.push_back(box.text);
    // Header, code and data: cells below the stack pointer are no longer
    // the program's, and fused steps do not leave their operands there.
    auto mem = m->scriptMemory().first(image.size());
    o.memory.assign(mem.begin(), mem.end());
    o.polls = host.breakPolls;
    return o;
}

std::vector<uint8_t> compiled(const std::string& source) {
    CompileResult r = compileText(source);
    // EXPECT rather than ASSERT, so a source that fails to compile still returns its image and the
    // test carries on.
    EXPECT_TRUE(r.ok()) << source;
    return r.image;
}

// Runs an image with and without fused steps and expects the same of both.
void expectSameFusedAndNot(const std::vector<uint8_t>& image, const Setup& setup, const std::string& what) {
    // Both runs start from the same image and setup on fresh hosts, so any difference comes from
    // fusing alone.
    Observed fused = runImage(image, true, setup), plain = runImage(image, false, setup);
    EXPECT_EQ(fused.ends, plain.ends) << what;
    EXPECT_EQ(fused.messages, plain.messages) << what;
    EXPECT_EQ(fused.shown, plain.shown) << what;
    EXPECT_EQ(fused.polls, plain.polls) << what;
    EXPECT_TRUE(fused.memory == plain.memory) << what;
}

// Every fusable operator in every place its operands can come from, with
// operands that reach the edge cases of division and shifts.
TEST(ScriptFusedSteps, OperatorsGiveTheSameResultsInEveryOperandShape) {
    const char* ops[] = {"+", "-", "*", "/", "Mod", "&", "|", "^", "<<", ">>", "=", "<>", "<", ">", "<=", ">="};
    // &H80000000 by -1 has a quotient outside 32 bits, 5 by 0 divides by zero, and 123456 by 33
    // shifts past the word width.
    const std::pair<const char*, const char*> operands[] = {
        {"7", "-3"}, {"-7", "2"}, {"&H80000000", "-1"}, {"5", "0"}, {"123456", "33"}};
    for (const char* o : ops) {
        for (auto [a, b] : operands) {
            std::string x = std::string(" ") + o + " ";
            // check folds each result into h as h * 31 + v, so the one number shown at the end
            // covers every shape.
            std::string src =
                "Dim g, h\nSub check(v)\nh = h * 31 + v\nEnd\n"
                "Main()\nDim a, b, r\na = " + std::string(a) + "\nb = " + b + "\ng = b\n"
                "r = a" + x + "b\ncheck(r)\n"          // place op place, stored
                "r = a" + x + "5\ncheck(r)\n"          // place op constant, stored
                "g = a" + x + "g\ncheck(g)\n"          // globals
                "check(a" + x + "b)\n"                 // place op place, pushed
                "r = (a + 1)" + x + "b\ncheck(r)\n"    // top op place, stored
                "check((a + 1)" + x + "3)\n"           // top op constant
                "r = (a + 1)" + x + "(b - 1)\ncheck(r)\n"  // top op top, stored
                "If a" + x + "b Then check(1) Else check(2)\n"
                "If a" + x + "4 Then check(3)\n"
                "If (a - 1)" + x + "b Then check(4)\n"
                "If (a - 1)" + x + "(b + 1) Then check(5)\n"
                "MsgBox(Str(h))\nEnd\n";
            // The last argument of shownBy turns fusing on or off; a stop message appears in the
            // shown text too, as the programs below expect.
            std::string plain = shownBy(src, {}, false);
            EXPECT_EQ(shownBy(src, {}, true), plain) << a << o << b;
            // A blank result would let both forms agree while checking nothing.
            EXPECT_FALSE(plain.empty()) << a << o << b;
        }
    }
}

TEST(ScriptFusedSteps, ProgramsGiveTheSameResults) {
    struct Program {
        const char* name;
        const char* source;
        const char* shown;  // checked too, so both forms cannot be wrong together
    };
    // A worked number for the first program: the sums 1 + 2 + 3 + 4 and 10 + 7 + 4 + 1 give 10 *
    // 22 = 220. In the second, 2 shows the counter stops after &H7FFFFFFF instead of wrapping
    // round and running on to the Exit at 6.
    const Program programs[] = {
        {"for loops up, down, with a variable limit and an exit",
         "Dim total\nMain()\nDim i, j, n\nn = 4\nFor i = 1 To n\nFor j = 10 To 1 Step -3\ntotal = total + i * j\n"
         "Next\nNext\nFor i = 1 To 100\nIf i = 6 Then Exit\nNext\nMsgBox(Str(total) + \" \" + Str(i) + \" \" + Str(j))\nEnd\n",
         "220 6 1"},
        {"a for loop counter that wraps round",
         "Main()\nDim i, n\nFor i = &H7FFFFFFE To &H7FFFFFFF\nn = n + 1\nIf n > 5 Then Exit\nNext\nMsgBox(Str(n))\nEnd\n",
         "2"},
        {"global and local arrays, one and two dimensions",
         "Dim g(5), t(2, 3)\nMain()\nDim a(4), i, j, s\nFor i = 1 To 5\ng(i) = i * i\nNext\nFor i = 1 To 4\na(i) = g(i + 1) - g(i)\nNext\n"
         "For i = 1 To 2\nFor j = 1 To 3\nt(i, j) = a(i + j - 1) * 10 + j\nNext\nNext\n"
         "For i = 1 To 4\ns = s * 7 + a(i) + g(5 - i + 1)\nNext\nMsgBox(Str(s) + \" \" + Str(t(2, 3)))\nEnd\n",
         "10758 93"},
        {"option base 0 arrays",
         "Option Base 0\nDim g(3)\nMain()\nDim a(3), i, v\nFor i = 0 To 2\na(i) = i + 1\ng(2 - i) = a(i) * 2\nNext\nv = 7\na(0) = v\n"
         "MsgBox(Str(g(0)) + Str(a(0)) + Str(g(2)))\nEnd\n",
         "672"},
        {"global index past the end", "Dim g(3)\nMain()\nDim i\ni = 4\ng(i) = 1\nEnd\n",
         "stop: Array index out of range.\nThe script was stopped."},
        {"global index below the base, loaded", "Dim g(3)\nMain()\nDim i\nMsgBox(Str(g(i)))\nEnd\n",
         "stop: Array index out of range.\nThe script was stopped."},
        {"local index past the end, from the stack", "Main()\nDim a(3), i\ni = 3\na(i + 1) = 2\nEnd\n",
         "stop: Array index out of range.\nThe script was stopped."},
        {"local index below the base, a constant stored", "Main()\nDim a(3), i\ni = -5\na(i) = 9\nEnd\n",
         "stop: Array index out of range.\nThe script was stopped."},
        {"division by zero in a fused step", "Main()\nDim a, b\na = 5\nb = a / (b * 2)\nEnd\n",
         "stop: Division by zero.\nThe script was stopped."},
        {"recursion, parameters and returns",
         "Function fib(n)\nIf n < 2 Then Return n\nReturn fib(n - 1) + fib(n - 2)\nEnd\n"
         "Function mix(a, b, c)\nDim t\nt = a * 100 + b * 10\nReturn t + c\nEnd\n"
         "Main()\nMsgBox(Str(fib(15)) + \" \" + Str(mix(1, 2, 3)))\nEnd\n",
         "610 123"},
        {"texts built in loops and returned",
         "Function pad$(s$, n)\nDim t$, i\nt = s\nFor i = Len(s) To n - 1\nt = \"0\" + t\nNext\nReturn t\nEnd\n"
         "Main()\nDim i, s$, all$\nFor i = 1 To 30\ns = s + Str(i Mod 10)\nIf Len(s) > 5 Then\nall = all + pad(s, 8)\ns = \"\"\nEnd If\nNext\n"
         "MsgBox(all + \"|\" + s)\nEnd\n",
         "0012345600789012003456780090123400567890|"},
        {"while and do loops on globals",
         "Dim i, n\nMain()\nWhile i < 10\ni = i + 1\nn = n + i\nWend\nDo\nn = n - 3\nLoop Until n < 10\nDo While n < 100\nn = n * 2 + 1\nLoop\n"
         "MsgBox(Str(i) + \" \" + Str(n))\nEnd\n",
         "10 127"},
        {"chains of operations with constant divisors, both signs",
         "Main()\nDim i, x, y\nFor i = -20 To 20\nx = (x * 31 + i) Mod 1000003\ny = (y * 7 - i) / 3 + i Mod 4\nNext\n"
         "MsgBox(Str(x) + \" \" + Str(y))\nEnd\n",
         "-172430 -200688659"},
        {"select case", "Main()\nDim i, n\nFor i = 1 To 20\nSelect Case i Mod 4\nCase 0\nn = n + 100\nCase 1\nn = n + 1\nEnd Select\nNext\n"
         "MsgBox(Str(n))\nEnd\n",
         "505"},
    };
    for (const Program& p : programs) {
        EXPECT_EQ(shownBy(p.source, {}, true), p.shown) << p.name;
        EXPECT_EQ(shownBy(p.source, {}, false), p.shown) << p.name;
    }
}

// A program that loops until Ctrl+Break or the budget ends its first run; the
// second run shows how far it got, which differs if a poll fell elsewhere.
std::string loopUntilStopped(const std::string& body) {
    // The first run sets started and loops forever; the second run, on the same machine, finds
    // started set and shows g and a(7) instead.
    return "Dim g, started, a(50)\nSub bump(v)\ng = g + v\nEnd\nMain()\nDim i, j\n"
           "If started Then\nMsgBox(Str(g) + \" \" + Str(a(7)))\nExit\nEnd If\nstarted = 1\n"
           "While 1\n" + body + "\nWend\nEnd\n";
}

TEST(ScriptFusedSteps, PollsFallAfterTheSameInstructionAsUnfused) {
    const char* bodies[] = {
        "For i = 1 To 7\ng = g + i * 3 Mod 5\nNext",
        "i = i + 1\nIf i > 50 Then i = 1\na(i) = a(i) + 1\ng = g + a(i)",
        "bump(3)\ng = g - 1",
        "j = 1\nWhile j <= 50\na(j) = j\nj = j + 7\nWend\ng = g + a(j - 7)",
    };
    for (const char* body : bodies) {
        // Compiled once; only the setup changes between the runs below.
        const auto image = compiled(loopUntilStopped(body));
        // A loop of L instructions puts the poll after every 1000 at each of
        // its L places in turn; 13 polls cover the loops above.
        for (int polls = 2; polls <= 14; ++polls) {
            // Setup {0, polls, 2} breaks at the given poll; the next line instead ends the first
            // run on an instruction budget of polls * 1000.
            expectSameFusedAndNot(image, {0, polls, 2}, std::string(body) + " break at poll " + std::to_string(polls));
            expectSameFusedAndNot(image, {uint64_t(polls) * 1000, 0, 2},
                                  std::string(body) + " budget " + std::to_string(polls * 1000));
        }
        // With a break at the fifth poll the first run is broken and the second finishes by
        // showing its values.
        Observed o = runImage(image, true, {0, 5, 2});
        EXPECT_EQ(o.ends, (std::vector{RunEnd::Broken, RunEnd::Finished})) << body;
    }
}

TEST(ScriptFusedSteps, StackOverflowsAtTheSameDepth) {
    auto image = compiled(
        "Dim depth, started\nFunction f(n, m)\nDim t\ndepth = depth + 1\nt = n * 2 + m\nIf t < 0 Then Return 0\n"
        "Return f(n + 1, t Mod 7) + 1\nEnd\n"
        "Main()\nIf started Then\nMsgBox(Str(depth))\nExit\nEnd If\nstarted = 1\nf(1, 2)\nEnd\n");
    for (uint32_t stack = 16; stack <= 260; stack += 4) {
        // Each stack size from 16 to 260 in steps of 4 is written into the image header, and both
        // forms must overflow at the same depth, as shown by the second run.
        writeLe32(&image[kStackSizeOffset], stack);
        expectSameFusedAndNot(image, {0, 0, 2}, "stack " + std::to_string(stack));
    }
    Observed o = runImage(image, true, {0, 0, 2});
    // With the stack at 260, the last size written, the first run ends on the overflow message and
    // the second shows a depth that is not 0.
    EXPECT_EQ(o.messages.front(), "Stack overflow!!");
    ASSERT_EQ(o.shown.size(), 2u);
    EXPECT_NE(o.shown[1], "0");
}

// Code that shows the local at `offset` with MSGBOX(STR(local)).
std::vector<uint8_t> showLocal(uint32_t offset) {
    return cat({op(OpPush, 0), op(OpPush, 0), op(OpLdl, offset), op(OpBuiltin, 5), op(OpBuiltin, 301), {OpDrop}});
}

TEST(ScriptFusedSteps, JumpsIntoTheMiddleOfAStepRunTheRestOfIt) {
    // Code starts right after the header, so jump targets are start plus the offsets in the case
    // comments.
    const uint32_t start = kHeaderSize;
    struct Case {
        const char* name;
        std::vector<uint8_t> code;
        const char* shown;
    };
    // ENTER 8 (5 bytes), then the case's code; offsets below count from `start`.
    const Case cases[] = {
        {"into PUSH k; ADD; STL of LDL; PUSH; ADD; STL",
         cat({op(OpEnter, 8), op(OpPush, 10), op(OpJmp, start + 20),     // 0, 5, 10
              op(OpLdl, uint32_t(-4)), op(OpPush, 3), {OpAdd}, op(OpStl, uint32_t(-4)),  // 15, 20, 25, 26
              showLocal(uint32_t(-4)), {OpStop}}),
         "13"},
        {"into the counter step of a For loop end",
         cat({op(OpEnter, 8), op(OpPush, 1), op(OpStl, uint32_t(-4)),               // 0, 5, 10
              op(OpLdl, uint32_t(-4)), op(OpJmp, start + 46),                         // 15, 20
              op(OpLdl, uint32_t(-4)), op(OpPush, 5), {OpGe}, op(OpJt, start + 62),   // 25, 30, 35, 36
              op(OpLdl, uint32_t(-4)), op(OpPush, 2), {OpAdd}, op(OpStl, uint32_t(-4)),  // 41, 46, 51, 52
              op(OpJmp, start + 25),                                                  // 57
              showLocal(uint32_t(-4)), {OpStop}}),
         "5"},
        {"into CHKX of an element load",
         cat({op(OpEnter, 8), op(OpPush, 2), op(OpJmp, start + 26),             // 0, 5, 10
              op(OpLdl, uint32_t(-4)), op(OpPush, 1), {OpSub},                    // 15, 20, 25; CHKX at 26
              op(OpChkx, 4), op(OpPush, 4), {OpMul}, op(OpLdgx, 0), op(OpStl, uint32_t(-8)),
              showLocal(uint32_t(-8)), {OpStop}}),
         "30"},
    };
    // Traced: the first case pushes 10 and jumps to PUSH 3, so ADD gives 13. The second stores 1,
    // jumps to PUSH 2, and loops through 3 and then 5, when GE holds. The third pushes 2 and jumps
    // to CHKX, so 2 * 4 = 8 loads the third data word, 30.
    for (const Case& c : cases) {
        // The data is four little-endian words: 10, 20, 30 and 40.
        auto image = handImage(c.code, {10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 40, 0, 0, 0});
        EXPECT_EQ(runImage(image, true).shown, std::vector<std::string>{c.shown}) << c.name;
        expectSameFusedAndNot(image, {}, c.name);
    }
}

TEST(ScriptFusedSteps, DivisionByAConstantMatchesTheDivideInstruction) {
    std::mt19937 rng(99);
    std::vector<uint32_t> divisors = {2, 3, 5, 7, 10, 641, 1000003, 1u << 30, 0x7FFFFFFFu, 0x7FFFFFFEu, 65537};
    // Random divisors fall in 2 to &H7FFFFFFF.
    for (int i = 0; i < 40; ++i) divisors.push_back(2 + rng() % 0x7FFFFFFEu);
    std::vector<int32_t> dividends = {INT32_MIN, INT32_MIN + 1, -1000003, -7, -1, 0, 1, 6, 7, 1000002, INT32_MAX - 1, INT32_MAX};
    for (int i = 0; i < 400; ++i) dividends.push_back(int32_t(rng()));
    for (uint32_t d : divisors) {
        // The reciprocal is worked out once per divisor and reused for every dividend.
        const uint64_t reciprocal = machine::reciprocalOf(d);
        for (int32_t a : dividends) {
            // 64-bit arithmetic keeps INT32_MIN in range; C++ truncates toward zero, so -7 / 2
            // gives -3 and -7 % 2 gives -1, the results divideByConstant must match.
            const int64_t q = int64_t(a) / int64_t(d), r = int64_t(a) % int64_t(d);
            // true asks for the quotient, false for the remainder.
            ASSERT_EQ(machine::divideByConstant(uint32_t(a), d, reciprocal, true), uint32_t(int32_t(q))) << a << " / " << d;
            ASSERT_EQ(machine::divideByConstant(uint32_t(a), d, reciprocal, false), uint32_t(int32_t(r))) << a << " % " << d;
        }
    }
}

// Random programs over locals, globals, arrays, a function, loops and
// branches, none of them tuned to a fused shape.
class RandomProgram {
public:
    // mt19937 is deterministic, so a seed always builds the same program and a failure can be
    // rebuilt from its seed.
    explicit RandomProgram(uint32_t seed) : rng_(seed) {}

    std::string make() {
        // The function is built first with inFunction_ set, so it reads only p, q, t and g, uses
        // arr, and never calls f.
        inFunction_ = true;
        std::string function = "Function f(p, q)\nDim t\nt = " + expr(1) + "\nIf " + condition(2) +
                               " Then Return t - p\nReturn t Mod 1000 + q\nEnd\n";
        inFunction_ = false;
        std::string body;
        // Main gets 4 to 11 statements.
        for (int i = 0, n = 4 + int(rng_() % 8); i < n; ++i) body += statement(0);
        return "Dim g, h, arr(4)\n" + function + "Main()\nDim a, b, c, i, j, k, loc(4)\n" + body +
               "MsgBox(Str(a) + \" \" + Str(b) + \" \" + Str(c) + \" \" + Str(g) + \" \" + Str(h) + \" \" + Str(loc(2)) + \" \" + Str(arr(3)))\nEnd\n";
    }

private:
    // Picks one entry by taking a random number modulo the count.
    const char* pick(std::initializer_list<const char*> from) { return *(from.begin() + rng_() % from.size()); }
    // Inside the function always arr, since loc is a local of Main.
    std::string array() { return rng_() % 2 || inFunction_ ? "arr(" : "loc("; }
    std::string index() {
        // In 7 of 8 cases the index is masked to 0..3 and raised to 1..4; otherwise it is used raw
        // and may stop the script.
        return rng_() % 8 ? "((" + expr(2) + ") & 3) + 1" : expr(2);  // now and then out of range
    }
    std::string expr(int depth) {
        // Past depth 2 only variables, constants and constant-index elements are drawn, which ends
        // the recursion.
        const unsigned kind = depth > 2 ? rng_() % 3 : rng_() % 7;
        switch (kind) {
        case 0: return inFunction_ ? pick({"p", "q", "t", "g"}) : pick({"a", "b", "c", "g", "h", "i"});
        case 1: return pick({"0", "1", "2", "3", "7", "(-1)", "1000003", "&H7FFFFFFF"});
        case 2: return array() + pick({"1", "2", "3", "4"}) + ")";
        case 3: return array() + index() + ")";
        // f is called only from Main and at most at depth 1, which keeps f from calling itself.
        case 4: return depth > 1 || inFunction_ ? "g" : "f(" + expr(depth + 1) + ", " + expr(depth + 1) + ")";
        default: {
            const std::string o = pick({"+", "-", "*", "/", "Mod", "&", "|", "^", "<<", ">>", "=", "<", ">=", "<>"});
            std::string right = expr(depth + 1);
            // OR-ing with 1 makes the divisor odd and so nonzero; in 1 of 8 cases it is left as is
            // and may be zero.
            if ((o == "/" || o == "Mod") && rng_() % 8) right = "(" + right + " | 1)";  // now and then zero
            return "(" + expr(depth + 1) + " " + o + " " + right + ")";
        }
        }
    }
    std::string condition(int depth) {
        return expr(depth) + " " + pick({"=", "<>", "<", ">", "<=", ">="}) + " " + expr(depth);
    }
    std::string target() {
        switch (rng_() % 4) {
        case 0: return std::string("arr(") + index() + ")";
        case 1: return std::string("loc(") + index() + ")";
        default: return pick({"a", "b", "c", "g", "h"});
        }
    }
    std::string statement(int depth) {
        // Below depth 2 any statement kind is drawn; from depth 2 on only assignments, so loops
        // nest at most two deep.
        const unsigned kind = depth > 1 ? rng_() % 2 : rng_() % 6;
        // Top-level loops count with j and nested ones with k, so an inner loop never changes its
        // outer loop's counter.
        const char* counter = depth == 0 ? "j" : "k";
        switch (kind) {
        case 0: case 1: return target() + " = " + expr(0) + "\n";
        case 2: return "If " + condition(1) + " Then\n" + statement(depth + 1) + "Else\n" + statement(depth + 1) + "End If\n";
        case 3:
            // Bounds such as 5 To 0, or a step of -1, let a loop run zero times or count down.
            return std::string("For ") + counter + " = " + pick({"1", "5", "a & 3"}) + " To " + pick({"4", "0", "b & 7"}) +
                   (rng_() % 2 ? " Step -1\n" : "\n") + statement(depth + 1) + statement(depth + 1) + "Next\n";
        case 4:
            return std::string(counter) + " = 0\nWhile " + counter + " < " + pick({"3", "c & 3"}) + "\n" +
                   statement(depth + 1) + counter + " = " + counter + " + 1\nWend\n";
        default: return "i = f(" + expr(1) + ", " + expr(1) + ")\n";
        }
    }
    std::mt19937 rng_;
    bool inFunction_ = false;
};

TEST(ScriptFusedSteps, RandomProgramsRunAsUnfused) {
    int finished = 0;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        const std::string source = RandomProgram(seed).make();
        CompileResult r = compileText(source);
        ASSERT_TRUE(r.ok()) << r.error->line << ": " << r.error->text() << "\n" << source;
        // A budget of 100000 instructions ends any program that runs too long, the same way in
        // both forms.
        expectSameFusedAndNot(r.image, {100000, 0, 1}, source);
        // Counts runs that ended without a stop message.
        finished += runImage(r.image, true, {100000, 0, 1}).messages.front().empty();
        // Stops at the first failing seed rather than reporting the rest.
        if (HasFailure()) break;
    }
    EXPECT_GT(finished, 100);  // most run to the end rather than stop on a bad index or a zero
}

}  // namespace
}  // namespace tirn::script::testing
