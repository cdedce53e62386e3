// Cascading document windows inside the document area.
#include "core/frame/window_cascade.h"

#include <algorithm>

namespace tirn::frame {

namespace {

// How many steps fit before a window would get smaller than two thirds of the area.
int stepsThatFit(int areaWidth, int areaHeight, int step) {
    if (step <= 0) return 0;
    return std::max(0, std::min(areaWidth, areaHeight) / 3 / step);
}

}  // namespace

std::vector<WindowRect> cascadeRects(int areaWidth, int areaHeight, int count, int step) {
    std::vector<WindowRect> out;
    if (count <= 0 || areaWidth <= 0 || areaHeight <= 0) return out;
    const int cycle = stepsThatFit(areaWidth, areaHeight, step) + 1;
    const int shift = (std::min(count, cycle) - 1) * std::max(step, 0);
    for (int i = 0; i < count; ++i) {
        const int offset = (i % cycle) * std::max(step, 0);
        out.push_back({offset, offset, areaWidth - shift, areaHeight - shift});
    }
    return out;
}

WindowRect newWindowRect(int areaWidth, int areaHeight, int openCount, int step) {
    const int cycle = stepsThatFit(areaWidth, areaHeight, step) + 1;
    const int offset = (std::max(openCount, 0) % cycle) * std::max(step, 0);
    WindowRect r{offset, offset, areaWidth * 9 / 10, areaHeight * 9 / 10};
    r.width = std::max(1, std::min(r.width, areaWidth - offset));
    r.height = std::max(1, std::min(r.height, areaHeight - offset));
    return r;
}

}  // namespace tirn::frame
