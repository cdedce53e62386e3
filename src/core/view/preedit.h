// The input method's text being composed: what it shows at the caret before it
// is committed, and how that text is spliced into the caret line for layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/view/text_form.h"

namespace tirn::view {

// How a stretch of the composed text looks; the input method chooses.
enum PreeditStyle : uint8_t {
    PreeditPlain = 0,
    PreeditUnderline = 1,   // the clauses not being converted, the unconverted kana
    PreeditHighlight = 2,   // the clause being converted: drawn as selected text
    PreeditBold = 4,
};

struct PreeditSpan {
    size_t from = 0, to = 0;   // byte offsets in Preedit::text
    uint8_t style = PreeditPlain;
};

struct Preedit {
    std::string text;                // UTF-8
    std::vector<PreeditSpan> spans;  // overlapping spans add up; where none covers a byte, it is underlined
    size_t cursor = 0;               // byte offset in text of the input method's cursor
    bool cursorVisible = true;

    bool empty() const { return text.empty(); }
    uint8_t styleAt(size_t pos) const;
};

// The caret line with the composed text in it, as the row layout sees it: each
// composed character is there as itself in the document's memory form, so
// the line wraps as it will once the text is committed, or, where the form
// cannot hold it, as a neutral stand-in of the same columns.
struct PreeditSplice {
    struct Char {
        size_t composedPos = 0;   // where it starts in `composed`
        uint8_t standInLength = 1;
        uint8_t width = 1;        // columns
        size_t textPos = 0, textLength = 0;   // its bytes in Preedit::text
    };
    size_t at = 0;            // the caret's byte offset in the line
    size_t padding = 0;       // spaces before the text, for a caret beyond the line end
    size_t length = 0;        // bytes spliced in (padding and stand-ins)
    std::vector<Char> chars;
    std::string composed;     // the whole line with the splice in it

    bool contains(size_t composedPos) const { return composedPos >= at && composedPos < at + length; }
    // The character whose stand-in starts at composedPos; null for padding.
    const Char* charAt(size_t composedPos) const;
    // The composed offset of a byte offset in the preedit text (its end maps past the last stand-in).
    size_t composedOffsetOf(size_t textPos) const;
    // A composed offset back in the line's own offsets (the splice collapses to `at`).
    size_t lineOffsetOf(size_t composedPos) const {
        return composedPos < at ? composedPos : composedPos < at + length ? at : composedPos - length;
    }
    // A line offset in composed offsets (the caret itself goes before the splice).
    size_t composedOffsetOfLine(size_t lineOffset) const {
        return lineOffset <= at ? lineOffset : lineOffset + length;
    }
};

// What stands in the line for each character of the composed text.
std::vector<std::string> preeditStandIns(const Preedit& p, TextForm form);

// Splices `p` into `line` (its bytes including "\n") at byte offset `at`, with
// `padding` spaces before it; `standIns` from preeditStandIns.
PreeditSplice splicePreedit(std::string_view line, size_t at, size_t padding, const Preedit& p,
                            const std::vector<std::string>& standIns, TextForm form);

}  // namespace tirn::view
