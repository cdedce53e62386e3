// Reloading the settings while running: the INI's values arrive, the values
// this editor writes only at exit keep what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/settings_store.h"
#include "core/frame/settings_reload.h"

namespace tirn::frame {
namespace {

TEST(SettingsReload, TakesTheFileButKeepsTheKeysWrittenAtExit) {
    const auto dir = std::filesystem::temp_directory_path() / "tirn_settings_reload_test";
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "Tirn.INI").string();
    {
        std::ofstream f(ini, std::ios::binary);
        f << "[Settings]\nInitialDir=/old\nMainRectTop=5\n"
             "[Options]\nStatBar=0\nDispFkey=1\nToolBar2=0\nInsertMode=0\n[Others]\nBarFile=3\n";
    }
    SettingsStore store;
    store.open(ini);
    store.endStartup();
    AppSettings s;
    const SettingsEnvironment env;
    store.load(s, env);
    s.InsertMode = 1;             // toggled in this run, written at exit
    s.InitialDir = "/now";
    s.MainRectTop = 40;
    s.StatBar = 1;                // stale: another editor wrote 0

    reloadSettings(store, s, env);
    EXPECT_EQ(s.StatBar, 0);
    EXPECT_EQ(s.DispFkey, 1);
    EXPECT_EQ(s.ToolBar[1], 0);
    EXPECT_EQ(s.BarFile, 3);
    EXPECT_EQ(s.InsertMode, 1);
    EXPECT_EQ(s.InitialDir, "/now");
    EXPECT_EQ(s.MainRectTop, 40);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tirn::frame
