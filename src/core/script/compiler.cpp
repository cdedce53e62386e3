// The compiler's entry points: lexes a source, runs the passes over it and
// turns the first failure into a CompileError with its file and line.
#include "core/script/compiler.h"

#include <algorithm>

#include "core/app/string_table.h"
#include "core/script/compiler_internal.h"
#include "core/script/file_names.h"

namespace tirn::script {
namespace compiler {

CompileResult Compiler::run() {
    CompileResult result;
    try {
        code_.start(path_);
        // The files are added in the lexer's order, so their numbers in the code map match the
        // file index that tokens carry and markSource passes on.
        for (const std::string& file : lex_.files) codeMap_.addFile(file);
        prescanProcedures();
        compileProgram();
        // A missing Main is reported at the last token, since there is no better place in the
        // source.
        if (!haveMain_) fail(kMsgMainNotFound, &lex_.tokens.back());
        result.image = code_.finish(stackSize_);
        result.codeMap = std::move(codeMap_);
    } catch (const CompileFailure& f) {
        // A failure without a token takes the token at pos_, clamped to the last one so that a
        // failure past the end of the input still has a line.
        const Token* at = f.at ? f.at : &lex_.tokens[std::min(pos_, lex_.tokens.size() - 1)];
        CompileError e;
        e.messageId = f.messageId;
        e.line = at->line;
        // A file index outside the lexer's list falls back to the main source's path.
        e.file = at->file < int(lex_.files.size()) ? lex_.files[at->file] : path_;
        result.error = e;
    }
    return result;
}

void Compiler::markSource(const Token& at) {
    // A row is only added while a procedure is being compiled, because a row needs a procedure
    // number.
    if (procIndex_ >= 0) codeMap_.addRow(code_.here(), procIndex_, at.file, at.line);
}

}  // namespace compiler

std::string CompileError::text() const { return std::string(tirn::str(messageId)); }

CompileResult compileSource(const std::string& path, const std::string& text,
                            const SourceReader& read) {
    return compiler::Compiler(path, lexSource(path, text, read)).run();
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
    // The name found on disk, not the one asked for, is passed on, so the image title and the
    // include lookup use it.
    return compileSource(findFileNoCase(path), *text, readSourceFile);
}

}  // namespace tirn::script
