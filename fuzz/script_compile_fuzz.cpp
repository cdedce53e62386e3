// Fuzzes the script compiler with random sources, then runs what compiles in
// a sandboxed machine with an instruction budget: neither may crash or hang.
#include <cstdint>
#include <string>

#include "core/script/compiler.h"
#include "core/script/machine.h"
#include "tests/support/fake_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string src(reinterpret_cast<const char*>(data), size);
    // Every include names the same text, so include chains are exercised too.
    tirn::script::SourceReader reader = [&src](const std::string& path) -> std::optional<std::string> {
        if (path.find("missing") != std::string::npos) return std::nullopt;
        return src;
    };
    tirn::script::CompileResult r = tirn::script::compileSource("/fuzz/main.tns", src, reader);
    if (!r.ok()) {
        (void)r.error->text();
        return 0;
    }
    tirn::testing::FakeHost host;
    tirn::script::ScriptShared shared;
    tirn::script::MachineEnv env{&host, &shared, nullptr, size % 2 ? 932 : 1252, true, 16u << 20};
    auto m = tirn::script::ScriptMachine::create(std::move(r.image), env);
    if (!m) __builtin_trap();  // the compiler's own images must always load
    m->setInstructionBudget(200000);
    m->run();
    return 0;
}
