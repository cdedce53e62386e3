// The script lexer: separators, statement ends, comments (including the
// three-letter Rem rule), #INCLUDE, identifiers and keywords, numbers, texts.
#include "core/script/lexer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "core/script/messages.h"

namespace tirn::script {
namespace {

struct KeywordRow {
    const char* name;
    Kw kw;
};

// The table is searched linearly, without regard to case, by keywordOf. TRUE and FALSE are absent
// because lexFile turns them into numbers.
constexpr KeywordRow kKeywords[] = {
    {"AND", Kw::And}, {"AS", Kw::As}, {"BOOL", Kw::Bool}, {"CALL", Kw::Call},
    {"CASE", Kw::Case}, {"CONST", Kw::Const}, {"DECLARE", Kw::Declare}, {"DIM", Kw::Dim},
    {"DO", Kw::Do}, {"ELSE", Kw::Else}, {"END", Kw::End}, {"EXIT", Kw::Exit}, {"FOR", Kw::For},
    {"FUNCTION", Kw::Function}, {"GLOBAL", Kw::Global}, {"GOTO", Kw::Goto}, {"HWND", Kw::Hwnd},
    {"IF", Kw::If}, {"INTEGER", Kw::Integer}, {"LOOP", Kw::Loop}, {"MAIN", Kw::Main},
    {"MOD", Kw::Mod}, {"NEXT", Kw::Next}, {"NOT", Kw::Not}, {"OPTION", Kw::Option},
    {"OR", Kw::Or}, {"PROC", Kw::Proc}, {"REDIM", Kw::Redim}, {"RETURN", Kw::Return},
    {"SELECT", Kw::Select}, {"STATIC", Kw::Static}, {"STEP", Kw::Step}, {"STRING", Kw::String},
    {"SUB", Kw::Sub}, {"THEN", Kw::Then}, {"TO", Kw::To}, {"TYPE", Kw::Type},
    {"UNTIL", Kw::Until}, {"WEND", Kw::Wend}, {"WHILE", Kw::While}, {"XOR", Kw::Xor},
};
// Adding or removing a keyword means changing this count as well.
static_assert(std::size(kKeywords) == 41);

bool equalNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// A word that is not a keyword still becomes an Ident token, carrying Kw::None.
Kw keywordOf(std::string_view word) {
    for (const auto& row : kKeywords)
        if (equalNoCase(word, row.name)) return row.kw;
    return Kw::None;
}

// These limits guard handleDirective against endless nesting. includes_ counts every include
// attempted in one compilation, including those whose file could not be read.
constexpr size_t kMaxIncludeDepth = 64;
constexpr size_t kMaxIncludes = 512;  // files included in one compilation, all told

// An identifier must start with a letter, not an underscore or digit. After that, letters, digits
// and "_" continue it.
bool isIdentStart(unsigned char c) { return std::isalpha(c) != 0; }
bool isIdentChar(unsigned char c) { return std::isalnum(c) != 0 || c == '_'; }

// A return of -1 ends a "&H" literal at the first non-hex character.
int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<unsigned char>(std::toupper(c));
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// One Lexer serves one compilation. Tokens from all included files go into the same out_, and each
// token is tagged with its file's index in out_.files.
class Lexer {
public:
    explicit Lexer(const SourceReader& read) : read_(read) {}

    // The Eof token takes lastLine_, which lexFile sets as each file ends. The outermost file
    // finishes last, so its line count wins.
    LexResult run(const std::string& path, const std::string& text) {
        lexFile(path, text);
        Token eof;
        eof.kind = Tok::Eof;
        eof.line = lastLine_;
        eof.file = 0;
        out_.tokens.push_back(eof);
        // out_ is moved out, so the Lexer cannot be run again.
        return std::move(out_);
    }

private:
    const SourceReader& read_;
    LexResult out_;
    std::vector<std::string> stack_;  // files being read, outermost first
    int lastLine_ = 1;
    size_t includes_ = 0;

    void push(Tok kind, int line, int file, std::string text = {}, int32_t value = 0,
              Kw kw = Kw::None) {
        Token t;
        t.kind = kind;
        t.line = line;
        t.file = file;
        t.text = std::move(text);
        t.value = value;
        t.kw = kw;
        out_.tokens.push_back(std::move(t));
    }

    // The file gets its index before lexing starts, so files it includes get higher indices. Their
    // tokens land in place of the directive. Lines are counted per file, and the count rises only
    // on "\n".
    void lexFile(const std::string& path, const std::string& src) {
        int file = int(out_.files.size());
        out_.files.push_back(path);
        stack_.push_back(path);
        int line = 1;
        size_t i = 0, n = src.size();
        auto restOfLine = [&](size_t from) {
            size_t e = src.find('\n', from);
            return e == std::string::npos ? n : e;
        };
        while (i < n) {
            unsigned char c = static_cast<unsigned char>(src[i]);
            if (c == '\n') {
                push(Tok::EndStmt, line, file);
                ++line;
                ++i;
                continue;
            }
            // Blanks, tabs, "\r" and other control bytes separate tokens and produce nothing.
            if (c < 33) { ++i; continue; }
            if (c == ';') {
                push(Tok::EndStmt, line, file);
                ++i;
                // A ";" at the end of a line takes the line end with it.
                if (i < n && src[i] == '\r') ++i;
                if (i < n && src[i] == '\n') { ++line; ++i; }
                continue;
            }
            // This test comes before the identifier test, so any three letters R-E-M in any case
            // where a token would start begin a comment, "Remark" included. The "\n" that ends the
            // comment is left in place to produce an EndStmt.
            if (c == '\'' || (i + 3 <= n && equalNoCase(std::string_view(src).substr(i, 3), "REM"))) {
                i = restOfLine(i);
                continue;
            }
            // The directive text is the rest of the line after "#". The line end stays in the
            // source, so an EndStmt follows the included tokens.
            if (c == '#') {
                size_t e = restOfLine(i);
                std::string directive = src.substr(i + 1, e - i - 1);
                i = e;
                handleDirective(path, directive, line, file);
                continue;
            }
            if (isIdentStart(c)) {
                size_t s = i;
                while (i < n && isIdentChar(static_cast<unsigned char>(src[i]))) ++i;
                std::string word = src.substr(s, i - s);
                // TRUE and FALSE become the numbers 1 and 0, keeping their spelling as text.
                if (equalNoCase(word, "TRUE")) push(Tok::Number, line, file, word, 1);
                else if (equalNoCase(word, "FALSE")) push(Tok::Number, line, file, word, 0);
                else push(Tok::Ident, line, file, word, 0, keywordOf(word));
                continue;
            }
            // Decimal digits accumulate in 32 bits. "4294967295" gives the value -1, and
            // "4294967296" wraps to 0.
            if (std::isdigit(c)) {
                uint32_t v = 0;
                size_t s = i;
                while (i < n && std::isdigit(static_cast<unsigned char>(src[i])))
                    v = v * 10u + uint32_t(src[i++] - '0');  // wraps at 32 bits
                push(Tok::Number, line, file, src.substr(s, i - s), int32_t(v));
                continue;
            }
            // "&HFF" gives 255 and "&HFFFFFFFF" gives -1. A bare "&H" gives 0, with text "&H".
            if (c == '&' && i + 1 < n && (src[i + 1] == 'H' || src[i + 1] == 'h')) {
                size_t s = i;
                i += 2;
                uint32_t v = 0;
                int d;
                while (i < n && (d = hexValue(static_cast<unsigned char>(src[i]))) >= 0) {
                    v = v * 16u + uint32_t(d);
                    ++i;
                }
                push(Tok::Number, line, file, src.substr(s, i - s), int32_t(v));
                continue;
            }
            if (c == '"') {
                lexString(src, i, line, file);
                continue;
            }
            // Two-character operators are tried first. Any other byte, even one the language has
            // no use for, becomes a one-character Op for the parser to reject.
            static const char* const kTwoChar[] = {"<>", "<=", ">=", "<<", ">>"};
            if (i + 1 < n) {
                bool two = false;
                for (const char* op : kTwoChar)
                    if (src[i] == op[0] && src[i + 1] == op[1]) { two = true; break; }
                if (two) {
                    push(Tok::Op, line, file, src.substr(i, 2));
                    i += 2;
                    continue;
                }
            }
            push(Tok::Op, line, file, std::string(1, char(c)));
            ++i;
        }
        lastLine_ = line;
        stack_.pop_back();
    }

    // There are no escapes: the next double quote ends the text. Error tokens carry their message
    // id in value.
    void lexString(const std::string& src, size_t& i, int line, int file) {
        size_t s = ++i;
        while (i < src.size() && src[i] != '"') {
            if (static_cast<unsigned char>(src[i]) < 32) {
                // A control byte or the line end inside a literal.
                push(Tok::Error, line, file, {}, kMsgSyntaxError);
                while (i < src.size() && src[i] != '\n') ++i;
                return;
            }
            ++i;
        }
        if (i >= src.size()) {
            push(Tok::Error, line, file, {}, kMsgSyntaxError);
            return;
        }
        std::string body = src.substr(s, i - s);
        ++i;  // the closing quote
        // A text longer than 256 bytes becomes an error token in place of the string.
        if (body.size() > 256) push(Tok::Error, line, file, {}, kMsgConstantTooLong);
        else push(Tok::String, line, file, std::move(body));
    }

    void handleDirective(const std::string& path, const std::string& directive, int line,
                         int file) {
        // The seven letters INCLUDE are compared without regard to case. The file name is what
        // lies between the next two double quotes, and anything after them is ignored.
        if (directive.size() < 7 || !equalNoCase(std::string_view(directive).substr(0, 7), "INCLUDE")) {
            push(Tok::Error, line, file, {}, kMsgSyntaxError);
            return;
        }
        size_t q1 = directive.find('"', 7);
        size_t q2 = q1 == std::string::npos ? q1 : directive.find('"', q1 + 1);
        if (q2 == std::string::npos) {
            push(Tok::Error, line, file, {}, kMsgSyntaxError);
            return;
        }
        std::string target = resolveIncludePath(path, directive.substr(q1 + 1, q2 - q1 - 1));
        // Only files still open on the stack are compared. A file included twice one after the
        // other is read both times.
        for (const auto& open : stack_)
            if (equalNoCase(open, target)) return;  // already being read: no loop
        // Distinct names can still nest without end (a/a/a/..., a folder link
        // to itself) or multiply: stop at a depth and a count no real script needs.
        if (stack_.size() >= kMaxIncludeDepth || ++includes_ > kMaxIncludes) {
            push(Tok::Error, line, file, {}, kMsgIllegalReference);
            return;
        }
        // An empty SourceReader is treated like a file that cannot be read.
        auto text = read_ ? read_(target) : std::nullopt;
        if (!text) {
            push(Tok::Error, line, file, {}, kMsgFileNotFound);
            return;
        }
        lexFile(target, *text);
    }
};

}  // namespace

std::string resolveIncludePath(const std::string& includingFile, const std::string& name) {
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    if (!n.empty() && n[0] == '/') return n;
    size_t slash = includingFile.rfind('/');
    if (slash == std::string::npos) return n;
    return includingFile.substr(0, slash + 1) + n;
}

LexResult lexSource(const std::string& path, const std::string& text, const SourceReader& read) {
    return Lexer(read).run(path, text);
}

}  // namespace tirn::script
