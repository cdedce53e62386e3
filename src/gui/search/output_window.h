// The output document's window is marked as such inside the program, never
// known by its "#Output#" name: a user's file of that name is a file like any other.
#pragma once

#include <QWidget>

namespace tirn::gui {

inline constexpr char kOutputWindowProperty[] = "tirnOutputDocument";

inline void markOutputWindow(QWidget* documentWindow) { documentWindow->setProperty(kOutputWindowProperty, true); }

// Whether `widget` is (or lies inside) the output document's window.
inline bool isInOutputWindow(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (widget->property(kOutputWindowProperty).toBool()) return true;
    return false;
}

}  // namespace tirn::gui
