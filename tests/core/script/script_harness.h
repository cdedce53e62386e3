// Helpers for script tests: compile a source held in memory (with in-memory
// include files), run it on a scripted host, and report what it showed.
#pragma once

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/script/compiler.h"
#include "core/script/machine.h"
#include "core/script/opcodes.h"
#include "tests/support/fake_host.h"

namespace tirn::script::testing {

struct Outcome {
    // Filled only when compiling or image creation failed; in that case the other fields are left
    // at their defaults.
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
    // The fixed path "/s/test.tns" makes includes resolve under /s/ and gives images the title
    // "test.tns". Paths that are not in files read as missing.
    return compileSource("/s/test.tns", src, reader);
}

inline Outcome runText(const std::string& src, const std::map<std::string, std::string>& files = {},
                       tirn::testing::FakeHost* hostIn = nullptr, int codePage = 1252, bool fuse = true) {
    Outcome out;
    CompileResult c = compileText(src, files);
    if (!c.ok()) {
        out.compileError = std::to_string(c.error->line) + ": " + c.error->text();
        return out;
    }
    tirn::testing::FakeHost localHost;
    // A host passed in lets the caller inspect polls and boxes afterwards; otherwise a local one
    // is used.
    tirn::testing::FakeHost& host = hostIn ? *hostIn : localHost;
    ScriptShared shared;
    MachineEnv env{&host, &shared, nullptr, codePage};
    env.fuse = fuse;
    std::string why;
    auto m = ScriptMachine::create(std::move(c.image), env, &why);
    if (!m) {
        out.compileError = "bad image: " + why;
        return out;
    }
    m->setInstructionBudget(50'000'000);
    // Only boxes added during this run are collected, since a host passed in may already hold
    // earlier ones.
    size_t before = host.shown.size();
    out.end = m->run();
    out.stopMessage = m->lastMessage();
    for (size_t i = before; i < host.shown.size(); ++i)
        if (host.shown[i].caption != "Tirn Script") out.shown.push_back(host.shown[i].text);
    return out;
}

// The texts a program showed, joined with "|".
inline std::string shownBy(const std::string& src, const std::map<std::string, std::string>& files = {},
                           bool fuse = true) {
    Outcome o = runText(src, files, nullptr, 1252, fuse);
    if (!o.compileError.empty()) return "compile error " + o.compileError;
    std::string joined;
    // Joining with "|" means a single box shows without a separator and no boxes give "".
    for (const auto& s : o.shown) joined += (joined.empty() ? "" : "|") + s;
    // A stop reason is appended after the boxes, so "in|stop: ..." shows both what ran and why it
    // stopped.
    if (!o.stopMessage.empty()) joined += (joined.empty() ? "" : "|") + std::string("stop: ") + o.stopMessage;
    return joined;
}

inline std::vector<uint8_t> le(uint32_t v) {
    // Splits v into four bytes, lowest first, as the image's 32-bit fields are stored.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

// Builds an image around hand-written code and data.
inline std::vector<uint8_t> handImage(const std::vector<uint8_t>& code, const std::vector<uint8_t>& data = {},
                                      uint32_t stack = 8192) {
    // Builds the same 96-byte header the compiler writes. Callers then corrupt individual fields
    // to test refusals.
    std::vector<uint8_t> img(96, 0);
    std::memcpy(img.data(), "Tirn", 5);
    writeLe32(&img[80], 12000);
    // The field holds the end of the code counted from the image start: 96 plus the code size, for
    // example 97 for a lone Stop.
    writeLe32(&img[84], uint32_t(96 + code.size()));
    writeLe32(&img[88], uint32_t(data.size()));
    writeLe32(&img[92], stack);
    img.insert(img.end(), code.begin(), code.end());
    img.insert(img.end(), data.begin(), data.end());
    return img;
}

// One instruction with its operand.
inline std::vector<uint8_t> op(uint8_t code, uint32_t operand) {
    // An opcode byte followed by its four-byte little-endian operand, five bytes in all, which is
    // what jump targets in the tests count on.
    std::vector<uint8_t> v{code};
    auto b = le(operand);
    v.insert(v.end(), b.begin(), b.end());
    return v;
}

inline std::vector<uint8_t> cat(std::initializer_list<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> v;
    // Joins the parts in order, so code sequences can be written piece by piece.
    for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
}

}  // namespace tirn::script::testing
