// Undo, redo and repeat through the document's history, and how each record
// kind is reversed, made again or repeated at the caret.
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/editor_step.h"

namespace tirn::editing {

namespace {
// The bookmark, soft-break and line-end bits a deleted line carried. Undoing a line deletion gives
// these back to the restored line, and its other bits stay as they are now.
constexpr uint8_t kRestoredWithLine = LineBookmark | LineSoftBreak | LineReturnMask;

// A record of a re-wrap, a deformat or a replacement keeps the flags of every
// line its text spans: once the text is back in place, each line gets its own again.
void putLineFlags(TextOps& ops, const Cursor& near, size_t firstLine, std::string_view flags) {
    // The seek starts from a nearby cursor, not the top. The loop then moves down one line per
    // flag byte and stops early if the document ends before the flags do.
    Cursor c = ops.seek(near, {firstLine, 0});
    Document& doc = ops.document();
    for (size_t i = 0; i < flags.size() && c.line; ++i, c.line = c.line->next()) {
        const auto f = uint8_t(flags[i]);
        // A bookmark bit that differs from the current one flags the bookmarks as changed, so
        // bookmarks that return with their text are noticed.
        if ((c.line->flags ^ f) & LineBookmark) doc.marksChanged = true;
        c.line->flags = f;
    }
}
}  // namespace

bool Editor::undo() {
    if (!writable()) return false;
    report(CommandId::Undo);
    ops_.syncEditBuffer();
    selection_.active = false;
    if (!doc_.modified()) history().markSaved(false);  // saved or read since the last change
    // While undo replays, changed lines keep the modified state the records hold.
    doc_.undoReplaying = true;
    const bool done = history().undo(*this);
    doc_.undoReplaying = false;
    // afterUndoWalk runs only when a record was reversed, so a failed undo leaves the modified
    // state as it was.
    if (done) afterUndoWalk();
    return done;
}

bool Editor::redo() {
    if (!writable()) return false;
    report(CommandId::Redo);
    ops_.syncEditBuffer();
    selection_.active = false;
    if (!doc_.modified()) history().markSaved(false);  // saved or read since the last change
    const bool done = history().redo(*this);
    if (done) afterUndoWalk();
    return done;
}

bool Editor::repeat() {
    if (!writable()) return false;
    report(CommandId::Repeat);
    return history().repeat(*this);
}

int Editor::stepUndo(int n) {
    int made = 0;
    while (made < n && history().canUndo() && undo()) ++made;
    return made;
}

int Editor::stepRedo(int n) {
    int made = 0;
    while (made < n && history().canRedo() && redo()) ++made;
    return made;
}

void Editor::afterUndoWalk() {
    // Away from the saved point, a document that read as unmodified becomes modified again.
    if (history().atSavedPoint()) {
        // Back where the file was saved: nothing differs from it any more.
        for (Line* l = doc_.lines().first(); l; l = l->next()) l->flags &= uint8_t(~LineModified);
        doc_.setModified(false);
    } else if (!doc_.modified()) {
        doc_.setModified(true);
    }
    doc_.updateTitle();
    // The records placed the caret, so free-cursor padding past the line end no longer applies.
    pad_ = 0;
}

void Editor::undoRecord(const UndoRecord& r) {
    Cursor at = caret_;
    // SIZE_MAX means no deleted text was put back, so no per-line flags are restored.
    size_t putBackFrom = SIZE_MAX;  // the first line of a deletion's text put back
    switch (r.kind) {
    case UndoTyped:
    case UndoInsertBlock:
    case UndoSplitLine:
        at = ops_.seek(at, r.before);
        // An insertion is undone by erasing as many bytes as it brought, starting where the caret
        // stood before it.
        ops_.erase(at, r.bytes().size());
        break;
    case UndoOverwrite:
        at = ops_.seek(at, r.before);
        // The bytes typed over the old text are erased, and the old bytes go back in their place.
        ops_.erase(at, r.typed.size());
        ops_.insert(at, r.bytes());
        break;
    case UndoInsertLine:
        at = ops_.seek(at, {r.after.line, 0});
        ops_.erase(at, r.bytes().size());
        break;
    case UndoCaseOne:
    case UndoCaseSelection:
        ops_.flipCase(ops_.seek(at, r.before), r.after);
        break;
    case UndoDeleteForward:
    case UndoDeleteSelection:
    case UndoDeleteBackward:
        // Deleted text goes back at the deletion's start. That is the caret's position before a
        // forward delete, and its position after a backward or selection delete.
        at = ops_.seek(at, r.kind == UndoDeleteForward ? r.before : r.after);
        putBackFrom = at.lineNo;
        ops_.insert(at, r.bytes(), r.lineEndFlags);
        break;
    case UndoDeleteLine:
        at = ops_.seek(at, {r.before.line, 0});
        ops_.insert(at, r.bytes());
        break;
    default:
        break;
    }
    // Whatever was reversed, the caret returns to where it stood when the change began.
    caret_ = ops_.seek(at, r.before);
    if (r.kind == UndoDeleteLine)
        caret_.line->flags = uint8_t((caret_.line->flags & ~kRestoredWithLine) | (r.lineFlags & kRestoredWithLine));
    // The caret line takes back the modified bit it had before the change, so undoing to a clean
    // state leaves it unmarked.
    caret_.line->flags = uint8_t((caret_.line->flags & ~LineModified) | (r.lineFlags & LineModified));
    if (putBackFrom != SIZE_MAX) putLineFlags(ops_, caret_, putBackFrom, r.typed);
}

void Editor::redoRecord(const UndoRecord& r) {
    Cursor at = caret_;
    switch (r.kind) {
    case UndoTyped:
    case UndoInsertBlock:
    case UndoSplitLine:
        at = ops_.seek(at, r.before);
        ops_.insert(at, r.bytes(), r.lineEndFlags);
        break;
    case UndoOverwrite:
        at = ops_.seek(at, r.before);
        ops_.erase(at, r.bytes().size());
        ops_.insert(at, r.typed);
        break;
    case UndoInsertLine:
        at = ops_.seek(at, {r.after.line, 0});
        ops_.insert(at, r.bytes());
        break;
    case UndoCaseOne:
    case UndoCaseSelection:
        ops_.flipCase(ops_.seek(at, r.before), r.after);
        break;
    case UndoDeleteForward:
        at = ops_.seek(at, r.before);
        ops_.erase(at, r.bytes().size());
        break;
    case UndoDeleteSelection:
    case UndoDeleteBackward:
        at = ops_.seek(at, r.after);
        ops_.erase(at, r.bytes().size());
        break;
    case UndoDeleteLine:
        at = ops_.seek(at, {r.before.line, 0});
        ops_.erase(at, r.bytes().size());
        break;
    default:
        break;
    }
    // Redo leaves the caret where the change itself left it.
    caret_ = ops_.seek(at, r.after);
    // An inserted block's record keeps one flag byte per line in typed. These are laid back from
    // the block's first line.
    if (r.kind == UndoInsertBlock) putLineFlags(ops_, caret_, r.before.line, r.typed);
}

void Editor::repeatRecord(const UndoRecord& r) {
    switch (r.kind) {
    case UndoTyped:
    case UndoInsertBlock:
        // Repeat makes the change again at the current caret, as a new change, not at the recorded
        // position.
        insertString(r.bytes());
        break;
    case UndoOverwrite: {
        // Only the first character of the overwrite is typed again. Overwrite is forced for that
        // one call, whatever the user's mode, and the mode is restored afterwards.
        const size_t len = std::max<size_t>(1, charLength(r.typed, 0, ops_.form()));
        EditingShared& shared = editingShared();
        const bool wasInsert = shared.insertMode;
        shared.insertMode = false;
        typeOne(std::string_view(r.typed).substr(0, len), false);
        shared.insertMode = wasInsert;
        break;
    }
    case UndoSplitLine:
        splitAtCaret(false);
        break;
    case UndoInsertLine: {
        std::string_view content = r.bytes();
        // The stored line ends in a line end, which is dropped because insertLineAbove takes only
        // the line's content.
        if (content.ends_with('\n')) content.remove_suffix(1);
        EditorStep step(doc_, caret_, false);
        if (insertLineAbove(content, 0, false)) step.record(UndoInsertLine, caret_.line->text());
        break;
    }
    default:
        break;
    }
    rewrap();
}

}  // namespace tirn::editing
