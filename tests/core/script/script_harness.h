// Helpers for script tests: compile a source held in memory (with in-memory
// include files), run it on a scripted host, and report what it showed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/script/compiler.h"
#include "core/script/machine.h"
#include "tests/support/fake_host.h"

namespace tirn::script::testing {

struct Outcome {
    std::string compileError;            // "LINE: TEXT" when compiling failed
    std::vector<std::string> shown;      // message boxes the script showed, in order
    std::string stopMessage;             // why the run stopped early, "" when it finished
    RunEnd end = RunEnd::Finished;
};

inline CompileResult compileText(const std::string& src,
                                 const std::map<std::string, std::string>& files = {}) {
    SourceReader reader = [files](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
    };
    return compileSource("/s/test.tns", src, reader);
}

inline Outcome runText(const std::string& src, const std::map<std::string, std::string>& files = {},
                       tirn::testing::FakeHost* hostIn = nullptr, int codePage = 1252) {
    Outcome out;
    CompileResult c = compileText(src, files);
    if (!c.ok()) {
        out.compileError = std::to_string(c.error->line) + ": " + c.error->text();
        return out;
    }
    tirn::testing::FakeHost localHost;
    tirn::testing::FakeHost& host = hostIn ? *hostIn : localHost;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, codePage};
    std::string why;
    auto m = ScriptMachine::create(std::move(c.image), env, &why);
    if (!m) {
        out.compileError = "bad image: " + why;
        return out;
    }
    m->setInstructionBudget(50'000'000);
    size_t before = host.shown.size();
    out.end = m->run();
    out.stopMessage = m->lastMessage();
    for (size_t i = before; i < host.shown.size(); ++i)
        if (host.shown[i].caption != "Tirn Script") out.shown.push_back(host.shown[i].text);
    return out;
}

// The texts a program showed, joined with "|".
inline std::string shownBy(const std::string& src, const std::map<std::string, std::string>& files = {}) {
    Outcome o = runText(src, files);
    if (!o.compileError.empty()) return "compile error " + o.compileError;
    std::string joined;
    for (const auto& s : o.shown) joined += (joined.empty() ? "" : "|") + s;
    if (!o.stopMessage.empty()) joined += (joined.empty() ? "" : "|") + std::string("stop: ") + o.stopMessage;
    return joined;
}

}  // namespace tirn::script::testing
