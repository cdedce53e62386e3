// Box selections: their rows, copying them into the box buffer, deleting
// them line by line in one step, and pasting the box buffer as a column.
#include <algorithm>
#include <utility>

#include "core/editing/box_spans.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

std::vector<std::string> Editor::boxRows() const {
    std::vector<std::string> rows;
    const BoxShape box(selection_, ops_.form(), doc_.editing.tabWidth);
    Cursor at = ops_.seek(caret_.line ? caret_ : ops_.start(), {box.topLine(), 0});
    if (at.lineNo != box.topLine()) return rows;
    for (size_t n = box.topLine(); n <= box.bottomLine(); ++n) {
        const std::string_view line = at.line->text();
        for (const BoxSpan& span : box.spans(n, line)) rows.emplace_back(line.substr(span.from, span.to - span.from));
        if (!at.line->next()) break;  // the document ends inside the box
        at = {at.line->next(), n + 1, 0};
    }
    return rows;
}

// The caret at a column of a line; a column beyond the line's end is kept as
// free-caret padding, which an insertion fills with spaces.
void Editor::placeAtColumn(size_t lineNo, int column) {
    const Cursor at = ops_.seek(caret_, {lineNo, 0});
    const std::string_view line = at.line->content();
    const int tab = doc_.editing.tabWidth;
    const size_t offset = offsetAtColumn(line, column, ops_.form(), tab);
    const int reached = columnAt(line, offset, ops_.form(), tab);
    setCaret(at.line, at.lineNo, offset, offset >= line.size() ? column - reached : 0);
}

bool Editor::copyBox() {
    EditingShared::BoxBuffer& box = editingShared().box;
    box.rows = boxRows();
    box.form = heldForm();
    placeAtCorner(*this, BoxShape(selection_, ops_.form(), doc_.editing.tabWidth));
    return true;
}

bool Editor::deleteBox(bool joinWithPrevious) {
    const BoxShape box(selection_, ops_.form(), doc_.editing.tabWidth);
    bool join = joinWithPrevious, any = false;
    forEachSpanFromTheEnd(box, ops_, caret_, [&](const BoxSpan& span) {
        if (span.to <= span.from) return;
        EditorStep step(doc_, caret_, join);
        std::string gone;
        if (!ops_.erase(caret_, span.to - span.from, &gone)) return;
        step.record(UndoDeleteForward, gone);
        join = any = true;
    });
    selection_.active = false;
    placeAtCorner(*this, box);
    return any;
}

bool Editor::canBoxPaste() const { return writable() && !editingShared().box.rows.empty(); }

bool Editor::boxPaste() {
    const EditingShared::BoxBuffer& box = editingShared().box;
    if (!canBoxPaste()) return false;
    report(CommandId::BoxPaste);
    selection_.active = false;
    const int column = columnAt(caretLine(), caret_.offset, ops_.form(), doc_.editing.tabWidth) + pad_;
    const std::vector<std::string> rows = box.rows;  // the buffer may be this document's own box
    const HeldForm from = box.form;
    size_t lineNo = caret_.lineNo;
    bool join = false, lost = false;
    // Free caret for these insertions: a line ending before the column is filled up to it.
    const bool freeCursor = std::exchange(settings_.freeCursor, true);
    for (size_t i = 0; i < rows.size(); ++i) {
        placeAtColumn(lineNo, column);
        size_t dropped = 0;
        std::string row = editing::convertText(rows[i], from, heldForm(), &dropped);
        lost |= dropped > 0;
        // A row ends where its line did: a lead byte cut off there would take
        // the next character (or the next row's first byte) as its trail, so
        // it becomes a space, as before a line end in any pasted text.
        if (endsInLoneLead(row, ops_.form())) row.back() = ' ';
        if (!row.empty() && insertStringJoined(row, 0, join)) join = true;
        if (i + 1 == rows.size()) break;
        // The next row goes on the line after the one the caret ended on: a
        // row that split its line at the length limit has moved the rest down.
        lineNo = caret_.lineNo + 1;
        if (!caret_.line->next()) {
            // Past the last line the document grows by a new line; the text
            // after the caret stays where it is.
            caret_.offset = caretLine().size();
            pad_ = 0;
            EditorStep step(doc_, caret_, join);
            if (!ops_.insert(caret_, "\n")) break;
            step.record(UndoSplitLine, "\n");
            join = true;
        }
    }
    settings_.freeCursor = freeCursor;
    if (lost) beep();
    return join;
}

}  // namespace tirn::editing
