// Whole-line commands: splitting with auto indent and the C-source rules,
// opening lines, the deleted-line ring, duplication and bookmarks.
#include <algorithm>
#include <vector>

#include "core/document/deleted_line_ring.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/text_helpers.h"
#include "core/platform/code_page.h"

namespace tirn::editing {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view leadingBlanks(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && isBlank(text[n])) ++n;
    return text.substr(0, n);
}

// Walks text backwards one character start at a time across lines.
class BackwardScan {
public:
    BackwardScan(Line* line, size_t end, MemoryForm form) : form_(form) { enter(line, end); }
    // The next character start before the current one; false at the start of the text.
    bool step() {
        while (index_ == 0) {
            if (!line_->prev()) return false;
            enter(line_->prev(), SIZE_MAX);
        }
        --index_;
        return true;
    }
    char byte() const { return line_->content()[starts_[index_]]; }
    Line* line() const { return line_; }
    size_t offset() const { return starts_[index_]; }

private:
    void enter(Line* line, size_t end) {
        line_ = line;
        starts_.clear();
        const std::string_view text = line->content();
        end = std::min(end, text.size());
        for (size_t pos = 0; pos < end; pos += std::max<size_t>(1, charLength(text, pos, form_))) starts_.push_back(pos);
        index_ = starts_.size();
    }
    MemoryForm form_;
    Line* line_ = nullptr;
    std::vector<size_t> starts_;
    size_t index_ = 0;
};

// From the scan position (just after where to look), finds the `open` bracket
// that matches at nesting zero, counting nested `close` brackets.
bool findOpening(BackwardScan& scan, char open, char close) {
    int depth = 0;
    while (scan.step()) {
        if (scan.byte() == close) ++depth;
        else if (scan.byte() == open && depth-- == 0) return true;
    }
    return false;
}
}  // namespace

bool Editor::braceIndent(std::string& indent) const {
    if (!caret_.line->prev()) return false;
    BackwardScan scan(caret_.line->prev(), SIZE_MAX, ops_.form());
    if (!findOpening(scan, '{', '}')) return false;
    // "if (...) {" and friends: the line that opens the condition sets the indent.
    for (;;) {
        const std::string_view before = scan.line()->content().substr(0, scan.offset());
        const size_t last = before.find_last_not_of(" \t");
        if (last == std::string_view::npos || before[last] != ')') break;
        BackwardScan paren(scan.line(), last, ops_.form());
        if (!findOpening(paren, '(', ')')) break;
        scan = paren;
    }
    indent.assign(leadingBlanks(scan.line()->content()));
    return true;
}

std::string Editor::copyIndent() const {
    // The leading blanks of the text left of the caret; ideographic spaces only when asked.
    const std::string_view head = caretLine().substr(0, caret_.offset);
    const std::string_view wide = doc_.editing.multibyteSpaceIndent ? ideographicSpace(ops_.form()) : std::string_view{};
    size_t n = 0;
    while (n < head.size()) {
        if (isBlank(head[n])) ++n;
        else if (!wide.empty() && head.substr(n, wide.size()) == wide) n += wide.size();
        else break;
    }
    return std::string(head.substr(0, n));
}

bool Editor::splitAtCaret(bool allowCancel) {
    if (allowCancel && hooks_.splitEvent && !hooks_.splitEvent()) return false;
    bool join = selection_.active && !selection_.box && deleteSelection();

    // C-source marker: an opening brace or a case label asks for one more tab.
    const std::string_view line = caretLine();
    char marker = 0;
    if (caret_.offset > 0) {
        const size_t last = prevCharStart(line, caret_.offset, ops_.form());
        const char c = line[last];
        if (caret_.offset - last == 1 && (c == '{' || c == ':') &&
            line.substr(leadingBlanks(line).size()).substr(0, 6) != "switch")
            marker = c;
    }
    // Blanks alone left of the caret, and a carriage return right before it, go first.
    std::string_view head = caretLine().substr(0, caret_.offset);
    size_t dropFrom = caret_.offset;
    if (settings_.removeSpaces && !head.empty() && leadingBlanks(head).size() == head.size()) dropFrom = 0;
    else if (!head.empty() && head.back() == '\r') dropFrom = caret_.offset - 1;
    if (dropFrom < caret_.offset) {
        const UndoPos from = caret();
        EditorStep step(doc_, caret_, join);
        Cursor at = ops_.seek(caret_, {from.line, dropFrom});
        std::string gone;
        if (ops_.erase(at, from.offset - dropFrom, &gone)) {
            caret_ = at;
            step.record(UndoDeleteBackward, gone);
            join = true;
        }
    }

    std::string text = "\n";
    if (doc_.editing.autoIndent && !history().suspended()) text += copyIndent();
    // The new line holds the indent and the rest of the line: drop an indent that cannot fit.
    if (text.size() - 1 + caretLine().size() - caret_.offset > kMaxLineText) text = "\n";
    {
        EditorStep step(doc_, caret_, join);
        if (!ops_.insert(caret_, text)) return false;
        step.record(UndoSplitLine, text);
    }
    const bool cSource = settings_.cMode && doc_.typeLetter == 'C' && doc_.editing.autoIndent;
    if ((marker == '{' || marker == ':') && cSource) {
        EditorStep step(doc_, caret_, true);
        if (ops_.insert(caret_, "\t")) step.record(UndoTyped, "\t");
    }
    pad_ = 0;
    return true;
}

bool Editor::splitLine() {
    if (!writable()) return false;
    report(CommandId::SplitLine);
    const std::string_view line = caretLine();
    const bool printableBefore = caret_.offset > 0 && uint8_t(line[caret_.offset - 1]) > 0x20;
    if (!splitAtCaret(true)) return false;
    if (settings_.autoFormat && printableBefore && caretLine().substr(caret_.offset).starts_with(' ')) {
        // A wrap point that lands on a space should not start the new line with it: a step of its own.
        EditorStep step(doc_, caret_, false);
        std::string gone;
        Cursor at = caret_;
        if (ops_.erase(at, 1, &gone)) step.record(UndoDeleteForward, gone);
    }
    rewrap();
    return true;
}

bool Editor::insertLineAfter() {
    if (!writable()) return false;
    report(CommandId::InsertAft);
    moveTo({caret_.lineNo, SIZE_MAX});
    if (!splitAtCaret(true)) return false;
    rewrap();
    return true;
}

bool Editor::insertLineBefore() {
    if (!writable()) return false;
    report(CommandId::InsertBef);
    moveTo({caret_.lineNo, 0});
    if (!splitAtCaret(true)) return false;
    moveTo({caret_.lineNo - 1, 0});
    rewrap();
    return true;
}

bool Editor::deleteLine() {
    if (!writable() || !caret_.line->next()) return false;
    report(CommandId::DeleteLine);
    Line* line = caret_.line;
    const UndoPos at = caret();
    {
        EditorStep step(doc_, caret_, false);
        step.record(UndoDeleteLine, line->text());
        if (line->bookmarked()) doc_.marksChanged = true;
        caret_ = ops_.seek(caret_, {at.line + 1, at.offset});
        caret_.lineNo = at.line;  // the next line takes the deleted line's place
        ops_.syncEditBuffer();
        ops_.markChanged();
        doc_.lines().unlink(line);
        line->flags = 0;
        EditingShared& shared = editingShared();
        for (EditingShared::RingEntry& e : shared.ringForms)
            if (e.line == line) e.line = nullptr;  // a reused block: the old note is stale
        shared.ringForms[shared.ringNext] = {line, ops_.form()};
        shared.ringNext = (shared.ringNext + 1) % DeletedLineRing::kSlots;
        deletedLineRing().push(line);
    }
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    return true;
}

bool Editor::insertLineAbove(std::string_view content, uint8_t flags, bool fromRing) {
    // The line's text, in this document's form, inserted whole above the caret line.
    ops_.syncEditBuffer();
    Line* made = nullptr;
    if (fromRing) {
        made = deletedLineRing().pop(doc_.lines(), caret_.line);
        if (!made) return false;
        MemoryForm was = ops_.form();
        for (EditingShared::RingEntry& e : editingShared().ringForms) {
            if (e.line == made) {
                was = e.form;
                e.line = nullptr;
            }
        }
        if (was != ops_.form() && (was == MemoryForm::Utf8 || ops_.form() == MemoryForm::Utf8)) {
            CodePageConverter conv(doc_.settings().ansiCodePage);
            std::string converted;
            if (was == MemoryForm::Utf8) conv.fromUtf8(made->content(), converted);
            else conv.toUtf8(made->content(), converted);
            doc_.lines().setContent(made, converted);
        }
    } else {
        made = doc_.lines().makeLine(content);
        if (!made) return false;
        made->flags = flags;
        doc_.lines().insertBefore(made, caret_.line);
    }
    doc_.lines().setRowCount(made, 0);
    ops_.touch(made);
    caret_.line = made;  // same number: the caret line moved down by one
    caret_.offset = snapToBoundary(made->content(), std::min(caret_.offset, made->content().size()));
    return true;
}

bool Editor::duplicateLine() {
    if (!writable()) return false;
    report(CommandId::DupLine);
    const std::string copy(caretLine());
    EditorStep step(doc_, caret_, false);
    if (!insertLineAbove(copy, 0, false)) return false;
    step.record(UndoInsertLine, caret_.line->text());
    return true;
}

bool Editor::restoreDeletedLine() {
    if (!writable()) return false;
    report(CommandId::PopLine);
    EditorStep step(doc_, caret_, false);
    if (!insertLineAbove({}, 0, true)) return false;
    step.record(UndoInsertLine, caret_.line->text());
    return true;
}

bool Editor::toggleLineMarks() {
    report(CommandId::MarkLine);
    ops_.syncEditBuffer();
    if (!selection_.active) {
        caret_.line->flags ^= LineBookmark;
        doc_.marksChanged = true;
        return true;
    }
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    // A selection that ends at the start of a line does not take that line.
    const size_t lastLine = b.offset == 0 && b.line > a.line ? b.line - 1 : b.line;
    Cursor c = ops_.seek(caret_, {a.line, 0});
    for (;;) {
        c.line->flags ^= LineBookmark;
        if (c.lineNo >= lastLine || !c.line->next()) break;
        c.line = c.line->next();
        ++c.lineNo;
    }
    doc_.marksChanged = true;
    return true;
}

}  // namespace tirn::editing
