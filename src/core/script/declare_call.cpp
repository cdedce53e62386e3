// Calls of DECLAREd functions in shared libraries: each cell is passed
// zero-extended to a machine word through a trampoline of fixed arity; a text
// or an address of the script's memory becomes a host pointer for the call.
#include <dlfcn.h>

#include <array>
#include <cstring>
#include <utility>

#include "core/app/string_table.h"
#include "core/script/builtins.h"
#include "core/script/machine.h"
#include "core/script/messages.h"

namespace tirn::script {
namespace {

constexpr int kMaxExternalArgs = 16;
using Word = uintptr_t;

template <size_t... I>
Word callWith(void* fn, const Word* args, std::index_sequence<I...>) {
    using F = Word (*)(decltype((void)I, Word())...);
    return reinterpret_cast<F>(fn)(args[I]...);
}

template <size_t N>
Word trampoline(void* fn, const Word* args) {
    return callWith(fn, args, std::make_index_sequence<N>());
}

template <size_t... N>
constexpr auto makeTrampolines(std::index_sequence<N...>) {
    return std::array<Word (*)(void*, const Word*), sizeof...(N)>{&trampoline<N>...};
}

constexpr auto kTrampolines = makeTrampolines(std::make_index_sequence<kMaxExternalArgs + 1>());

std::string format2(int id, const std::string& a, const std::string& b) {
    std::string f(str(id));
    for (const auto& [tag, value] : {std::pair{"%1$s", a}, std::pair{"%2$s", b}}) {
        size_t p = f.find(tag);
        if (p != std::string::npos) f.replace(p, 4, value);
    }
    return f;
}

}  // namespace

void callExternal(ScriptMachine& m) {
    std::string entry = m.popText();
    std::string library = m.popText();
    int32_t countCell = m.popInt();
    bool textResult = countCell & kExternalReturnsText;
    int32_t count = countCell & ~kExternalReturnsText;
    if (count < 0 || count > kMaxExternalArgs) {
        m.stop(format2(kMsgExternalNotFound, library, entry));
        return;
    }
    Word args[kMaxExternalArgs] = {};
    for (int32_t i = 0; i < count; ++i) {
        uint32_t cell = m.popCell();
        bool pointer = false;
        void* p = m.hostPointer(cell, pointer);
        args[i] = pointer ? reinterpret_cast<Word>(p) : Word(cell);
    }
    if (m.stopping()) return;
    // The library stays loaded for the process: functions may keep state
    // between calls, as they did when the editor loaded them once.
    void* lib = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* fn = lib ? ::dlsym(lib, entry.c_str()) : nullptr;
    if (!fn) {
        m.stop(format2(kMsgExternalNotFound, library, entry));
        return;
    }
    Word result = kTrampolines[size_t(count)](fn, args);
    if (textResult) {
        const char* text = reinterpret_cast<const char*>(result);
        m.setResultText(text ? std::string_view(text, ::strnlen(text, 1 << 20)) : std::string_view());
    } else {
        m.setResult(int32_t(uint32_t(result)));
    }
}

}  // namespace tirn::script
