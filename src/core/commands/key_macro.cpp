// The recorder's rules and the table of commands recorded with their values.
#include "core/commands/key_macro.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tirn::commands {
namespace {

// One row per command recorded with values: the built-in number, the name a saved macro uses and
// one kind letter per value, in argument order. The first row, with id None, is how a typed
// character is written back: one hex value.
constexpr MacroArgumentRow kRows[] = {
    {CommandId::None, 101, "InputChar", "H"},
    {CommandId::PasteFromFile, 87, "PasteFromFile", "S"},
    {CommandId::CopyToFile, 86, "CopyToFile", "S"},
    {CommandId::AppendFile, 88, "AppendFile", "S"},
    {CommandId::Grep, 94, "Grep", "SSSS"},
    {CommandId::EditSort, 84, "Sort", "BBBS"},
    {CommandId::AddString, 85, "AddString", "SB"},
    {CommandId::EditConvert, 83, "Convert", "IIII"},
    {CommandId::Replace, 92, "Replace", "SSS"},
    {CommandId::JumpLine, 89, "JumpLine", "IB"},
    {CommandId::SearchFwd, 90, "FindFor", "SS"},
    {CommandId::SearchBwd, 91, "FindBack", "SS"},
    {CommandId::Shell, 98, "ShellCmd", "SS"},
    {CommandId::ShellMenu, 99, "ShellMenu", "I"},
};

// The macro commands themselves are never part of a macro.
constexpr CommandId kNotRecorded[] = {CommandId::RecordKey, CommandId::PlayKey, CommandId::SaveMacro,
                                      CommandId::LoadMacro};

}  // namespace

// A linear search that returns the first match, so None finds the typed-character row.
const MacroArgumentRow* macroArgumentRow(CommandId id) {
    for (const MacroArgumentRow& r : kRows)
        if (r.id == id) return &r;
    return nullptr;
}

const MacroArgumentRow* macroRowByBuiltin(int builtin) {
    // Built-in 100 is the generic Command row, which is not in kRows.
    if (builtin == kMacroCommandRow.builtin) return &kMacroCommandRow;
    for (const MacroArgumentRow& r : kRows)
        if (r.builtin == builtin) return &r;
    return nullptr;
}

// Only the state and the steps are reset. The nesting depth keeps counting across start and stop.
void MacroRecorder::start() {
    state_ = MacroState::Recording;
    steps_.clear();
}

// The exchange hands over the steps and leaves the recorder with none.
std::vector<MacroStep> MacroRecorder::stop() {
    state_ = MacroState::Idle;
    return std::exchange(steps_, {});
}

void MacroRecorder::commandStarted(CommandId id) {
    (void)id;
    // reported_ is reset only when an outermost command starts, so nested commands cannot clear
    // the outer command's flag.
    if (++depth_ == 1) reported_ = false;
}

void MacroRecorder::commandEnded(CommandId id, bool ran) {
    if (depth_ > 0) --depth_;
    // A step is added only when the outermost command ends after running, while recording, and
    // when it reported no values. Commands of the value table never take this path: their step
    // comes only from reportArguments, so a cancelled dialog leaves nothing.
    if (depth_ != 0 || !ran || !recording() || reported_ || macroArgumentRow(id)) return;
    if (std::find(std::begin(kNotRecorded), std::end(kNotRecorded), id) != std::end(kNotRecorded)) return;
    steps_.push_back({id, {}});
}

void MacroRecorder::reportCommand(CommandId id) {
    // Only outside a running command. Inside one, the router already records the outer command.
    if (recording() && depth_ == 0 && !macroArgumentRow(id)) steps_.push_back({id, {}});
}

void MacroRecorder::reportArguments(CommandId id, MacroArguments args) {
    if (!recording() || !topLevel()) return;
    // Values are taken at depth 0 or 1. At depth 1 the flag keeps the outer commandEnded from
    // adding a second, value-less step for the same command.
    reported_ = depth_ == 1;
    steps_.push_back({id, std::move(args)});
}

void MacroRecorder::reportStepBefore(CommandId id) {
    // Added at any depth and at once, so it lands before the step the running command adds when it
    // ends.
    if (recording()) steps_.push_back({id, {}});
}

void MacroRecorder::reportCharacter(int code) {
    // Stored as id None with the code as its single integer value, the shape that fits the
    // InputChar row.
    if (recording() && depth_ == 0) steps_.push_back({CommandId::None, {int32_t(code)}});
}

}  // namespace tirn::commands
