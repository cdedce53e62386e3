// DeFormat: the selection's paragraphs, or the paragraph from the caret on,
// joined back into single lines.
#include <algorithm>
#include <string>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/format/deformat_text.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/format/rewrap_lines.h"

namespace tirn::editing {

bool Editor::deFormat() {
    if (!writable()) return false;
    report(CommandId::DeFormat);
    ops_.syncEditBuffer();
    // A box selection is not joined here; it falls through to the caret-paragraph branch below.
    if (selection_.active && !selection_.box) {
        UndoPos a = selection_.anchor, b = selection_.other;
        // Orders the two ends so that a is the earlier position, and the text is read from a to b.
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        const std::string text = ops_.textBetween(ops_.seek(caret_, a), b);
        const std::string joined = deformatSelectionText(text, ops_.form());
        // Unchanged text returns false before anything is deleted, so no undo step is made and the
        // selection stays.
        if (joined == text) return false;
        if (!deleteSelection()) return false;
        moveTo(a);
        {
            // Opened with true, this insertion is tied to the deletion above, in the same way that
            // the paragraph branch ties its insert to its erase.
            EditorStep step(doc_, caret_, true);
            Cursor at = caret_;
            if (!ops_.insert(at, joined)) return false;
            step.record(UndoInsertBlock, joined);
            caret_ = at;
        }
        // The joined text stays selected, from a to the caret at its end.
        selection_ = {true, false, a, caret()};
        return true;
    }
    if (caretLine().empty()) return false;
    const FormatSets& sets = formatSets();
    std::string text(caretLine().substr(caret_.offset));
    // Collects the following lines, joined with line feeds, up to but not including the first
    // empty, blank or caption line.
    for (Line* l = caret_.line->next(); l && !endsParagraph(l->content(), sets); l = l->next())
        text.append("\n").append(l->content());
    const std::string joined = deformatParagraphText(text, ops_.form());
    if (joined == text) return false;
    // The caret line keeps its first caret_.offset bytes, so the new line is that long plus the
    // joined text.
    if (caret_.offset + joined.size() > kMaxLineText) {
        beep();  // the joined line would not fit: nothing changes
        return false;
    }
    const Cursor start = caret_;
    // Undo gives each line of the old text its own flags back; redo those of the joined lines.
    auto spannedFlags = [&](std::string_view bytes) {
        std::string flags;
        appendLineFlags(flags, caret_.line, size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
        return flags;
    };
    {
        EditorStep step(doc_, caret_, false);
        // The flags are read before the erase, which removes the lines they belong to. Text with
        // two line feeds spans three lines.
        std::string flags = spannedFlags(text);
        std::string gone;
        Cursor at = caret_;
        if (!ops_.erase(at, text.size(), &gone)) return false;
        step.recordMoved(UndoDeleteForward, std::move(gone));
        step.recordLineFlags(std::move(flags));
    }
    {
        EditorStep step(doc_, caret_, true);
        Cursor at = caret_;
        // deformatParagraphText removes every line feed, so joined is a single line and
        // spannedFlags(joined) records only the caret line's flags.
        if (!ops_.insert(at, joined, LineSoftBreak)) return false;
        step.record(UndoInsertBlock, joined);
        caret_.line->flags &= uint8_t(~LineSoftBreak);
        step.recordLineFlags(spannedFlags(joined));
    }
    caret_ = start;
    return true;
}

}  // namespace tirn::editing
