// Choosing a document's file type from its extension, by the ";"-separated
// extension pattern lists of the settings ("*.c;*.cpp").
#pragma once

#include <string>
#include <string_view>

#include "core/document/document_settings.h"

namespace tirn {

// Whether a pattern list matches an extension that starts with its "." (".cpp").
// Each pattern is compared from its first "."; "?" matches one character, a "*"
// ends the comparison with a match; letters match without regard to case. An
// empty list matches nothing; only the first 256 bytes of a list are used.
bool extensionMatches(std::string_view patternList, std::string_view extension);

// The extension of the last component of a path, from its last "." ("" when none).
std::string typeExtensionOf(std::string_view path);

// The type extension of a plain new document, from the generic type's pattern
// list: its first pattern from the first "." on ("*.txt;*.*" gives ".txt"), or
// "." before a pattern without one; empty when the pattern holds a wildcard or
// a character no file name extension should ("*.*" gives no extension).
std::string newDocumentExtension(std::string_view patternList);

struct ChosenFileType {
    char letter;  // ' ' generic, 'C', 'H', '1'..'9', ':'
    const DocumentTypeSettings* settings;
};

// C source first, then HTML, then user types 1..10; generic when nothing matches.
ChosenFileType chooseFileType(const DocumentSettings& settings, std::string_view extension);

}  // namespace tirn
