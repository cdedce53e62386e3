// EditConvert: the selection replaced by its converted text in one undo step.
#include <algorithm>

#include "core/editing/box_spans.h"
#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/paragraph/convert_text.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

// The host's dialog fills the parameters; a missing hook or a cancelled dialog ends the command
// with no change.
bool Editor::convertText() {
    if (!writable() || !selection_.active) return false;
    ConvertParams p;
    if (!hooks_.paragraphPrompts.convert || !hooks_.paragraphPrompts.convert(p)) return false;
    return convertTextWith(p);
}

// Each row of a box converted in its line; the box stays selected.
bool Editor::convertBox(const ConvertParams& p) {
    const BoxShape box(selection_, ops_.form(), doc_.editing.tabWidth);
    const int tab = doc_.editing.tabWidth;
    bool join = false, refused = false;
    // Within each span, the erase and the insert are two steps, and the insert always joins the
    // erase. The first changed row's erase starts a new undo group, and every later row joins it,
    // so one undo takes back the whole box.
    forEachSpanFromTheEnd(box, ops_, caret_, [&](const BoxSpan& span) {
        const std::string_view line = caret_.line->content();
        const std::string row(line.substr(span.from, span.to - span.from));
        const std::string converted =
            editing::convertText(row, p, ops_.form(), {columnAt(line, span.from, ops_.form(), tab), span.from == 0, tab});
        // An unchanged row adds no undo record and leaves `join` false, so the first row that does
        // change still opens the group.
        if (converted == row) return;
        // The whole line's new length is checked, not just the row's. For example, a 100-byte line
        // whose 10-byte row grows to 30 bytes becomes 120 bytes.
        if (line.size() - row.size() + converted.size() > kMaxLineText) {
            refused = true;  // tabs turned into spaces would not fit the line
            return;
        }
        {
            EditorStep step(doc_, caret_, join);
            Cursor c = caret_;
            if (!ops_.erase(c, row.size())) return;
            step.record(UndoDeleteForward, row);
        }
        EditorStep step(doc_, caret_, true);
        Cursor c = caret_;
        if (!ops_.insert(c, converted)) return;
        step.record(UndoInsertBlock, converted);
        join = true;
    });
    if (refused) beep();
    placeAtCorner(*this, box);
    // Returns true only when at least one row was replaced.
    return join;
}

bool Editor::convertTextWith(const ConvertParams& p) {
    if (!writable() || !selection_.active) return false;
    reportValues(CommandId::EditConvert, {p.caseMode, p.tabSpace, p.width, p.widthTarget});
    // With all three modes off there is nothing to convert. The values have already been reported
    // by this point.
    if (p.caseMode == 0 && p.tabSpace == 0 && p.width == 0) return false;
    if (selection_.box) return convertBox(p);
    UndoPos a = selection_.anchor, b = selection_.other;
    // Orders the two ends so that `a` is the earlier position, whichever way the selection was
    // made.
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    const Cursor from = ops_.seek(caret_, a);
    const std::string text = ops_.textBetween(from, b);
    ConvertStart start;
    start.tabWidth = doc_.editing.tabWidth;
    // The starting column lets `convertText` place tab stops relative to the real line, not to the
    // start of the selected text.
    start.column = columnAt(from.line->content(), from.offset, ops_.form(), start.tabWidth);
    start.atLineStart = a.offset == 0;
    const std::string converted = editing::convertText(text, p, ops_.form(), start);
    if (converted == text) return false;
    // Tabs turned into spaces must still fit their lines.
    const Cursor to = ops_.seek(from, b);
    // The first converted line follows the `from.offset` bytes before it, so the run starts there
    // and resets at each line end. For `from.offset` 4 and "ab\ncdef", the runs reach 6 and then
    // 4, so `longest` is 6. The bytes after `to` are added to this largest run.
    size_t longest = from.offset, run = from.offset;
    for (char c : converted) run = c == '\n' ? 0 : run + 1, longest = std::max(longest, run);
    if (longest + (to.line->content().size() - to.offset) > kMaxLineText) {
        beep();
        return false;
    }
    // The selection is deleted, then the converted text is inserted as a step joined to the
    // delete. Afterwards the selection covers the new text, from `a` to the insert's end.
    if (!deleteSelection()) return false;
    {
        EditorStep step(doc_, caret_, true);
        Cursor at = caret_;
        if (!ops_.insert(at, converted)) return false;
        step.record(UndoInsertBlock, converted);
        selection_ = {true, false, a, at.pos()};
        caret_ = at;
    }
    return true;
}

}  // namespace tirn::editing
