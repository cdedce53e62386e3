// The compiler's private parts, shared by its source files: symbols, the
// expression tree, the code buffer and the Compiler whose members they define.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/script/builtin_table.h"
#include "core/script/compiler.h"
#include "core/script/lexer.h"
#include "core/script/messages.h"
#include "core/script/opcodes.h"

namespace tirn::script::compiler {

// The largest image the compiler makes; the machine refuses larger ones too.
constexpr uint64_t kMaxSegmentBytes = 64u << 20;

// Deeper expressions or blocks than this are refused rather than risking the
// compiler's own stack (a generated source could nest without end).
constexpr int kMaxExpressionDepth = 400;
constexpr int kMaxBlockDepth = 200;

// Thrown at the first error. A null `at` means the token the parser stands
// on when the failure reaches Compiler::run.
struct CompileFailure {
    int messageId;
    const Token* at;
};

enum class SymKind { Variable, Procedure, Constant, External };

struct Symbol {
    SymKind kind = SymKind::Variable;
    ValueType type = ValueType::Integer;
    bool global = true;               // data segment (top-level DIM or STATIC) / frame
    int32_t offset = 0;               // data offset or frame offset
    std::vector<int32_t> dims;        // arrays only
    int32_t intValue = 0;             // constants
    std::string strValue;
    int32_t strOffset = -1;           // string constant copied into data on first use
    int32_t address = -1;             // procedures: code address once compiled
    int params = 0;
    bool variadic = false;            // externals declared with ".."
    std::vector<uint32_t> sites;      // CALL operands waiting for the address
    int32_t libOffset = 0, entryOffset = 0;

    bool isArray() const { return !dims.empty(); }
    uint32_t byteSize() const {
        uint64_t n = 4;
        for (int32_t d : dims) n *= uint64_t(d);
        return uint32_t(n);
    }
};

enum class NodeKind {
    Number, Text, LoadVar, LoadElem, ArrayAddress, Property, CallProc, CallBuiltin,
    CallExternal, Unary, Binary,
};

struct Node {
    NodeKind kind;
    ValueType type = ValueType::Integer;
    int32_t value = 0;         // number, data offset, property or built-in number
    uint8_t op = 0;            // Unary / Binary
    Symbol* sym = nullptr;
    std::vector<int> kids;     // operands, indices or arguments (in source order)
    int argSlots = 0;          // built-ins: the table's argument count
    int depth = 1;             // height of the tree below: code generation recurses that deep
};

// Operand positions of jumps emitted before their target is known.
using JumpList = std::vector<uint32_t>;

// The image being built: header and byte code, and the data segment that
// holds text constants and global variables. Growing either past
// kMaxSegmentBytes fails with "illegal value".
class CodeBuffer {
public:
    // The header for the source at `path`, then a first instruction that
    // stops the script until setMainHere makes it jump to Main.
    void start(const std::string& path);
    void setMainHere();
    // The finished image: header sizes filled in, the data segment appended.
    std::vector<uint8_t> finish(int32_t stackSize);

    uint32_t here() const { return uint32_t(code_.size()); }
    void emit(uint8_t op) { code_.push_back(op); }
    // Returns the operand's position, for patch.
    uint32_t emit(uint8_t op, int32_t operand);
    // `globalOp` for a variable in the data segment, `localOp` for one in the frame.
    void access(const Symbol& v, uint8_t globalOp, uint8_t localOp) {
        emit(v.global ? globalOp : localOp, v.offset);
    }

    // A jump whose target is not known yet; patchHere lands it.
    uint32_t emitJump(uint8_t op) { return emit(op, 0); }
    void patch(uint32_t site, uint32_t value);
    void patchHere(uint32_t site) { patch(site, here()); }
    void patchHere(const JumpList& sites);

    int32_t allocData(uint64_t bytes);        // zeroed; returns its data offset
    int32_t addText(const std::string& s);    // a zero-terminated copy in the data segment
    void checkSize() const;

private:
    std::vector<uint8_t> code_;
    std::vector<uint8_t> data_;
};

// The one-pass compiler: declarations and statements emit code directly;
// expressions are parsed into a small tree first so that call arguments can
// be emitted last to first. compiler_tokens.cpp reads tokens and names,
// compiler_statements.cpp and compiler_expressions.cpp parse and generate,
// compiler_code.cpp holds the code buffer.
class Compiler {
public:
    Compiler(const std::string& path, LexResult lexed) : path_(path), lex_(std::move(lexed)) {}
    CompileResult run();

private:
    std::string path_;
    LexResult lex_;
    size_t pos_ = 0;
    CodeBuffer code_;
    std::map<std::string, Symbol> globals_;
    std::map<std::string, Symbol> locals_;
    bool inProc_ = false;
    int32_t localSize_ = 0;
    std::vector<std::pair<int32_t, uint32_t>> localStrings_;  // offset, element count
    JumpList procExits_;
    std::vector<JumpList> loopExits_;
    int optionBase_ = 1;
    int32_t stackSize_ = kDefaultStack;
    bool haveMain_ = false;
    // Nodes live until the procedure ends: a FOR limit is emitted after its body.
    std::vector<Node> nodes_;
    int userArgDepth_ = 0;  // inside the arguments of a call to a user procedure
    int parseDepth_ = 0;
    int blockDepth_ = 0;
    CodeMap codeMap_;
    int procIndex_ = -1;    // the procedure being compiled, in codeMap_

    // The code emitted from here on comes from the line of `at`.
    void markSource(const Token& at);

    // ---- tokens and names (compiler_tokens.cpp) ----
    [[noreturn]] void fail(int id, const Token* at = nullptr);
    const Token& cur();
    const Token& peekAt(size_t ahead);
    const Token& take();
    bool atEnd();
    bool acceptOp(const char* s);
    bool accept(Kw k);
    void expectOp(const char* s, int id = kMsgSyntaxError);
    void endStatement();
    void skipLine();
    void skipEmpty();
    std::string takeName();
    std::optional<ValueType> takeSuffix();
    ValueType takeTypeWord();
    ValueType declaredType(std::optional<ValueType> suffix);
    void checkSuffix(const Symbol& s);
    int32_t constantInt();
    Symbol* lookup(const std::string& name);

    // ---- declarations and statements (compiler_statements.cpp) ----
    struct Header {
        std::string name;
        ValueType type = ValueType::Integer;
        std::vector<std::pair<std::string, ValueType>> params;
    };
    Header parseHeader(Kw kind);
    void prescanProcedures();
    void compileProgram();
    void compileOption();
    void compileConst();
    void compileDeclarators(bool global);
    void compileDeclare();
    void compileProcedure(Kw kind);
    Kw compileBlock(std::initializer_list<Kw> stops);
    void compileStatement(bool oneLine);
    void compileReturn();
    void compilePropertyAssignment();
    void compileNameStatement();
    void compileCallStatement();
    int parseCondition();
    void compileIf();
    void compileSelect();
    void compileWhile();
    void compileDo();
    void compileFor();
    void closeLoop();
    void closeLoop(uint32_t top, uint32_t exitSite);

    // ---- expressions (compiler_expressions.cpp) ----
    // Parentheses, calls and indices recurse in the parser itself.
    struct Nesting {
        Compiler& c;
        explicit Nesting(Compiler& comp);
        ~Nesting() { --c.parseDepth_; }
    };
    int makeNode(NodeKind k, ValueType t);
    int binary(uint8_t op, int a, int b, ValueType t);
    int unary(uint8_t op, int a, ValueType t);
    void setDepth(int n);
    bool isCopySource(int n) const;
    void sameType(int a, int b);
    int parseExpression();
    int parseLogical();
    int parseRelation();
    int parseAdditive();
    int parseMultiplicative();
    int parseUnary();
    int parsePrimary();
    std::vector<int> parseIndices(const Symbol& s);
    std::vector<int> parseArguments(bool userCall);
    int parseCall(bool statement);
    void genElementOffset(const Symbol& s, const std::vector<int>& idx);
    void genExpr(int n);
    void genArgumentsReversed(const std::vector<int>& args);
    void genOwnedValue(int n, ValueType target);
};

std::string upper(std::string_view s);

}  // namespace tirn::script::compiler
