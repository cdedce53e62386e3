// The dispatch of BUILTIN: one index from number to implementation, built
// from the groups' lists.
#include "core/script/builtins.h"

#include <array>
#include <cstdio>

#include "core/app/string_table.h"
#include "core/script/builtin_table.h"
#include "core/script/machine.h"
#include "core/script/messages.h"

namespace tirn::script {
namespace {

std::string format1(int id, const std::string& arg) {
    std::string f(str(id));
    size_t p = f.find("%s");
    if (p == std::string::npos) p = f.find("%d");
    if (p != std::string::npos) f.replace(p, 2, arg);
    return f;
}

}  // namespace

bool runBuiltin(int number, ScriptMachine& machine) {
    static const auto index = [] {
        std::array<BuiltinFn, 1024> idx{};
        for (auto group : {textBuiltins(), fileBuiltins(), systemBuiltins()})
            for (const BuiltinImpl& b : group) idx[b.number] = b.run;
        return idx;
    }();
    if (number >= 0 && number < int(index.size()) && index[number]) {
        index[number](machine);
        return !machine.stopping();
    }
    if (machine.editor() && machine.editor()->call(number, machine)) return !machine.stopping();
    if (const BuiltinInfo* info = builtinByNumber(number))
        machine.stop(format1(kMsgNotAvailableHere, info->name));
    else
        machine.stop(format1(kMsgUnknownBuiltin, std::to_string(number)));
    return false;
}

}  // namespace tirn::script
