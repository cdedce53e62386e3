// Inserting, erasing and case flipping across line ends.
#include "core/editing/text_ops.h"

#include <algorithm>

#include "core/document/edit_buffer.h"
#include "core/document/line_scan.h"
#include "core/platform/large_buffer.h"

namespace tirn::editing {

namespace {
constexpr uint8_t kCarriedByLineEnd = LineSoftBreak | LineReturnMask;

// The flags a line ended by an inserted line end takes: none for an empty line.
uint8_t endFlagsOf(std::string_view lineText, uint8_t lineEndFlags) { return lineText.empty() ? 0 : lineEndFlags; }
}  // namespace

Cursor TextOps::start() const { return {doc_.lines().first(), 0, 0}; }

Cursor TextOps::seek(const Cursor& from, UndoPos to) const {
    Cursor c = from.line ? from : start();
    while (c.lineNo < to.line && c.line->next()) c.line = c.line->next(), ++c.lineNo;
    while (c.lineNo > to.line && c.line->prev()) c.line = c.line->prev(), --c.lineNo;
    c.offset = std::min(to.offset, c.line->content().size());
    return c;
}

void TextOps::syncEditBuffer() {
    // The lines are changed directly: whatever the edit buffer holds of this
    // document goes back to its line first and is then let go.
    EditBuffer& buffer = editBuffer();
    if (buffer.document() == &doc_) {
        buffer.commit();
        buffer.release();
    }
}

void TextOps::touch(Line* line) {
    if (line->bookmarked()) doc_.marksChanged = true;
    if (!doc_.undoReplaying) line->flags |= LineModified;
    markChanged();
}

void TextOps::markChanged() {
    if (!doc_.modified()) doc_.setModified(true);
    doc_.changedSinceAutoSave = true;  // every change, not only the first, is due for auto-save
}

bool TextOps::insert(Cursor& at, std::string_view bytes, uint8_t lineEndFlags) {
    syncEditBuffer();
    if (bytes.empty()) return true;
    LineList& list = doc_.lines();
    Line* line = at.line;
    const std::string_view content = line->content();
    const size_t off = std::min(at.offset, content.size());
    // While undo replays, new lines take the modified state of the line they came from.
    const uint8_t modifiedBit = doc_.undoReplaying ? (line->flags & LineModified) : LineModified;

    const size_t firstEnd = bytes.find('\n');
    if (firstEnd == std::string_view::npos) {
        if (content.size() + bytes.size() > kMaxLineText) return false;
        std::string text;
        text.reserve(content.size() + bytes.size());
        text.append(content.substr(0, off)).append(bytes).append(content.substr(off));
        if (!list.setContent(line, text)) return false;
        touch(line);
        at.offset = off + bytes.size();
        return true;
    }
    // Every line is checked against the limit before anything changes.
    const size_t lastStart = bytes.rfind('\n') + 1;
    if (!newlineLinesWithin(bytes.data(), lastStart, kMaxLineText)) return false;
    size_t breaks = 0;  // counted as the lines are made
    const std::string_view firstPiece = bytes.substr(0, firstEnd);
    const std::string_view lastPiece = bytes.substr(lastStart);
    const std::string_view tail = content.substr(off);
    const bool wholeLinesAbove = off == 0 && lastPiece.empty();
    if (!wholeLinesAbove &&
        (off + firstPiece.size() > kMaxLineText || lastPiece.size() + tail.size() > kMaxLineText))
        return false;

    // The new lines are made and linked one by one, straight from the text (a
    // paste may bring millions); when memory runs out they are taken out again.
    size_t linked = 0;
    const auto undoLinked = [&](Line* first) {
        for (Line* n = first; linked > 0; --linked) {
            Line* next = n->next();
            list.unlink(n);
            list.freeLine(n);
            n = next;
        }
    };
    if (wholeLinesAbove) {
        // Whole lines above this one: the line block keeps its text and flags.
        Line* first = nullptr;
        for (size_t from = 0; from < lastStart;) {
            const size_t nl = from + findNewline(bytes.data() + from, lastStart - from);
            const std::string_view piece = bytes.substr(from, nl - from);
            Line* n = list.makeLine(piece);
            if (!n) {
                undoLinked(first);
                return false;
            }
            n->flags = uint8_t(endFlagsOf(piece, lineEndFlags) | modifiedBit);
            list.insertBefore(n, line);
            if (!first) first = n;
            ++linked;
            from = nl + 1;
        }
        breaks = linked;
        for (Line* n = first; n != line; n = n->next()) touch(n);
        at.lineNo += breaks;
        at.offset = 0;
        return true;
    }

    Line* after = line;
    for (size_t from = firstEnd + 1; from <= lastStart;) {
        const bool last = from == lastStart;
        const size_t nl = last ? bytes.size() : from + findNewline(bytes.data() + from, lastStart - from);
        const std::string_view piece = bytes.substr(from, nl - from);
        Line* n = last ? list.makeLine(std::string(piece).append(tail)) : list.makeLine(piece);
        if (!n) {
            undoLinked(line->next());
            return false;
        }
        n->flags = uint8_t((last ? 0 : endFlagsOf(piece, lineEndFlags)) | modifiedBit);
        list.insertAfter(n, after);
        after = n;
        ++linked;
        from = nl + 1;
    }
    breaks = linked;
    std::string head(content.substr(0, off));
    head.append(firstPiece);
    if (!list.setContent(line, head)) {
        undoLinked(line->next());
        return false;
    }
    // The old line end now ends the last new line: its soft break and return
    // code go with it; a split at the very start takes the bookmark down too.
    Line* lastLine = after;
    lastLine->flags |= line->flags & kCarriedByLineEnd;
    line->flags &= uint8_t(~LineSoftBreak);
    line->flags |= endFlagsOf(head, lineEndFlags);
    if (off == 0 && line->bookmarked()) {
        line->flags &= uint8_t(~LineBookmark);
        lastLine->flags |= LineBookmark;
    }
    touch(line);
    for (Line* n = line->next(); n != lastLine->next(); n = n->next()) touch(n);
    at.line = lastLine;
    at.lineNo += breaks;
    at.offset = lastPiece.size();
    return true;
}

bool TextOps::erase(Cursor& at, size_t n, std::string* removed) {
    syncEditBuffer();
    LineList& list = doc_.lines();
    Line* line = at.line;
    const size_t off = std::min(at.offset, line->content().size());
    at.offset = off;
    // Find where the n bytes end.
    Line* end = line;
    size_t endOff = off;
    for (size_t left = n; left > 0;) {
        const size_t avail = end->content().size() - endOff;
        if (left <= avail) {
            endOff += left;
            break;
        }
        left -= avail;
        if (!end->next()) {
            endOff = end->content().size();
            break;  // the last line end stays
        }
        --left;
        end = end->next();
        endOff = 0;
    }
    if (end == line && endOff == off) return true;

    if (end == line) {
        const std::string_view content = line->content();
        if (removed) removed->assign(content.substr(off, endOff - off));
        std::string text(content.substr(0, off));
        text.append(content.substr(endOff));
        if (!list.setContent(line, text)) return false;
        touch(line);
        return true;
    }

    // Across line ends.
    const bool wholeLines = off == 0 && endOff == 0;
    std::string joined;
    if (!wholeLines) {
        if (off + end->content().size() - endOff > kMaxLineText) return false;
        joined.assign(line->content().substr(0, off)).append(end->content().substr(endOff));
    }
    if (removed) {
        removed->clear();
        removed->reserve(n);
        for (Line* l = line; l != end; l = l->next())
            removed->append(l == line ? l->text().substr(off) : l->text());
        removed->append(end->content().substr(0, endOff));
    }
    if (wholeLines) {
        // Whole lines go; the line below keeps its block and flags.
        for (Line* l = line; l != end;) {
            Line* next = l->next();
            if (l->bookmarked()) doc_.marksChanged = true;
            list.unlink(l);
            list.freeLine(l);
            l = next;
        }
        at.line = end;
        markChanged();
        return true;
    }
    if (!list.setContent(line, joined)) return false;
    // The joined line ends where the last line ended; a bookmark of a removed line is kept.
    uint8_t carried = 0;
    for (Line* l = line->next(); l != end->next(); l = l->next()) carried |= l->flags & LineBookmark;
    line->flags = uint8_t((line->flags & ~kCarriedByLineEnd) | (end->flags & kCarriedByLineEnd) | carried);
    for (Line* l = line->next(); l != end->next();) {
        Line* next = l->next();
        const bool stop = l == end;
        list.unlink(l);
        list.freeLine(l);
        if (stop) break;
        l = next;
    }
    touch(line);
    return true;
}

void TextOps::eachPiece(const Cursor& from, UndoPos to, const std::function<void(std::string_view)>& take,
                        uint8_t* flags) const {
    uint8_t all = 0;
    Cursor c = from;
    for (Line* l = c.line; l; l = l->next(), ++c.lineNo) {
        all |= l->flags;
        const size_t begin = l == from.line ? std::min(from.offset, l->content().size()) : 0;
        if (c.lineNo == to.line) {
            const size_t stop = std::max(begin, std::min(to.offset, l->content().size()));
            take(l->content().substr(begin, stop - begin));
            break;
        }
        // Past the end there is no line end to take.
        take(l->next() ? l->text().substr(begin) : l->content().substr(begin));
    }
    if (flags) *flags = all;
}

size_t TextOps::bytesBetween(const Cursor& from, UndoPos to) const {
    size_t bytes = 0, lineNo = from.lineNo;
    for (const Line* l = from.line; l && lineNo < to.line; l = l->next(), ++lineNo) bytes += l->length();
    return bytes + std::min(to.offset, size_t(kMaxLineBytes));
}

std::string TextOps::textBetween(const Cursor& from, UndoPos to, uint8_t* flags) const {
    std::string out;
    reserveLarge(out, bytesBetween(from, to));  // one allocation: a selection may hold millions of lines
    eachPiece(from, to, [&](std::string_view piece) { out.append(piece); }, flags);
    return out;
}

void TextOps::flipCase(const Cursor& from, UndoPos to) {
    syncEditBuffer();
    Cursor c = from;
    for (Line* l = c.line; l; l = l->next(), ++c.lineNo) {
        const std::string_view content = l->content();
        size_t pos = l == from.line ? std::min(from.offset, content.size()) : 0;
        const size_t stop = c.lineNo == to.line ? std::min(to.offset, content.size()) : content.size();
        bool changed = false;
        while (pos < stop) {
            const size_t len = std::max<size_t>(1, charLength(content, pos, form()));
            if (len == 1 && isAsciiLetter(static_cast<unsigned char>(content[pos]))) {
                l->data()[pos] ^= 0x20;
                changed = true;
            }
            pos += len;
        }
        if (changed) touch(l);
        if (c.lineNo >= to.line) break;
    }
}

}  // namespace tirn::editing
