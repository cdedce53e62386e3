// Find, find next and previous, the replace engine and GetWord on one view.
#include "core/search/find_commands.h"

#include <algorithm>
#include <optional>

#include "core/app/string_table.h"
#include "core/document/edit_buffer.h"
#include "core/editing/text_helpers.h"
#include "core/editing/view_sync.h"
#include "core/search/box_matches.h"
#include "core/search/pattern_display.h"
#include "core/search/pattern_text.h"

namespace tirn::search {
namespace {

// These are status codes for reportStatus.
constexpr int kStatusDone = 1, kStatusNotFound = 4, kStatusReadOnly = 5;
// A longer replacement is cut to this many bytes before any replacing.
constexpr size_t kMaxReplacementBytes = 256;
// These are string table entries fetched with str().
constexpr int kFindingText = 93010, kReplacedText = 93011, kLineTooLongText = 93018;

// A strict order, by line and then by offset. Equal places are not before each other.
bool before(TextPosition a, TextPosition b) { return a.line < b.line || (a.line == b.line && a.offset < b.offset); }

// A place just past a line's "\n" is the start of the next line.
TextPosition normalised(const LineList& lines, TextPosition p) {
    // An offset at or past the line's length becomes the next line's start. On the last line it
    // becomes that line's last byte instead. For example, on a line of length 4, offset 4 gives
    // {line + 1, 0}.
    const Line* l = lines.lineAt(p.line);
    if (l && p.offset >= l->length() && l->next()) return {p.line + 1, 0};
    if (l && p.offset >= l->length()) return {p.line, l->length() - 1};
    return p;
}

}  // namespace

FindCommands::FindCommands(view::EditView& view, editing::Editor& editor, FindShared& shared, FindSettings settings,
                           FindHooks hooks)
    : view_(view), editor_(editor), shared_(shared), settings_(settings), hooks_(std::move(hooks)) {}

// The UTF-8 text is first put into the document's memory form. If that fails, the result is an
// empty Pattern, which findInLines reports as NotFound. Only a compile error returns false, after
// showing its message.
bool FindCommands::compileFor(const std::string& utf8, const SearchOptions& options, Pattern& out) const {
    const MemoryForm form = view_.document().memoryForm();
    std::string text;
    if (!textInForm(utf8, form, settings_.ansiCodePage, text)) {
        out = Pattern();  // a character the document cannot hold: nothing to find
        return true;
    }
    out = Pattern::compile(text, options, form);
    if (out.ok()) return true;
    if (hooks_.error) hooks_.error(out.errorMessage());
    return false;
}

// The stop hook is polled by findInLines once every 1000 lines.
SearchOutcome FindCommands::search(const Pattern& p, TextPosition from, bool forward, TextMatch& m) const {
    return findInLines(view_.document().lines(), p, from, forward, m, hooks_.stopRequested);
}

TextPosition FindCommands::caret() const { return {view_.caret().lineNo, view_.caret().offset}; }

void FindCommands::placeCaret(TextPosition at, bool centre) {
    view_.clearSelection();
    view_.goTo(at.line, at.offset);
    if (centre) view_.centreCaretRow();
}

// The match selected with the caret at its start, as find leaves it.
void FindCommands::selectMatch(const TextMatch& m, bool centre) {
    // The selection is made from the end back to the start so that the caret ends at the match's
    // start. An empty match, or selectFind turned off, places only the caret.
    const TextPosition end = normalised(view_.document().lines(), m.end);
    view_.clearSelection();
    if (settings_.selectFind && !m.empty()) {
        view_.goTo(end.line, end.offset);
        view_.extendSelectionFromCaret();
        view_.goTo(m.start.line, m.start.offset);
        view_.selectEnd();
    } else {
        view_.goTo(m.start.line, m.start.offset);
    }
    if (centre && settings_.jumpCenter) view_.centreCaretRow();
}

bool FindCommands::stepRight(TextPosition& at) const {
    return stepForward(view_.document().lines(), at, view_.document().memoryForm());
}

bool FindCommands::stepLeft(TextPosition& at) const {
    const LineList& lines = view_.document().lines();
    if (at.offset > 0) {
        at.offset = prevCharStart(lines.lineAt(at.line)->text(), at.offset, view_.document().memoryForm());
        return true;
    }
    if (at.line == 0) return false;
    --at.line;
    at.offset = lines.lineAt(at.line)->length() - 1;
    return true;
}

// The last byte of the last line.
TextPosition FindCommands::endOfText() const {
    const LineList& lines = view_.document().lines();
    return {lines.lineCount() - 1, lines.last()->length() - 1};
}

// A line number past the end is ignored.
void FindCommands::markLine(size_t line) {
    Document& doc = view_.document();
    if (Line* l = doc.lines().lineAt(line)) {
        l->flags |= LineBookmark;
        doc.marksChanged = true;
    }
}

// Quiet mode skips both the beep and the status report.
void FindCommands::notFound() {
    if (settings_.quiet) return;
    if (hooks_.beep) hooks_.beep();
    view_.document().reportStatus(kStatusNotFound);
}

// continueFind and continueReplace start from an end of this view's text. The continuing_ flag
// keeps startDocument unchanged and makes find use the given direction.
bool FindCommands::continueFind(bool forward) {
    continuing_ = true;
    continueForward_ = forward;
    placeCaret(forward ? TextPosition{} : endOfText(), false);
    const bool found = find();
    continuing_ = false;
    return found;
}

int FindCommands::continueReplace() {
    continuing_ = true;
    placeCaret({}, false);
    const int count = replace();
    continuing_ = false;
    return count;
}

bool FindCommands::find() {
    editBuffer().commit();
    SearchOptions o = shared_.findOptions;
    if (!continuing_) shared_.startDocument = &view_.document();
    shared_.wrapped = 0;
    // Mark all always goes over the whole text once, without wrapping.
    if (shared_.markAll) {
        o.fromTop = true;
        o.wrap = false;
    }
    Pattern p;
    if (!compileFor(shared_.findPattern, o, p)) return false;
    const TextPosition saved = caret();
    // All windows without wrap always searches forward, so the hand-on to the other windows goes
    // in one direction.
    const bool forward = continuing_ ? continueForward_ : (o.allWindows && !o.wrap) || o.forward;
    TextPosition from = saved;
    bool canSearch = true;
    // Forward from any place but the text's origin starts one character on, so a match at the
    // caret is not found again. At {0, 0} a match at the very start must stay findable. Backward
    // from the origin there is nothing to search.
    if (continuing_ || (o.fromTop && !o.wrap)) from = forward ? TextPosition{} : endOfText();
    else if (forward) from.line || from.offset ? (void)stepRight(from) : void();
    else canSearch = stepLeft(from);

    if (hooks_.status) hooks_.status(str(kFindingText));
    bool found = false;
    TextMatch m;
    if (shared_.markAll) {
        // Every match marks its line; the search goes on from the next line.
        while (canSearch && search(p, from, forward, m) == SearchOutcome::Found) {
            found = true;
            markLine(m.start.line);
            if (forward) {
                // The search stops at the last line, or the first line backward, rather than
                // building a place outside the text.
                if (m.start.line + 1 >= view_.document().lines().lineCount()) break;
                from = {m.start.line + 1, 0};
            } else {
                if (m.start.line == 0) break;
                // The search resumes from the last byte of the line above.
                from = {m.start.line - 1, view_.document().lines().lineAt(m.start.line - 1)->length() - 1};
            }
        }
        placeCaret(saved, false);
    } else {
        found = canSearch && search(p, from, forward, m) == SearchOutcome::Found;
        if (!found && o.wrap) {
            // Once round from the other end of the text.
            shared_.wrapped = forward ? 1 : 2;
            found = search(p, forward ? TextPosition{} : endOfText(), forward, m) == SearchOutcome::Found;
        }
        if (found) selectMatch(m, true);
    }
    if (hooks_.status) hooks_.status({});
    // Mark all goes on marking in the other windows whatever it found here.
    const bool handedOn = (!found || shared_.markAll) && o.allWindows && !o.wrap &&
                          handOn(forward ? Continuation::FindForward : Continuation::FindBackward);
    // The caret goes back to where it was. The beep is skipped when another window takes the
    // search on.
    if (!found) {
        placeCaret(saved, false);
        if (!handedOn) notFound();
    }
    return found;
}

bool FindCommands::handOn(Continuation next) { return hooks_.continueElsewhere && hooks_.continueElsewhere(next); }

// Unlike find, this always starts one character from the caret and ignores fromTop. It wraps only
// within a single window.
bool FindCommands::findNext(bool forward) {
    editBuffer().commit();
    SearchOptions o = shared_.findOptions;
    o.forward = forward;
    Pattern p;
    if (!compileFor(shared_.findPattern, o, p)) return false;
    const TextPosition saved = caret();
    TextPosition from = saved;
    const bool canSearch = forward ? stepRight(from) : stepLeft(from);
    TextMatch m;
    bool found = canSearch && search(p, from, forward, m) == SearchOutcome::Found;
    if (!found && o.wrap && !o.allWindows) {
        shared_.wrapped = forward ? 1 : 2;
        found = search(p, forward ? TextPosition{} : endOfText(), forward, m) == SearchOutcome::Found;
    }
    if (found) {
        selectMatch(m, true);
        return true;
    }
    shared_.wrapped = 0;
    placeCaret(saved, false);
    if (!(o.allWindows && handOn(forward ? Continuation::FindForward : Continuation::FindBackward))) notFound();
    return false;
}

bool FindCommands::replaceOne(const TextMatch& m, const std::string& replacement, TextPosition& after) {
    LineList& lines = view_.document().lines();
    const TextPosition end = normalised(lines, m.end);
    // A line may hold at most kMaxLineBytes: refuse before changing anything.
    const size_t prefix = m.start.offset;
    const size_t suffix = lines.lineAt(end.line)->length() - end.offset;  // with the "\n"
    const size_t firstBreak = replacement.find('\n');
    const size_t lastBreak = replacement.rfind('\n');
    const bool tooLong = firstBreak == std::string::npos
                             ? prefix + replacement.size() + suffix > kMaxLineBytes
                             : prefix + firstBreak + 1 > kMaxLineBytes ||
                                   replacement.size() - lastBreak - 1 + suffix > kMaxLineBytes;
    if (tooLong) {
        if (hooks_.error) hooks_.error(str(kLineTooLongText));
        return false;
    }
    editing::EditSelection& sel = editor_.selection();
    editor_.setCaret(UndoPos{m.start.line, m.start.offset});
    // An empty match leaves the selection inactive, so insertString inserts at the caret.
    sel.active = !m.empty();
    sel.box = false;
    sel.anchor = {m.start.line, m.start.offset};
    sel.other = {end.line, end.offset};
    const bool done = replacement.empty() ? editor_.deleteSelection() : editor_.insertString(replacement);
    if (!done) return false;
    // after is the caret once the edit is done, just past the inserted text.
    after = {editor_.caret().line, editor_.caret().offset};
    view_.textChanged();
    return true;
}

int FindCommands::replace() {
    Document& doc = view_.document();
    // A read-only document gets the not-found signal followed by the read-only status.
    if (doc.readOnly()) {
        notFound();
        doc.reportStatus(kStatusReadOnly);
        return 0;
    }
    editBuffer().commit();
    if (!continuing_) shared_.startDocument = &doc;
    SearchOptions o = shared_.replaceOptions;
    o.forward = true;
    // An empty pattern returns 0 with no message.
    if (shared_.replacePattern.empty()) return 0;
    Pattern p;
    if (!compileFor(shared_.replacePattern, o, p)) return 0;
    const MemoryForm form = doc.memoryForm();
    std::string replacement;
    textInForm(shared_.replacement, form, settings_.ansiCodePage, replacement);
    replacement = editing::decodeWordPaste(replacement, form);
    // The truncation counts bytes, so it may split a multi-byte character.
    if (replacement.size() > kMaxReplacementBytes) replacement.resize(kMaxReplacementBytes);

    // A selection over more than one line confines the replacement to it.
    const view::Selection& viewSel = view_.selection();
    const TextPosition saved = caret();
    bool confined = false;
    bool box = false;
    TextPosition selStart, selEnd;
    // Only a selection that spans lines confines the search. Its ends are put in text order.
    if (viewSel.active && viewSel.anchor.pos.lineNo != viewSel.other.pos.lineNo) {
        confined = true;
        box = viewSel.kind == view::SelectionKind::Box;
        selStart = {viewSel.anchor.pos.lineNo, viewSel.anchor.pos.offset};
        selEnd = {viewSel.other.pos.lineNo, viewSel.other.pos.offset};
        if (before(selEnd, selStart)) std::swap(selStart, selEnd);
    }
    // A box is searched from its first line's start: it may reach left of its ends.
    const TextPosition searchStart = box ? TextPosition{selStart.line, 0} : selStart;
    // Wrapping with fromTop still starts at the caret; the wrap then covers the rest of the text.
    TextPosition from = confined ? searchStart : (continuing_ || (o.fromTop && !o.wrap)) ? TextPosition{} : saved;
    const int tab = doc.editing.tabWidth;
    // A box's bytes on each line: what the view shows selected, row by row.
    std::optional<BoxMatches> boxMatches;
    if (box) boxMatches.emplace(editing::BoxShape(editing::selectionOf(view_), form, tab));
    auto inside = [&](const TextMatch& m, TextPosition end) {
        if (box) return boxMatches->inside(doc.lines(), m.start, end);
        return !before(m.start, selStart) && !before(selEnd, end);
    };

    int count = 0;
    bool wrappedOnce = false;
    bool replaceAll = shared_.replaceAll;
    if (hooks_.status) hooks_.status(str(kFindingText));
    for (;;) {
        TextMatch m;
        // Asked every round as well, since one replacement per search may never reach the
        // 1000-line poll.
        if (hooks_.stopRequested && hooks_.stopRequested()) break;
        const SearchOutcome outcome = search(p, from, true, m);
        if (outcome == SearchOutcome::Stopped) break;
        if (outcome == SearchOutcome::NotFound) {
            // An unconfined search wraps to the top at most once.
            if (o.wrap && !wrappedOnce && !confined) {
                wrappedOnce = true;
                from = {};
                continue;
            }
            break;
        }
        const TextPosition end = normalised(doc.lines(), m.end);
        if (confined) {
            // A box ends after its last line, and a plain selection ends at its end. A match
            // starting there or later ends the loop.
            if (box ? m.start.line > selEnd.line : !before(m.start, selEnd)) break;
            // A match outside the selection is skipped by one character, and the search goes on.
            if (!inside(m, end)) {
                from = m.start;
                if (!stepRight(from)) break;
                continue;
            }
        }
        // An empty match is replaced only for a line-start or line-end pattern with a non-empty
        // replacement. Otherwise the loop would replace at the same place forever.
        if (m.empty() && (!(p.options().lineTop || p.options().lineEnd) || replacement.empty())) break;
        if (!replaceAll) {
            // Shown for the question only: moving the view for every one of a
            // long run of replacements would cost far more than replacing.
            selectMatch(m, false);
            if (settings_.jumpCenter) view_.centreCaretRow();
            // With no hook to ask, everything is replaced.
            const ReplaceAnswer answer = hooks_.confirmReplace ? hooks_.confirmReplace() : ReplaceAnswer::All;
            if (answer == ReplaceAnswer::Cancel) break;
            if (answer == ReplaceAnswer::No) {
                from = m.start;
                if (!stepRight(from)) break;
                continue;
            }
            if (answer == ReplaceAnswer::All) replaceAll = true;
        }
        // The change in line count moves both the box rows and the selection's end.
        const size_t linesBefore = doc.lines().lineCount();
        TextPosition after;
        if (!replaceOne(m, replacement, after)) break;
        ++count;
        if (box) boxMatches->replaced(end, after, doc.lines().lineCount() - linesBefore);
        if (o.markLines) markLine(m.start.line);
        if (confined) {
            // Lines the replacement added or removed move the selection's end.
            // (A box's match may lie after that end on its line: then the end stays.)
            if (selEnd.line != end.line) selEnd.line += doc.lines().lineCount() - linesBefore;
            else if (end.offset <= selEnd.offset) selEnd = {after.line, after.offset + (selEnd.offset - end.offset)};
        }
        // The search goes on past the inserted text, so a replacement is never matched again.
        from = after;
        // After an empty match at a line end, the search must step onto the next line, or the same
        // place matches again.
        if (m.empty() && p.options().lineEnd && !stepRight(from)) break;
        if (hooks_.repaint) hooks_.repaint();
    }
    if (hooks_.status) hooks_.status({});
    // The selection is rebuilt with its end moved by the replacements and the caret at its start.
    if (confined) {
        view_.clearSelection();
        view_.goTo(selEnd.line, selEnd.offset);
        view_.extendSelectionFromCaret();
        view_.goTo(selStart.line, selStart.offset);
        view_.selectEnd();
    } else {
        placeCaret(saved, false);
    }
    const bool handedOn = o.allWindows && !o.wrap && handOn(Continuation::Replace);
    if (settings_.quiet) return count;
    if (count == 0) {
        if (!handedOn) notFound();
    } else {
        std::string message(str(kReplacedText));
        // Only the first "%d" in the message is replaced with the count.
        if (const size_t at = message.find("%d"); at != std::string::npos) message.replace(at, 2, std::to_string(count));
        if (hooks_.information) hooks_.information(message);
        doc.reportStatus(kStatusDone);
    }
    return count;
}

size_t FindCommands::wordEndAtCaret() const {
    // Letters and digits together, or a run of multi-byte characters, or one other character.
    const MemoryForm form = view_.document().memoryForm();
    const TextPosition at = caret();
    const std::string_view text = view_.document().lines().lineAt(at.line)->content();
    if (at.offset >= text.size()) return at.offset;
    // The kinds are 2 for a multi-byte character, 1 for an ASCII letter, digit or "_", and 0 for
    // anything else. Kind 0 takes one character only. For example, "ab_1+x" with the caret at 0
    // gives end 4.
    auto kind = [&](size_t pos) {
        const auto c = static_cast<unsigned char>(text[pos]);
        if (charLength(text, pos, form) > 1) return 2;
        return isWordByte(c) || c == '_' ? 1 : 0;
    };
    const int first = kind(at.offset);
    size_t end = at.offset + std::max<size_t>(1, charLength(text, at.offset, form));
    while (first != 0 && end < text.size() && kind(end) == first) end += std::max<size_t>(1, charLength(text, end, form));
    return end;
}

std::string FindCommands::patternFromView() const {
    std::string text = view_.selectedLineText();
    // The word at the caret is taken only when nothing is selected at all.
    if (text.empty() && !view_.selection().active) {
        const TextPosition at = caret();
        text = std::string(view_.document().lines().lineAt(at.line)->content().substr(at.offset, wordEndAtCaret() - at.offset));
    }
    const MemoryForm form = view_.document().memoryForm();
    return textToUtf8(displayPattern(text, form), form, settings_.ansiCodePage);
}

bool FindCommands::getWord(const std::string& savedFindOption, const std::string& savedReplOption) {
    editBuffer().commit();
    if (view_.selectedLineText().empty()) {
        const TextPosition at = caret();
        const size_t end = wordEndAtCaret();
        // With the caret on no character there is no word, and nothing changes.
        if (end == at.offset) return false;
        view_.clearSelection();
        view_.goTo(at.line, end);
        view_.extendSelectionFromCaret();
        view_.goTo(at.line, at.offset);
        view_.selectEnd();
    }
    shared_.findPattern = shared_.replacePattern = patternFromView();
    const bool forward = shared_.findOptions.forward;
    // Options are read again from the saved strings, but the current find direction is kept.
    shared_.findOptions = parseOptions(savedFindOption);
    shared_.findOptions.forward = forward;
    shared_.replaceOptions = parseOptions(savedReplOption);
    // The word is always searched for as plain text, not as an expression.
    shared_.findOptions.regex = shared_.replaceOptions.regex = false;
    shared_.wordTaken = true;
    return true;
}

}  // namespace tirn::search
