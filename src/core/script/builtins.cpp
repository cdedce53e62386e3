// The dispatch of BUILTIN: one index from number to implementation, built
// from the groups' lists.
#include "core/script/builtins.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/app/string_table.h"
#include "core/script/builtin_table.h"
#include "core/script/machine.h"
#include "core/script/messages.h"

namespace tirn::script {
namespace {

// Replaces the first "%s" in the message with arg, or the first "%d" if there is no "%s", so a
// number already turned into text can fill either kind. Only one placeholder is ever filled, and a
// message with neither comes back unchanged.
std::string format1(int id, const std::string& arg) {
    std::string f(str(id));
    size_t p = f.find("%s");
    if (p == std::string::npos) p = f.find("%d");
    if (p != std::string::npos) f.replace(p, 2, arg);
    return f;
}

}  // namespace

// Tries the core's own implementation first, then the editor's, then stops with a message naming
// the built-in. The index is built once from the three groups. Its slots start null, and a number
// listed in two groups keeps the later group's function.
bool runBuiltin(int number, ScriptMachine& machine) {
    static const auto index = [] {
        std::array<BuiltinFn, 1024> idx{};
        for (auto group : {textBuiltins(), fileBuiltins(), systemBuiltins()})
            for (const BuiltinImpl& b : group) idx[b.number] = b.run;
        return idx;
    }();
    // Built-ins with effects outside the machine, refused in a sandbox.
    static constexpr int kOutside[] = {23, 26, 28, 32, 33, 13, 902, 65};
    // A refused number skips both the core and the editor and goes straight to the message. For
    // example, FOPEN (23) in a sandbox stops with "not available here" naming FOPEN.
    bool refused = machine.sandboxed() && std::find(std::begin(kOutside), std::end(kOutside), number) !=
                                              std::end(kOutside);
    if (!refused && number >= 0 && number < int(index.size()) && index[number]) {
        index[number](machine);
        // An implementation that called stop leaves the machine stopping, so the run ends even
        // though the call itself returned.
        return !machine.stopping();
    }
    if (!refused && machine.editor() && machine.editor()->call(number, machine)) return !machine.stopping();
    if (const BuiltinInfo* info = builtinByNumber(number))
        machine.stop(format1(kMsgNotAvailableHere, info->name));
    else
        machine.stop(format1(kMsgUnknownBuiltin, std::to_string(number)));
    return false;
}

}  // namespace tirn::script
