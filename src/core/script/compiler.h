// Compiles Tirn Script source into a script image: the header, byte code for
// the machine and the data segment. Stops at the first error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/script/code_map.h"
#include "core/script/lexer.h"

namespace tirn::script {

struct CompileError {
    std::string file;   // the source file (or include) the error is in
    int line = 0;       // 1-based
    int messageId = 0;  // string-table number

    std::string text() const;  // the message in the current language
};

struct CompileResult {
    std::vector<uint8_t> image;           // empty on error
    std::optional<CompileError> error;
    CodeMap codeMap;                      // where the code came from; never part of the image
    bool ok() const { return !error.has_value(); }
};

// `path` names the source (its file name becomes the image title and
// includes are found relative to it); `read` supplies included files.
CompileResult compileSource(const std::string& path, const std::string& text,
                            const SourceReader& read);

// Reads the file (and its includes) from disk. A missing file is reported as
// "File not found" at line 0.
CompileResult compileFile(const std::string& path);

// The reader compileFile uses: the exact name, else a case-insensitive match
// of the last component in its folder.
std::optional<std::string> readSourceFile(const std::string& path);

}  // namespace tirn::script
