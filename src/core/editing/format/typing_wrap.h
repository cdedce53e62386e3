// The wrap decision made as a character is typed in auto-formatting mode:
// break before it, move the word before the caret down, or neither.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/editing/format/format_sets.h"

namespace tirn::editing {

struct TypingWrap {
    enum Kind { None, BreakBefore, MoveWord } kind = None;
    size_t splitAt = 0;      // MoveWord: where the line splits
    bool dropBlank = false;  // MoveWord: the blank at splitAt goes
};

// `line` is the caret line, `caret` the byte offset and `column` the column
// typing happens at; `character` the bytes of the typed character.
TypingWrap decideTypingWrap(std::string_view line, size_t caret, int column, std::string_view character,
                            const FormatSets& sets, int formatColumn, int lineWidth);

}  // namespace tirn::editing
