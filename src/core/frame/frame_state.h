// The main window's own small state machines, kept out of the widgets so they
// can be tested: the status indicator, the two-window tiling cycle, menu texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/command_table.h"

namespace tirn::frame {

// Outcome codes of the last file, search or comparison operation.
enum StatusCode : int {
    StatusNone = 0, StatusDone = 1, StatusNoDifference = 2, StatusRefused = 4,
    StatusReadOnly = 5, StatusQuestion = 6, StatusError = 7,
};

// The indicator on the File toolbar; a repeated code changes nothing.
class StatusIndicator {
public:
    // True when the shown code changed and the button must be redrawn.
    bool show(int code) {
        if (code == code_) return false;
        code_ = code;
        return true;
    }
    int code() const { return code_; }

private:
    int code_ = StatusNone;
};

// TileTwo cycles the active and the other view through: one above the other,
// side by side, the active one maximised.
enum class TwoWindowLayout { Maximised = 0, Stacked = 1, SideBySide = 2 };
TwoWindowLayout nextTwoWindowLayout(TwoWindowLayout current);

// A menu item's text: what follows a tab is replaced by the first key of
// `commandId`, so menus always show the keys in force.
std::string menuItemText(std::string_view text, commands::CommandId commandId,
                         const commands::CommandTable& table);

// The function-key bar: labels of F1..F12 under a modifier byte and the
// buttons a gap comes before (4-4-4 or 5-5-2).
std::array<std::string, 12> functionKeyLabels(const commands::CommandTable& table, uint8_t mods);
std::array<int, 2> functionKeyGaps(int fkeyMode);
// The command bound to function key n (0-based) under `mods`, or None.
commands::CommandId functionKeyCommand(const commands::CommandTable& table, int n, uint8_t mods);

// At most this many dropped files are opened at once.
inline constexpr size_t kMaxDroppedFiles = 100;

}  // namespace tirn::frame
