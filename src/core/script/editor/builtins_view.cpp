// Built-ins on the active edit view: inserting and deleting text, the
// selection, the caret and the document's modified flag. Each does nothing
// (and answers 0 or "") when no document is open.
#include <algorithm>
#include <cctype>

#include "core/document/char_step.h"
#include "core/document/marks_file.h"
#include "core/editing/text_helpers.h"
#include "core/script/editor/editor_builtins.h"

namespace tirn::script::editor {
namespace {

void fnInsertString(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string text = m.popText();
    EditorInStep ed(b, m);
    // Empty text is skipped; anything else is converted to the document's memory form and inserted
    // through the editor step, which is null when there is no view.
    if (ed && !text.empty()) ed->insertString(b.toDocument(text, m.codePage()));
}

void fnDelSelect(EditorScriptBuiltins& b, ScriptMachine& m) {
    EditorInStep ed(b, m);
    if (ed) ed->deleteSelection();
}

void fnSelectCancel(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    // With no active selection there is nothing to clear, and no repaint is asked for.
    if (!v || !v->selection().active) return;
    v->clearSelection();
    viewChanged(b, m);
}

void fnGetSelected(EditorScriptBuiltins& b, ScriptMachine& m) {
    std::string text;
    {
        // This inner scope ends the editor step, handing the caret back and running editorDone,
        // before the result is set.
        EditorInStep ed(b, m);
        if (ed) text = ed->selectionText();
    }
    m.setResultText(b.fromDocument(text, m.codePage()));
}

// Letters, digits and "_" together, or a run of multi-byte characters.
int wordKind(std::string_view text, size_t pos, MemoryForm form) {
    // A character of more than one byte is kind 2, so a run of such characters forms a word apart
    // from ASCII letters.
    if (charLength(text, pos, form) > 1) return 2;
    const auto c = static_cast<unsigned char>(text[pos]);
    return std::isalnum(c) || c == '_' ? 1 : 0;
}

void fnGetCursorWord(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    m.setResultText("");
    if (!v || !v->caret().line) return;
    const MemoryForm form = v->document().memoryForm();
    const std::string_view text = v->caret().line->content();
    size_t start = std::min(v->caret().offset, text.size());
    // A caret at the line end looks at the character before it: in "abc" with the caret at 3,
    // start becomes 2 and the word found is still "abc".
    if (start == text.size() && start > 0) start = prevCharStart(text, start, form);
    if (start >= text.size()) return;
    const int kind = wordKind(text, start, form);
    // On a space or a punctuation mark the answer stays "".
    if (kind == 0) return;
    while (start > 0) {
        const size_t before = prevCharStart(text, start, form);
        if (wordKind(text, before, form) != kind) break;
        start = before;
    }
    // Each step moves at least one byte, so a zero charLength cannot loop forever. With "foo_bar
    // baz" and the caret at 5, start falls back to 0 and end stops at 7, giving "foo_bar".
    size_t end = start;
    while (end < text.size() && wordKind(text, end, form) == kind) end += std::max<size_t>(1, charLength(text, end, form));
    m.setResultText(b.fromDocument(text.substr(start, end - start), m.codePage()));
}

void fnGetCurrentChar(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    if (!v || !v->caret().line) return;
    const std::string_view text = v->caret().line->content();
    const size_t at = v->caret().offset;
    if (at >= text.size()) return;
    const std::string bytes =
        b.fromDocument(text.substr(at, charLength(text, at, v->document().memoryForm())), m.codePage());
    int32_t code = 0;
    // Packs up to two bytes of the character in the code page, first byte high: "a" gives 97, and
    // bytes 0x12 0x34 give 0x1234. A caret at or past the line end leaves 0.
    for (size_t i = 0; i < std::min<size_t>(bytes.size(), 2); ++i) code = code << 8 | static_cast<unsigned char>(bytes[i]);
    m.setResult(code);
}

void fnGotoThere(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t line = m.popInt(), column = m.popInt();
    view::EditView* v = b.view();
    if (!v || !v->caret().line) return;
    // A line of 0 or less keeps the caret's line; a number past the end goes to the last line.
    const size_t lineNo = line > 0 ? size_t(line - 1) : v->caret().lineNo;
    const size_t count = v->document().lines().lineCount();
    // count - 1 cannot wrap, because the caret's line exists.
    const size_t target = std::min(lineNo, count - 1);
    const Line* l = v->document().lines().lineAt(target);
    // Columns as the status bar counts them: a double-byte character takes two,
    // whichever form the document is held in.
    size_t offset = v->caret().offset;
    // A column of 0 or less keeps the caret's byte offset, even when the target is another line.
    if (column > 0) {
        const Document& doc = v->document();
        const std::string_view text = l->content();
        offset = 0;
        // Steps a whole character at a time until editing::columnAt reaches the 1-based column
        // less one, or stops at the line end when the line is shorter.
        while (offset < text.size() &&
               editing::columnAt(text, offset, doc.memoryForm(), doc.editing.tabWidth) < column - 1)
            offset += std::max<size_t>(1, charLength(text, offset, doc.memoryForm()));
    }
    v->goTo(target, offset);
    viewChanged(b, m);
}

void fnSetCursorPos(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t x = m.popInt(), y = m.popInt();
    view::EditView* v = b.view();
    if (!v) return;
    // x is clamped to 0..4096 columns and shifted by the horizontal scroll, so it counts from the
    // visible left edge.
    const view::ViewMetrics& metrics = v->metrics();
    // Just inside the cell, in the window's pixels (below the ruler).
    const int px = v->xForColumn(std::clamp(x, 0, 4096) + v->horizontalScroll()) + 1;
    // y is clamped to the visible rows; metrics.wideLine and the ruler rows come first, and half a
    // row height aims at the row's middle.
    const int py = metrics.wideLine + (std::clamp(y, 0, v->visibleRows()) + metrics.rulerRows) * metrics.rowHeight +
                   metrics.rowHeight / 2;
    v->goToPoint(px, py, false);
    viewChanged(b, m);
}

void fnJumpLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t line = m.popInt(), flag = m.popInt();
    view::EditView* v = b.view();
    if (v && line > 0) {
        v->jumpToLine(uint64_t(line), flag != 0);
        viewChanged(b, m);
    }
    // Messages are processed even when there is no view or the line is not positive.
    b.processMessages();
}

void fnGotoNext(EditorScriptBuiltins& b, ScriptMachine& m) {
    // The argument is popped and ignored.
    m.popInt();
    m.setResult(b.view() && b.window.activateNextWindowOfDocument() ? 1 : 0);
}

void fnShowCursor(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t show = m.popInt();
    if (b.view()) b.window.showCaret(show != 0);
}

void fnShowMarkList(EditorScriptBuiltins& b, ScriptMachine&) {
    if (b.view()) b.window.focusMarkList();
}

void fnSetModified(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t flag = m.popInt();
    if (view::EditView* v = b.view()) {
        // Any nonzero flag sets modified, and the title is updated to show it.
        v->document().setModified(flag != 0);
        v->document().updateTitle();
    }
    b.processMessages();
}

void fnIsModified(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    m.setResult(v && v->document().modified() ? 1 : 0);
}

void fnGetMarkFile(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    // A document with no path answers "".
    const std::string path = v && !v->document().path().empty() ? marksFilePath(v->document().path()) : "";
    m.setResultText(path);
}

void fnRefresh(EditorScriptBuiltins& b, ScriptMachine& m) {
    b.window.repaintView();
    // The repaint has just been done, so a refresh left pending by silent steps is dropped.
    m.refreshPending = false;
    b.processMessages();
}

constexpr EditorBuiltinImpl kView[] = {
    {54, fnInsertString}, {53, fnDelSelect},     {58, fnSelectCancel}, {52, fnGetSelected},
    {55, fnGetCursorWord}, {49, fnGetCurrentChar}, {47, fnGotoThere},   {48, fnSetCursorPos},
    {89, fnJumpLine},     {69, fnGotoNext},       {67, fnShowCursor},  {72, fnShowMarkList},
    {36, fnSetModified},  {35, fnIsModified},     {37, fnGetMarkFile}, {63, fnRefresh},
};

}  // namespace

std::span<const EditorBuiltinImpl> viewBuiltins() { return kView; }

}  // namespace tirn::script::editor
