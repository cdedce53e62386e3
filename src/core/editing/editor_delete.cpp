// Deleting: characters at and before the caret with line joins, to the line's
// ends, words by their classes, and a stream selection.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/editor_words.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

namespace {
// Class numbers 2 and 8 count as delimiters for the word deletions below.
bool isDelimiterClass(int c) { return c == 2 || c == 8; }
}  // namespace

// The class table is built on first use and rebuilt whenever the document's memory form differs
// from the one it was built for.
int Editor::wordClassAt(std::string_view text, size_t pos) {
    if (!words_ || words_->form != ops_.form())
        words_ = std::make_unique<EditorWordClasses>(settings_.charSets, ops_.form());
    return words_->classAt(text, pos);
}

bool Editor::deleteRange(UndoPos from, UndoPos to, uint16_t kind) {
    // `from` is where the caret stands before the change; the text between the
    // two positions goes, and the caret ends at the earlier one.
    const bool backward = kind == UndoDeleteBackward;
    const UndoPos start = backward ? to : from;
    const UndoPos end = backward ? from : to;
    Cursor at = ops_.seek(caret_, start);
    const std::string text = ops_.textBetween(at, end);
    if (text.empty()) return false;
    if (text.find('\n') != std::string::npos) {
        // A join must fit in one line.
        const Cursor last = ops_.seek(at, end);
        // The joined length is the kept head plus the rest of the last line. For example,
        // at.offset 10 plus a 30-byte last line cut at 5 gives 35. The refusal happens before any
        // step exists.
        if (at.offset + last.line->content().size() - last.offset > kMaxLineText) {
            beep();
            return false;
        }
    }
    // The caret is moved to from first, so the undo step records where the caret stood before the
    // change.
    moveTo(from);
    EditorStep step(doc_, caret_, false);
    caret_ = at;
    std::string gone;
    if (!ops_.erase(caret_, text.size(), &gone)) return false;
    step.record(kind, gone);
    if (gone.find('\n') != std::string::npos) {
        // A line end removed by hand is no longer a soft break.
        caret_.line->flags &= uint8_t(~LineSoftBreak);
    }
    return true;
}

bool Editor::deleteSelection() {
    if (!selection_.active || !writable()) return false;
    return selection_.box ? deleteBox(false) : deleteStream(false);
}

bool Editor::deleteStream(bool joinWithPrevious) {
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    // Equal ends hold no text: the selection is dropped and nothing is recorded.
    if (a == b) {
        selection_.active = false;
        return false;
    }
    const Cursor from = ops_.seek(caret_, a);
    const Cursor to = ops_.seek(from, b);
    // The joined line must fit before anything is recorded: a refused delete leaves no trace.
    if (to.line != from.line && from.offset + to.line->content().size() - to.offset > kMaxLineText) {
        beep();
        return false;
    }
    // This flag is read before the erase, which merges the last selected line into the first.
    const uint8_t lastSoftBreak = to.line->flags & LineSoftBreak;
    selection_.active = false;
    uint8_t flags = 0;
    const std::string text = ops_.textBetween(from, b, &flags);
    // The caret goes to whichever end it already stands at, so the step records that position; the
    // erase itself then starts at from.
    moveTo(caret().line == a.line && caret().offset == a.offset ? a : b);
    EditorStep step(doc_, caret_, joinWithPrevious);
    // The line flags gathered by textBetween go into the step along with the erased text.
    step.addLineFlags(flags);
    caret_ = from;
    std::string gone;
    if (!ops_.erase(caret_, text.size(), &gone)) return false;
    step.record(UndoDeleteSelection, gone);
    if (a.line != b.line)  // the joined line ends as the last selected line did
        caret_.line->flags = uint8_t((caret_.line->flags & ~LineSoftBreak) | lastSoftBreak);
    return true;
}

bool Editor::backSpace() {
    if (!writable()) return false;
    report(CommandId::BackSpace);
    // A stream selection is deleted instead of a character. A box selection is ignored here.
    if (selection_.active && !selection_.box) return deleteSelection();
    const UndoPos from = caret();
    UndoPos to = from;
    if (from.offset > 0) {
        to.offset = prevCharStart(caretLine(), from.offset, ops_.form());
    } else if (from.line > 0) {
        // At column 0 the target is the end of the line above, so the delete joins the two lines.
        const Cursor above = ops_.seek(caret_, {from.line - 1, SIZE_MAX});
        to = above.pos();
    } else {
        return false;
    }
    if (!deleteRange(from, to, UndoDeleteBackward)) return false;
    // Only a delete within the line rewraps; a line join does not.
    if (from.offset > 0) rewrap();
    return true;
}

bool Editor::deleteCharacter() {
    if (!writable()) return false;
    report(CommandId::DeleteChar);
    if (selection_.active && !selection_.box) return deleteSelection();
    const std::string_view line = caretLine();
    const UndoPos from = caret();
    UndoPos to = from;
    if (from.offset < line.size()) {
        // max with 1 makes the delete always advance at least one byte.
        to.offset += std::max<size_t>(1, charLength(line, from.offset, ops_.form()));
    } else if (caret_.line->next()) {
        to = {from.line + 1, 0};
    } else {
        return false;
    }
    if (!deleteRange(from, to, UndoDeleteForward)) return false;
    if (from.offset < line.size()) rewrap();
    return true;
}

bool Editor::deleteToLineEnd() {
    if (!writable()) return false;
    report(CommandId::DeleteAfter);
    const UndoPos from = caret();
    // At or past the line end there is nothing to delete; this command never joins lines.
    if (from.offset >= caretLine().size()) return false;
    return deleteRange(from, {from.line, caretLine().size()}, UndoDeleteForward);
}

bool Editor::deleteToLineStart() {
    if (!writable()) return false;
    report(CommandId::DeleteTop);
    const UndoPos from = caret();
    if (from.offset == 0) return false;
    return deleteRange(from, {from.line, 0}, UndoDeleteBackward);
}

bool Editor::deleteWordBefore() {
    if (!writable()) return false;
    // At column 0 this falls back to backSpace, which joins lines and reports BackSpace rather
    // than WordBS.
    if (caret_.offset == 0) return backSpace();
    report(CommandId::WordBS);
    const std::string_view line = caretLine();
    const MemoryForm form = ops_.form();
    size_t pos = prevCharStart(line, caret_.offset, form);
    const int cls = wordClassAt(line, pos);
    // A lone non-blank delimiter is deleted by itself. Anything else is deleted as a run of its
    // class. For example, "foo.bar" with the caret at 7 stops at '.', so pos becomes 4 and "bar"
    // goes.
    if (!(isDelimiterClass(cls) && !whitespaceAt(line, pos, form))) {
        // A run of one class; among delimiters only a run of blanks.
        size_t passed = pos;
        // Characters of a non-delimiter class always continue the run. A delimiter run continues
        // only while the character just passed is whitespace.
        while (pos > 0 && (whitespaceAt(line, passed, form) || !isDelimiterClass(cls))) {
            const size_t prev = prevCharStart(line, pos, form);
            if (wordClassAt(line, prev) != cls) break;
            pos = passed = prev;
        }
    }
    if (!deleteRange(caret(), {caret_.lineNo, pos}, UndoDeleteBackward)) return false;
    rewrap();
    return true;
}

bool Editor::deleteWordAfter() {
    if (!writable()) return false;
    const std::string_view line = caretLine();
    if (caret_.offset >= line.size()) return deleteCharacter();
    report(CommandId::WordDel);
    const MemoryForm form = ops_.form();
    size_t pos = caret_.offset;
    const int cls = wordClassAt(line, pos);
    // next is the end of the character at the caret; it becomes the end of the deleted range.
    size_t next = pos + std::max<size_t>(1, charLength(line, pos, form));
    if (!(isDelimiterClass(cls) && !whitespaceAt(line, pos, form))) {
        // The forward walk uses the same rule as deleteWordBefore: it extends next while the
        // following character shares the class.
        while (next < line.size() && (whitespaceAt(line, pos, form) || !isDelimiterClass(cls)) &&
               wordClassAt(line, next) == cls) {
            pos = next;
            next = pos + std::max<size_t>(1, charLength(line, pos, form));
        }
    }
    if (!deleteRange(caret(), {caret_.lineNo, next}, UndoDeleteForward)) return false;
    rewrap();
    return true;
}

}  // namespace tirn::editing
