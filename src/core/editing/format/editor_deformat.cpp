// DeFormat: the selection's paragraphs, or the paragraph from the caret on,
// joined back into single lines.
#include <algorithm>
#include <string>
#include <vector>

#include "core/editing/editor.h"
#include "core/editing/format/deformat_text.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/replace_span.h"

namespace tirn::editing {

bool Editor::deFormat() {
    if (!writable()) return false;
    report(CommandId::DeFormat);
    ops_.syncEditBuffer();
    if (selection_.active && !selection_.box) {
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        const std::string text = ops_.textBetween(ops_.seek(caret_, a), b);
        std::vector<size_t> lineStarts;
        const std::string joined = deformatSelectionText(text, ops_.form(), &lineStarts);
        if (joined == text) return false;
        // A bookmark goes to the joined line that holds its line's first character; the last
        // joined line ends where the last selected line did, with its soft break.
        const auto carryFlags = [&](Line* line, std::string_view oldFlags) {
            const size_t joinedLines = size_t(std::count(joined.begin(), joined.end(), '\n')) + 1;
            std::vector<bool> marked(joinedLines);
            for (size_t i = 0; i < oldFlags.size() && i < lineStarts.size(); ++i)
                if (oldFlags[i] & LineBookmark) marked[std::min(lineStarts[i], joinedLines - 1)] = true;
            for (size_t n = 0; n < joinedLines && line; ++n, line = line->next()) {
                if (line->bookmarked() != marked[n]) doc_.marksChanged = true;
                line->flags = uint8_t(marked[n] ? line->flags | LineBookmark : line->flags & ~LineBookmark);
                if (n + 1 == joinedLines)
                    line->flags = uint8_t((line->flags & ~LineSoftBreak) | (uint8_t(oldFlags.back()) & LineSoftBreak));
            }
        };
        if (!replaceSpan(ops_, doc_, caret_, a, text.size(), joined, UndoDeleteSelection, carryFlags)) {
            beep();
            return false;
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
    const UndoPos start = caret();
    // Undo gives each line of the old text its own flags back; the joined line ends with a hard break.
    const auto endsHard = [](Line* line, std::string_view) { line->flags &= uint8_t(~LineSoftBreak); };
    return replaceSpan(ops_, doc_, caret_, start, text.size(), joined, UndoDeleteForward, endsHard,
                       CaretAfterReplace::AtStart);
}

}  // namespace tirn::editing
