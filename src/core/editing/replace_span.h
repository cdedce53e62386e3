// A stretch of text replaced as one undo step whose undo and redo give every
// line the flags it had: soft break, bookmark, modified flag and return code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "core/editing/text_ops.h"

namespace tirn::editing {

// Called once the new text is in: `first` is its first line, `oldFlags` the
// replaced lines' flags, one byte a line, to set the new lines' flags from.
using SetReplacedFlags = std::function<void(Line* first, std::string_view oldFlags)>;

// Where the caret ends, and where redo puts it back.
enum class CaretAfterReplace { AtEnd, AtStart };

// Replaces the `oldBytes` bytes from `from` with `now`: a deletion of
// `deleteKind`, then an insertion joined to it. The undo step starts at
// `caret` and `caret` ends at the new text's end or start. False, with nothing
// changed, when a line would pass the line limit.
bool replaceSpan(TextOps& ops, Document& doc, Cursor& caret, UndoPos from, size_t oldBytes, std::string now,
                 uint16_t deleteKind, const SetReplacedFlags& setFlags = {},
                 CaretAfterReplace caretEnds = CaretAfterReplace::AtEnd);

}  // namespace tirn::editing
