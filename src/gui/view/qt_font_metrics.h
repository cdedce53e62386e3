// The view's font metrics answered by a QFont, and the colour conversions.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPalette>

#include "core/view/view_metrics.h"
#include "core/view/view_options.h"

namespace tirn::gui {

class QtFontMetrics : public view::FontMetrics {
public:
    explicit QtFontMetrics(const QFont& font) : font_(font), fm_(font) {}
    int averageCharWidth() const override { return fm_.horizontalAdvance(QLatin1Char('x')); }
    bool fixedPitch() const override { return font_.fixedPitch() || fm_.horizontalAdvance('i') == fm_.horizontalAdvance('W'); }
    int height() const override { return fm_.height(); }
    int textWidth(std::string_view ascii) const override {
        return fm_.horizontalAdvance(QString::fromLatin1(ascii.data(), qsizetype(ascii.size())));
    }

private:
    QFont font_;
    QFontMetrics fm_;
};

inline QColor toQColor(view::Colour c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// Black text and a white background stand for the system's window colours.
inline QColor textColour(view::Colour c, const QPalette& p) {
    return c == view::colour(0, 0, 0) ? p.color(QPalette::Text) : toQColor(c);
}
inline QColor backColour(view::Colour c, const QPalette& p) {
    return c == view::colour(255, 255, 255) ? p.color(QPalette::Base) : toQColor(c);
}

}  // namespace tirn::gui
