// The main window's settings read from the INI-named record: the meanings the
// window acts on, and the stored placement used only when it is whole.
#include <gtest/gtest.h>

#include "core/app/settings.h"
#include "core/frame/frame_settings.h"

namespace tirn::frame {
namespace {

TEST(FrameSettings, SwitchesMeanWhatTheWindowDoes) {
    AppSettings s;
    s.SaveProject = 1, s.Resident = 2, s.Maximized = 1, s.TwoDelay = 0, s.ToolBar = {1, 0, 1, 0, 0};
    const FrameSettings f = frameSettingsFrom(s);
    EXPECT_FALSE(f.askToSaveProject);   // 1 saves without asking
    EXPECT_TRUE(f.resident);
    EXPECT_TRUE(f.maximizeDocuments);
    EXPECT_EQ(f.keys.twoStrokeDelayMs, 500);   // no delay stored: the default
    EXPECT_EQ(f.toolBars, (std::array<bool, 5>{true, false, true, false, false}));
    s.SaveProject = 2;
    EXPECT_TRUE(frameSettingsFrom(s).askToSaveProject);
}

TEST(FrameSettings, StartPlacementOnlyWhenKeptAndWhole) {
    AppSettings s;
    s.MainRectLeft = 10, s.MainRectTop = 20, s.MainRectRight = 810, s.MainRectBot = 620;
    s.MainShowCmd = userdata::kShowMaximized;
    struct Case { int savePlace, fixWindow, left, right; bool placed; };
    const Case cases[] = {
        {0, 0, 10, 810, false},             // neither setting keeps the place
        {1, 0, 10, 810, true},
        {0, 1, 10, 810, true},
        {1, 0, kNoStoredValue, 810, false}, // never stored
        {1, 0, 810, 10, false},             // an empty rectangle
    };
    for (const Case& c : cases) {
        s.SavePlace = c.savePlace, s.FixWindow = c.fixWindow, s.MainRectLeft = c.left, s.MainRectRight = c.right;
        const auto p = frameSettingsFrom(s).startPlacement;
        EXPECT_EQ(p.has_value(), c.placed) << c.savePlace << c.fixWindow << " " << c.left << "," << c.right;
        if (p) {
            EXPECT_EQ(p->showCmd, userdata::kShowMaximized);
        }
    }
}

}  // namespace
}  // namespace tirn::frame
