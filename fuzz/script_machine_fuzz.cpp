// Fuzzes the byte-code machine with random images: the input as a whole
// image, and the input wrapped in a valid header so the code itself runs.
// The machine may refuse or stop, never crash; the budget bounds each run.
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/script/machine.h"
#include "core/script/opcodes.h"
#include "tests/support/fake_host.h"

namespace {

void runImage(std::vector<uint8_t> image, int codePage) {
    tirn::testing::FakeHost host;
    tirn::script::ScriptShared shared;
    tirn::script::MachineEnv env{&host, &shared, nullptr, codePage, true, 16u << 20};
    auto m = tirn::script::ScriptMachine::create(std::move(image), env);
    if (!m) return;
    m->setInstructionBudget(200000);
    m->run();
    m->run();  // a second run, as a resident machine would get
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn::script;
    runImage(std::vector<uint8_t>(data, data + size), 1252);
    if (size < 2) return 0;
    // First byte: how much of the rest is code; the remainder is the data segment.
    size_t codeSize = std::min<size_t>(size - 1, size_t(data[0]) * 4 + 1);
    std::vector<uint8_t> img(kHeaderSize, 0);
    std::memcpy(img.data(), "Tirn", 5);
    writeLe32(&img[kVersionOffset], kCompilerVersion);
    writeLe32(&img[kCodeEndOffset], uint32_t(kHeaderSize + codeSize));
    writeLe32(&img[kDataSizeOffset], uint32_t(size - 1 - codeSize));
    writeLe32(&img[kStackSizeOffset], 1024);
    img.insert(img.end(), data + 1, data + size);
    runImage(std::move(img), data[0] & 1 ? 932 : 1252);
    return 0;
}
