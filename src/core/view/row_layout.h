// Breaking one logical line into display rows: the column walk, the Japanese
// and Western line-breaking adjustment, row counts and column/byte mappings.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/view/char_sets.h"
#include "core/view/text_form.h"

namespace tirn::view {

inline constexpr size_t kNoRow = static_cast<size_t>(-1);

struct LayoutParams {
    TextForm form = TextForm::ShiftJis;
    int wrapWidth = 80;
    int tabWidth = 8;
    bool noWordWrap = false;
    const BreakRules* rules = nullptr;   // null: no line-breaking adjustment
};

// One row of a line. `text` is the whole line including its final "\n".
struct RowSpan {
    size_t start = 0;
    size_t end = 0;         // first byte after the row's text (its "\n" on the last row)
    size_t firstBreak = 0;  // where the column walk stopped, before the adjustment
    size_t next = kNoRow;   // start of the next row of the line, or kNoRow on the last
    int columns = 0;        // columns the walk counted up to firstBreak
};

// Lays out the row starting at rowStart.
RowSpan layoutRow(std::string_view text, size_t rowStart, const LayoutParams& p);

// Where the next row of the same line begins, or kNoRow when this row is the last.
inline size_t nextRowStart(std::string_view text, size_t rowStart, const LayoutParams& p) {
    return layoutRow(text, rowStart, p).next;
}

// Rows of the whole line (at least 1).
int rowCount(std::string_view text, const LayoutParams& p);

// The start of the row containing pos.
size_t rowContaining(std::string_view text, size_t pos, const LayoutParams& p);

// The row index (0-based) of the row containing pos, and its start.
struct RowIndex {
    int index = 0;
    size_t start = 0;
};
RowIndex rowIndexOf(std::string_view text, size_t pos, const LayoutParams& p);

// The start of row number index of the line (clamped to the last row).
size_t rowStartAt(std::string_view text, int index, const LayoutParams& p);

// Byte for column: the position whose column is the largest not above col;
// a double-byte character straddling col is not entered, a tab only when col
// reaches its end, and the row's end stops the walk.
struct ColumnPos {
    size_t pos = 0;
    int column = 0;
};
ColumnPos byteForColumn(std::string_view text, const RowSpan& row, int col, const LayoutParams& p);

// The column of pos within its row (from the row start, by the cell rules).
int columnOf(std::string_view text, size_t rowStart, size_t pos, const LayoutParams& p);

}  // namespace tirn::view
