// Values every script machine of the application shares, and the hooks
// through which the editor supplies the built-ins that need a window.
#pragma once

#include <cstdint>
#include <string>

namespace tirn::script {

class ScriptMachine;

// Application-wide script state: one per application (the editor's
// application object, or tirn-tool's run), handed to every machine.
struct ScriptShared {
    bool running = false;      // a script is running: no other run starts
    int eventCode = 0;         // property TIRNSTATE
    int32_t parmA = 0, parmB = 0;
    std::string parmStrA, parmStrB;
    int silent = 0;            // silent-mode counter
    int32_t commandSlots[5] = {-1, -1, -1, -1, -1};
    int runDepth = 0;          // nesting of RUN
};

// The editor's own built-ins and properties. A machine without one (tirn-tool,
// tests) stops a script that calls them with "not available here".
class EditorBuiltins {
public:
    virtual ~EditorBuiltins() = default;
    // Runs built-in `number` (arguments popped from the machine, result set on
    // it). False when this number is not one the editor provides.
    virtual bool call(int number, ScriptMachine& machine) = 0;
    // Property read (311) / write (312); false when not provided.
    virtual bool readProperty(int property, ScriptMachine& machine) { (void)property; (void)machine; return false; }
    virtual bool writeProperty(int property, ScriptMachine& machine, uint32_t value) {
        (void)property; (void)machine; (void)value;
        return false;
    }
    // Repaints the edit view after silent mode or on LEAVE with refresh pending.
    virtual void repaint() {}
    // STAYRESIDENT or TERMINATE changed `machine.resident`: the resident list follows.
    virtual void residencyChanged(ScriptMachine& machine) { (void)machine; }
};

}  // namespace tirn::script
