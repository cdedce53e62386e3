// The one-pass compiler: declarations and statements emit code directly;
// expressions are parsed into a small tree first so that call arguments can
// be emitted last to first.
#include "core/script/compiler.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/app/string_table.h"
#include "core/script/builtin_table.h"
#include "core/script/builtins.h"
#include "core/script/file_names.h"
#include "core/script/messages.h"
#include "core/script/opcodes.h"

namespace tirn::script {
namespace {

// The largest image the compiler makes; the machine refuses larger ones too.
constexpr uint64_t kMaxSegmentBytes = 64u << 20;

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

// Deeper expressions or blocks than this are refused rather than risking the
// compiler's own stack (a generated source could nest without end).
constexpr int kMaxExpressionDepth = 400;
constexpr int kMaxBlockDepth = 200;

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

class Compiler {
public:
    Compiler(const std::string& path, LexResult lexed) : path_(path), lex_(std::move(lexed)) {}

    CompileResult run() {
        CompileResult result;
        try {
            startImage();
            prescanProcedures();
            compileProgram();
            finishImage();
            result.image = std::move(code_);
        } catch (const CompileFailure& f) {
            CompileError e;
            e.messageId = f.messageId;
            e.line = f.at ? f.at->line : 0;
            e.file = f.at && f.at->file < int(lex_.files.size()) ? lex_.files[f.at->file] : path_;
            result.error = e;
        }
        return result;
    }

private:
    std::string path_;
    LexResult lex_;
    size_t pos_ = 0;
    std::vector<uint8_t> code_;
    std::vector<uint8_t> data_;
    std::map<std::string, Symbol> globals_;
    std::map<std::string, Symbol> locals_;
    bool inProc_ = false;
    int32_t localSize_ = 0;
    std::vector<std::pair<int32_t, uint32_t>> localStrings_;  // offset, element count
    std::vector<uint32_t> procExits_;
    std::vector<std::vector<uint32_t>> loopExits_;
    int optionBase_ = 1;
    int32_t stackSize_ = kDefaultStack;
    bool haveMain_ = false;
    std::vector<Node> nodes_;
    int userArgDepth_ = 0;  // inside the arguments of a call to a user procedure

    // ---- tokens ---------------------------------------------------------
    [[noreturn]] void fail(int id, const Token* at = nullptr) {
        throw CompileFailure{id, at ? at : &lex_.tokens[std::min(pos_, lex_.tokens.size() - 1)]};
    }
    const Token& cur() {
        const Token& t = lex_.tokens[pos_];
        if (t.kind == Tok::Error) fail(t.value, &t);
        return t;
    }
    const Token& peekAt(size_t ahead) {
        size_t p = std::min(pos_ + ahead, lex_.tokens.size() - 1);
        return lex_.tokens[p];
    }
    const Token& take() {
        const Token& t = cur();
        if (t.kind != Tok::Eof) ++pos_;
        return t;
    }
    bool atEnd() { return cur().kind == Tok::EndStmt || cur().kind == Tok::Eof; }
    bool acceptOp(const char* s) {
        if (cur().isOp(s)) { ++pos_; return true; }
        return false;
    }
    bool accept(Kw k) {
        if (cur().is(k)) { ++pos_; return true; }
        return false;
    }
    void expectOp(const char* s, int id = kMsgSyntaxError) {
        if (!acceptOp(s)) fail(id);
    }
    void endStatement() {
        const Token& t = cur();
        if (t.kind == Tok::EndStmt) ++pos_;
        else if (t.kind != Tok::Eof) fail(kMsgExtraCharacters);
    }
    void skipLine() {
        while (lex_.tokens[pos_].kind != Tok::EndStmt && lex_.tokens[pos_].kind != Tok::Eof) ++pos_;
        if (lex_.tokens[pos_].kind == Tok::EndStmt) ++pos_;
    }
    void skipEmpty() {
        while (cur().kind == Tok::EndStmt) ++pos_;
    }
    std::string takeName() {
        const Token& t = cur();
        if (t.kind != Tok::Ident || t.kw != Kw::None) fail(kMsgSyntaxError);
        ++pos_;
        return upper(t.text);
    }
    // An optional "$" or "%" after a name.
    std::optional<ValueType> takeSuffix() {
        if (acceptOp("$")) return ValueType::String;
        if (acceptOp("%")) return ValueType::Integer;
        return std::nullopt;
    }
    // The type after AS: one of the four type words.
    ValueType takeTypeWord() {
        const Token& t = take();
        if (t.is(Kw::Integer) || t.is(Kw::Bool) || t.is(Kw::Hwnd)) return ValueType::Integer;
        if (t.is(Kw::String)) return ValueType::String;
        fail(kMsgIllegalDataType, &t);
    }
    // Suffix and AS together: they must agree; Integer when neither is given.
    ValueType declaredType(std::optional<ValueType> suffix) {
        if (accept(Kw::As)) {
            const Token* at = &cur();
            ValueType t = takeTypeWord();
            if (suffix && *suffix != t) fail(kMsgIllegalDataType, at);
            return t;
        }
        return suffix.value_or(ValueType::Integer);
    }

    // ---- emission -------------------------------------------------------
    uint32_t here() const { return uint32_t(code_.size()); }
    void emit(uint8_t op) { code_.push_back(op); }
    uint32_t emit(uint8_t op, int32_t operand) {
        code_.push_back(op);
        uint32_t at = here();
        code_.resize(code_.size() + 4);
        writeLe32(&code_[at], uint32_t(operand));
        return at;
    }
    void patch(uint32_t at, uint32_t value) { writeLe32(&code_[at], value); }
    void checkSize() {
        if (code_.size() + data_.size() > kMaxSegmentBytes) fail(kMsgIllegalValue);
    }
    int32_t allocData(uint64_t bytes) {
        if (data_.size() + bytes + code_.size() > kMaxSegmentBytes) fail(kMsgIllegalValue);
        int32_t off = int32_t(data_.size());
        data_.resize(data_.size() + bytes, 0);
        return off;
    }
    int32_t addText(const std::string& s) {
        int32_t off = allocData(s.size() + 1);
        std::copy(s.begin(), s.end(), data_.begin() + off);
        return off;
    }

    void startImage() {
        code_.assign(kHeaderSize, 0);
        static const char kMagic[] = "Tirn";
        std::copy(kMagic, kMagic + 5, code_.begin());
        std::string title = path_.substr(path_.find_last_of('/') == std::string::npos
                                             ? 0 : path_.find_last_of('/') + 1);
        if (title.size() > kTitleMax) title.resize(kTitleMax);
        std::copy(title.begin(), title.end(), code_.begin() + kTitleOffset);
        writeLe32(&code_[kVersionOffset], kCompilerVersion);
        // Until Main is compiled the first instruction stops the script.
        emit(OpStop, 0);
    }

    void finishImage() {
        if (!haveMain_) fail(kMsgMainNotFound, &lex_.tokens.back());
        uint32_t codeEnd = here();
        writeLe32(&code_[kCodeEndOffset], codeEnd);
        writeLe32(&code_[kDataSizeOffset], uint32_t(data_.size()));
        writeLe32(&code_[kStackSizeOffset], uint32_t(stackSize_));
        code_.insert(code_.end(), data_.begin(), data_.end());
    }

    // ---- symbols --------------------------------------------------------
    Symbol* lookup(const std::string& name) {
        if (inProc_) {
            auto it = locals_.find(name);
            if (it != locals_.end()) return &it->second;
        }
        auto it = globals_.find(name);
        return it == globals_.end() ? nullptr : &it->second;
    }

    // ---- forward declarations -------------------------------------------
    struct Header {
        std::string name;
        ValueType type = ValueType::Integer;
        std::vector<std::pair<std::string, ValueType>> params;
    };

    // FUNCTION/SUB/PROC name [$|%] [( params )] [As type]; the keyword is taken.
    Header parseHeader(Kw kind) {
        Header h;
        h.name = takeName();
        auto suffix = takeSuffix();
        if (acceptOp("(")) {
            if (!acceptOp(")")) {
                for (;;) {
                    std::string p = takeName();
                    auto ps = takeSuffix();
                    if (cur().isOp("(")) fail(kMsgSyntaxError);
                    h.params.push_back({p, declaredType(ps)});
                    if (acceptOp(")")) break;
                    if (cur().kind == Tok::Eof) fail(kMsgUnexpectedEof);
                    expectOp(",");
                }
            }
        }
        if (kind == Kw::Sub) {
            h.type = ValueType::Void;
            if (cur().is(Kw::As)) h.type = declaredType(suffix);
        } else {
            h.type = declaredType(suffix);
        }
        return h;
    }

    // Every procedure header is known before compiling so that calls may
    // precede definitions.
    void prescanProcedures() {
        bool atStart = true;
        for (pos_ = 0; pos_ < lex_.tokens.size(); ++pos_) {
            const Token& t = lex_.tokens[pos_];
            if (t.kind == Tok::Eof) break;
            if (t.kind == Tok::EndStmt) { atStart = true; continue; }
            if (atStart && (t.is(Kw::Function) || t.is(Kw::Sub) || t.is(Kw::Proc))) {
                size_t save = pos_;
                ++pos_;
                try {
                    Header h = parseHeader(t.kw);
                    if (!globals_.count(h.name)) {
                        Symbol s;
                        s.kind = SymKind::Procedure;
                        s.type = h.type;
                        s.params = int(h.params.size());
                        globals_[h.name] = s;
                    }
                } catch (const CompileFailure&) {
                    // The real pass reports it in order.
                }
                pos_ = save;
            }
            atStart = false;
        }
        pos_ = 0;
    }

    // ---- top level ------------------------------------------------------
    void compileProgram() {
        for (;;) {
            skipEmpty();
            const Token& t = cur();
            if (t.kind == Tok::Eof) return;
            if (t.kind != Tok::Ident) fail(kMsgSyntaxError);
            switch (t.kw) {
            case Kw::Declare: ++pos_; compileDeclare(); break;
            case Kw::Dim: case Kw::Static: ++pos_; compileDeclarators(true); break;
            case Kw::Const: ++pos_; compileConst(); break;
            case Kw::Option: ++pos_; compileOption(); break;
            case Kw::Main: case Kw::Function: case Kw::Sub: case Kw::Proc:
                ++pos_;
                compileProcedure(t.kw);
                break;
            default: fail(kMsgSyntaxError);
            }
        }
    }

    int32_t constantInt() {
        const Token& t = cur();
        if (t.kind == Tok::Number) { ++pos_; return t.value; }
        if (t.kind == Tok::Ident && t.kw == Kw::None) {
            Symbol* s = lookup(upper(t.text));
            if (s && s->kind == SymKind::Constant && s->type == ValueType::Integer) {
                ++pos_;
                return s->intValue;
            }
        }
        fail(kMsgMustBeConstant);
    }

    void compileOption() {
        const Token& w = cur();
        if (w.kind != Tok::Ident) fail(kMsgSyntaxError);
        std::string word = upper(w.text);
        ++pos_;
        if (word == "BASE" || word == "STACK") {
            if (cur().kind != Tok::Number) fail(kMsgSyntaxError);
            int32_t v = take().value;
            if (word == "BASE") optionBase_ = v;
            else {
                if (v < 0 || v > (16 << 20)) fail(kMsgIllegalValue);
                stackSize_ = v;
            }
            endStatement();
        } else {
            skipLine();
        }
    }

    void compileConst() {
        std::string name = takeName();
        const Token* nameTok = &lex_.tokens[pos_ - 1];
        auto suffix = takeSuffix();
        expectOp("=");
        const Token& v = cur();
        Symbol s;
        s.kind = SymKind::Constant;
        if (v.kind == Tok::Number) {
            if (suffix == ValueType::String) fail(kMsgDifferentType);
            s.type = ValueType::Integer;
            s.intValue = v.value;
        } else if (v.kind == Tok::String) {
            if (suffix == ValueType::Integer) fail(kMsgDifferentType);
            s.type = ValueType::String;
            s.strValue = v.text;
        } else {
            fail(kMsgSyntaxError);
        }
        ++pos_;
        endStatement();
        auto& scope = inProc_ ? locals_ : globals_;
        if (lookup(name) && lookup(name)->kind != SymKind::Variable) fail(kMsgAlreadyDefined, nameTok);
        scope.emplace(name, s);
    }

    // DIM / STATIC / REDIM declarators; `global` puts them in the data segment.
    void compileDeclarators(bool global) {
        for (;;) {
            const Token* nameTok = &cur();
            std::string name = takeName();
            auto suffix = takeSuffix();
            Symbol s;
            s.global = global;
            if (acceptOp("(")) {
                for (;;) {
                    int32_t n = constantInt();
                    if (n <= 0) fail(kMsgIllegalValue);
                    s.dims.push_back(n);
                    if (acceptOp(")")) break;
                    if (!acceptOp(",")) fail(kMsgRightParenExpected);
                }
            }
            s.type = declaredType(suffix);
            uint64_t bytes = 4;
            for (int32_t d : s.dims) {
                bytes *= uint64_t(d);
                if (bytes > 0x7FFFFFFFu) fail(kMsgIllegalValue, nameTok);
            }
            auto& scope = inProc_ ? locals_ : globals_;
            if (!inProc_ && globals_.count(name) && globals_[name].kind != SymKind::Variable) {
                // A procedure known only from the header scan gives way: its
                // definition further down is then the one reported.
                Symbol& p = globals_[name];
                if (p.kind == SymKind::Procedure && p.address < 0 && p.sites.empty()) globals_.erase(name);
                else fail(kMsgAlreadyDefined, nameTok);
            }
            if (!scope.count(name)) {  // the first declaration in a scope wins
                if (global) {
                    s.offset = allocData(bytes);
                } else {
                    if (uint64_t(localSize_) + bytes > kMaxSegmentBytes) fail(kMsgIllegalValue, nameTok);
                    localSize_ += int32_t(bytes);
                    s.offset = -localSize_;
                    if (s.type == ValueType::String)
                        localStrings_.push_back({s.offset, uint32_t(bytes / 4)});
                }
                scope.emplace(name, std::move(s));
            }
            if (acceptOp(",")) continue;
            if (atEnd()) { endStatement(); return; }
            fail(kMsgSyntaxError);
        }
    }

    void compileDeclare() {
        const Token& kind = take();
        if (!kind.is(Kw::Function) && !kind.is(Kw::Sub) && !kind.is(Kw::Proc)) fail(kMsgSyntaxError, &kind);
        const Token* nameTok = &cur();
        std::string name = takeName();
        auto suffix = takeSuffix();
        Symbol s;
        s.kind = SymKind::External;
        const Token& lib = take();
        if (lib.kind != Tok::Ident || upper(lib.text) != "LIB") fail(kMsgSyntaxError, &lib);
        if (cur().kind != Tok::String) fail(kMsgSyntaxError);
        std::string library = take().text;
        std::string entry = nameTok->text;
        if (cur().kind == Tok::Ident && upper(cur().text) == "ALIAS") {
            ++pos_;
            if (cur().kind != Tok::String) fail(kMsgSyntaxError);
            entry = take().text;
        }
        if (acceptOp("(")) {
            if (!acceptOp(")")) {
                for (;;) {
                    if (atEnd()) fail(kMsgRightParenExpected);
                    if (cur().isOp(".") && peekAt(1).isOp(".")) {
                        pos_ += 2;
                        s.variadic = true;
                        expectOp(")", kMsgRightParenExpected);
                        break;
                    }
                    takeName();
                    declaredType(takeSuffix());
                    ++s.params;
                    if (atEnd()) fail(kMsgRightParenExpected);
                    if (acceptOp(")")) break;
                    expectOp(",");
                }
            }
        }
        if (kind.is(Kw::Sub)) {
            s.type = ValueType::Void;
            if (cur().is(Kw::As)) s.type = declaredType(suffix);
        } else {
            s.type = declaredType(suffix);
        }
        endStatement();
        if (lookup(name)) fail(kMsgAlreadyDefined, nameTok);
        s.libOffset = addText(library);
        s.entryOffset = addText(entry);
        globals_.emplace(name, std::move(s));
    }

    // ---- procedures -----------------------------------------------------
    void compileProcedure(Kw kind) {
        const Token* headTok = &lex_.tokens[pos_ - 1];
        Header h;
        Symbol* proc = nullptr;
        if (kind == Kw::Main) {
            if (haveMain_) fail(kMsgAlreadyDefined, headTok);
            h.name = "MAIN";
            if (acceptOp("(")) {
                if (!acceptOp(")")) {
                    for (;;) {
                        std::string p = takeName();
                        auto ps = takeSuffix();
                        h.params.push_back({p, declaredType(ps)});
                        if (acceptOp(")")) break;
                        expectOp(",");
                    }
                }
            }
        } else {
            const Token* nameTok = &cur();
            h = parseHeader(kind);
            proc = lookup(h.name);
            if (!proc || proc->kind != SymKind::Procedure || proc->address >= 0)
                fail(kMsgAlreadyDefined, nameTok);
        }
        endStatement();

        uint32_t address = here();
        if (kind == Kw::Main) {
            haveMain_ = true;
            code_[kHeaderSize] = OpJmp;
            patch(kHeaderSize + 1, address);
        } else {
            proc->address = int32_t(address);
            proc->type = h.type;
            proc->params = int(h.params.size());
            for (uint32_t site : proc->sites) patch(site, address);
            proc->sites.clear();
        }

        inProc_ = true;
        locals_.clear();
        localSize_ = 0;
        localStrings_.clear();
        procExits_.clear();
        loopExits_.clear();
        for (size_t i = 0; i < h.params.size(); ++i) {
            Symbol p;
            p.global = false;
            p.type = h.params[i].second;
            p.offset = int32_t(8 + 4 * i);
            locals_.emplace(h.params[i].first, p);
        }
        uint32_t enterAt = emit(OpEnter, 0);

        compileBlock({Kw::End});
        skipLine();  // END and the rest of its line

        emit(OpPush, 0);
        emit(OpRetv);
        uint32_t exitAt = here();
        for (uint32_t site : procExits_) patch(site, exitAt);
        for (auto [offset, count] : localStrings_) {
            for (uint32_t i = 0; i < count; ++i) {
                emit(OpLdl, offset + int32_t(4 * i));
                emit(OpBuiltin, kBuiltinReleaseText);
                emit(OpDrop);
                checkSize();
            }
        }
        emit(OpLeave);
        if (kind == Kw::Main) emit(OpStop);
        else emit(OpRet, int32_t(h.params.size()));
        patch(enterAt, uint32_t(localSize_));
        inProc_ = false;
        locals_.clear();
        nodes_.clear();
    }

    // Compiles statements until one begins with a keyword of `stops` (left
    // unread) at the start of a statement. End of file is an error.
    Kw compileBlock(std::initializer_list<Kw> stops) {
        struct Depth {
            int& d;
            ~Depth() { --d; }
        } depth{++blockDepth_};
        if (blockDepth_ > kMaxBlockDepth) fail(kMsgSyntaxError);
        for (;;) {
            skipEmpty();
            const Token& t = cur();
            if (t.kind == Tok::Eof) fail(kMsgUnexpectedEof);
            if (t.kind == Tok::Ident)
                for (Kw k : stops)
                    if (t.kw == k) return k;
            compileStatement(false);
            checkSize();
        }
    }

    void compileStatement(bool oneLine) {
        const Token& t = cur();
        if (t.isOp(".")) { compilePropertyAssignment(); return; }
        if (t.kind != Tok::Ident) fail(kMsgSyntaxError);
        switch (t.kw) {
        case Kw::None: compileNameStatement(); return;
        case Kw::Call: {
            ++pos_;
            const Token& n = cur();
            if (n.kind != Tok::Ident || n.kw != Kw::None) fail(kMsgSyntaxError);
            Symbol* s = lookup(upper(n.text));
            if (s && s->kind != SymKind::Procedure && s->kind != SymKind::External) fail(kMsgSyntaxError);
            compileCallStatement();
            return;
        }
        case Kw::Exit:
            ++pos_;
            if (loopExits_.empty()) procExits_.push_back(emit(OpJmp, 0));
            else loopExits_.back().push_back(emit(OpJmp, 0));
            skipLine();
            return;
        case Kw::Return: compileReturn(); return;
        default: break;
        }
        if (oneLine) fail(kMsgSyntaxError);
        switch (t.kw) {
        case Kw::Dim: case Kw::Redim: ++pos_; compileDeclarators(false); return;
        case Kw::Static: ++pos_; compileDeclarators(true); return;
        case Kw::If: ++pos_; compileIf(); return;
        case Kw::Select: ++pos_; compileSelect(); return;
        case Kw::While: ++pos_; compileWhile(); return;
        case Kw::Do: ++pos_; compileDo(); return;
        case Kw::For: ++pos_; compileFor(); return;
        default: fail(kMsgSyntaxError);
        }
    }

    void compileReturn() {
        ++pos_;
        if (!atEnd()) {
            int n = parseExpression();
            genExpr(n);
            if (nodes_[n].type == ValueType::String) {
                if (isCopySource(n)) emit(OpSdup);
                emit(OpRets);
            } else {
                emit(OpRetv);
            }
        }
        procExits_.push_back(emit(OpJmp, 0));
        endStatement();
    }

    void compilePropertyAssignment() {
        ++pos_;
        const Token& n = cur();
        if (n.kind != Tok::Ident) fail(kMsgSyntaxError);
        int prop = findProperty(n.text);
        if (prop < 0) fail(kMsgUndefinedSymbol);
        ++pos_;
        expectOp("=");
        if (!propertyTable()[prop].writable) fail(kMsgPropertyReadOnly, &n);
        int v = parseExpression();
        genExpr(v);
        emit(OpPush, prop);
        emit(OpBuiltin, kBuiltinWriteProperty);
        emit(OpDrop);
        endStatement();
    }

    void compileNameStatement() {
        const Token& t = cur();
        Symbol* s = lookup(upper(t.text));
        if (!s) {
            if (findBuiltin(t.text)) { compileCallStatement(); return; }
            fail(kMsgUndefinedSymbol);
        }
        if (s->kind == SymKind::Procedure || s->kind == SymKind::External) {
            compileCallStatement();
            return;
        }
        if (s->kind != SymKind::Variable) fail(kMsgSyntaxError);
        ++pos_;
        checkSuffix(*s);
        std::vector<int> indices;
        if (s->isArray()) {
            if (!cur().isOp("(")) fail(kMsgSyntaxError);
            indices = parseIndices(*s);
        }
        expectOp("=");
        int v = parseExpression();
        genExpr(v);
        if (s->type == ValueType::String && isCopySource(v)) emit(OpSdup);
        bool text = s->type == ValueType::String;
        if (s->isArray()) {
            genElementOffset(*s, indices);
            if (s->global) emit(text ? OpSstgx : OpStgx, s->offset);
            else emit(text ? OpSstlx : OpStlx, s->offset);
        } else {
            if (s->global) emit(text ? OpSstg : OpStg, s->offset);
            else emit(text ? OpSstl : OpStl, s->offset);
        }
        endStatement();
    }

    void compileCallStatement() {
        int n = parseCall(true);
        genExpr(n);
        emit(OpDrop);
        endStatement();
    }

    // ---- blocks ---------------------------------------------------------
    int parseCondition() {
        int c = parseExpression();
        return c;
    }

    void compileIf() {
        genExpr(parseCondition());
        if (!accept(Kw::Then)) fail(kMsgThenExpected);
        if (!atEnd()) {
            uint32_t skip = emit(OpJf, 0);
            compileStatement(true);
            patch(skip, here());
            return;
        }
        endStatement();
        std::vector<uint32_t> ends;
        uint32_t next = emit(OpJf, 0);
        for (;;) {
            Kw stop = compileBlock({Kw::Else, Kw::End});
            if (stop == Kw::End) {
                ++pos_;
                if (!accept(Kw::If)) fail(kMsgEndIfExpected);
                endStatement();
                break;
            }
            ++pos_;  // ELSE
            ends.push_back(emit(OpJmp, 0));
            patch(next, here());
            next = 0;
            if (accept(Kw::If)) {
                genExpr(parseCondition());
                if (!accept(Kw::Then)) fail(kMsgThenExpected);
                endStatement();
                next = emit(OpJf, 0);
                continue;
            }
            endStatement();
            Kw last = compileBlock({Kw::End, Kw::Else});
            if (last == Kw::Else) fail(kMsgEndIfExpected);
            ++pos_;
            if (!accept(Kw::If)) fail(kMsgEndIfExpected);
            endStatement();
            break;
        }
        if (next) patch(next, here());
        for (uint32_t e : ends) patch(e, here());
    }

    void compileSelect() {
        if (!accept(Kw::Case)) fail(kMsgSyntaxError);
        int sel = parseExpression();
        ValueType selType = nodes_[sel].type;
        genExpr(sel);
        endStatement();
        skipEmpty();
        if (!cur().is(Kw::Case) && !cur().is(Kw::End)) fail(kMsgCaseExpected);
        std::vector<uint32_t> ends;
        uint32_t pending = 0;
        for (;;) {
            const Token& t = cur();
            if (t.kind == Tok::Eof) fail(kMsgUnexpectedEof);
            if (t.is(Kw::End)) {
                ++pos_;
                if (!accept(Kw::Select)) fail(kMsgSyntaxError);
                endStatement();
                break;
            }
            ++pos_;  // CASE
            if (pending) { patch(pending, here()); pending = 0; }
            if (accept(Kw::Else)) {
                endStatement();
            } else {
                emit(OpDup);
                int v = parseExpression();
                if (nodes_[v].type != selType) fail(kMsgDifferentType);
                genExpr(v);
                emit(selType == ValueType::String ? OpSeq : OpEq);
                pending = emit(OpJf, 0);
                endStatement();
            }
            compileBlock({Kw::Case, Kw::End});
            ends.push_back(emit(OpJmp, 0));
        }
        if (pending) patch(pending, here());
        for (uint32_t e : ends) patch(e, here());
        emit(OpDrop);
    }

    void closeLoop() {
        for (uint32_t e : loopExits_.back()) patch(e, here());
        loopExits_.pop_back();
    }

    void compileWhile() {
        uint32_t top = here();
        genExpr(parseCondition());
        endStatement();
        uint32_t out = emit(OpJf, 0);
        loopExits_.emplace_back();
        compileBlock({Kw::Wend});
        ++pos_;
        endStatement();
        emit(OpJmp, int32_t(top));
        patch(out, here());
        closeLoop();
    }

    void compileDo() {
        uint32_t top = here();
        loopExits_.emplace_back();
        if (cur().is(Kw::While) || cur().is(Kw::Until)) {
            bool until = take().is(Kw::Until);
            genExpr(parseCondition());
            endStatement();
            uint32_t out = emit(until ? OpJt : OpJf, 0);
            compileBlock({Kw::Loop});
            ++pos_;
            endStatement();
            emit(OpJmp, int32_t(top));
            patch(out, here());
        } else {
            endStatement();
            compileBlock({Kw::Loop});
            ++pos_;
            if (!cur().is(Kw::While) && !cur().is(Kw::Until)) fail(kMsgWhileUntilExpected);
            bool until = take().is(Kw::Until);
            genExpr(parseCondition());
            endStatement();
            emit(until ? OpJf : OpJt, int32_t(top));
        }
        closeLoop();
    }

    void compileFor() {
        const Token& vt = cur();
        if (vt.kind != Tok::Ident || vt.kw != Kw::None) fail(kMsgSyntaxError);
        Symbol* v = lookup(upper(vt.text));
        if (!v) fail(kMsgUndefinedSymbol);
        ++pos_;
        if (v->kind != SymKind::Variable || v->type != ValueType::Integer || v->isArray())
            fail(kMsgIllegalDataType, &vt);
        checkSuffix(*v);
        expectOp("=");
        genExpr(parseExpression());
        genStoreInt(*v);
        if (!accept(Kw::To)) fail(kMsgSyntaxError);
        int limit = parseExpression();
        int32_t step = 1;
        if (accept(Kw::Step)) {
            bool negative = false;
            if (acceptOp("-")) negative = true;
            else acceptOp("+");
            step = constantInt();
            if (negative) step = int32_t(0u - uint32_t(step));
        }
        endStatement();
        uint32_t body = here();
        loopExits_.emplace_back();
        compileBlock({Kw::Next});
        ++pos_;
        if (cur().kind == Tok::Ident && cur().kw == Kw::None) ++pos_;  // NEXT i
        endStatement();
        genLoadVar(*v);
        genExpr(limit);
        emit(step < 0 ? OpLe : OpGe);
        uint32_t out = emit(OpJt, 0);
        genLoadVar(*v);
        emit(OpPush, step);
        emit(OpAdd);
        genStoreInt(*v);
        emit(OpJmp, int32_t(body));
        patch(out, here());
        closeLoop();
    }

    void genLoadVar(const Symbol& v) { emit(v.global ? OpLdg : OpLdl, v.offset); }
    void genStoreInt(const Symbol& v) { emit(v.global ? OpStg : OpStl, v.offset); }

    void checkSuffix(const Symbol& s) {
        const Token* at = &cur();
        auto suffix = takeSuffix();
        if (suffix && *suffix != s.type) fail(kMsgIllegalDataType, at);
    }

    // ---- expressions ----------------------------------------------------
    int makeNode(NodeKind k, ValueType t) {
        Node n;
        n.kind = k;
        n.type = t;
        nodes_.push_back(std::move(n));
        return int(nodes_.size() - 1);
    }
    int binary(uint8_t op, int a, int b, ValueType t) {
        int n = makeNode(NodeKind::Binary, t);
        nodes_[n].op = op;
        nodes_[n].kids = {a, b};
        setDepth(n);
        return n;
    }
    int unary(uint8_t op, int a, ValueType t) {
        int n = makeNode(NodeKind::Unary, t);
        nodes_[n].op = op;
        nodes_[n].kids = {a};
        setDepth(n);
        return n;
    }
    void setDepth(int n) {
        int d = 0;
        for (int k : nodes_[n].kids) d = std::max(d, nodes_[k].depth);
        nodes_[n].depth = d + 1;
        if (nodes_[n].depth > kMaxExpressionDepth) fail(kMsgIllegalExpression);
    }
    // Parentheses, calls and indices recurse in the parser itself.
    struct Nesting {
        Compiler& c;
        explicit Nesting(Compiler& comp) : c(comp) {
            if (++c.parseDepth_ > kMaxExpressionDepth) c.fail(kMsgIllegalExpression);
        }
        ~Nesting() { --c.parseDepth_; }
    };
    int parseDepth_ = 0;
    int blockDepth_ = 0;
    bool isCopySource(int n) const {
        const Node& node = nodes_[n];
        return node.type == ValueType::String &&
               (node.kind == NodeKind::LoadVar || node.kind == NodeKind::LoadElem ||
                node.kind == NodeKind::Text);
    }
    void sameType(int a, int b) {
        if (nodes_[a].type != nodes_[b].type) fail(kMsgDifferentType);
    }

    // Nodes live until the procedure ends: a FOR limit is emitted after its body.
    int parseExpression() { return parseLogical(); }

    int parseLogical() {
        int a = parseRelation();
        for (;;) {
            uint8_t op;
            if (cur().is(Kw::And)) op = OpLand;
            else if (cur().is(Kw::Or)) op = OpLor;
            else if (cur().is(Kw::Xor)) op = OpLxor;
            else return a;
            ++pos_;
            int b = parseRelation();
            sameType(a, b);
            a = binary(op, a, b, ValueType::Integer);
        }
    }

    int parseRelation() {
        struct Rel { const char* text; uint8_t intOp, textOp; };
        static const Rel kRels[] = {
            {"=", OpEq, OpSeq}, {"<>", OpNe, OpSne}, {"<", OpLt, OpSlt},
            {">", OpGt, OpSgt}, {"<=", OpLe, OpSle}, {">=", OpGe, OpSge},
        };
        int a = parseAdditive();
        for (const Rel& r : kRels) {
            if (cur().isOp(r.text)) {
                ++pos_;
                int b = parseAdditive();
                sameType(a, b);
                bool text = nodes_[a].type == ValueType::String;
                return binary(text ? r.textOp : r.intOp, a, b, ValueType::Integer);
            }
        }
        return a;
    }

    int parseAdditive() {
        bool negate = false;
        if (acceptOp("-")) negate = true;
        else acceptOp("+");
        int a = parseMultiplicative();
        if (negate) a = unary(OpNeg, a, nodes_[a].type);
        for (;;) {
            if (cur().isOp("+")) {
                ++pos_;
                int b = parseMultiplicative();
                sameType(a, b);
                bool text = nodes_[a].type == ValueType::String;
                a = binary(text ? OpCat : OpAdd, a, b, nodes_[a].type);
            } else if (cur().isOp("-") || cur().isOp("|")) {
                uint8_t op = cur().isOp("-") ? OpSub : OpOr;
                if (nodes_[a].type != ValueType::Integer) fail(kMsgSyntaxError);
                ++pos_;
                int b = parseMultiplicative();
                sameType(a, b);
                a = binary(op, a, b, ValueType::Integer);
            } else {
                return a;
            }
        }
    }

    int parseMultiplicative() {
        struct MulOp { const char* text; Kw kw; uint8_t op; };
        static const MulOp kOps[] = {
            {"*", Kw::None, OpMul}, {"/", Kw::None, OpDiv}, {"\\", Kw::None, OpDiv},
            {nullptr, Kw::Mod, OpMod}, {"&", Kw::None, OpAnd}, {"^", Kw::None, OpXor},
            {"<<", Kw::None, OpShl}, {">>", Kw::None, OpShr},
        };
        int a = parseUnary();
        for (;;) {
            const MulOp* found = nullptr;
            for (const MulOp& m : kOps)
                if (m.text ? cur().isOp(m.text) : cur().is(m.kw)) { found = &m; break; }
            if (!found) return a;
            ++pos_;
            int b = parseUnary();
            sameType(a, b);
            a = binary(found->op, a, b, nodes_[a].type);
        }
    }

    int parseUnary() {
        if (accept(Kw::Not)) {
            int a = parsePrimary();
            return unary(OpNot, a, ValueType::Integer);
        }
        return parsePrimary();
    }

    int parsePrimary() {
        Nesting nest(*this);
        const Token& t = cur();
        if (t.isOp("(")) {
            ++pos_;
            int e = parseLogical();
            expectOp(")");
            return e;
        }
        if (t.kind == Tok::Number) {
            ++pos_;
            int n = makeNode(NodeKind::Number, ValueType::Integer);
            nodes_[n].value = t.value;
            return n;
        }
        if (t.kind == Tok::String) {
            ++pos_;
            int n = makeNode(NodeKind::Text, ValueType::String);
            nodes_[n].value = addText(t.text);
            return n;
        }
        if (t.isOp(".")) {
            ++pos_;
            const Token& p = cur();
            if (p.kind != Tok::Ident) fail(kMsgSyntaxError);
            int prop = findProperty(p.text);
            if (prop < 0) fail(kMsgUndefinedSymbol);
            ++pos_;
            int n = makeNode(NodeKind::Property, propertyTable()[prop].type);
            nodes_[n].value = prop;
            return n;
        }
        if (t.kind != Tok::Ident || t.kw != Kw::None) fail(kMsgSyntaxError);
        Symbol* s = lookup(upper(t.text));
        if (!s) {
            if (findBuiltin(t.text)) return parseCall(false);
            fail(kMsgUndefinedSymbol);
        }
        switch (s->kind) {
        case SymKind::Procedure: case SymKind::External: return parseCall(false);
        case SymKind::Constant: {
            ++pos_;
            checkSuffix(*s);
            if (s->type == ValueType::Integer) {
                int n = makeNode(NodeKind::Number, ValueType::Integer);
                nodes_[n].value = s->intValue;
                return n;
            }
            if (s->strOffset < 0) s->strOffset = addText(s->strValue);
            int n = makeNode(NodeKind::Text, ValueType::String);
            nodes_[n].value = s->strOffset;
            return n;
        }
        case SymKind::Variable: break;
        }
        ++pos_;
        checkSuffix(*s);
        if (s->isArray()) {
            if (!cur().isOp("(")) {
                int n = makeNode(NodeKind::ArrayAddress, ValueType::Integer);
                nodes_[n].sym = s;
                return n;
            }
            std::vector<int> idx = parseIndices(*s);
            int n = makeNode(NodeKind::LoadElem, s->type);
            nodes_[n].sym = s;
            nodes_[n].kids = std::move(idx);
            setDepth(n);
            return n;
        }
        if (s->type == ValueType::String && s->global && userArgDepth_ > 0)
            fail(kMsgStaticStringArgument, &t);
        int n = makeNode(NodeKind::LoadVar, s->type);
        nodes_[n].sym = s;
        return n;
    }

    std::vector<int> parseIndices(const Symbol& s) {
        expectOp("(");
        std::vector<int> idx;
        for (;;) {
            int e = parseLogical();
            if (nodes_[e].type != ValueType::Integer) fail(kMsgIllegalExpression);
            idx.push_back(e);
            if (acceptOp(")")) break;
            if (!acceptOp(",")) fail(kMsgRightParenExpected);
        }
        if (idx.size() != s.dims.size()) fail(kMsgArgumentCount);
        return idx;
    }

    std::vector<int> parseArguments(bool userCall) {
        std::vector<int> args;
        if (!acceptOp("(")) return args;
        if (userCall) ++userArgDepth_;
        if (!acceptOp(")")) {
            for (;;) {
                args.push_back(parseLogical());
                if (acceptOp(")")) break;
                if (!acceptOp(",")) fail(kMsgRightParenExpected);
            }
        }
        if (userCall) --userArgDepth_;
        return args;
    }

    // A call of a user procedure, external function or built-in; the name is current.
    int parseCall(bool statement) {
        const Token& t = take();
        const Token* nameTok = &t;
        std::string name = upper(t.text);
        Symbol* s = lookup(name);
        if (s && s->kind == SymKind::Procedure) {
            checkSuffix(*s);
            std::vector<int> args = parseArguments(true);
            if (int(args.size()) != s->params) fail(kMsgArgumentCount, nameTok);
            int n = makeNode(NodeKind::CallProc, s->type == ValueType::Void ? ValueType::Integer : s->type);
            nodes_[n].sym = s;
            nodes_[n].kids = std::move(args);
            setDepth(n);
            return n;
        }
        if (s && s->kind == SymKind::External) {
            checkSuffix(*s);
            std::vector<int> args = parseArguments(false);
            int count = int(args.size());
            if (count < s->params || (count > s->params && !s->variadic)) fail(kMsgArgumentCount, nameTok);
            int n = makeNode(NodeKind::CallExternal, s->type == ValueType::Void ? ValueType::Integer : s->type);
            nodes_[n].sym = s;
            nodes_[n].kids = std::move(args);
            setDepth(n);
            return n;
        }
        const BuiltinInfo* b = findBuiltin(t.text);
        if (!b) fail(kMsgUndefinedSymbol, nameTok);
        acceptOp("$");
        std::vector<int> args = parseArguments(false);
        int slots = int(std::char_traits<char>::length(b->args));
        if (int(args.size()) > slots) fail(kMsgArgumentCount, nameTok);
        if (!statement && b->result == ValueType::Void) fail(kMsgNoReturnValue, nameTok);
        int n = makeNode(NodeKind::CallBuiltin, b->result);
        nodes_[n].value = b->number;
        nodes_[n].argSlots = slots;
        nodes_[n].kids = std::move(args);
        setDepth(n);
        return n;
    }

    void genElementOffset(const Symbol& s, const std::vector<int>& idx) {
        uint64_t stride = s.byteSize();
        for (size_t k = 0; k < idx.size(); ++k) {
            stride /= uint64_t(s.dims[k]);
            genExpr(idx[k]);
            if (optionBase_ != 0) {
                emit(OpPush, optionBase_);
                emit(OpSub);
            }
            emit(OpPush, int32_t(stride));
            emit(OpMul);
            if (k > 0) emit(OpAdd);
        }
        emit(OpChkx, int32_t(s.byteSize()));
    }

    void genExpr(int n) {
        // Copy what we need: emitting may not grow nodes_, but keep it simple.
        const Node node = nodes_[n];
        switch (node.kind) {
        case NodeKind::Number: emit(OpPush, node.value); return;
        case NodeKind::Text: emit(OpPushs, node.value); return;
        case NodeKind::LoadVar: genLoadVar(*node.sym); return;
        case NodeKind::LoadElem:
            genElementOffset(*node.sym, node.kids);
            emit(node.sym->global ? OpLdgx : OpLdlx, node.sym->offset);
            return;
        case NodeKind::ArrayAddress:
            emit(node.sym->global ? OpAdrg : OpAdrl, node.sym->offset);
            return;
        case NodeKind::Property:
            emit(OpPush, node.value);
            emit(OpBuiltin, kBuiltinReadProperty);
            return;
        case NodeKind::CallProc: {
            for (auto it = node.kids.rbegin(); it != node.kids.rend(); ++it) genExpr(*it);
            uint32_t site = emit(OpCall, node.sym->address);
            if (node.sym->address < 0) node.sym->sites.push_back(site);
            return;
        }
        case NodeKind::CallExternal:
            for (auto it = node.kids.rbegin(); it != node.kids.rend(); ++it) genExpr(*it);
            // A text result is flagged in the count so the call can copy it at once.
            emit(OpPush, int32_t(node.kids.size()) |
                             (node.type == ValueType::String ? kExternalReturnsText : 0));
            emit(OpPushs, node.sym->libOffset);
            emit(OpPushs, node.sym->entryOffset);
            emit(OpBuiltin, kBuiltinCallExternal);
            return;
        case NodeKind::CallBuiltin:
            for (int i = node.argSlots; i > int(node.kids.size()); --i) emit(OpPush, 0);
            for (auto it = node.kids.rbegin(); it != node.kids.rend(); ++it) genExpr(*it);
            emit(OpBuiltin, node.value);
            return;
        case NodeKind::Unary:
            genExpr(node.kids[0]);
            emit(node.op);
            return;
        case NodeKind::Binary:
            genExpr(node.kids[0]);
            genExpr(node.kids[1]);
            emit(node.op);
            return;
        }
    }
};

}  // namespace

std::string CompileError::text() const { return std::string(tirn::str(messageId)); }

CompileResult compileSource(const std::string& path, const std::string& text,
                            const SourceReader& read) {
    return Compiler(path, lexSource(path, text, read)).run();
}

std::optional<std::string> readSourceFile(const std::string& path) {
    return readWholeFile(findFileNoCase(path));
}

CompileResult compileFile(const std::string& path) {
    auto text = readSourceFile(path);
    if (!text) {
        CompileResult r;
        r.error = CompileError{path, 0, kMsgFileNotFound};
        return r;
    }
    return compileSource(findFileNoCase(path), *text, readSourceFile);
}

}  // namespace tirn::script
