// The pixel metrics of a view, taken from a font-metrics interface that the
// GUI supplies, and the wrap width they give in a window of a given width.
#pragma once

#include <string_view>

namespace tirn::view {

// What the view asks of the screen font. Sizes are in device-independent
// pixels: the toolkit already scales by the screen's dots per inch.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual int averageCharWidth() const = 0;
    virtual bool fixedPitch() const = 0;
    virtual int height() const = 0;
    // Width of a text of single-byte characters, for the average of proportional fonts.
    virtual int textWidth(std::string_view ascii) const = 0;
};

struct ViewMetrics {
    int charWidth = 8;
    int rowHeight = 16;
    int leftMargin = 8;
    int lineNumberArea = 56;    // 7 character widths, or 0 without line numbers
    int rulerRows = 1;          // 1 with the ruler shown
    int wideLine = 0;
    bool proportional = false;

    // x of the first text column.
    int textLeft() const { return lineNumberArea + leftMargin; }
};

ViewMetrics computeMetrics(const FontMetrics& font, bool lineNumbers, bool ruler, int wideLine);

// The wrap width of a window: the document's wrap column, or when that is 0 the
// columns that fit the window (raised to AutoSplitCol + 2 unless auto format is
// inhibited or the document is C source).
int computeWrapWidth(int wrapColumn, int clientWidth, const ViewMetrics& m, int autoSplitCol,
                     bool inhibitAutoFormat, char typeLetter);

// Display rows that fit in the client height below the ruler.
int visibleRowsFor(int clientHeight, const ViewMetrics& m);

}  // namespace tirn::view
