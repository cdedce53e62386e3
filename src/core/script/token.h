// Tokens of a script source after #INCLUDE is resolved: the compiler reads
// them as one flat list, each remembering its file and line for errors.
#pragma once

#include <cstdint>
#include <string>

namespace tirn::script {

enum class Tok : unsigned char {
    Ident,    // text holds the name as written; kw is set when it is a keyword
    Number,   // value
    String,   // text holds the bytes between the quotes
    Op,       // text holds the one- or two-character operator
    EndStmt,  // line feed or ";"
    Error,    // a lexical error, raised when the compiler reaches it; value = message id
    Eof,
};

enum class Kw : unsigned char {
    None, And, As, Bool, Call, Case, Const, Declare, Dim, Do, Else, End, Exit, For, Function,
    Global, Goto, Hwnd, If, Integer, Loop, Main, Mod, Next, Not, Option, Or, Proc, Redim,
    Return, Select, Static, Step, String, Sub, Then, To, Type, Until, Wend, While, Xor,
};

struct Token {
    Tok kind = Tok::Eof;
    Kw kw = Kw::None;
    int32_t value = 0;
    int line = 0;
    int file = 0;  // index into the compilation's list of source files
    std::string text;

    bool isOp(const char* s) const { return kind == Tok::Op && text == s; }
    bool is(Kw k) const { return kind == Tok::Ident && kw == k; }
};

}  // namespace tirn::script
