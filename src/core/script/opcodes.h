// The byte-code instruction set shared by the compiler and the machine:
// opcode numbers, which of them carry a 4-byte operand, and the image header.
#pragma once

#include <cstdint>

namespace tirn::script {

enum Op : uint8_t {
    OpAdd = 1, OpSub = 2, OpMul = 3, OpDiv = 4, OpMod = 6, OpCat = 7,
    OpEq = 8, OpGe = 9, OpLe = 10, OpGt = 11, OpLt = 12, OpNe = 13,
    OpSeq = 14, OpSge = 15, OpSle = 16, OpSgt = 17, OpSlt = 18, OpSne = 19,
    OpLdg = 21, OpAdrg = 24, OpPush = 25, OpLdl = 26, OpLdgx = 27, OpAdrl = 30, OpLdlx = 31,
    OpStg = 33, OpStl = 36, OpStgx = 37, OpStlx = 40,
    OpDrop = 41, OpRetv = 42, OpRets = 43, OpDup = 44,
    OpSstg = 47, OpSstgx = 48, OpSstl = 49, OpSstlx = 50,
    OpPushs = 57, OpSdup = 58,
    OpLand = 61, OpLor = 62, OpLxor = 63, OpNeg = 65, OpNot = 66,
    OpAnd = 67, OpOr = 68, OpXor = 69,
    OpCall = 71, OpRet = 73, OpBuiltin = 74, OpJmp = 75, OpJt = 76, OpJf = 77,
    OpEnter = 78, OpLeave = 79, OpShl = 81, OpShr = 82,
    // Array bound check: the top cell is a byte offset that must lie below
    // the operand (the array's byte size). Emitted before every indexed
    // load and store so a bad index stops the script instead of reaching a
    // neighbouring variable.
    OpChkx = 83,
    OpStop = 253,
};

// True for the opcodes followed by a 4-byte little-endian operand.
constexpr bool hasOperand(uint8_t op) {
    switch (op) {
    case OpLdg: case OpAdrg: case OpPush: case OpLdl: case OpLdgx: case OpAdrl: case OpLdlx:
    case OpStg: case OpStl: case OpStgx: case OpStlx:
    case OpSstg: case OpSstgx: case OpSstl: case OpSstlx: case OpPushs:
    case OpCall: case OpRet: case OpBuiltin: case OpJmp: case OpJt: case OpJf:
    case OpEnter: case OpChkx:
        return true;
    default:
        return false;
    }
}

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
