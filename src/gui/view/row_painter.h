// Draws built rows with QPainter: runs of equal attributes, each character at
// its cell's x so that fallback glyphs cannot shift the columns, and the marks.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include "core/view/edit_view.h"

namespace tirn::gui {

class RowPainter {
public:
    RowPainter(const view::EditView& view, const QFont& font, const QPalette& palette);

    // Draws one row whose top is y, from the text area's left edge to `right`.
    void drawRow(QPainter& p, const view::VisibleRow& row, int y, int right) const;
    // The ruler row at the top of the window.
    void drawRuler(QPainter& p, int right, int caretColumn, bool active) const;
    // Line number and margin of a row.
    void drawLeftArea(QPainter& p, const view::VisibleRow& row, int y, bool active) const;

private:
    void drawLineEnd(QPainter& p, int x, int y, QColor colour, bool softBreak) const;

    const view::EditView& view_;
    QFont font_, bold_;
    QFontMetrics metrics_{QFont()}, boldMetrics_{QFont()};
    QPalette palette_;
    int ascent_;
};

}  // namespace tirn::gui
