// Turns script source into tokens, following #INCLUDE directives through an
// include stack so that a file that includes itself again is read once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/script/token.h"

namespace tirn::script {

// Reads a whole file; nullopt when it cannot be opened. Tests and the fuzz
// harness supply their own.
using SourceReader = std::function<std::optional<std::string>(const std::string& path)>;

struct LexResult {
    std::vector<Token> tokens;        // ends with one Eof token
    std::vector<std::string> files;   // paths; tokens refer to them by index
};

LexResult lexSource(const std::string& path, const std::string& text, const SourceReader& read);

// The path an include directive names, relative to the including file's folder
// unless it is absolute; "\" counts as a separator.
std::string resolveIncludePath(const std::string& includingFile, const std::string& name);

}  // namespace tirn::script
