// Cascaded and newly opened document windows stay large and inside the area.
#include <gtest/gtest.h>

#include "core/frame/window_cascade.h"

namespace tirn::frame {
namespace {

bool inside(const WindowRect& r, int w, int h) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h;
}

TEST(WindowCascade, WindowsStayLargeAndInsideTheArea) {
    struct Case { int w, h, count, step; };
    const Case cases[] = {{900, 570, 3, 24}, {900, 570, 30, 24}, {300, 200, 5, 24}, {900, 570, 1, 24}, {50, 40, 4, 24}};
    for (const Case& c : cases) {
        const auto rects = cascadeRects(c.w, c.h, c.count, c.step);
        ASSERT_EQ(int(rects.size()), c.count);
        for (const WindowRect& r : rects) {
            EXPECT_TRUE(inside(r, c.w, c.h)) << c.w << "x" << c.h << " of " << c.count;
            EXPECT_GE(r.width * 3, c.w * 2 - 3 * c.step) << c.count;   // never the tiny windows of before
            EXPECT_GE(r.height * 3, c.h * 2 - 3 * c.step) << c.count;
        }
    }
    // Three windows: one step apart, the last one reaching the corner.
    const auto three = cascadeRects(900, 570, 3, 24);
    EXPECT_EQ(three[1].x - three[0].x, 24);
    EXPECT_EQ(three[2].x + three[2].width, 900);
    EXPECT_EQ(three[2].y + three[2].height, 570);
}

TEST(WindowCascade, NewWindowsOpenInsideTheAreaAtTheNextPlace) {
    for (int open = 0; open < 40; ++open) {
        const WindowRect r = newWindowRect(900, 570, open, 24);
        EXPECT_TRUE(inside(r, 900, 570)) << open;
        EXPECT_GE(r.width, 600) << open;
    }
    EXPECT_EQ(newWindowRect(900, 570, 1, 24).x, 24);
    EXPECT_EQ(newWindowRect(900, 570, 0, 24), (WindowRect{0, 0, 810, 513}));
}

}  // namespace
}  // namespace tirn::frame
