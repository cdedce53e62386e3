// Key-macro recording: the steps commands and typed characters report while
// recording is on, and the table of commands that are recorded with the
// values they used and the script built-ins that repeat them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/commands/command_id.h"
#include "core/commands/macro_arguments.h"

namespace tirn::commands {

// One recorded step: a command with the values it used, or (id None) one
// typed character whose code is the only argument. The step owns its texts.
struct MacroStep {
    CommandId id = CommandId::None;
    MacroArguments args;
};

// How a recorded value is written back as script source.
enum class MacroArgKind : char { Hex = 'H', Integer = 'I', Truth = 'B', Text = 'S' };

struct MacroArgumentRow {
    CommandId id;            // None: a typed character
    int builtin;             // the built-in that repeats the step
    std::string_view name;   // the built-in as a saved macro spells it
    std::string_view kinds;  // one MacroArgKind per argument
};

// The row of a command recorded with values; null for every other command.
const MacroArgumentRow* macroArgumentRow(CommandId id);
const MacroArgumentRow* macroRowByBuiltin(int builtin);
// COMMAND (100): every other command, by its name.
inline constexpr MacroArgumentRow kMacroCommandRow{CommandId::None, 100, "Command", "S"};

enum class MacroState { Idle = 0, Recording = 1, Playing = 2 };

// The recorder. Commands reach it twice: the router says when a command
// starts and ends, and a command with values reports them on the way. A
// command of the value table that reported nothing (its dialog was
// cancelled) leaves no step; steps reported inside another command are that
// command's own work and are not recorded again.
class MacroRecorder {
public:
    MacroState state() const { return state_; }
    void setState(MacroState s) { state_ = s; }
    bool recording() const { return state_ == MacroState::Recording; }

    void start();                 // recording on, with no steps
    std::vector<MacroStep> stop(); // recording off; the steps

    void commandStarted(CommandId id);
    void commandEnded(CommandId id, bool ran);
    // A command reports itself from its own code (editing commands reached
    // other than through the router, e.g. a drop of text).
    void reportCommand(CommandId id);
    void reportArguments(CommandId id, MacroArguments args);
    void reportCharacter(int code);
    // A step of its own that comes before the running command's: the
    // selection Shift starts before a movement key moves (SelectBegin).
    void reportStepBefore(CommandId id);

    const std::vector<MacroStep>& steps() const { return steps_; }

private:
    bool topLevel() const { return depth_ <= 1; }

    MacroState state_ = MacroState::Idle;
    std::vector<MacroStep> steps_;
    int depth_ = 0;              // commands running inside one another
    bool reported_ = false;      // the outermost command reported its values
};

}  // namespace tirn::commands
