// Reading a paragraph's lines for the re-wrap walk and writing its output back
// over them, a paragraph at a time when the walk is forced.
#include "core/editing/format/rewrap_lines.h"

#include <algorithm>

#include "core/editing/format/paragraph_rules.h"

namespace tirn::editing {

void appendLineFlags(std::string& out, const Line* first, size_t lines) {
    for (const Line* l = first; lines > 0 && l; --lines, l = l->next()) out.push_back(char(l->flags));
}

bool ParagraphLines::nextLine(std::string_view& content, bool& bookmarked) {
    Line* next = last_->next();
    if (!next || !(last_->flags & LineSoftBreak)) return false;
    if (!forced_ && endsParagraph(next->content(), sets_)) return false;
    last_ = next;
    pulled_.push_back(next);
    content = next->content();
    bookmarked = next->bookmarked();
    return true;
}

void RunSoftBreaks::add(Line* l) {
    had_.push_back(l->flags & LineSoftBreak);
    l->flags |= LineSoftBreak;
}

void RunSoftBreaks::giveBack(Line* from, size_t index) const {
    for (Line* l = from; l && index < had_.size(); l = l->next(), ++index)
        l->flags = uint8_t(had_[index] ? l->flags | LineSoftBreak : l->flags & ~LineSoftBreak);
}

RewrapWriter::RewrapWriter(TextOps& ops, ParagraphLines& source, const Cursor& start, size_t undoBytes,
                           size_t expectedBytes)
    : ops_(ops), source_(source), at_(start), firstMarked_(start.line->bookmarked()), keepUndo_(undoBytes > 0),
      undoBytes_(undoBytes) {
    if (!keepUndo_) return;
    // One allocation each: a selection may hold millions of lines.
    removed_.reserve(std::min(expectedBytes, undoBytes));
    written_.reserve(std::min(expectedBytes + expectedBytes / 8, undoBytes));
}

bool RewrapWriter::paragraphDone(std::string_view input, std::string_view output,
                                 const std::vector<size_t>& bookmarkLines) {
    const auto lines = size_t(std::count(output.begin(), output.end(), '\n'));
    noteRemovedFlags(input, 0);
    Line* first = at_.line;
    if (input == output) {
        // Already in shape: only the soft breaks of its empty lines go.
        Line* l = at_.line;
        for (size_t n = 0; n < lines; ++n, l = l->next())
            if (l->content().empty()) l->flags &= uint8_t(~LineSoftBreak);
        at_ = {l, at_.lineNo + lines, 0};
    } else {
        // The last line end stays: the next paragraph's line after it is the walk's.
        if (!replace(input.substr(0, input.size() - 1), output.substr(0, output.size() - 1), first)) return false;
        // The empty line that ends the paragraph, as the walk writes every empty line.
        at_.line->flags = uint8_t(LineModified | (at_.line->flags & LineBookmark));
        at_ = {at_.line->next(), at_.lineNo + 1, 0};
        changed_ = true;
    }
    if (!firstLine_) firstLine_ = first;
    keep(input, output);
    markLines(first, lines, bookmarkLines);
    source_.forgetPulled();
    if (interrupted_ && interrupted_()) stopped_ = true;
    return !stopped_;
}

bool RewrapWriter::finish(const WrapResult& last) {
    const std::string_view input = std::string_view(last.input).substr(0, last.consumed);
    if (changed_ || last.changed) noteRemovedFlags(input, 1);
    if (!last.changed) {
        // Nothing of it moves: only the soft breaks of its empty lines go.
        for (Line* l : source_.pulled())
            if (l->content().empty()) l->flags &= uint8_t(~LineSoftBreak);
        if (!changed_) return true;
        const std::vector<Line*>& pulled = source_.pulled();
        if (!firstLine_) firstLine_ = at_.line;
        keep(input, input);
        at_ = pulled.empty() ? Cursor{at_.line, at_.lineNo, at_.offset + input.size()}
                             : Cursor{pulled.back(), at_.lineNo + pulled.size(), pulled.back()->content().size()};
        return true;
    }
    Line* first = nullptr;
    if (!replace(input, last.output, first)) return false;
    if (!firstLine_) firstLine_ = first;
    changed_ = true;
    keep(input, last.output);
    markLines(first, size_t(std::count(last.output.begin(), last.output.end(), '\n')) + 1, last.bookmarkLines);
    return true;
}

bool RewrapWriter::replace(std::string_view input, std::string_view output, Line*& first) {
    Cursor c = at_;
    if (!ops_.erase(c, input.size())) return false;
    // The output goes into the line the erase left (or above it): the line
    // before that one stays, and the output starts after it.
    Line* before = c.line->prev();
    if (!ops_.insert(c, output, LineSoftBreak)) {
        // Nothing could be written: the old text goes back as it was.
        ops_.insert(c, input, LineSoftBreak);
        return false;
    }
    first = before ? before->next() : ops_.document().lines().first();
    at_ = c;
    return true;
}

void RewrapWriter::markLines(Line* first, size_t lines, const std::vector<size_t>& bookmarkLines) {
    Document& doc = ops_.document();
    auto mark = bookmarkLines.begin();  // in output order
    Line* l = first;
    for (size_t n = 0; n < lines && l; ++n, l = l->next()) {
        while (mark != bookmarkLines.end() && *mark < n) ++mark;
        const bool marked = (n == 0 && firstMarked_) || (mark != bookmarkLines.end() && *mark == n);
        if (marked != l->bookmarked()) doc.marksChanged = true;
        l->flags = uint8_t(marked ? l->flags | LineBookmark : l->flags & ~LineBookmark);
    }
    firstMarked_ = false;
}

void RewrapWriter::keep(std::string_view input, std::string_view output) {
    if (!keepUndo_) return;
    const auto lines = size_t(std::count(output.begin(), output.end(), '\n'));
    // The written lines' flags are kept too: one byte a line, and one for the last.
    if (removed_.size() + written_.size() + removedFlags_.size() + writtenLines_ + 1 + input.size() +
            output.size() + lines >
        undoBytes_) {
        // The step cannot be kept whole: the undo history will be cleared.
        keepUndo_ = false;
        std::string().swap(removed_);
        std::string().swap(written_);
        std::string().swap(removedFlags_);
        return;
    }
    removed_.append(input);
    written_.append(output);
    writtenLines_ += lines;
}

void RewrapWriter::noteRemovedFlags(std::string_view input, size_t extraLines) {
    if (!keepUndo_) return;
    appendLineFlags(removedFlags_, at_.line, size_t(std::count(input.begin(), input.end(), '\n')) + extraLines);
}

std::string RewrapWriter::writtenLineFlags() const {
    std::string flags;
    flags.reserve(writtenLines_ + 1);
    appendLineFlags(flags, firstLine_, writtenLines_ + 1);
    return flags;
}

void RewrapWriter::useOwnSoftBreaks(const RunSoftBreaks& run) {
    for (size_t i = 0; i < removedFlags_.size() && i < run.size(); ++i) {
        const auto f = uint8_t(removedFlags_[i]);
        removedFlags_[i] = char(run.had(i) ? f | LineSoftBreak : f & ~LineSoftBreak);
    }
}

}  // namespace tirn::editing
