// EditConvert: the selection replaced by its converted text in one undo step.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/paragraph/convert_text.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

bool Editor::convertText() {
    if (!writable() || !selection_.active) return false;
    ConvertParams p;
    if (!hooks_.paragraphPrompts.convert || !hooks_.paragraphPrompts.convert(p)) return false;
    return convertTextWith(p);
}

bool Editor::convertTextWith(const ConvertParams& p) {
    if (!writable() || !selection_.active || selection_.box) return false;
    reportValues(CommandId::EditConvert, {p.caseMode, p.tabSpace, p.width, p.widthTarget});
    if (p.caseMode == 0 && p.tabSpace == 0 && p.width == 0) return false;
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    const Cursor from = ops_.seek(caret_, a);
    const std::string text = ops_.textBetween(from, b);
    ConvertStart start;
    start.tabWidth = doc_.editing.tabWidth;
    start.column = columnAt(from.line->content(), from.offset, ops_.form(), start.tabWidth);
    start.atLineStart = a.offset == 0;
    const std::string converted = editing::convertText(text, p, ops_.form(), start);
    if (converted == text) return false;
    // Tabs turned into spaces must still fit their lines.
    const Cursor to = ops_.seek(from, b);
    size_t longest = from.offset, run = from.offset;
    for (char c : converted) run = c == '\n' ? 0 : run + 1, longest = std::max(longest, run);
    if (longest + (to.line->content().size() - to.offset) > kMaxLineText) {
        beep();
        return false;
    }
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
