// The replacement of a stretch of text whose undo records keep each line's flags.
#include "core/editing/replace_span.h"

#include "core/editing/editor_step.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

namespace {
// The flags of every line the `bytes` bytes from `at` on span, one byte a line.
std::string spannedFlags(const Cursor& at, size_t bytes) {
    std::string flags;
    size_t end = at.offset + bytes;  // counted from the start of at's line
    for (const Line* l = at.line; l; l = l->next()) {
        flags.push_back(char(l->flags));
        if (end <= l->content().size()) break;
        end -= l->content().size() + 1;
    }
    return flags;
}

// Whether `now` in place of the `bytes` bytes from `at` leaves every line it
// touches within the line limit, the kept head and tail of the ends included.
bool fitsInPlace(const Cursor& at, size_t bytes, std::string_view now) {
    size_t end = at.offset + bytes;
    const Line* last = at.line;
    while (last->next() && end > last->content().size()) {
        end -= last->content().size() + 1;
        last = last->next();
    }
    return LineShape::of(now).fits(at.offset, last->content().size() - end);
}
}  // namespace

bool replaceSpan(TextOps& ops, Document& doc, Cursor& caret, UndoPos from, size_t oldBytes, std::string now,
                 uint16_t deleteKind, const SetReplacedFlags& setFlags, CaretAfterReplace caretEnds) {
    std::string oldFlags;
    {
        EditorStep step(doc, caret, false);
        Cursor at = ops.seek(caret, from);
        // Refused before anything changes: a failed insertion must not leave the text deleted.
        if (!fitsInPlace(at, oldBytes, now)) return false;
        oldFlags = spannedFlags(at, oldBytes);
        std::string gone;
        if (!ops.erase(at, oldBytes, &gone)) return false;
        caret = at;
        step.recordMoved(deleteKind, std::move(gone));
        step.recordLineFlags(std::string(oldFlags));
    }
    EditorStep step(doc, caret, true);
    Cursor at = caret;
    if (!ops.insert(at, now)) return false;
    const Cursor start = ops.seek(at, from);
    if (setFlags) setFlags(start.line, oldFlags);
    std::string newFlags = spannedFlags(start, now.size());
    step.recordMoved(UndoInsertBlock, std::move(now));
    step.recordLineFlags(std::move(newFlags));
    caret = caretEnds == CaretAfterReplace::AtStart ? start : at;
    return true;
}

}  // namespace tirn::editing
