// View metrics and the window-width wrap.
#include "core/view/view_metrics.h"

#include <algorithm>

namespace tirn::view {

// The result gives the pixel sizes that computeWrapWidth and visibleRowsFor divide by. Both line
// numbers and the ruler can be switched off, in which case they take no space.
ViewMetrics computeMetrics(const FontMetrics& font, bool lineNumbers, bool ruler, int wideLine) {
    ViewMetrics m;
    m.proportional = !font.fixedPitch();
    m.charWidth = font.averageCharWidth();
    if (m.proportional) {
        static constexpr std::string_view kSample =
            "   ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
        // A proportional font's average comes from a sample of 65 characters (3 spaces, 26
        // capitals, 26 small letters and 10 digits), so the total width is divided by 65.
        m.charWidth = font.textWidth(kSample) / 65;
    }
    // At least 1, since computeWrapWidth divides by charWidth.
    m.charWidth = std::max(1, m.charWidth);
    m.wideLine = wideLine;
    // Extra line spacing is part of each row, and the row height stays at least 1 because
    // visibleRowsFor divides by it.
    m.rowHeight = std::max(1, font.height() + wideLine);
    m.leftMargin = 8;
    m.lineNumberArea = lineNumbers ? 7 * m.charWidth : 0;
    m.rulerRows = ruler ? 1 : 0;
    return m;
}

int computeWrapWidth(int wrapColumn, int clientWidth, const ViewMetrics& m, int autoSplitCol,
                     bool inhibitAutoFormat, char typeLetter) {
    if (wrapColumn > 0) return wrapColumn;
    // With an 800-pixel client, 56 for line numbers, a margin of 8 and a fixed 8-pixel font: (800
    // - 64) / 8 - 3 = 89 columns. Proportional fonts lose 6 columns instead of 3.
    int w = (clientWidth - m.lineNumberArea - m.leftMargin) / m.charWidth - (m.proportional ? 6 : 3);
    w = std::max(w, 10);
    // With autoSplitCol 73, a narrow window's 40 columns become 75, except for C documents or when
    // auto format is inhibited.
    if (w < autoSplitCol + 2 && !inhibitAutoFormat && typeLetter != 'C') w = autoSplitCol + 2;
    return w;
}

int visibleRowsFor(int clientHeight, const ViewMetrics& m) {
    // Example: 400 pixels, no extra spacing, 16-pixel rows and a ruler give 25 - 1 = 24 rows, and
    // never fewer than 1.
    return std::max(1, (clientHeight - m.wideLine) / m.rowHeight - m.rulerRows);
}

}  // namespace tirn::view
