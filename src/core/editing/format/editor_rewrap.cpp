// The editor's side of auto-formatting: when the re-wrap runs, collecting the
// paragraph from the line list, writing the result back as one undo step with
// its soft breaks and bookmarks, ReFormat and the auto-format mode switch.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/format/rewrap_engine.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

namespace {
// The lines after the caret line for as long as the line before carries a
// soft break; outside forced mode an empty or caption line ends it too.
class ParagraphLines : public WrapSource {
public:
    ParagraphLines(Line* caretLine, const FormatSets& sets, bool forced)
        : last_(caretLine), sets_(sets), forced_(forced) {}

    bool nextLine(std::string_view& content, bool& bookmarked) override {
        Line* next = last_->next();
        if (!next || !(last_->flags & LineSoftBreak)) return false;
        if (!forced_ && endsParagraph(next->content(), sets_)) return false;
        last_ = next;
        pulled_.push_back(next);
        content = next->content();
        bookmarked = next->bookmarked();
        return true;
    }
    const std::vector<Line*>& pulled() const { return pulled_; }

private:
    Line* last_;
    const FormatSets& sets_;
    bool forced_;
    std::vector<Line*> pulled_;
};
}  // namespace

void Editor::setFormatWidths(int formatColumn, int lineWidth) {
    formatColumn_ = std::max(1, formatColumn);
    lineWidth_ = std::max(1, lineWidth);
}

const FormatSets& Editor::formatSets() {
    if (!formatSets_ || formatSets_->form != ops_.form())
        formatSets_ = std::make_shared<const FormatSets>(FormatSets::build(settings_.charSets, ops_.form()));
    return *formatSets_;
}

bool Editor::formatsWhileEditing() const {
    return settings_.autoFormat && writable() && !history().replaying() && !doc_.undoReplaying &&
           !doc_.editing.inhibitAutoFormat && doc_.typeLetter != 'C';
}

bool Editor::toggleAutoFormat() {
    report(CommandId::ModeAutoSplit);
    settings_.autoFormat = !settings_.autoFormat;
    return true;
}

bool Editor::rewrapAtCaret(bool forced, UndoPos* insertedEnd) {
    if (!writable() || !caret_.line) return false;
    ops_.syncEditBuffer();
    const FormatSets& sets = formatSets();
    Line* line = caret_.line;
    const std::string_view content = line->content();
    const size_t offset = std::min(caret_.offset, content.size());
    WrapParams params;
    params.formatColumn = formatColumn_;
    params.lineWidth = lineWidth_;
    params.tabWidth = std::clamp(doc_.editing.tabWidth, 1, 16);
    params.autoIndent = doc_.editing.autoIndent;
    params.forced = forced;
    params.startColumn = columnAt(content, offset, ops_.form(), params.tabWidth);
    params.headBytes = offset;
    if (forced) {
        // A forced re-wrap reads every soft-broken line after this one: make room once.
        params.expectedBytes = content.size() - offset;
        for (Line* l = line; l->next() && (l->flags & LineSoftBreak); l = l->next()) params.expectedBytes += l->next()->length();
    }
    ParagraphLines rest(line, sets, forced);
    WrapResult r = rewrapParagraph(content, offset, rest, sets, params);
    if (!r.changed) {
        for (Line* l : rest.pulled())
            if (l->content().empty()) l->flags &= uint8_t(~LineSoftBreak);
        return false;
    }
    const Cursor start = caret_;
    const bool caretMarked = line->bookmarked();
    const size_t outLines = size_t(std::count(r.output.begin(), r.output.end(), '\n')) + 1;
    {
        EditorStep step(doc_, caret_, false);
        std::string gone;
        Cursor at = caret_;
        if (!ops_.erase(at, r.consumed, &gone)) return false;
        step.recordMoved(UndoDeleteForward, std::move(gone));
        step.setLineEndFlags(LineSoftBreak);
    }
    {
        EditorStep step(doc_, caret_, true);
        if (!ops_.insert(caret_, r.output, LineSoftBreak)) {
            // Nothing could be written: put the old text back as it was.
            Cursor at = start;
            ops_.insert(at, r.input.substr(0, r.consumed), LineSoftBreak);
            caret_ = start;
            return false;
        }
        step.recordMoved(UndoInsertBlock, std::move(r.output));
        step.setLineEndFlags(LineSoftBreak);
        if (insertedEnd) *insertedEnd = caret_.pos();
    }
    // Each bookmark goes to the line that holds its line's first character.
    Line* l = start.line;
    for (size_t n = 0; n < outLines && l; ++n, l = l->next()) {
        const bool marked = (n == 0 && caretMarked) ||
                            std::find(r.bookmarkLines.begin(), r.bookmarkLines.end(), n) != r.bookmarkLines.end();
        if (marked != l->bookmarked()) doc_.marksChanged = true;
        l->flags = uint8_t(marked ? l->flags | LineBookmark : l->flags & ~LineBookmark);
    }
    caret_ = start;
    return true;
}

bool Editor::reFormat() {
    if (!writable()) return false;
    report(CommandId::ReFormat);
    ops_.syncEditBuffer();
    const FormatSets& sets = formatSets();
    if (selection_.active) {
        selection_.active = false;
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        if (a == b) return false;
        const size_t last = b.offset == 0 && b.line > a.line ? b.line - 1 : b.line;
        moveTo(a);
        Cursor c = caret_;
        for (; c.lineNo < last && c.line->next(); c.line = c.line->next(), ++c.lineNo) c.line->flags |= LineSoftBreak;
        // The formatted text stays selected, the caret at its start.
        UndoPos end = b;
        rewrapAtCaret(true, &end);
        moveTo(a);
        selection_ = {true, false, end, a};
        return true;
    }
    const UndoPos was = caret();
    for (Line* l = caret_.line; l->next() && !endsParagraph(l->next()->content(), sets); l = l->next())
        l->flags |= LineSoftBreak;
    // The paragraph is formatted from the start of the caret line.
    moveTo({was.line, 0});
    rewrapAtCaret(true);
    moveTo(was);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    return true;
}

}  // namespace tirn::editing
