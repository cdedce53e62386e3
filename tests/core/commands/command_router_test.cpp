// Running commands by id and by name: where ids go, unknown names and exits.
#include <gtest/gtest.h>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "fake_targets.h"
#include "tests/support/fake_host.h"

namespace tirn::commands {
namespace {

using testing::RecordingFrame;
using testing::RecordingView;

struct Router : ::testing::Test {
    void SetUp() override {
        setCurrentLanguage(UiLanguage::English);
        router.setFrame(&frame);
    }
    CommandTable table;
    tirn::testing::FakeHost host;
    CommandRouter router{table, host};
    RecordingView view;
    RecordingFrame frame;
};

TEST_F(Router, ViewCommandsNeedAView) {
    EXPECT_EQ(router.executeById(CommandId::CsrUp), ExecResult::Done);
    EXPECT_TRUE(frame.ran.empty());
    frame.view = &view;
    router.executeById(CommandId::CsrUp, 2);
    EXPECT_EQ(view.ran, (std::vector<CommandId>{CommandId::CsrUp, CommandId::CsrUp}));
    EXPECT_EQ(router.lastViewCommand(), CommandId::CsrUp);
    EXPECT_FALSE(router.stateOf(CommandId::CsrUp).enabled == false);
    frame.view = nullptr;
    EXPECT_FALSE(router.stateOf(CommandId::CsrUp).enabled);
    EXPECT_TRUE(router.stateOf(CommandId::SaveFile).enabled);
}

TEST_F(Router, FrameCommandsWorkWithoutAView) {
    EXPECT_EQ(router.executeByName("TileTwo"), ExecResult::Done);
    EXPECT_EQ(frame.ran, std::vector<CommandId>{CommandId::TileTwo});
}

TEST_F(Router, UnknownNameShowsString44) {
    EXPECT_EQ(router.executeByName("csrup"), ExecResult::NotFound);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Function \"csrup\" is not found.");
    EXPECT_EQ(host.shown[0].style, unsigned(MbOk));
}

TEST_F(Router, ExitStopsTheScriptOnlyWhenTheWindowClosed) {
    EXPECT_EQ(router.executeByName("AppExit"), ExecResult::StopScript);
    frame.closed = false;
    frame.closeOnExit = false;  // the user cancelled at a save question
    EXPECT_EQ(router.executeByName("AppExit"), ExecResult::Done);
}

struct FrameWithoutSave : RecordingFrame {
    bool executeCommand(CommandId id) override { return id != CommandId::SaveFile; }
};

TEST_F(Router, FrameIdsTheFrameLeavesGoToTheView) {
    FrameWithoutSave f;
    f.view = &view;
    router.setFrame(&f);
    EXPECT_EQ(router.executeById(CommandId::SaveFile), ExecResult::Done);
    EXPECT_EQ(view.ran, std::vector<CommandId>{CommandId::SaveFile});
}

struct ViewWithoutHandlers : CommandTarget {
    int calls = 0;
    bool executeCommand(CommandId) override {
        ++calls;
        return false;
    }
};

// A command without a handler is not swallowed: one beep and one report,
// however often a key repeat asked for it.
TEST_F(Router, UnhandledCommandIsReportedOnce) {
    ViewWithoutHandlers bare;
    FrameWithoutSave f;
    f.view = &bare;
    router.setFrame(&f);
    EXPECT_EQ(router.executeById(CommandId::SaveFile, 3), ExecResult::Unhandled);
    EXPECT_EQ(bare.calls, 1);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(f.unavailable, std::vector<CommandId>{CommandId::SaveFile});
    EXPECT_EQ(router.executeById(CommandId::TileTwo), ExecResult::Done);
    EXPECT_EQ(host.beeps, 1);
}

// Targets that say what they carry out: Save is the frame's, Cut the view's,
// Print nobody's.
struct FrameThatSaves : RecordingFrame {
    bool handles(CommandId id) const override { return id == CommandId::SaveFile; }
};
struct ViewThatCuts : RecordingView {
    CommandState state;
    bool handles(CommandId id) const override { return id == CommandId::EditCut; }
    CommandState commandState(CommandId) const override { return state; }
};

// A command nobody carries out is greyed; one either target carries out keeps
// the target's own state.
TEST_F(Router, CommandsWithoutAHandlerAreGreyed) {
    FrameThatSaves f;
    ViewThatCuts v;
    v.state.checked = true;
    router.setFrame(&f);
    EXPECT_TRUE(router.stateOf(CommandId::SaveFile).enabled);
    EXPECT_FALSE(router.stateOf(CommandId::Print).enabled);
    EXPECT_FALSE(router.stateOf(CommandId::EditCut).enabled);  // no view to cut in
    f.view = &v;
    const CommandState cut = router.stateOf(CommandId::EditCut);
    EXPECT_TRUE(cut.enabled);
    EXPECT_TRUE(cut.checked);
    EXPECT_FALSE(router.stateOf(CommandId::Print).enabled);
    EXPECT_FALSE(router.stateOf(CommandId::CsrUp).enabled);  // a view command the view does not take
}

struct ViewWithoutMarkList : RecordingView {
    bool executeCommand(CommandId id) override { return id != CommandId::MarkList && RecordingView::executeCommand(id); }
};

TEST_F(Router, ViewIdsTheViewLeavesGoToTheFrame) {
    ViewWithoutMarkList v;
    frame.view = &v;
    EXPECT_EQ(router.executeById(CommandId::MarkList), ExecResult::Done);
    EXPECT_EQ(frame.ran, std::vector<CommandId>{CommandId::MarkList});
    router.executeById(CommandId::CsrUp);
    EXPECT_EQ(frame.ran.size(), 1u);   // what the view takes stays with it
}

}  // namespace
}  // namespace tirn::commands
