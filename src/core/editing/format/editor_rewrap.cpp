// The editor's side of auto-formatting: when the re-wrap runs and the undo
// step it makes, ReFormat and the auto-format mode switch.
#include <algorithm>

#include "core/editing/editor.h"
#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"
#include "core/editing/format/rewrap_engine.h"
#include "core/editing/format/rewrap_lines.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

namespace {
// One undo step for a re-wrap: the old text as a deletion, then the output as
// an insertion joined to it, each with the flags of the lines it spans. A
// step the undo limit cannot keep whole clears the history, as any single
// change larger than the limit does.
void recordRewrap(UndoHistory& history, bool wasModified, UndoPos start, UndoPos end, uint8_t startFlags,
                  RewrapWriter& writer) {
    if (!history.recording()) return;
    // An unmodified document matched its file: that is the saved point.
    if (!wasModified) history.markSaved(false);
    if (!writer.undoKept()) {
        history.clear();
        return;
    }
    std::string writtenFlags = writer.writtenLineFlags();
    history.unjoin();
    history.beginChange(start, startFlags);
    history.recordMoved(UndoDeleteForward, std::move(writer.removed()));
    history.recordLineFlags(std::move(writer.removedLineFlags()));
    history.endChange(start);
    history.joinNext();
    history.beginChange(start, uint8_t(startFlags | LineModified));
    history.recordMoved(UndoInsertBlock, std::move(writer.written()));
    history.recordLineFlags(std::move(writtenFlags));
    history.endChange(end);
}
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

bool Editor::rewrapAtCaret(bool forced, UndoPos* insertedEnd, RunSoftBreaks* run) {
    if (run) run->untouchedFrom = SIZE_MAX;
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
    UndoHistory& history = doc_.undoHistory;
    const size_t limitKb = history.limitKb();
    // The most an undo step keeps: more than the limit in kilobytes clears the history.
    const size_t undoBytes = !history.recording() ? 0 : limitKb == 0 ? SIZE_MAX : (limitKb + 1) * 1024 - 1;
    const Cursor start = caret_;
    const uint8_t startFlags = line->flags;
    const bool wasModified = doc_.modified();
    const size_t linesBefore = doc_.lines().lineCount();
    RewrapWriter writer(ops_, rest, start, undoBytes, params.expectedBytes);
    // A forced walk hands each paragraph over as it is done: the buffers stay small.
    if (forced) {
        params.sink = &writer;
        writer.stopWhen(hooks_.interrupted);
    }
    const WrapResult r = rewrapParagraph(content, offset, rest, sets, params);
    writer.finish(r);
    if (run) {
        if (writer.stopped()) {
            // The lines the walk did not reach keep their own soft breaks.
            const Cursor& untouched = writer.end();
            const size_t grown = doc_.lines().lineCount() - linesBefore;  // wraps round when the text shrank
            run->giveBack(untouched.line, untouched.lineNo - grown - start.lineNo);
            run->untouchedFrom = untouched.lineNo;
        }
        writer.useOwnSoftBreaks(*run);
    }
    if (!writer.changed()) return false;
    // The caret line itself may have gone (a run of whole lines replaced): the first output line is the caret's.
    caret_ = {writer.firstLine(), start.lineNo, start.offset};
    if (insertedEnd) *insertedEnd = writer.end().pos();
    recordRewrap(history, wasModified, start.pos(), writer.end().pos(), startFlags, writer);
    return true;
}

bool Editor::reFormat() {
    if (!writable()) return false;
    report(CommandId::ReFormat);
    ops_.syncEditBuffer();
    const FormatSets& sets = formatSets();
    RunSoftBreaks run;
    const size_t linesBefore = doc_.lines().lineCount();
    if (selection_.active) {
        selection_.active = false;
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        if (a == b) return false;
        const size_t last = b.offset == 0 && b.line > a.line ? b.line - 1 : b.line;
        moveTo(a);
        Cursor c = caret_;
        for (; c.lineNo < last && c.line->next(); c.line = c.line->next(), ++c.lineNo) run.add(c.line);
        // The formatted text stays selected, the caret at its start.
        UndoPos end = b;
        rewrapAtCaret(true, &end, &run);
        if (run.untouchedFrom != SIZE_MAX) {
            // Stopped inside the selection: it still covers the whole run, so ReFormat again finishes it.
            const size_t grown = doc_.lines().lineCount() - linesBefore;  // wraps round when the text shrank
            if (run.untouchedFrom - grown <= b.line) end = {b.line + grown, b.offset};
        }
        moveTo(a);
        selection_ = {true, false, end, a};
        return true;
    }
    const UndoPos was = caret();
    for (Line* l = caret_.line; l->next() && !endsParagraph(l->next()->content(), sets); l = l->next()) run.add(l);
    // The paragraph is formatted from the start of the caret line.
    moveTo({was.line, 0});
    rewrapAtCaret(true, nullptr, &run);
    moveTo(was);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    return true;
}

}  // namespace tirn::editing
