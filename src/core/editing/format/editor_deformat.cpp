// DeFormat: the selection's paragraphs, or the paragraph from the caret on,
// joined back into single lines.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/format/deformat_text.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"

namespace tirn::editing {

bool Editor::deFormat() {
    if (!writable()) return false;
    report(CommandId::DeFormat);
    ops_.syncEditBuffer();
    if (selection_.active && !selection_.box) {
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        const std::string text = ops_.textBetween(ops_.seek(caret_, a), b);
        const std::string joined = deformatSelectionText(text, ops_.form());
        if (joined == text) return false;
        if (!deleteSelection()) return false;
        moveTo(a);
        {
            EditorStep step(doc_, caret_, true);
            Cursor at = caret_;
            if (!ops_.insert(at, joined)) return false;
            step.record(UndoInsertBlock, joined);
            caret_ = at;
        }
        selection_ = {true, false, a, caret()};
        return true;
    }
    if (caretLine().empty()) return false;
    const FormatSets& sets = formatSets();
    std::string text(caretLine().substr(caret_.offset));
    for (Line* l = caret_.line->next(); l && !endsParagraph(l->content(), sets); l = l->next())
        text.append("\n").append(l->content());
    const std::string joined = deformatParagraphText(text, ops_.form());
    if (joined == text) return false;
    if (caret_.offset + joined.size() > kMaxLineText) {
        beep();  // the joined line would not fit: nothing changes
        return false;
    }
    const Cursor start = caret_;
    // The old text is kept as runs of lines whose ends carry the same soft
    // break, so that undo puts each line's flag back.
    std::vector<std::pair<size_t, uint8_t>> runs;  // (bytes, soft break of their line ends)
    {
        size_t bytes = caretLine().size() - caret_.offset;
        Line* l = caret_.line;
        for (size_t left = text.size() - bytes; left > 0; l = l->next()) {
            const uint8_t soft = l->flags & LineSoftBreak;
            if (runs.empty() || runs.back().second != soft) runs.emplace_back(0, soft);
            runs.back().first += bytes + 1;
            bytes = l->next()->content().size();
            left -= bytes + 1;
        }
        if (runs.empty()) runs.emplace_back(0, 0);
        runs.back().first += bytes;
    }
    // One erase, written down as one forward deletion per run at the same place:
    // undo puts the runs back last first, each with its own line-end flags.
    std::string gone;
    for (size_t k = 0, from = 0; k < runs.size(); from += runs[k].first, ++k) {
        EditorStep step(doc_, caret_, k > 0);
        if (k == 0) {
            Cursor at = caret_;
            if (!ops_.erase(at, text.size(), &gone)) return false;
        }
        step.record(UndoDeleteForward, std::string_view(gone).substr(from, runs[k].first));
        step.setLineEndFlags(runs[k].second);
    }
    {
        EditorStep step(doc_, caret_, true);
        Cursor at = caret_;
        if (!ops_.insert(at, joined, LineSoftBreak)) return false;
        step.record(UndoInsertBlock, joined);
    }
    caret_ = start;
    caret_.line->flags &= uint8_t(~LineSoftBreak);
    return true;
}

}  // namespace tirn::editing
