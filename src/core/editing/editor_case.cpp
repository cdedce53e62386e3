// Case flips: the word at the caret, one character, or a stream selection.
// Only single-byte letters flip, so a trail byte never changes.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"

namespace tirn::editing {

namespace {
bool letterAt(std::string_view line, size_t pos, MemoryForm form) {
    return pos < line.size() && charLength(line, pos, form) == 1 && isAsciiLetter(uint8_t(line[pos]));
}
}  // namespace

// With a stream selection, the whole selection flips in one undo step and the caret ends at its
// later end. Otherwise, including a box selection, the run of single-byte letters starting at the
// caret flips.
bool Editor::changeCase() {
    if (!writable()) return false;
    report(CommandId::ChangeCase);
    if (selection_.active && !selection_.box) {
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        // The caret goes to the earlier end before the EditorStep is made, so the step records the
        // caret at the selection's start.
        moveTo(a);
        EditorStep step(doc_, caret_, false);
        ops_.flipCase(caret_, b);
        step.record(UndoCaseSelection, {});
        moveTo(b);
        return true;
    }
    const std::string_view line = caretLine();
    size_t end = caret_.offset;
    while (letterAt(line, end, ops_.form())) ++end;
    // No letter at the caret means nothing to flip, so no undo step is made and false is returned.
    if (end == caret_.offset) return false;
    EditorStep step(doc_, caret_, false);
    ops_.flipCase(caret_, {caret_.lineNo, end});
    step.record(UndoCaseOne, {});
    // For example, on "x Abc1" with the caret at 2, the run "Abc" ends at 5; it becomes "aBC" and
    // the caret stands at 5.
    caret_.offset = end;
    return true;
}

bool Editor::changeCaseOfOneCharacter() {
    if (!writable()) return false;
    report(CommandId::ChgCaseOne);
    const std::string_view line = caretLine();
    if (letterAt(line, caret_.offset, ops_.form())) {
        EditorStep step(doc_, caret_, false);
        ops_.flipCase(caret_, {caret_.lineNo, caret_.offset + 1});
        step.record(UndoCaseOne, {});
        ++caret_.offset;
        return true;
    }
    // Anything else: only step right.
    if (caret_.offset < line.size()) caret_.offset += std::max<size_t>(1, charLength(line, caret_.offset, ops_.form()));
    else if (caret_.line->next()) moveTo({caret_.lineNo + 1, 0});
    // This returns true even at the end of the last line, where the caret does not move.
    return true;
}

}  // namespace tirn::editing
