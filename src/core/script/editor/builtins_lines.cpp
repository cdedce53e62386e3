// Built-ins on lines of the active document by handle: walking, bookmarks,
// row counts, and reading and rewriting a line's text. A stale handle or a
// missing view gives 0 or "" and changes nothing.
#include "core/document/char_step.h"
#include "core/script/editor/editor_builtins.h"

namespace tirn::script::editor {
namespace {

// The line a handle names, 0 meaning the caret line.
Line* lineOrCaret(EditorScriptBuiltins& b, int32_t handle) {
    view::EditView* v = b.view();
    if (!v) return nullptr;
    return handle == 0 ? v->caret().line : b.lineOfHandle(handle);
}

void answerLine(EditorScriptBuiltins& b, ScriptMachine& m, Line* line) { m.setResult(b.handleOf(line)); }

// Display rows a line takes in the active view.
int32_t rowsOfLine(view::EditView& v, Line* line) {
    view::RowPos r{line, v.document().lines().indexOf(line), 0};
    int32_t rows = 1;
    while (v.nextRow(r) && r.line == line) ++rows;
    return rows;
}

void fnGetCount(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t handle = m.popInt();
    view::EditView* v = b.view();
    if (!v) return;
    if (handle == 0) {
        m.setResult(int32_t(std::min<int64_t>(v->totalRows(), INT32_MAX)));
        return;
    }
    if (Line* line = b.lineOfHandle(handle)) m.setResult(rowsOfLine(*v, line));
}

void fnGetToThisCount(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    if (!v || !v->caret().line) return;
    // The rows above the caret line as the row totals count them.
    int64_t rows = 0;
    for (const Line* l = v->document().lines().first(); l && l != v->caret().line; l = l->next())
        rows += rowWeight(l->rowCount());
    m.setResult(int32_t(std::min<int64_t>(rows, INT32_MAX)));
}

void fnGetCurrentLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    if (v) answerLine(b, m, v->caret().line);
}

void fnGetTopLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    view::EditView* v = b.view();
    if (v) answerLine(b, m, v->document().lines().first());
}

void fnGetNext(EditorScriptBuiltins& b, ScriptMachine& m) {
    Line* line = b.lineOfHandle(m.popInt());
    if (line) answerLine(b, m, line->next());
}

void fnGetPrev(EditorScriptBuiltins& b, ScriptMachine& m) {
    Line* line = b.lineOfHandle(m.popInt());
    if (line) answerLine(b, m, line->prev());
}

void fnGetNextMark(EditorScriptBuiltins& b, ScriptMachine& m) {
    Line* line = b.lineOfHandle(m.popInt());
    if (!line) return;
    for (line = line->next(); line && !line->bookmarked(); line = line->next()) {}
    answerLine(b, m, line);
}

void fnGetPrevMark(EditorScriptBuiltins& b, ScriptMachine& m) {
    Line* line = b.lineOfHandle(m.popInt());
    if (!line) return;
    for (line = line->prev(); line && !line->bookmarked(); line = line->prev()) {}
    answerLine(b, m, line);
}

void fnGetThisLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t number = m.popInt();
    view::EditView* v = b.view();
    if (v && number > 0) answerLine(b, m, v->document().lines().lineAt(size_t(number - 1)));
}

void fnIsMarked(EditorScriptBuiltins& b, ScriptMachine& m) {
    const Line* line = lineOrCaret(b, m.popInt());
    m.setResult(line && line->bookmarked() ? 1 : 0);
}

void fnSetMark(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t on = m.popInt();
    Line* line = lineOrCaret(b, m.popInt());
    if (!line) return;
    const bool was = line->bookmarked();
    if (was == (on != 0)) return;
    line->flags = uint8_t(on ? line->flags | LineBookmark : line->flags & ~LineBookmark);
    Document& doc = b.view()->document();
    doc.marksChanged = true;
    doc.setModified(true);
    doc.updateTitle();
    viewChanged(b, m);
}

// The text of a line as the script sees it: in the code page.
std::string scriptTextOf(EditorScriptBuiltins& b, ScriptMachine& m, const Line& line) {
    return b.fromDocument(line.content(), m.codePage());
}

void fnLoadThisLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    const Line* line = lineOrCaret(b, m.popInt());
    m.setResultText(line ? scriptTextOf(b, m, *line) : std::string());
}

void fnSaveThisLine(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t handle = m.popInt();
    std::string text = m.popText();
    Line* line = lineOrCaret(b, handle);
    if (!line) return;
    // A line is one line: anything from a line end on is not part of it.
    if (const size_t end = text.find_first_of("\r\n"); end != std::string::npos) text.resize(end);
    // The line as LOADTHISLINE gave it: nothing to write. In a UTF-8 document
    // this keeps characters the code page cannot show from turning into "?".
    if (text != scriptTextOf(b, m, *line)) {
        view::EditView* v = b.view();
        std::string bytes = b.toDocument(text, m.codePage());
        const MemoryForm form = v->document().memoryForm();
        if (bytes.size() > kMaxLineText) {
            size_t cut = kMaxLineText;
            while (cut > 0 && !isCharBoundary(bytes, cut, form)) --cut;
            bytes.resize(cut);
        }
        const size_t lineNo = v->document().lines().indexOf(line);
        EditorInStep ed(b, m);
        if (ed) ed->replaceLineText(line, lineNo, bytes);
    }
    answerLine(b, m, line);
}

constexpr EditorBuiltinImpl kLines[] = {
    {38, fnGetCount},   {39, fnGetToThisCount}, {40, fnGetCurrentLine}, {41, fnGetTopLine},
    {43, fnGetNext},    {42, fnGetPrev},        {45, fnGetNextMark},    {44, fnGetPrevMark},
    {46, fnGetThisLine}, {50, fnIsMarked},      {51, fnSetMark},        {56, fnLoadThisLine},
    {57, fnSaveThisLine},
};

}  // namespace

std::span<const EditorBuiltinImpl> lineBuiltins() { return kLines; }

}  // namespace tirn::script::editor
