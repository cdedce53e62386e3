// The main window's small state: indicator, tiling cycle, menu key texts and
// the function-key bar.
#include <gtest/gtest.h>

#include "core/app/string_table.h"
#include "core/frame/frame_state.h"

namespace tirn::frame {
namespace {

using commands::CommandId;
using commands::CommandTable;
using commands::parseKey;

// show reports true only when the code differs from the one shown, so StatusDone a second time
// gives false.
TEST(FrameState, IndicatorIgnoresARepeatedCode) {
    StatusIndicator s;
    EXPECT_TRUE(s.show(StatusDone));
    EXPECT_FALSE(s.show(StatusDone));
    EXPECT_TRUE(s.show(StatusError));
    EXPECT_EQ(s.code(), StatusError);
}

// Three layouts in turn, wrapping back to Maximised.
TEST(FrameState, TwoWindowCycle) {
    auto l = TwoWindowLayout::Maximised;
    l = nextTwoWindowLayout(l);
    EXPECT_EQ(l, TwoWindowLayout::Stacked);
    l = nextTwoWindowLayout(l);
    EXPECT_EQ(l, TwoWindowLayout::SideBySide);
    EXPECT_EQ(nextTwoWindowLayout(l), TwoWindowLayout::Maximised);
}

TEST(FrameState, MenuTextsFollowTheKeyTable) {
    CommandTable t;
    // The text after the tab is replaced by the key the table binds; the default table gives
    // SaveFile "Ctrl+K^S".
    EXPECT_EQ(menuItemText("&Save\tCtrl+S", CommandId::SaveFile, t), "&Save\tCtrl+K^S");
    EXPECT_EQ(menuItemText("&Tile", CommandId::TileHorz, t), "&Tile");  // no key
    // A command missing from the table loses its tab and the old key text.
    EXPECT_EQ(menuItemText("&About\tx", CommandId::AppAbout, t), "&About");  // not in the table
    // Binding a key in the table makes it appear after a tab.
    t.row(size_t(t.findByName("TileHorz"))).keys[0] = parseKey("SCtrl+F9");
    EXPECT_EQ(menuItemText("&Tile", CommandId::TileHorz, t), "&Tile\tSCtrl+F9");
}

TEST(FrameState, FunctionKeyLabelsFollowTheModifier) {
    // The labels come from the string table, so the language is set first.
    setCurrentLanguage(UiLanguage::English);
    CommandTable t;
    auto plain = functionKeyLabels(t, commands::ModNone);
    EXPECT_EQ(plain[0], "Help");
    EXPECT_EQ(plain[2], "FindNext");
    // Index 0 is F1, so index 10 is F11, which the default table leaves unbound.
    EXPECT_EQ(plain[10], "");  // F11 is free
    auto shifted = functionKeyLabels(t, commands::ModShift);
    EXPECT_EQ(shifted[2], "FindPrev");
    // Key numbers count from 0, so 3 is F4; 12 lies past F12 and gives None.
    EXPECT_EQ(functionKeyCommand(t, 3, commands::ModShift), CommandId::AnothWin);  // Shift+F4
    EXPECT_EQ(functionKeyCommand(t, 12, commands::ModNone), CommandId::None);
    EXPECT_EQ(functionKeyGaps(0), (std::array<int, 2>{4, 8}));
    EXPECT_EQ(functionKeyGaps(1), (std::array<int, 2>{5, 10}));
}

}  // namespace
}  // namespace tirn::frame
