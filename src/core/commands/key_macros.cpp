// The four key-macro commands over the recorder and the current image.
#include "core/commands/key_macros.h"

#include "core/app/string_table.h"
#include "core/host.h"
#include "core/platform/atomic_write.h"
#include "core/commands/key_macro_image.h"
#include "core/script/machine.h"
#include "core/script/script_runner.h"

namespace tirn::commands {
namespace {

// Carries out the four key-macro commands over a recorder and one stored script image. Stopping a
// recording translates its steps into that image; play runs it through the script runner while the
// recorder reads Playing; save writes the image back as script source; load compiles a script file
// and test-creates a machine from it before it replaces the image. stateOf derives each command's
// enabled and checked state from the recorder's state and from whether the image carries the
// key-macro title.
constexpr int kStrOnlyRecordedMacro = 6;     // "You can save only a macro which is recorded as a key macro."
constexpr int kStrAppTitle = 90001;
constexpr int kStrConversionError = 95070;   // "Conversion Error!!"
constexpr int kStrCannotWriteMacro = 95071;  // "Cannot write %s:\n%s"
constexpr int kStrCannotLoadScript = 90105;  // "The script could not be loaded:\n%s"

}  // namespace

void KeyMacros::toggleRecording() {
    switch (recorder_.state()) {
    case MacroState::Idle: recorder_.start(); break;
    // Stopping always replaces the current image, even one that was loaded from a file.
    case MacroState::Recording: image_ = translateMacro(recorder_.stop(), table_); break;
    // Pressing RecordKey during playback does nothing.
    case MacroState::Playing: break;
    }
}

void KeyMacros::play(script::ScriptRunner& runner) {
    if (recorder_.state() != MacroState::Idle || runner.running()) return;
    // Playing is set for the whole run so that stateOf disables RecordKey and checks PlayKey; Idle
    // returns only after runKeyMacro returns, and it is set even when the image is empty.
    recorder_.setState(MacroState::Playing);
    if (!image_.empty()) runner.runKeyMacro(image_);
    recorder_.setState(MacroState::Idle);
}

bool KeyMacros::save(Host& host, const MacroFilePrompt& askSaveName) {
    if (image_.empty()) return false;
    // A loaded script has a different title and is refused, since only a recorded macro can be
    // written back as source.
    if (imageTitle(image_) != kKeyMacroTitle) {
        host.messageBox(str(kStrOnlyRecordedMacro), str(kStrAppTitle), MbOk | MbIconExclamation);
        return false;
    }
    // A missing prompt, a cancelled dialog and an empty name all count as no save.
    const std::optional<std::string> path = askSaveName ? askSaveName() : std::nullopt;
    if (!path || path->empty()) return false;
    const MacroSource source = macroSource(image_);
    if (const WriteResult w = atomicWriteFile(*path, source.text); !w) {
        host.messageBox(fillIn(str(kStrCannotWriteMacro), {*path, w.error}), str(kStrAppTitle),
                        MbOk | MbIconExclamation);
        return false;
    }
    // Source with an unknown instruction is still written; the error box follows and true is
    // returned because the file exists.
    if (!source.complete) host.messageBox(str(kStrConversionError), str(kStrAppTitle), MbOk | MbIconExclamation);
    return true;
}

bool KeyMacros::load(Host& host, const MacroFilePrompt& askOpenName, const script::ScriptFolders& folders,
                     int codePage) {
    const std::optional<std::string> path = askOpenName ? askOpenName() : std::nullopt;
    if (!path || path->empty()) return false;
    script::PreparedScript prepared = script::prepareScriptFile(*path, folders, host);
    if (prepared.error) return false;   // shown by the compiler
    // An image that would not run is refused now, not at the next PlayKey.
    script::ScriptShared probeShared;
    // Starts as "empty" so the message still has a reason when the image is empty and create is
    // never called.
    std::string why = "empty";
    if (prepared.image.empty() ||
        !script::ScriptMachine::create(prepared.image, {&host, &probeShared, nullptr, codePage}, &why)) {
        host.messageBox(fillIn(str(kStrCannotLoadScript), {*path + ": " + why}), str(kStrAppTitle),
                        MbOk | MbIconExclamation);
        return false;
    }
    image_ = std::move(prepared.image);
    return true;
}

std::optional<CommandState> KeyMacros::stateOf(CommandId id) const {
    const MacroState s = recorder_.state();
    switch (id) {
    // Each pair is enabled and then checked: RecordKey is disabled while playing, and PlayKey
    // while recording.
    case CommandId::RecordKey: return CommandState{s != MacroState::Playing, s == MacroState::Recording};
    case CommandId::PlayKey: return CommandState{s != MacroState::Recording, s == MacroState::Playing};
    case CommandId::SaveMacro: return CommandState{!image_.empty() && imageTitle(image_) == kKeyMacroTitle, false};
    case CommandId::LoadMacro: return CommandState{true, false};
    default: return std::nullopt;
    }
}

}  // namespace tirn::commands
