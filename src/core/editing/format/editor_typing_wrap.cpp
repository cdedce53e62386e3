// Carrying out the typing wrap: a soft break before the typed character, or
// the word before the caret moved down to a new line with the hanging indent.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/format/typing_wrap.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

bool Editor::wrapBeforeTyping(std::string_view character) {
    if (!formatsWhileEditing() || character == "\n") return false;
    ops_.syncEditBuffer();
    const FormatSets& sets = formatSets();
    const std::string_view line = caretLine();
    const int tab = std::clamp(doc_.editing.tabWidth, 1, 16);
    const int col = columnAt(line, caret_.offset, ops_.form(), tab) + pad_;
    const TypingWrap wrap = decideTypingWrap(line, caret_.offset, col, character, sets, formatColumn_, lineWidth_);
    if (wrap.kind == TypingWrap::None) return false;
    const ContinuationIndent indent = continuationIndent(
        line, sets, {IndentStyle::Typing, formatColumn_, lineWidth_, tab, doc_.editing.autoIndent});
    const size_t splitAt = wrap.kind == TypingWrap::MoveWord ? wrap.splitAt : caret_.offset;
    const size_t word = caret_.offset - splitAt - (wrap.dropBlank ? 1 : 0);
    const std::string text = "\n" + indent.text;
    if (indent.text.size() + line.size() - splitAt > kMaxLineText) return false;
    const size_t lineNo = caret_.lineNo;
    bool join = false;
    if (wrap.dropBlank) {
        moveTo({lineNo, splitAt});
        EditorStep step(doc_, caret_, false);
        std::string gone;
        Cursor at = caret_;
        if (!ops_.erase(at, 1, &gone)) return false;
        step.record(UndoDeleteForward, gone);
        join = true;
    }
    moveTo({lineNo, splitAt});
    {
        EditorStep step(doc_, caret_, join);
        if (!ops_.insert(caret_, text, LineSoftBreak)) return false;
        step.record(UndoSplitLine, text);
        step.setLineEndFlags(LineSoftBreak);
    }
    caret_.offset += word;  // behind the word, now on the new line
    pad_ = 0;
    return true;
}

}  // namespace tirn::editing
