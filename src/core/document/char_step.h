// Stepping through text by whole characters in the two forms text is held in:
// the system code page (single bytes, or Shift_JIS pairs on 932) and UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/platform/character_code.h"

namespace tirn {

// How a document's text is encoded in memory.
enum class MemoryForm : unsigned char {
    SingleByte,  // code page 1252: every byte is a character
    ShiftJis,    // code page 932: a lead byte 0x81-0x9F/0xE0-0xFC and its trail byte
    Utf8,        // documents read from UTF-16 or UTF-8
};

// The memory form of a character code (0 ANSI, 1 EUC, 2 JIS: the code page;
// 10, 11, 12: UTF-8) on a system with this ANSI code page.
MemoryForm memoryFormFor(CharacterCode characterCode, int ansiCodePage);

// The number of bytes of the character that starts at text[pos] (0 at the end).
// A lead byte counts with its continuation bytes only when they are really
// there and really continuation bytes; anything else is a one-byte character.

// The start of the character before pos (0 when pos is 0), consistent with
// charLength stepping from the start of the line.
size_t prevCharStart(std::string_view text, size_t pos, MemoryForm form);

// Whether `pos` falls on a character boundary.
bool isCharBoundary(std::string_view text, size_t pos, MemoryForm form);

// Shift_JIS lead and trail bytes (code page 932).
inline bool isSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
inline bool isSjisTrail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
inline bool isUtf8Continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length a UTF-8 lead byte announces (1 for any other byte).
inline size_t utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xC0 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    return 1;
}

// The number of bytes of the character that starts at text[pos] (0 at the end).
// A lead byte counts with its continuation bytes only when they are really
// there and really continuation bytes; anything else is a one-byte character.
// UTF-8: 2-, 3- and 4-byte sequences are one character each. Inline: every
// walk over text calls it once a character.
inline size_t charLength(std::string_view text, size_t pos, MemoryForm form) {
    if (pos >= text.size()) return 0;
    auto c = static_cast<unsigned char>(text[pos]);
    switch (form) {
    case MemoryForm::SingleByte:
        return 1;
    case MemoryForm::ShiftJis:
        return isSjisLead(c) && pos + 1 < text.size() && isSjisTrail(static_cast<unsigned char>(text[pos + 1]))
                   ? 2 : 1;
    case MemoryForm::Utf8: {
        size_t n = utf8SequenceLength(c);
        if (pos + n > text.size()) return 1;
        for (size_t i = 1; i < n; ++i)
            if (!isUtf8Continuation(static_cast<unsigned char>(text[pos + i]))) return 1;
        return n;
    }
    }
    return 1;
}

}  // namespace tirn
