// Character stepping by the lead-byte rule of each memory form.
#include "core/document/char_step.h"

namespace tirn {

MemoryForm memoryFormFor(CharacterCode characterCode, int ansiCodePage) {
    if (isUnicodeFamily(characterCode)) return MemoryForm::Utf8;
    return ansiCodePage == 932 ? MemoryForm::ShiftJis : MemoryForm::SingleByte;
}

size_t prevCharStart(std::string_view text, size_t pos, MemoryForm form) {
    if (pos == 0) return 0;
    if (pos > text.size()) pos = text.size();
    size_t from = 0;
    if (form == MemoryForm::SingleByte) return pos - 1;
    if (form == MemoryForm::Utf8) {
        // A byte that is not a continuation byte always starts a character, so
        // stepping forward from the nearest one before pos lands where a walk
        // from the line start would.
        from = pos - 1;
        while (from > 0 && pos - from < 4 && isUtf8Continuation(static_cast<unsigned char>(text[from]))) --from;
    }
    // Shift_JIS trail bytes overlap lead bytes, so only a walk from the line
    // start is sure of the boundaries.
    size_t start = from;
    while (from < pos) {
        start = from;
        from += charLength(text, from, form);
    }
    return start;
}

bool isCharBoundary(std::string_view text, size_t pos, MemoryForm form) {
    if (pos == 0 || pos >= text.size()) return true;
    size_t prev = prevCharStart(text, pos, form);
    return prev + charLength(text, prev, form) == pos;
}

}  // namespace tirn
