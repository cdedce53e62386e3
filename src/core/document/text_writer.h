// Turning the lines of a document into the bytes of a file: the return code of
// each line, tab/space conversion, trailing-space removal, the save code's
// encoding, the byte-order mark and the EOF mark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/document/document_settings.h"
#include "core/platform/character_code.h"

namespace tirn {

class CodePageConverter;

struct EncodeOptions {
    CharacterCode saveCode = CharacterCode::Ansi;       // character code written
    CharacterCode characterCode = CharacterCode::Ansi;         // the code the document was read in (for unconverted lines)
    MemoryForm form = MemoryForm::SingleByte;
    int ansiCodePage = 1252;
    ReturnCode documentReturnCode = ReturnCode::Default;  // Default: each line's own (when keepReturnCode), else textMode
    bool keepReturnCode = true;    // OrgCR
    ReturnCode textMode = ReturnCode::CRLF;
    SpaceConversion spaces = SpaceConversion::None;
    int tabWidth = 8;
};

// Encodes lines one at a time. Not copyable; keeps a code-page converter.
class TextEncoder {
public:
    explicit TextEncoder(const EncodeOptions& options);
    ~TextEncoder();

    // The byte-order mark of the save code (empty for codes without one).
    std::string byteOrderMark() const;
    // Appends one line: its content (no "\n"), then its return code unless it is
    // the last line. `flags` are the line's flags (return-code bits, unconverted).
    void encodeLine(std::string_view content, uint8_t flags, bool last, std::string& out);
    // The EOF mark for this code (none for UTF-16).
    std::string eofMark() const;
    // Characters that the save code could not hold and were written as "?".
    size_t substituted() const { return substituted_; }

private:
    void convertSpaces(std::string_view in, std::string& out) const;
    std::string returnBytesFor(uint8_t flags) const;

    EncodeOptions opt_;
    std::unique_ptr<CodePageConverter> cp_;
    size_t substituted_ = 0;
    std::string spaced_, memory_, sjis_;
    std::u16string units_;
    // The bytes that end a line, by its return-code bits (flags >> 3 & 3): worked
    // out once, as every line of a file needs them.
    std::string returns_[4];
};

// Whether a line's content holds a byte the memory form would spend on a
// non-ASCII character (for the ANSI <-> Unicode family checks).
bool hasNonAscii(std::string_view content);

}  // namespace tirn
