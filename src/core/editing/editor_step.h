// One undo record around a change: begins it at the caret, ends it at the
// caret where the change left it. Internal to the editing commands.
#pragma once

#include "core/editing/editor.h"

namespace tirn::editing {

class EditorStep {
public:
    // joinWithPrevious: undone together with the record made before it.
    EditorStep(Document& doc, const Cursor& caret, bool joinWithPrevious)
        : history_(doc.undoHistory), caret_(caret) {
        // An unmodified document matches its file: whatever saved or read it, this is the saved point.
        if (!doc.modified()) history_.markSaved(false);
        if (joinWithPrevious) history_.joinNext();
        else history_.unjoin();
        history_.beginChange(caret.pos(), caret.line ? caret.line->flags : 0);
    }
    ~EditorStep() { history_.endChange(caret_.pos()); }
    EditorStep(const EditorStep&) = delete;
    EditorStep& operator=(const EditorStep&) = delete;

    void record(uint16_t kind, std::string_view bytes) { history_.record(kind, bytes); }
    void recordMoved(uint16_t kind, std::string&& bytes) { history_.recordMoved(kind, std::move(bytes)); }
    void recordShared(uint16_t kind, std::shared_ptr<const std::string> bytes) {
        history_.recordShared(kind, std::move(bytes));
    }
    void addLineFlags(uint8_t flags) { history_.addLineFlags(flags); }
    void setLineEndFlags(uint8_t flags) { history_.setLineEndFlags(flags); }
    void recordLineFlags(std::string&& flags) { history_.recordLineFlags(std::move(flags)); }

private:
    UndoHistory& history_;
    const Cursor& caret_;  // the editor's caret, read again when the step ends
};

}  // namespace tirn::editing
