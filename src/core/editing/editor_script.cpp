// What scripts change through the editor besides its commands: a line's
// whole text replaced in one undo step.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"

namespace tirn::editing {

bool Editor::replaceLineText(Line* line, size_t lineNo, std::string_view content) {
    if (!writable() || !line) return false;
    if (line->content() == content) return true;
    const UndoPos kept = caret();
    const int keptPad = pad_;
    caret_ = {line, lineNo, 0};
    pad_ = 0;
    const std::string old(line->content());
    bool done = true;
    if (!old.empty()) {
        EditorStep step(doc_, caret_, false);
        std::string gone;
        done = ops_.erase(caret_, old.size(), &gone);
        if (done) step.record(UndoDeleteSelection, gone);
    }
    if (done && !content.empty()) {
        EditorStep step(doc_, caret_, !old.empty());
        Cursor at = caret_;
        done = ops_.insert(at, content);
        if (done) {
            caret_ = at;
            step.record(UndoInsertBlock, content);
        }
    }
    // By number, not by walking: a script may rewrite every line of a large file.
    const size_t count = doc_.lines().lineCount();
    const size_t keptLine = std::min(kept.line, count - 1);
    caret_ = {doc_.lines().lineAt(keptLine), keptLine, 0};
    caret_.offset = snapToBoundary(caretLine(), std::min(kept.offset, caretLine().size()));
    pad_ = keptPad;
    return done;
}

}  // namespace tirn::editing
