// Painting rows, the ruler and the left area.
#include "gui/view/row_painter.h"

#include <QFontMetrics>

#include "gui/view/qt_font_metrics.h"

namespace tirn::gui {

using view::AttrBold;
using view::AttrColourMask;
using view::AttrSelected;
using view::AttrUnderline;
using view::CellKind;

// Makes bold_ a bold copy of the row font and measures both fonts, so drawRow can check an ASCII
// stretch's width in whichever face it will be drawn with.
RowPainter::RowPainter(const view::EditView& view, const QFont& font, const QPalette& palette)
    : view_(view), font_(font), bold_(font), palette_(palette) {
    bold_.setBold(true);
    metrics_ = QFontMetrics(font_);
    boldMetrics_ = QFontMetrics(bold_);
    // Baseline offset from a row's top that every drawText here adds to y: the font's ascent plus
    // half the view's wideLine metric.
    ascent_ = QFontMetrics(font_).ascent() + view.metrics().wideLine / 2;
}

void RowPainter::drawRow(QPainter& p, const view::VisibleRow& row, int y, int right) const {
    const auto& m = view_.metrics();
    const auto& colours = view_.options().colours;
    const QColor back = backColour(colours.back, palette_);
    const int left = m.textLeft();
    // The whole text area of the row is cleared first, so columns with no cell, such as after the
    // line end, show the background colour.
    p.fillRect(QRect(left, y, right - left, m.rowHeight), back);
    const view::BuiltRow& b = row.built;
    const int hscroll = view_.horizontalScroll();
    size_t i = 0;
    // Cells are grouped into runs of equal attribute: with attributes A A B, the first pass covers
    // cells [0,2) and the second [2,3).
    while (i < b.cells.size()) {
        // A run: cells of one attribute drawn on one background.
        size_t j = i;
        while (j < b.cells.size() && b.cells[j].attr == b.cells[i].attr) ++j;
        const uint32_t attr = b.cells[i].attr;
        const QColor cellColour = textColour(attr & AttrColourMask, palette_);
        const bool selected = attr & AttrSelected;
        // A selected run is inverted: its box is filled with the cell's text colour, and the
        // glyphs are drawn in the background colour.
        const QColor fg = selected ? back : cellColour;
        const int runX = view_.xForColumn(b.cells[i].column);
        // The run ends at the last cell's column plus its width, so a double-width last cell at
        // column 10 gives an end of xForColumn(12).
        const int runEnd = view_.xForColumn(b.cells[j - 1].column + b.cells[j - 1].width);
        if (selected) p.fillRect(QRect(runX, y, runEnd - runX, m.rowHeight), cellColour);
        // The input method's underline, under the glyphs' descent.
        if (attr & AttrUnderline) p.fillRect(QRect(runX, y + m.rowHeight - 2, runEnd - runX, 1), fg);
        p.setFont(attr & AttrBold ? bold_ : font_);
        p.setPen(fg);
        for (size_t k = i; k < j; ++k) {
            const view::Cell& c = b.cells[k];
            // A double-byte character straddling the scroll edge starts a column early.
            if (c.column + c.width <= hscroll) continue;
            const int x = view_.xForColumn(c.column);
            // This break leaves only the current run; the outer loop still moves on to the next
            // run.
            if (x >= right) break;
            // A stretch of ASCII whose glyphs are exactly one column wide is drawn
            // in one call; anything else goes glyph by glyph at its own x.
            size_t e = k;
            QString ascii;
            // Collects consecutive text cells that are one column wide and hold a single byte
            // below 0x80.
            while (e < j && b.cells[e].kind == CellKind::Text && b.cells[e].width == 1 && b.cells[e].textLen == 1 &&
                   static_cast<unsigned char>(b.text[b.cells[e].textPos]) < 0x80) {
                ascii += QLatin1Char(b.text[b.cells[e].textPos]);
                ++e;
            }
            const QFontMetrics& fm = (attr & AttrBold) ? boldMetrics_ : metrics_;
            // The single call is used only for two or more characters whose measured advance
            // equals their column count times charWidth; for example, 5 characters at charWidth 8
            // must measure 40. Setting k to e - 1 lets the loop's ++k continue at e.
            if (ascii.size() > 1 && fm.horizontalAdvance(ascii) == int(ascii.size()) * m.charWidth) {
                p.drawText(QPoint(x, y + ascent_), ascii);
                k = e - 1;
                continue;
            }
            // Only a line end with no text gets the drawn mark; a line end with text falls through
            // and is drawn as glyphs.
            if (c.kind == CellKind::LineEnd && c.textLen == 0) {
                drawLineEnd(p, x, y, fg, b.softBreak);
                continue;
            }
            const auto text = b.cellText(c);
            if (c.kind == CellKind::Tab || c.width == 1 || c.kind == CellKind::IdeographicSpace) {
                // Marks and single cells: one glyph per column, each at its own x.
                const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
                // A tab's text, or a string with one QChar per column, is placed character by
                // character at x + n * charWidth; any other string is drawn whole from x.
                if (c.kind == CellKind::Tab || s.size() == c.width) {
                    for (int n = 0; n < s.size(); ++n)
                        p.drawText(QPoint(x + n * m.charWidth, y + ascent_), QString(s[n]));
                    continue;
                }
                p.drawText(QPoint(x, y + ascent_), s);
            } else {
                // Wider characters are drawn whole at their cell's x.
                p.drawText(QPoint(x, y + ascent_), QString::fromUtf8(text.data(), qsizetype(text.size())));
            }
        }
        i = j;
    }
    const view::EditView& v = view_;
    if (v.options().underLine && row.caretRow) {
        p.setPen(toQColor(colours.underline));
        // The caret-row underline starts at 0 when the text and line-number backgrounds are the
        // same colour, otherwise at the line-number area's edge. It runs to the wrap width's x,
        // one pixel above the row's bottom.
        const int x0 = colours.back == colours.lineNumberBack ? 0 : m.lineNumberArea;
        p.drawLine(x0, y + m.rowHeight - 1, v.xForColumn(v.wrapWidth()), y + m.rowHeight - 1);
    }
}

// The line-end mark: an 8-pixel bent arrow, or a straight one for a line end
// the auto-format wrap made.
void RowPainter::drawLineEnd(QPainter& p, int x, int y, QColor colour, bool softBreak) const {
    const int h = view_.metrics().rowHeight;
    const int mid = y + h / 2;
    p.setPen(QPen(colour, 1));
    if (softBreak) {
        // Soft break: a vertical stroke at x + 4 with two diagonals meeting at its foot, a
        // downward arrow.
        p.drawLine(x + 4, y + 3, x + 4, y + h - 4);
        p.drawLine(x + 1, y + h - 7, x + 4, y + h - 4);
        p.drawLine(x + 7, y + h - 7, x + 4, y + h - 4);
        return;
    }
    // Hard line end: down at x + 6 to mid + 2, across to x + 1, then two 2-pixel strokes for the
    // head. With rowHeight 16, mid is y + 8, so the bend lies at y + 10.
    p.drawLine(x + 6, y + 3, x + 6, mid + 2);
    p.drawLine(x + 6, mid + 2, x + 1, mid + 2);
    p.drawLine(x + 1, mid + 2, x + 3, mid);
    p.drawLine(x + 1, mid + 2, x + 3, mid + 4);
}

void RowPainter::drawLeftArea(QPainter& p, const view::VisibleRow& row, int y, bool active) const {
    const auto& m = view_.metrics();
    const auto& o = view_.options();
    const QColor lback = backColour(o.colours.lineNumberBack, palette_);
    // The whole left area, from 0 to the text's left edge, gets the line-number background even
    // when line numbers are off.
    p.fillRect(QRect(0, y, m.textLeft(), m.rowHeight), lback);
    if (o.lineNumber) {
        const bool bookmarked = row.pos.line && row.pos.line->bookmarked();
        // A bookmarked line's number is drawn bold, each digit at its own column so the digits
        // line up with the grid.
        p.setFont(bookmarked ? bold_ : font_);
        p.setPen(toQColor(o.colours.lineNumber));
        const QString s = QString::fromLatin1(row.lineNumber.c_str());
        for (int n = 0; n < s.size(); ++n)
            p.drawText(QPoint(n * m.charWidth, y + ascent_), QString(s[n]));
    }
    const int mx = m.lineNumberArea;
    // The change bar is 2 pixels wide at lineNumberArea + 5 and inset 2 pixels at top and bottom.
    // It is never shown for a read-only document.
    if (row.modified && o.showChange && !view_.document().readOnly())
        p.fillRect(QRect(mx + 5, y + 2, 2, m.rowHeight - 4), toQColor(o.colours.changed));
    if (o.linePointer && row.caretRow && active) {
        // The caret-line pointer: a small inverted triangle 2 pixels from the left.
        p.setPen(Qt::NoPen);
        p.setBrush(textColour(o.colours.text, palette_));
        const int cy = y + m.rowHeight / 2;
        // Triangle with its tip at mx + 5 on the row's middle and 6 pixels tall. The brush is
        // cleared afterwards so later shapes are not filled.
        const QPoint tri[3] = {QPoint(mx + 2, cy - 3),
                               QPoint(mx + 5, cy), QPoint(mx + 2, cy + 3)};
        p.drawPolygon(tri, 3);
        p.setBrush(Qt::NoBrush);
    }
}

void RowPainter::drawRuler(QPainter& p, int right, int caretColumn, bool active) const {
    const auto& m = view_.metrics();
    const auto& o = view_.options();
    const QColor fg = toQColor(o.colours.ruler);
    const QColor bg = toQColor(o.colours.rulerBack);
    p.fillRect(QRect(0, 0, right, m.rowHeight), bg);
    p.setFont(font_);
    p.setPen(fg);
    if (o.lineNumber) {
        // The head text sits over the line-number area and is cut to at most 7 characters.
        const QString head = QString::fromLatin1(view::rulerHeadText(view_.wrapWidth()).c_str());
        for (int n = 0; n < head.size() && n < 7; ++n) p.drawText(QPoint(n * m.charWidth, ascent_), QString(head[n]));
    }
    const int hscroll = view_.horizontalScroll();
    const std::string text = view::rulerText(hscroll, view_.visibleColumns(), view_.wrapWidth(), view_.autoSplitColumn());
    for (size_t n = 0; n < text.size(); ++n) {
        // Ruler characters start at the horizontal scroll, so character n labels column hscroll +
        // n.
        const int col = hscroll + int(n);
        const int x = view_.xForColumn(col);
        if (active && col == caretColumn) {
            // In an active window, the caret's column is shown inverted; the pen goes back to fg
            // for the following characters.
            p.fillRect(QRect(x, 0, m.charWidth, m.rowHeight - 1), fg);
            p.setPen(bg);
            p.drawText(QPoint(x, ascent_), QString(QChar(text[n])));
            p.setPen(fg);
        } else {
            p.drawText(QPoint(x, ascent_), QString(QChar(text[n])));
        }
    }
    // The line at the ruler's bottom separates it from the first text row.
    p.drawLine(0, m.rowHeight - 1, right, m.rowHeight - 1);
}

}  // namespace tirn::gui
