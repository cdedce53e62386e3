// What the main window's settings mean, read once from the settings record,
// whose fields keep the INI's names and numbers.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/app/userdata/window_placement.h"
#include "core/commands/key_dispatcher.h"

namespace tirn {
struct AppSettings;
}

namespace tirn::frame {

struct FrameSettings {
    bool askToSaveProject = true;     // SaveProject: 1 saves an open project without asking
    bool resident = false;            // Resident: the editor stays in the notification area
    bool maximizeDocuments = false;   // Maximized: document windows open maximized
    bool fixedPlacement = false;      // FixWindow: the window's place is not stored again
    bool bigButtons = false;          // BigButton
    bool statusBar = true;            // StatBar
    bool functionKeyBar = false;      // DispFkey
    int functionKeyGrouping = 0;      // FkeyMode
    std::array<bool, 5> toolBars{};   // ToolBar1..ToolBar5
    commands::KeyOptions keys;        // ShiftSelect, TwoMenu, TwoDelay
    int recentFileCount = 0;          // MRUFiles
    int autoSaveSeconds = 0;          // AutoSaveSec; 0 or less: no auto-save
    // The stored main-window placement when the window is to start there
    // (SavePlace or FixWindow, and a complete, non-empty rectangle).
    std::optional<userdata::WindowPlacement> startPlacement;
};

FrameSettings frameSettingsFrom(const AppSettings& s);

}  // namespace tirn::frame
