// The editor of one view: construction, caret, shared helpers and the two
// commands too small for a file of their own.
#include "core/editing/editor.h"

#include <algorithm>

#include "core/editing/editing_state.h"
#include "core/editing/editor_words.h"

namespace tirn::editing {

Editor::Editor(Document& doc, EditorSettings settings, EditorHooks hooks)
    : doc_(doc), ops_(doc), settings_(std::move(settings)), hooks_(std::move(hooks)) {
    caret_ = ops_.start();
    history().setLimitKb(settings_.undoLimitKb);
    doc_.lines().addObserver(this);
}

Editor::~Editor() { doc_.lines().removeObserver(this); }

void Editor::lineUnlinking(const Line& line) {
    // Only the block is forgotten: an edit that removes the caret line itself
    // puts the caret on the line that takes its number.
    if (caret_.line == &line) caret_.line = nullptr;
}

void Editor::allLinesReplaced() { caret_ = {}; }

void Editor::setCaret(Line* line, size_t lineNo, size_t offset, int padColumns) {
    if (!line) {
        setCaret({lineNo, offset}, padColumns);
        return;
    }
    caret_ = {line, lineNo, std::min(offset, line->content().size())};
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    pad_ = padColumns > 0 ? padColumns : 0;
}

void Editor::setCaret(UndoPos pos, int padColumns) {
    caret_ = ops_.seek(caret_.line ? caret_ : ops_.start(), pos);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    pad_ = padColumns > 0 ? padColumns : 0;
}

size_t Editor::snapToBoundary(std::string_view text, size_t offset) const {
    while (offset > 0 && !isCharBoundary(text, offset, ops_.form())) --offset;
    return offset;
}

void Editor::moveTo(UndoPos pos) {
    caret_ = ops_.seek(caret_, pos);
    pad_ = 0;
}

void Editor::report(CommandId id) const {
    if (hooks_.recordCommand) hooks_.recordCommand(id);
}

void Editor::reportValues(CommandId id, commands::MacroArguments values) const {
    if (hooks_.recordValues) hooks_.recordValues(id, std::move(values));
}

void Editor::rewrap() {
    if (hooks_.rewrap) hooks_.rewrap();
    else if (formatsWhileEditing()) rewrapAtCaret(false);
}

void Editor::beep() const {
    if (hooks_.beep) hooks_.beep();
}

bool Editor::toggleInsertMode() {
    report(CommandId::ModeInsert);
    editingShared().insertMode = !editingShared().insertMode;
    return true;
}

bool Editor::beginControlCodeInput() {
    if (!writable()) return false;
    report(CommandId::InputCtrl);
    controlInput_ = true;
    if (hooks_.controlPrompt) hooks_.controlPrompt(true);
    return true;
}

}  // namespace tirn::editing
