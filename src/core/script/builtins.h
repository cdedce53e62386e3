// Runs a built-in by number for a machine: the core's own built-ins (texts,
// numbers, files, dates, generated-code services), then the editor's, else
// "not available here".
#pragma once

#include <span>

namespace tirn::script {

class ScriptMachine;

using BuiltinFn = void (*)(ScriptMachine&);

struct BuiltinImpl {
    int number;
    BuiltinFn run;
};

// Each group of built-ins lists its implementations.
std::span<const BuiltinImpl> textBuiltins();
std::span<const BuiltinImpl> fileBuiltins();
std::span<const BuiltinImpl> systemBuiltins();

// False when the run has to stop (the machine holds the message).
bool runBuiltin(int number, ScriptMachine& machine);

// Built-in 902: argument count (bit 30 set when the result is a text), then
// library and entry names, then the arguments.
void callExternal(ScriptMachine& machine);
constexpr int kExternalReturnsText = 0x40000000;

}  // namespace tirn::script
