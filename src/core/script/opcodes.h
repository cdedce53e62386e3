// The byte-code instruction set shared by the compiler and the machine:
// opcode numbers, which of them carry a 4-byte operand, and the image header.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tirn::script {

// Every instruction: its name (OpName), its number and how many operand bytes
// (a 32-bit little-endian value, or none) follow it. The numbers are the image
// format that compiled .TNX files keep. The enum, hasOperand and the opcode
// list that the machine checks its dispatch table against are all made from
// this one list.
//
// CHKX is the array bound check: the top cell is a byte offset that must lie
// below the operand (the array's byte size). It is emitted before every
// indexed load and store so a bad index stops the script instead of reaching
// a neighbouring variable.
#define TIRN_SCRIPT_OPCODES(X)                                                                   \
    X(Add, 1, 0) X(Sub, 2, 0) X(Mul, 3, 0) X(Div, 4, 0) X(Mod, 6, 0) X(Cat, 7, 0)                \
    X(Eq, 8, 0) X(Ge, 9, 0) X(Le, 10, 0) X(Gt, 11, 0) X(Lt, 12, 0) X(Ne, 13, 0)                  \
    X(Seq, 14, 0) X(Sge, 15, 0) X(Sle, 16, 0) X(Sgt, 17, 0) X(Slt, 18, 0) X(Sne, 19, 0)          \
    X(Ldg, 21, 4) X(Adrg, 24, 4) X(Push, 25, 4) X(Ldl, 26, 4) X(Ldgx, 27, 4) X(Adrl, 30, 4)      \
    X(Ldlx, 31, 4) X(Stg, 33, 4) X(Stl, 36, 4) X(Stgx, 37, 4) X(Stlx, 40, 4)                     \
    X(Drop, 41, 0) X(Retv, 42, 0) X(Rets, 43, 0) X(Dup, 44, 0)                                   \
    X(Sstg, 47, 4) X(Sstgx, 48, 4) X(Sstl, 49, 4) X(Sstlx, 50, 4) X(Pushs, 57, 4) X(Sdup, 58, 0) \
    X(Land, 61, 0) X(Lor, 62, 0) X(Lxor, 63, 0) X(Neg, 65, 0) X(Not, 66, 0)                      \
    X(And, 67, 0) X(Or, 68, 0) X(Xor, 69, 0)                                                     \
    X(Call, 71, 4) X(Ret, 73, 4) X(Builtin, 74, 4) X(Jmp, 75, 4) X(Jt, 76, 4) X(Jf, 77, 4)       \
    X(Enter, 78, 4) X(Leave, 79, 0) X(Shl, 81, 0) X(Shr, 82, 0) X(Chkx, 83, 4)                   \
    X(Stop, 253, 0)

enum Op : uint8_t {
#define TIRN_OP_ENUMERATOR(name, number, operandBytes) Op##name = number,
    TIRN_SCRIPT_OPCODES(TIRN_OP_ENUMERATOR)
#undef TIRN_OP_ENUMERATOR
};

// Every opcode once, for tables that must cover them all.
inline constexpr uint8_t kOpcodes[] = {
#define TIRN_OP_NUMBER(name, number, operandBytes) Op##name,
    TIRN_SCRIPT_OPCODES(TIRN_OP_NUMBER)
#undef TIRN_OP_NUMBER
};

// By byte value: 1 + the operand bytes for an opcode, 0 for a byte that is none.
inline constexpr std::array<uint8_t, 256> kInstructionSize = [] {
    std::array<uint8_t, 256> size{};
#define TIRN_OP_SIZE(name, number, operandBytes) size[number] = 1 + (operandBytes);
    TIRN_SCRIPT_OPCODES(TIRN_OP_SIZE)
#undef TIRN_OP_SIZE
    return size;
}();

constexpr bool isOpcode(uint8_t op) { return kInstructionSize[op] != 0; }

// True for the opcodes followed by a 4-byte little-endian operand.
constexpr bool hasOperand(uint8_t op) { return kInstructionSize[op] == 5; }

// The first opcode that `handled` leaves out or names twice, or the first
// entry of it that is no opcode; -1 when it names every opcode exactly once.
// A table keyed by opcode checks its keys with this at compile time.
constexpr int firstUncoveredOpcode(std::span<const uint8_t> handled) {
    for (uint8_t op : kOpcodes) {
        int times = 0;
        for (uint8_t h : handled) times += h == op;
        if (times != 1) return op;
    }
    for (uint8_t h : handled)
        if (!isOpcode(h)) return h;
    return -1;
}

static_assert(firstUncoveredOpcode(kOpcodes) == -1, "two opcodes share a number");

// Image header layout (all integers 32-bit little-endian).
constexpr uint32_t kHeaderSize = 96;
constexpr uint32_t kTitleOffset = 10;
constexpr uint32_t kTitleMax = 64;
constexpr uint32_t kVersionOffset = 80;
constexpr uint32_t kCodeEndOffset = 84;     // header + code size: the data segment starts here
constexpr uint32_t kDataSizeOffset = 88;
constexpr uint32_t kStackSizeOffset = 92;
constexpr int32_t kCompilerVersion = 12000;
constexpr int32_t kDefaultStack = 8192;

// Built-in numbers used by generated code only.
constexpr int kBuiltinReadProperty = 311;
constexpr int kBuiltinWriteProperty = 312;
constexpr int kBuiltinReleaseText = 901;
constexpr int kBuiltinCallExternal = 902;

inline uint32_t readLe32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void writeLe32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v); p[1] = uint8_t(v >> 8); p[2] = uint8_t(v >> 16); p[3] = uint8_t(v >> 24);
}

}  // namespace tirn::script
