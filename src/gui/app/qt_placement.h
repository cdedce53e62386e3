// A window's rectangle and the placement the project and workspace files
// keep for it: left/top/right/bottom there, position and size in Qt.
#pragma once

#include <QRect>

#include "core/app/userdata/window_placement.h"

namespace tirn::gui {

inline QRect rectOf(const userdata::WindowPlacement& p) {
    return QRect(p.left, p.top, p.right - p.left, p.bottom - p.top);
}

inline userdata::WindowPlacement placementOf(const QRect& r, int32_t showCmd) {
    userdata::WindowPlacement p;
    p.showCmd = showCmd;
    p.left = r.left(), p.top = r.top();
    p.right = r.left() + r.width(), p.bottom = r.top() + r.height();
    return p;
}

}  // namespace tirn::gui
