// The application's one key macro: RecordKey, PlayKey, SaveMacro and
// LoadMacro with their menu states. The current macro is an image held here;
// playback runs a copy, so loading another macro meanwhile frees nothing in use.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_target.h"
#include "core/commands/key_macro.h"
#include "core/script/prepare_script.h"

namespace tirn {
class Host;
}
namespace tirn::script {
class ScriptRunner;
}

namespace tirn::commands {

class CommandTable;

// Asks for a file name: the save or the open dialog of "Tirn Script (*.tns)".
using MacroFilePrompt = std::function<std::optional<std::string>()>;

class KeyMacros {
public:
    explicit KeyMacros(const CommandTable& table) : table_(table) {}

    MacroRecorder& recorder() { return recorder_; }
    MacroState state() const { return recorder_.state(); }
    bool hasMacro() const { return !image_.empty(); }
    const std::vector<uint8_t>& image() const { return image_; }

    // RecordKey: idle starts recording; recording stops and makes the macro.
    void toggleRecording();
    // PlayKey: runs the macro when idle.
    void play(script::ScriptRunner& runner);
    // SaveMacro: true when a file was written.
    bool save(Host& host, const MacroFilePrompt& askSaveName);
    // LoadMacro: any script becomes the macro; a script that does not compile
    // or load leaves the macro as it was. True when the macro was replaced.
    bool load(Host& host, const MacroFilePrompt& askOpenName, const script::ScriptFolders& folders,
              int codePage);

    // Enabled and checked state of the four commands; nothing for other ids.
    std::optional<CommandState> stateOf(CommandId id) const;

private:
    const CommandTable& table_;
    MacroRecorder recorder_;
    std::vector<uint8_t> image_;
};

}  // namespace tirn::commands
