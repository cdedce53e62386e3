// Resident-script events from the edit views, and the recorder's hooks.
#include "gui/script/resident_events.h"

#include "core/editing/editor.h"
#include "core/frame/app_context.h"
#include "core/script/script_runner.h"

namespace tirn::gui {

// With no runner or no resident scripts, everything is allowed; otherwise parm goes in as the
// first parameter and only a returned first value of 0 refuses.
bool residentEventAllows(AppContext& context, int event, int32_t parm) {
    script::ScriptRunner* runner = context.scriptRunner;
    if (!runner || !runner->hasResidents()) return true;
    return runner->notifyResidentScripts(event, {parm, 0, ""}).a != 0;
}

void notifyResidents(AppContext& context, int event) {
    if (script::ScriptRunner* runner = context.scriptRunner; runner && runner->hasResidents())
        runner->notifyResidentScripts(event);
}

void wireEditorToScripts(editing::EditorHooks& hooks, AppContext& context) {
    commands::MacroRecorder& recorder = context.keyMacros.recorder();
    // These lambdas hold the recorder and the context by reference, so both must outlive the
    // editor whose hooks they fill.
    hooks.recordCommand = [&recorder](commands::CommandId id) { recorder.reportCommand(id); };
    hooks.recordCharacter = [&recorder](int code) { recorder.reportCharacter(code); };
    hooks.recordValues = [&recorder](commands::CommandId id, commands::MacroArguments values) {
        recorder.reportArguments(id, std::move(values));
    };
    // Typing passes the character code as the parameter; splitting a line always passes 1.
    hooks.characterEvent = [&context](int code) { return residentEventAllows(context, script::kEventCharacter, code); };
    hooks.splitEvent = [&context] { return residentEventAllows(context, script::kEventSplitLine, 1); };
}

}  // namespace tirn::gui
