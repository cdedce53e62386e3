// Builds one display row for painting: a cell per character with its column,
// its text to draw (UTF-8) and its attribute (colour and flags).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/view/code_convert.h"
#include "core/view/keywords.h"
#include "core/view/preedit.h"
#include "core/view/row_layout.h"
#include "core/view/view_options.h"

namespace tirn::view {

// Attribute flags above the 24-bit colour.
enum AttrFlag : uint32_t {
    AttrColourMask = 0x00FFFFFF,
    AttrSelected = 0x80000000,
    AttrBold = 0x40000000,
    AttrBlock = 0x20000000,
    AttrMark = 0x10000000,   // a drawn symbol, not text
    AttrPreedit = 0x08000000,    // the input method's text being composed, not the document's
    AttrUnderline = 0x04000000,
};

enum class CellKind : uint8_t { Text, Tab, Control, IdeographicSpace, LineEnd, EndOfFile, WrapMark, Preedit };

struct Cell {
    uint32_t attr = 0;
    int column = 0;           // first column, counted from the row start
    uint8_t width = 1;        // columns taken
    CellKind kind = CellKind::Text;
    uint32_t source = 0;      // byte offset in the line (composed text: the caret's)
    uint32_t textPos = 0;     // the UTF-8 text to draw: BuiltRow::text.substr(textPos, textLen)
    uint16_t textLen = 0;
};

struct BuiltRow {
    std::string text;
    std::vector<Cell> cells;
    bool lastOfLine = false;
    bool softBreak = false;   // the line end was made by the auto-format wrap
    uint8_t blockAfter = 0;   // on a line's last row: the block state the next line starts in

    std::string_view cellText(const Cell& c) const { return std::string_view(text).substr(c.textPos, c.textLen); }
    // The cells' texts joined, for tests and the ruler.
    std::string joined() const;
};

// What of a row is selected: byte offsets of the line for a stream selection,
// row columns for a box.
struct RowSelection {
    enum Kind : uint8_t { None, Bytes, Columns } kind = None;
    size_t from = 0, to = 0;
    int left = 0, right = 0;
};

struct RowContext {
    std::string_view line;           // the whole line including "\n" (while composing: splice->composed)
    RowSpan row;
    const LayoutParams* layout = nullptr;
    const ViewOptions* options = nullptr;
    DisplayConverter* converter = nullptr;
    const Keywords* keywords = nullptr;
    uint16_t keywordMask = 0;
    bool lastLine = false;
    bool readOnly = false;
    bool bookmarked = false;
    bool softBreak = false;
    bool japaneseCodePage = false;   // the ideographic space is shown (system code page 932)
    bool htmlTags = false;           // an HTML document: its tags in the HTML colour
    uint8_t blockState = 0;          // 0, or 1 + the pair open where the line starts
    RowSelection selection;
    // The caret line while the input method composes: `row` is a row of the
    // composed line, cells' sources are the line's own offsets.
    const PreeditSplice* splice = nullptr;
    const Preedit* preedit = nullptr;
};

void buildRow(const RowContext& ctx, BuiltRow& out);

// "%10lu:" cut to its last 7 characters; continuation rows show only the colon.
std::string lineNumberText(uint64_t number, bool continuation);

// The ruler text after the line-number area: the 100-column pattern from the
// horizontal scroll, up to `columns`, with "[" at the auto-split column.
std::string rulerText(int horizontalScroll, int columns, int wrapWidth, int autoSplitCol);
// The ruler's line-number-area text: "%4d=> " with the wrap width.
std::string rulerHeadText(int wrapWidth);

}  // namespace tirn::view
