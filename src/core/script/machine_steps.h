// The machine's internal program: one decoded step per instruction, the
// numbers of the fused steps that run a common run of instructions at once,
// and the decoder that picks them. Private to the machine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/script/opcodes.h"

namespace tirn::script::machine {

// A variable or constant that a fused step reads or writes without the stack:
// its address is (FP & mask) + off, so mask is all ones for a local and 0 for
// a global or a constant (kept in a pool after the stack).
struct Place {
    uint32_t off = 0;
    uint32_t mask = 0;
    bool operator==(const Place&) const = default;
};

struct Decoded {
    const void* handler = nullptr;    // the code that runs this step (set by the first run)
    const Decoded* next = nullptr;    // fused: where the run goes on
    const Decoded* target = nullptr;  // fused: where a taken branch goes
    Place x, y, z;                    // fused: operands read (x, y) and written (z)
    uint32_t k = 0;                   // fused: a constant (step, index bias, RET count, return address)
    uint32_t n = 0;                   // fused: an element count, or ENTER's size
    uint32_t scale = 0;               // fused: an element's byte size
    uint64_t magic = 0;               // fused: the reciprocal of a constant divisor
    uint32_t operand = 0;             // the instruction's own operand, decoded
    uint16_t kind = 0;                // what runs: the opcode, or a fused step's number
    uint8_t op = 0;                   // the instruction's own opcode (0 for a byte that is none)
    uint8_t weight = 1;               // instructions the step stands for
    uint8_t refund = 0;               // of those, how many a taken branch skips
};

// Division and remainder by a constant of 2 or more run through the
// constant's reciprocal, which the decoder puts in the step (magic). Their
// numbers lie outside the opcodes, so no instruction is taken for them.
constexpr uint8_t kDivByConstant = 250, kModByConstant = 251;
static_assert(!isOpcode(kDivByConstant) && !isOpcode(kModByConstant));

// ceil(2^64 / d) for 2 <= d < 2^32.
constexpr uint64_t reciprocalOf(uint32_t d) { return ~uint64_t(0) / d + 1; }

// a / d or a % d (truncating, as the machine's DIV and MOD) from d's
// reciprocal: exact for every 32-bit a and 2 <= d < 2^31 (the 64-bit
// reciprocal leaves no error a 32-bit dividend can reach).
inline uint32_t divideUnsigned(uint32_t a, uint32_t d, uint64_t reciprocal, bool quotient) {
    using Wide = unsigned __int128;
    return quotient ? uint32_t((Wide(reciprocal) * a) >> 64) : uint32_t((Wide(reciprocal * a) * d) >> 64);
}
inline uint32_t divideByConstant(uint32_t a, uint32_t d, uint64_t reciprocal, bool quotient) {
    // A branch rather than a select: dividends are mostly of one sign, and
    // the select would lengthen every loop that carries the result.
    if (int32_t(a) >= 0) [[likely]]
        return divideUnsigned(a, d, reciprocal, quotient);
    return 0u - divideUnsigned(0u - a, d, reciprocal, quotient);
}

// Binary operations that fuse with their operands and result: opcode, label
// stem, and the statement that makes r from a and b (uint32_t cells) and
// MACHINE_MAGIC (a constant divisor's reciprocal).
#define MACHINE_FUSED_BINARY(X)                                                                   \
    X(OpAdd, add, r = a + b) X(OpSub, sub, r = a - b) X(OpMul, mul, r = a * b)                    \
    X(OpDiv, div, MACHINE_DIVIDE(r, a, b, true)) X(OpMod, mod, MACHINE_DIVIDE(r, a, b, false))    \
    X(OpEq, eq, r = a == b) X(OpNe, ne, r = a != b) X(OpGe, ge, r = int32_t(a) >= int32_t(b))     \
    X(OpLe, le, r = int32_t(a) <= int32_t(b)) X(OpGt, gt, r = int32_t(a) > int32_t(b))            \
    X(OpLt, lt, r = int32_t(a) < int32_t(b)) X(OpAnd, and, r = a & b) X(OpOr, or, r = a | b)      \
    X(OpXor, xor, r = a ^ b) X(OpShl, shl, r = a << (b & 31)) X(OpShr, shr, r = a >> (b & 31))    \
    X(::tirn::script::machine::kDivByConstant, divk,                                              \
      r = ::tirn::script::machine::divideByConstant(a, b, MACHINE_MAGIC, true))                       \
    X(::tirn::script::machine::kModByConstant, modk,                                              \
      r = ::tirn::script::machine::divideByConstant(a, b, MACHINE_MAGIC, false))

// Integer compares that fuse with the JT or JF after them: opcode, label
// stem, and the test of the signed cells a and b.
#define MACHINE_FUSED_COMPARE(X)                                                                  \
    X(OpEq, eq, a == b) X(OpNe, ne, a != b) X(OpGe, ge, a >= b) X(OpLe, le, a <= b)               \
    X(OpGt, gt, a > b) X(OpLt, lt, a < b)

#define MACHINE_OPCODE_OF(op, ...) op,
inline constexpr uint8_t kFusedBinary[] = {MACHINE_FUSED_BINARY(MACHINE_OPCODE_OF)};
inline constexpr uint8_t kFusedCompare[] = {MACHINE_FUSED_COMPARE(MACHINE_OPCODE_OF)};
#undef MACHINE_OPCODE_OF
constexpr uint16_t kBinaryCount = sizeof kFusedBinary;
constexpr uint16_t kCompareCount = sizeof kFusedCompare;

// By opcode: its place in kFusedBinary / kFusedCompare, -1 when it has none.
constexpr std::array<int8_t, 256> placesIn(const uint8_t* ops, size_t count) {
    std::array<int8_t, 256> index{};
    index.fill(-1);
    for (size_t i = 0; i < count; ++i) index[ops[i]] = int8_t(i);
    return index;
}
inline constexpr auto kBinaryIndex = placesIn(kFusedBinary, kBinaryCount);
inline constexpr auto kCompareIndex = placesIn(kFusedCompare, kCompareCount);

// Step numbers. 0..255 are the opcodes themselves (255: the run fell off the
// end of the code); the fused steps follow. "X", "Y" are places, "top" the
// stack's top cell, "store" a write to place Z.
enum : uint16_t {
    kFellOff = 255,
    kBinXY = 256,                         // push X op Y
    kBinTopY = kBinXY + kBinaryCount,     // top = top op Y
    kBinXYStore = kBinTopY + kBinaryCount,      // Z = X op Y
    kBinTopYStore = kBinXYStore + kBinaryCount, // Z = top op Y, pop
    kBinStore = kBinTopYStore + kBinaryCount,   // Z = next op top, pop both
    // Compare and branch: + compare index * 2 + (JF ? 1 : 0).
    kBranchXY = kBinStore + kBinaryCount,
    kBranchTopY = kBranchXY + 2 * kCompareCount,  // pops the top
    kBranchStack = kBranchTopY + 2 * kCompareCount, // pops two
    kMove = kBranchStack + 2 * kCompareCount,  // Z = X
    kForGe,          // the end of a For loop: X >= Y leaves it, else X += k and go on
    kForLe,          // the same with a negative step
    // Array elements: index = (top or X) + k, checked against n, times scale,
    // at Z (a global array's data offset, or a local array's frame offset).
    // Each global form is followed by its local one.
    kElemLoadTopG, kElemLoadTopL,     // top = element
    kElemLoadXG, kElemLoadXL,         // push element
    kElemStoreTopG, kElemStoreTopL,   // element = next, pop both
    kElemStoreXG, kElemStoreXL,       // element = top, pop
    kElemStoreXYG, kElemStoreXYL,     // element = Y
    // A chain of binary operations, each with a place as its right operand:
    // X op Y1 op Y2 ..., its links at index k of the chain links, scale of them.
    kChainPush,      // push the result
    kChainStore,     // Z = the result
    kReturnTop,      // RETV, LEAVE, RET k
    kReturnY,        // return Y: LEAVE, RET k
    kLeaveRet,       // LEAVE, RET k
    kCallEnter,      // CALL whose target is ENTER n; k is the return address
    kStepCount
};

// One operation of a chain: acc = acc op Y.
struct ChainLink {
    Place y;
    uint64_t magic = 0;   // the reciprocal of a constant divisor
    uint16_t binary = 0;  // place in kFusedBinary
};
constexpr uint32_t kMaxChainLinks = 4;

// The most a fused step may push above or pop below the stack cell it starts
// at: the machine runs steps whole only with this much room either side.
constexpr uint32_t kMaxFusedPush = 3;
constexpr uint32_t kMaxFusedPop = 2;

// Builds the fused steps into `program` (whose entries hold the decoded
// instructions, the last one kFellOff). Constants that fused steps read are
// appended to `pool`, and found at poolStart + 4 * their index. Jump and call
// operands are entry indices; LDG/STG operands absolute memory offsets.
struct DecodeLayout {
    uint32_t dataStart = 0, dataSize = 0;
    uint32_t poolStart = 0;
    const std::vector<uint32_t>* offsetOf = nullptr;  // entry index -> image offset
};
void fuseSteps(std::vector<Decoded>& program, std::vector<uint32_t>& pool, std::vector<ChainLink>& links,
               const DecodeLayout& layout);

}  // namespace tirn::script::machine
