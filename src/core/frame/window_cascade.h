// Where document windows go inside the main window's document area: the
// cascade of the Cascade command and the place of a newly opened window.
#pragma once

#include <vector>

namespace tirn::frame {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

// `count` windows cascaded in an area, each `step` pixels lower and to the right
// of the one before, all the same size and all inside the area. Windows stay at
// least two thirds of the area in each direction; more windows than that leaves
// room for start again at the top left.
std::vector<WindowRect> cascadeRects(int areaWidth, int areaHeight, int count, int step);

// A window opened while `openCount` are open: nine tenths of the area, at the
// next cascade position, inside the area.
WindowRect newWindowRect(int areaWidth, int areaHeight, int openCount, int step);

}  // namespace tirn::frame
