// Key dispatch: the two-stroke state machine, its popup, the selection keys and
// the difference between the edit view and the empty main window.
#include <gtest/gtest.h>

#include "core/app/string_table.h"
#include "core/commands/key_dispatcher.h"
#include "fake_targets.h"
#include "tests/support/fake_host.h"

namespace tirn::commands {
namespace {

using testing::RecordingFrame;
using testing::RecordingView;

// Each host call becomes a log line, so tests can check their order; a false return from
// offerKeyToScripts means a script swallowed the key, and the popup returns a preset pick.
struct ScriptedKeyHost : KeyDispatchHost {
    std::vector<std::string> log;
    std::vector<PopupItem> popup;
    CommandId pick = CommandId::None;
    bool cancelKeys = false;
    void startTwoStrokeTimer(int ms) override { log.push_back("timer " + std::to_string(ms)); }
    void stopTwoStrokeTimer() override { log.push_back("stop"); }
    void showStatus(const std::string& t) override { log.push_back("status " + t); }
    void restoreIdleStatus() override { log.push_back("idle"); }
    void setInputMethodEnabled(bool on) override { log.push_back(on ? "ime on" : "ime off"); }
    bool offerKeyToScripts(KeyStroke&) override { return !cancelKeys; }
    CommandId showTwoStrokePopup(const std::vector<PopupItem>& items) override {
        popup = items;
        return pick;
    }
};

class KeyDispatch : public ::testing::Test {
protected:
    void SetUp() override {
        setCurrentLanguage(UiLanguage::English);
        frame.view = &view;
        router.setFrame(&frame);
    }
    // fromView is true only while the frame has a view, which switches the dispatcher between the
    // edit view and the empty main window.
    KeyOutcome press(int vk, bool ctrl = false, bool shift = false, bool alt = false) {
        KeyPress p;
        p.virtualKey = vk;
        p.held = {ctrl, shift, alt};
        p.hasSelection = selection;
        p.fromView = frame.view != nullptr;
        return keys.keyDown(p);
    }
    CommandTable table;
    tirn::testing::FakeHost host;
    CommandRouter router{table, host};
    ScriptedKeyHost keyHost;
    KeyDispatcher keys{table, router, keyHost};
    RecordingView view;
    RecordingFrame frame;
    bool selection = false;
};

// Windows virtual-key codes for Left, Down, Tab, Delete and F3.
constexpr int kLeft = 37, kDown = 40, kTab = 9, kDel = 46, kF3 = 114;

TEST_F(KeyDispatch, TwoStrokeWithOrWithoutCtrlOnTheSecondKey) {
    for (bool ctrlSecond : {false, true}) {
        view.ran.clear();
        auto first = press('K', true);
        EXPECT_FALSE(first.typeText);
        EXPECT_TRUE(keys.prefixPending());
        // Both Ctrl+K L and Ctrl+K Ctrl+L must run ChangeCase.
        auto second = press('L', ctrlSecond);
        EXPECT_FALSE(second.typeText);  // the letter is never typed
        EXPECT_FALSE(keys.prefixPending());
        EXPECT_EQ(view.ran, std::vector<CommandId>{CommandId::ChangeCase});
    }
    // The first Ctrl+K turns the input method off, shows the prefix in the status line and starts
    // a 500 ms popup timer.
    EXPECT_EQ(keyHost.log[0], "ime off");
    EXPECT_EQ(keyHost.log[1], "status Ctrl+K^");
    EXPECT_EQ(keyHost.log[2], "timer 500");
}

TEST_F(KeyDispatch, OtherKeyDropsThePrefixAndActsAlone) {
    press('K', true);
    auto r = press(kDown);
    EXPECT_FALSE(keys.prefixPending());
    EXPECT_EQ(view.ran, std::vector<CommandId>{CommandId::CsrDown});
    EXPECT_FALSE(r.typeText);
    // A character key after a prefix is typed, not a command.
    press('K', true);
    EXPECT_TRUE(press('1').typeText);
    EXPECT_FALSE(keys.prefixPending());
}

TEST_F(KeyDispatch, NoPopupTimerWhenTheMenuIsOff) {
    keys.setOptions({true, false, 500});
    // With these options the prefix still waits for a second key, but no timer line is logged.
    press('Q', true);
    EXPECT_TRUE(keys.prefixPending());
    for (const auto& line : keyHost.log) EXPECT_EQ(line.rfind("timer", 0), std::string::npos);
}

TEST_F(KeyDispatch, PopupListsThePrefixCommandsInTableOrderWithGroupSeparators) {
    press('K', true);
    keyHost.pick = CommandId::SaveFile;
    // The timer firing ends the wait, shows the popup and runs the pick on the frame.
    keys.twoStrokeTimerFired();
    EXPECT_FALSE(keys.prefixPending());
    ASSERT_GE(keyHost.popup.size(), 10u);
    // Each item is the second key as an accelerator followed by the short name; ChangeCase shows
    // as "FlipCase".
    EXPECT_EQ(keyHost.popup[0].text, "&L: FlipCase");
    EXPECT_FALSE(keyHost.popup[0].separatorBefore);
    EXPECT_EQ(keyHost.popup[1].text, "&T: TimeStamp");
    EXPECT_FALSE(keyHost.popup[1].separatorBefore);  // same group as ChangeCase
    // BeginSelect opens the EditCopy group.
    auto begin = std::find_if(keyHost.popup.begin(), keyHost.popup.end(),
                              [](const PopupItem& i) { return i.text == "&B: BeginSelect"; });
    ASSERT_NE(begin, keyHost.popup.end());
    EXPECT_TRUE(begin->separatorBefore);
    EXPECT_EQ(frame.ran, std::vector<CommandId>{CommandId::SaveFile});
    // The active line is committed once before the picked command runs.
    EXPECT_EQ(frame.commits, 1);
}

TEST_F(KeyDispatch, PopupPickCanBeCancelledByAScript) {
    press('K', true);
    keyHost.pick = CommandId::SaveFile;
    keyHost.cancelKeys = true;
    // The pick still goes through the scripts' key check, which here swallows it.
    keys.twoStrokeTimerFired();
    EXPECT_TRUE(frame.ran.empty());
}

TEST_F(KeyDispatch, ShiftSelectLooksUpThePlainMovementKey) {
    // Shift+Down is looked up as Down and marks the move as selecting.
    auto r = press(kDown, false, true);
    EXPECT_TRUE(r.shiftSelecting);
    EXPECT_EQ(view.ran, std::vector<CommandId>{CommandId::CsrDown});
    view.ran.clear();
    // Shift+F3 has a row of its own, SearchPrev, so it is not a selecting move.
    r = press(kF3, false, true);  // Shift+F3 still counts
    EXPECT_FALSE(r.shiftSelecting);
    EXPECT_EQ(view.ran, std::vector<CommandId>{CommandId::SearchPrev});
}

TEST_F(KeyDispatch, SelectionKeysWinOverTheTable) {
    // With a selection, Tab indents, Shift+Tab indents back and Shift+Del cuts, ahead of the
    // table's own rows.
    selection = true;
    struct Case {
        int vk;
        bool shift;
        CommandId id;
    } cases[] = {{kTab, false, CommandId::Indent}, {kTab, true, CommandId::BackInd}, {kDel, true, CommandId::EditCut}};
    for (const auto& c : cases) {
        view.ran.clear();
        press(c.vk, false, c.shift);
        EXPECT_EQ(view.ran, std::vector<CommandId>{c.id}) << c.vk;
    }
}

TEST_F(KeyDispatch, RepeatCountAndTextRules) {
    KeyPress p;
    p.virtualKey = kLeft;
    // A repeat of 3 runs the command three times in one call.
    p.repeat = 3;
    keys.keyDown(p);
    EXPECT_EQ(view.ran.size(), 3u);
    EXPECT_TRUE(press(' ').typeText);       // Space is a command key with no row
    EXPECT_TRUE(press('A').typeText);       // a letter without Ctrl is text
    EXPECT_TRUE(press(16, false, true).typeText);  // Shift alone: nothing happens
    keyHost.cancelKeys = true;
    EXPECT_FALSE(press(kLeft).typeText);    // a script swallowed the key
}

TEST_F(KeyDispatch, EmptyWindowRunsFrameRowsOnly) {
    frame.view = nullptr;
    // Giving Ctrl+S to Grep as well makes two frame rows hold the stroke.
    table.row(size_t(table.findByName("Grep"))).keys[0] = parseKey("Ctrl+S");
    press('S', true);
    // Every frame row holding the stroke, in table order; no view command.
    EXPECT_EQ(frame.ran, (std::vector<CommandId>{CommandId::Grep, CommandId::SaveFile}));
    frame.ran.clear();
    press(kDown);  // CsrDown is a view command
    EXPECT_TRUE(frame.ran.empty());
}

TEST_F(KeyDispatch, RightButtonRunsMenu1) {
    // A context menu request runs Menu1 and records the right button as the last key.
    keys.contextMenuRequest({});
    EXPECT_EQ(frame.ran, std::vector<CommandId>{CommandId::Menu1});
    EXPECT_EQ(keys.lastKeyCode(), KeyRButton);
}

}  // namespace
}  // namespace tirn::commands
