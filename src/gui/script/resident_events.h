// The seams where editor events reach resident scripts and commands reach the
// key-macro recorder: small helpers the edit views and the window call.
#pragma once

#include <cstdint>

namespace tirn {
struct AppContext;
}
namespace tirn::editing {
struct EditorHooks;
}

namespace tirn::gui {

// Delivers an event to the resident scripts with PARMA = parm; false when a
// script set PARMA to 0 (the editor's action is cancelled).
bool residentEventAllows(AppContext& context, int event, int32_t parm);
// Delivers an event that nothing can cancel.
void notifyResidents(AppContext& context, int event);

// An edit view's editor reports commands, values and typed characters to the
// recorder, and asks the resident scripts before typing (9) and splitting (10).
void wireEditorToScripts(editing::EditorHooks& hooks, AppContext& context);

}  // namespace tirn::gui
