// The bytes a box selection covers: on each line from its first to its last,
// the part of each display row between the box's two columns.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "core/document/document.h"
#include "core/editing/editor.h"
#include "core/editing/text_ops.h"

namespace tirn::editing {

// One box row in its line: bytes [from, to). A row that ends before the box's
// left column has an empty span at the line end and the columns missing up to
// the box (free-caret padding).
struct BoxSpan {
    size_t from = 0, to = 0;
    int padColumns = 0;
    bool operator==(const BoxSpan&) const = default;
};

// A box selection in order: its first and last display rows (line, row index
// within the line) and its columns, counted from each row's start.
class BoxShape {
public:
    // `form` and `tabWidth` count columns when the selection has no layout.
    BoxShape(const EditSelection& selection, MemoryForm form, int tabWidth);

    size_t topLine() const { return topLine_; }
    size_t bottomLine() const { return bottomLine_; }

    // The spans of line `lineNo` (its whole text with the final "\n", as the
    // view lays it out), first to last; none for a line outside the box. A
    // double-byte character or a tab the left column cuts is taken whole, one
    // the right column cuts is left out, as the view paints them.
    std::vector<BoxSpan> spans(size_t lineNo, std::string_view text) const;

private:
    size_t topLine_ = 0, bottomLine_ = 0;
    int topRow_ = 0, bottomRow_ = 0;
    int left_ = 0, right_ = 0;
    view::LayoutParams layout_;
    bool wrapped_ = false;
};

// Calls `edit` for each span of the box, line by line from the top and within
// a line from its last span to its first, so that changing a span leaves the
// offsets of those still to come as they were. `at` stands at each span's start
// when `edit` is called; it stops at the document's end.
void forEachSpanFromTheEnd(const BoxShape& box, const TextOps& ops, Cursor& at,
                           const std::function<void(const BoxSpan& span)>& edit);

// The editor's caret to the box's top-left corner, where box commands leave it.
void placeAtCorner(Editor& editor, const BoxShape& box);

}  // namespace tirn::editing
