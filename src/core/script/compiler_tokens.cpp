// How the compiler's parsers read the token list: the cursor, statement
// ends, names with their type suffix or AS word, constants and name look-up.
#include <algorithm>
#include <cctype>

#include "core/script/compiler_internal.h"

namespace tirn::script::compiler {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

void Compiler::fail(int id, const Token* at) { throw CompileFailure{id, at}; }

const Token& Compiler::cur() {
    const Token& t = lex_.tokens[pos_];
    if (t.kind == Tok::Error) fail(t.value, &t);
    return t;
}

const Token& Compiler::peekAt(size_t ahead) {
    size_t p = std::min(pos_ + ahead, lex_.tokens.size() - 1);
    return lex_.tokens[p];
}

const Token& Compiler::take() {
    const Token& t = cur();
    if (t.kind != Tok::Eof) ++pos_;
    return t;
}

bool Compiler::atEnd() { return cur().kind == Tok::EndStmt || cur().kind == Tok::Eof; }

bool Compiler::acceptOp(const char* s) {
    if (cur().isOp(s)) { ++pos_; return true; }
    return false;
}

bool Compiler::accept(Kw k) {
    if (cur().is(k)) { ++pos_; return true; }
    return false;
}

void Compiler::expectOp(const char* s, int id) {
    if (!acceptOp(s)) fail(id);
}

void Compiler::endStatement() {
    const Token& t = cur();
    if (t.kind == Tok::EndStmt) ++pos_;
    else if (t.kind != Tok::Eof) fail(kMsgExtraCharacters);
}

void Compiler::skipLine() {
    while (lex_.tokens[pos_].kind != Tok::EndStmt && lex_.tokens[pos_].kind != Tok::Eof) ++pos_;
    if (lex_.tokens[pos_].kind == Tok::EndStmt) ++pos_;
}

void Compiler::skipEmpty() {
    while (cur().kind == Tok::EndStmt) ++pos_;
}

std::string Compiler::takeName() {
    const Token& t = cur();
    if (t.kind != Tok::Ident || t.kw != Kw::None) fail(kMsgSyntaxError);
    ++pos_;
    return upper(t.text);
}

// An optional "$" or "%" after a name.
std::optional<ValueType> Compiler::takeSuffix() {
    if (acceptOp("$")) return ValueType::String;
    if (acceptOp("%")) return ValueType::Integer;
    return std::nullopt;
}

// The type after AS: one of the four type words.
ValueType Compiler::takeTypeWord() {
    const Token& t = take();
    if (t.is(Kw::Integer) || t.is(Kw::Bool) || t.is(Kw::Hwnd)) return ValueType::Integer;
    if (t.is(Kw::String)) return ValueType::String;
    fail(kMsgIllegalDataType, &t);
}

// Suffix and AS together: they must agree; Integer when neither is given.
ValueType Compiler::declaredType(std::optional<ValueType> suffix) {
    if (accept(Kw::As)) {
        const Token* at = &cur();
        ValueType t = takeTypeWord();
        if (suffix && *suffix != t) fail(kMsgIllegalDataType, at);
        return t;
    }
    return suffix.value_or(ValueType::Integer);
}

// A suffix written after a use of a name must match the declared type.
void Compiler::checkSuffix(const Symbol& s) {
    const Token* at = &cur();
    auto suffix = takeSuffix();
    if (suffix && *suffix != s.type) fail(kMsgIllegalDataType, at);
}

// A number or an Integer constant, where the language wants a fixed value.
int32_t Compiler::constantInt() {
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

// Inside a procedure its own names hide the global ones.
Symbol* Compiler::lookup(const std::string& name) {
    if (inProc_) {
        auto it = locals_.find(name);
        if (it != locals_.end()) return &it->second;
    }
    auto it = globals_.find(name);
    return it == globals_.end() ? nullptr : &it->second;
}

}  // namespace tirn::script::compiler
