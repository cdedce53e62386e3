// The main window's settings in the words of the main window.
#include "core/frame/frame_settings.h"

#include "core/app/settings.h"

namespace tirn::frame {

namespace {

std::optional<userdata::WindowPlacement> startPlacementFrom(const AppSettings& s) {
    // The stored rectangle counts only when SavePlace or FixWindow is set. Any missing coordinate,
    // or a right or bottom edge not past its left or top, gives nothing, and the window starts
    // without a stored place.
    if (!s.SavePlace && !s.FixWindow) return std::nullopt;
    for (int v : {s.MainRectLeft, s.MainRectTop, s.MainRectRight, s.MainRectBot})
        if (v == kNoStoredValue) return std::nullopt;
    if (s.MainRectRight <= s.MainRectLeft || s.MainRectBot <= s.MainRectTop) return std::nullopt;
    userdata::WindowPlacement p;
    p.left = s.MainRectLeft, p.top = s.MainRectTop, p.right = s.MainRectRight, p.bottom = s.MainRectBot;
    // Only maximized or minimized pass through; any other stored show command becomes normal.
    p.showCmd = s.MainShowCmd == userdata::kShowMaximized || s.MainShowCmd == userdata::kShowMinimized
                    ? s.MainShowCmd
                    : userdata::kShowNormal;
    return p;
}

}  // namespace

FrameSettings frameSettingsFrom(const AppSettings& s) {
    FrameSettings f;
    // Only the value 1 turns the question off; 0, 2 or anything else still asks.
    f.askToSaveProject = s.SaveProject != 1;
    f.resident = s.Resident != 0;
    f.maximizeDocuments = s.Maximized != 0;
    f.fixedPlacement = s.FixWindow != 0;
    f.bigButtons = s.BigButton != 0;
    f.statusBar = s.StatBar != 0;
    f.functionKeyBar = s.DispFkey != 0;
    f.functionKeyGrouping = s.FkeyMode;
    for (size_t i = 0; i < f.toolBars.size(); ++i) f.toolBars[i] = s.ToolBar[i] != 0;
    // A TwoDelay of 0 or less falls back to 500.
    f.keys = {s.ShiftSelect != 0, s.TwoMenu != 0, s.TwoDelay > 0 ? s.TwoDelay : 500};
    f.recentFileCount = s.MRUFiles;
    f.autoSaveSeconds = s.AutoSaveSec;
    f.startPlacement = startPlacementFrom(s);
    return f;
}

}  // namespace tirn::frame
