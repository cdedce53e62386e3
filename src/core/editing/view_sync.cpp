// Keeping an editor in step with the edit view it works for.
#include "core/editing/view_sync.h"

#include <algorithm>

#include "core/editing/text_helpers.h"

namespace tirn::editing {

EditSelection selectionOf(const view::EditView& view) {
    const view::Selection& sel = view.selection();
    EditSelection mine;
    mine.active = sel.active;
    mine.box = sel.kind == view::SelectionKind::Box;
    mine.anchor = {sel.anchor.pos.lineNo, sel.anchor.pos.offset};
    mine.other = {sel.other.pos.lineNo, sel.other.pos.offset};
    mine.leftColumn = std::min(sel.anchor.column, sel.other.column);
    mine.rightColumn = std::max(sel.anchor.column, sel.other.column);
    if (mine.active && mine.box && sel.anchor.pos.line && sel.other.pos.line) {
        // The box's columns count from the start of the rows the view shows.
        const view::LayoutParams& layout = view.layout();
        mine.anchorRow = view::rowIndexOf(sel.anchor.pos.line->text(), sel.anchor.pos.offset, layout).index;
        mine.otherRow = view::rowIndexOf(sel.other.pos.line->text(), sel.other.pos.offset, layout).index;
        mine.layout = layout;
    }
    return mine;
}

EditSelection takeFromView(Editor& editor, const view::EditView& view, bool autoFormat) {
    const view::TextPos caret = view.caret();
    // A free caret beyond the line end: the columns past it, which typing fills.
    int pad = 0;
    if (caret.line && caret.offset >= caret.line->content().size()) {
        const std::string_view content = caret.line->content();
        const std::string_view row = content.substr(std::min(view.caretRow().start, content.size()));
        const Document& doc = view.document();
        pad = view.caretColumn() - columnAt(row, row.size(), doc.memoryForm(), doc.editing.tabWidth);
    }
    editor.setCaret(caret.line, caret.lineNo, caret.offset, pad);
    // Auto-formatting follows the shared mode and this view's columns.
    editor.settings().autoFormat = autoFormat;
    editor.setFormatWidths(view.autoSplitColumn(), view.wrapWidth());
    return editor.selection() = selectionOf(view);
}

void giveToView(Editor& editor, view::EditView& view, const EditSelection& given) {
    view.textChanged();  // rows the view remembers may have changed
    const EditSelection& sel = editor.selection();
    const UndoPos caret = editor.caret();
    const bool made = sel.active && !sel.box &&
                      (!given.active || given.box || sel.anchor != given.anchor || sel.other != given.other);
    if (made) {
        view.selectRange(sel.other == caret ? sel.anchor : sel.other, caret);
        return;
    }
    if (!sel.active && view.selection().active) view.clearSelection();
    // The view follows its lines as they come and go, so a caret the command
    // left where it was needs no new place (nor the layout a jump costs).
    const view::TextPos shown = view.caret();
    if (shown.line && shown.lineNo == caret.line && shown.offset == caret.offset) return;
    view.goTo(caret.line, caret.offset);
}

}  // namespace tirn::editing
