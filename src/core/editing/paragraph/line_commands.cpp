// The Paragraph menu's line-by-line commands: align left, right and centred,
// indent, unindent and add a string, over the selected lines as one undo step.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

namespace {
// Passed to `alignCaretLine` as a plain int.
enum AlignMode { AlignLeft, AlignRight, AlignCenter };

// Counts only spaces and tabs; other blank characters end the run.
size_t leadingBlankBytes(std::string_view line) {
    size_t n = 0;
    while (n < line.size() && (line[n] == ' ' || line[n] == '\t')) ++n;
    return n;
}

// The columns of a line for alignment: one per byte of a single-byte
// character and a tab, two per multi-byte character.
int alignColumns(std::string_view line, MemoryForm form) {
    int cols = 0;
    for (size_t p = 0; p < line.size();) {
        // Taking at least 1 keeps the loop advancing when `charLength` gives 0.
        const size_t len = std::max<size_t>(1, charLength(line, p, form));
        cols += len > 1 ? 2 : 1;
        p += len;
    }
    return cols;
}
}  // namespace

bool Editor::selectedLineRange(size_t& first, size_t& last) const {
    if (!selection_.active) return false;
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    first = a.line;
    last = b.offset == 0 && b.line > a.line && !selection_.box ? b.line - 1 : b.line;
    return true;
}

// With no selection and `caretLineAlone` set, only the caret's line is handled, and the caret
// returns to its column. Otherwise `join` stays false until a line changes, so the first change
// opens the undo group and later ones join it.
bool Editor::forEachSelectedLine(const std::function<bool(bool join)>& perLine, bool caretLineAlone) {
    size_t first = 0, last = 0;
    if (!selectedLineRange(first, last)) {
        if (!caretLineAlone) return false;
        const UndoPos was = caret();
        moveTo({was.line, 0});
        perLine(false);
        moveTo(was);
        caret_.offset = snapToBoundary(caretLine(), caret_.offset);
        return true;
    }
    ops_.syncEditBuffer();
    bool join = false;
    for (size_t n = first; n <= last; ++n) {
        moveTo({n, 0});
        // If the caret could not reach line `n`, the document ended first, so the walk stops.
        if (caret_.lineNo != n) break;
        const size_t before = doc_.lines().lineCount();
        if (perLine(join)) join = true;
        // Text with line ends adds lines: the range moves down with them.
        const size_t added = doc_.lines().lineCount() - before;
        n += added;
        last += added;
    }
    moveTo(selection_.other);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    return true;
}

// Removes `blanks` bytes at the line start and then inserts `with`. When both happen, the insert
// joins the erase in one step.
bool Editor::replaceLineBlanks(size_t blanks, std::string_view with, bool join) {
    // The caret is at the start of the line.
    if (blanks == 0 && with.empty()) return false;
    if (blanks > 0) {
        EditorStep step(doc_, caret_, join);
        std::string gone;
        Cursor at = caret_;
        if (!ops_.erase(at, blanks, &gone)) return false;
        step.record(UndoDeleteForward, gone);
        join = true;
    }
    if (!with.empty()) {
        EditorStep step(doc_, caret_, join);
        Cursor at = caret_;
        if (!ops_.insert(at, with)) return false;
        step.record(UndoInsertBlock, with);
    }
    return true;
}

bool Editor::alignCaretLine(int mode, bool join) {
    const std::string_view line = caretLine();
    const size_t blanks = leadingBlankBytes(line);
    // `n` is the width of the text after its leading blanks, plus one. With `formatColumn_` 20 and
    // text 6 columns wide, `n` is 7. Right alignment then gives 13 spaces, and centring gives 13 /
    // 2 = 6 spaces.
    const int n = alignColumns(line.substr(blanks), ops_.form()) + 1;
    const int w = formatColumn_;
    std::string fill;
    // A blank line (`n` 1), text as wide as the format column, and left alignment all get no fill,
    // which only strips the leading blanks.
    if (mode != AlignLeft && n > 1 && n < w) fill.assign(size_t(mode == AlignRight ? w - n : (w - n) / 2), ' ');
    // Leading blanks that already match the fill leave the line untouched, with no undo step.
    if (line.substr(0, blanks) == fill) return false;
    return replaceLineBlanks(blanks, fill, join);
}

bool Editor::alignLeft() {
    if (!writable()) return false;
    report(CommandId::EditLeft);
    return forEachSelectedLine([this](bool join) { return alignCaretLine(AlignLeft, join); }, true);
}

bool Editor::alignRight() {
    if (!writable()) return false;
    report(CommandId::EditRight);
    return forEachSelectedLine([this](bool join) { return alignCaretLine(AlignRight, join); }, true);
}

bool Editor::alignCenter() {
    if (!writable()) return false;
    report(CommandId::EditCenter);
    return forEachSelectedLine([this](bool join) { return alignCaretLine(AlignCenter, join); }, true);
}

bool Editor::indentLines() {
    if (!writable()) return false;
    report(CommandId::Indent);
    return forEachSelectedLine(
        [this](bool join) {
            // Empty lines are not indented.
            if (caretLine().empty()) return false;
            // As InsertTab in insert mode: Soft Tab gives a tab's width of spaces.
            const int tab = std::clamp(doc_.editing.tabWidth, 1, 16);
            const std::string text = doc_.editing.softTab ? std::string(size_t(tab), ' ') : std::string("\t");
            return replaceLineBlanks(0, text, join);
        },
        false);
}

bool Editor::unindentLines() {
    if (!writable()) return false;
    report(CommandId::BackInd);
    return forEachSelectedLine(
        [this](bool join) {
            const std::string_view line = caretLine();
            // At most one tab's width of spaces is taken, then one tab if that limit is not yet
            // reached. With tab width 4, "  \tx" loses 3 bytes. "    \tx" loses its 4 spaces and
            // keeps the tab.
            const size_t most = size_t(std::clamp(doc_.editing.tabWidth, 1, 16));
            size_t n = 0;
            while (n < line.size() && n < most && line[n] == ' ') ++n;
            if (n < line.size() && n < most && line[n] == '\t') ++n;  // a tab is the last blank taken
            return replaceLineBlanks(n, {}, join);
        },
        false);
}

bool Editor::addString() {
    if (!writable() || !selection_.active) return false;
    AddStringParams p;
    if (!hooks_.paragraphPrompts.addString || !hooks_.paragraphPrompts.addString(p)) return false;
    return addStringWith(p);
}

bool Editor::addStringWith(const AddStringParams& p) {
    if (!writable() || !selection_.active) return false;
    reportValues(CommandId::AddString, {p.text, int32_t(p.position)});
    const std::string text = decodeWordPaste(p.text, ops_.form());
    // Text that decodes to nothing is not added.
    if (text.empty()) return false;
    return forEachSelectedLine(
        [&](bool join) {
            if (p.position == 1) moveTo({caret_.lineNo, SIZE_MAX});
            // The length limit is checked only for text without line ends.
            if (caretLine().size() + text.size() > kMaxLineText && text.find('\n') == std::string::npos) return false;
            // The caret follows the text: a line end in it moves the lines below.
            EditorStep step(doc_, caret_, join);
            // Inserting through `caret_` itself leaves the caret after the text. Any lines the
            // text adds are counted by `forEachSelectedLine`.
            if (!ops_.insert(caret_, text)) return false;
            step.record(UndoInsertBlock, text);
            return true;
        },
        false);
}

}  // namespace tirn::editing
