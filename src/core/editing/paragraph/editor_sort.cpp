// EditSort: the selected lines by their keys, or the rows of a box, written
// back as one replacement that undo takes back in one step.
#include <algorithm>
#include <optional>

#include "core/editing/box_spans.h"
#include "core/editing/editor.h"
#include "core/editing/paragraph/sort_keys.h"
#include "core/editing/replace_span.h"
#include "core/editing/text_helpers.h"

namespace tirn::editing {

bool Editor::replaceLines(size_t first, const std::vector<std::string_view>& lines, const std::vector<uint8_t>& flags) {
    ops_.syncEditBuffer();
    moveTo({first, 0});
    const Cursor from = caret_;
    size_t bytes = 0, oldBytes = 0;
    bool same = true;
    const Line* l = from.line;
    for (size_t i = 0; i < lines.size() && l; ++i, l = l->next()) {
        bytes += lines[i].size() + 1;
        oldBytes += l->length();
        same = same && l->content() == lines[i];
    }
    if (same) return false;
    std::string now;
    now.reserve(bytes);
    for (size_t i = 0; i < lines.size(); ++i) now.append(i ? "\n" : "").append(lines[i]);
    --oldBytes;  // the last line keeps its line end
    // Each line takes the flags of the line it came from; its return code stays in place.
    const auto takeMovedFlags = [&](Line* line, std::string_view) {
        for (size_t i = 0; i < lines.size() && line; ++i, line = line->next()) {
            if ((line->flags ^ flags[i]) & LineBookmark) doc_.marksChanged = true;
            line->flags = uint8_t((line->flags & LineReturnMask) | (flags[i] & ~LineReturnMask));
        }
    };
    return replaceSpan(ops_, doc_, caret_, {first, 0}, oldBytes, std::move(now), UndoDeleteSelection, takeMovedFlags,
                       CaretAfterReplace::AtStart);
}

bool Editor::sortLines() {
    if (!writable() || !selection_.active) return false;
    SortParams p;
    if (!hooks_.paragraphPrompts.sort || !hooks_.paragraphPrompts.sort(p, selection_.box)) return false;
    return sortLinesWith(p);
}

bool Editor::sortLinesWith(const SortParams& p) {
    if (!writable() || !selection_.active) return false;
    reportValues(CommandId::EditSort, {int32_t(p.descending), int32_t(p.ignoreCase), int32_t(p.entireLines), p.after});
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    if (a.line == b.line) return false;
    ops_.syncEditBuffer();
    const MemoryForm form = ops_.form();
    const int tab = std::clamp(doc_.editing.tabWidth, 1, 16);
    const bool box = selection_.box;
    std::optional<BoxShape> shape;
    if (box) {
        EditSelection ends = selection_;
        if (!ends.layout) {
            // Not laid out by a view: the columns are those of the two ends.
            const Cursor ca = ops_.seek(caret_, selection_.anchor), cb = ops_.seek(caret_, selection_.other);
            const int ac = columnAt(ca.line->content(), ca.offset, form, tab);
            const int bc = columnAt(cb.line->content(), cb.offset, form, tab);
            ends.leftColumn = std::min(ac, bc);
            ends.rightColumn = std::max(ac, bc);
        }
        shape.emplace(ends, form, tab);
    }
    const size_t first = a.line;
    const size_t last = box ? b.line : b.line - 1;
    // The lines stay where they are until the sorted text replaces them: they are looked at in place.
    std::vector<std::string_view> contents;
    std::vector<uint8_t> flags;
    std::vector<std::vector<BoxSpan>> boxSpans;  // a box's spans on each line
    Cursor c = ops_.seek(caret_, {first, 0});
    for (size_t n = first; n <= last; ++n) {
        contents.push_back(c.line->content());
        flags.push_back(c.line->flags);
        if (shape) boxSpans.push_back(shape->spans(n, c.line->text()));
        if (!c.line->next()) break;
        c.line = c.line->next();
    }
    const auto spanText = [&](size_t i, const BoxSpan& span) {
        return contents[i].substr(span.from, span.to - span.from);
    };
    std::vector<std::string_view> lines(contents.size());
    std::vector<std::string> built;  // lines a box sort puts together, and keys it joins
    built.reserve(contents.size());
    std::vector<uint8_t> newFlags(contents.size());
    if (!box || p.entireLines) {
        std::vector<std::string> folded;
        if (p.ignoreCase) folded.reserve(contents.size());
        std::vector<std::string_view> keys;
        keys.reserve(contents.size());
        for (size_t i = 0; i < contents.size(); ++i) {
            // A box's key is its bytes on the line, from every row of the line it covers.
            std::string_view key = contents[i];
            if (box && boxSpans[i].size() == 1) key = spanText(i, boxSpans[i].front());
            else if (box) {
                std::string& joined = built.emplace_back();
                for (const BoxSpan& span : boxSpans[i]) joined += spanText(i, span);
                key = joined;
            }
            if (!p.after.empty()) key = keyAfter(key, p.after, form);
            if (p.ignoreCase) key = folded.emplace_back(foldKeyCase(key, form));
            keys.push_back(key);
        }
        const LineSortOutcome sorted = sortLineKeys(keys, p.descending, hooks_.interrupted);
        for (size_t i = 0; i < contents.size(); ++i) {
            const size_t from = sorted.order[i];
            lines[i] = contents[from];
            newFlags[i] = uint8_t(flags[from] | (sorted.moved[from] ? LineModified : 0));
        }
    } else {
        std::vector<std::string> rows, keys;
        for (size_t i = 0; i < contents.size(); ++i)
            for (const BoxSpan& span : boxSpans[i]) {
                rows.emplace_back(spanText(i, span));
                keys.push_back(p.ignoreCase ? foldKeyCase(rows.back(), form) : rows.back());
            }
        const std::vector<size_t> order = sortBoxRows(keys, p.descending);
        // The sorted rows go back into the box's places in order.
        size_t next = 0;
        for (size_t i = 0; i < contents.size(); ++i) {
            std::string line;
            size_t kept = 0;
            std::vector<size_t> loneLeads;  // where a row ends in a lead byte cut off from its trail
            for (const BoxSpan& span : boxSpans[i]) {
                const std::string& row = rows[order[next++]];
                line.append(contents[i].substr(kept, span.from - kept));
                // A row put on a line that ends before the box starts is padded up to its column.
                if (!row.empty()) line.append(size_t(span.padColumns), ' ');
                line += row;
                if (endsInLoneLead(row, form)) loneLeads.push_back(line.size() - 1);
                kept = span.to;
            }
            line.append(contents[i].substr(kept));
            // Such a byte would take what now follows it as its trail: a space keeps its column.
            for (const size_t at : loneLeads)
                if (charLength(line, at, form) > 1) line[at] = ' ';
            lines[i] = built.emplace_back(std::move(line));
            newFlags[i] = uint8_t(flags[i] | (lines[i] != contents[i] ? LineModified : 0));
        }
    }
    for (std::string_view l : lines)
        if (l.size() > kMaxLineText) return false;
    const UndoPos end = selection_.other;
    replaceLines(first, lines, newFlags);
    moveTo(end);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    return true;
}

}  // namespace tirn::editing
