// The byte-code machine: runs one script image in an address space of its
// own (image, stack, texts), checking every access so a bad program stops
// with a message instead of harming the editor.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/host.h"
#include "core/script/code_map.h"
#include "core/script/machine_steps.h"
#include "core/script/script_shared.h"

namespace tirn::script {

struct MachineEnv {
    Host* host = nullptr;               // required
    ScriptShared* shared = nullptr;     // required
    EditorBuiltins* editor = nullptr;   // optional
    int codePage = 1252;                // 932 or 1252: the code page texts are in
    // Fuzzing and untrusted runs: no built-in that writes or deletes files,
    // lists folders, loads libraries or sleeps.
    bool sandbox = false;
    size_t maxTextBytes = size_t(512) << 20;  // all live texts together
    // Run common runs of instructions as one step. Off only for tests that
    // compare a program's behaviour with and without.
    bool fuse = true;
};

enum class RunEnd { Finished, Stopped, Broken };

class ScriptMachine {
public:
    // Cells that are addresses carry this base so that they never look like
    // small integers; texts on the heap are references with the top bit set.
    static constexpr uint32_t kMemBase = 0x40000000u;
    static constexpr uint32_t kTextBase = 0x80000000u;
    static constexpr uint32_t kEmptyText = kMemBase + 4;  // the zero byte after "Tirn"

    // Checks the image (header sizes, every instruction, jump and data operand)
    // and makes a machine; null with the reason in *whyNot when it is not valid.
    static std::unique_ptr<ScriptMachine> create(std::vector<uint8_t> image, const MachineEnv& env,
                                                 std::string* whyNot = nullptr);
    ~ScriptMachine();
    ScriptMachine(const ScriptMachine&) = delete;
    ScriptMachine& operator=(const ScriptMachine&) = delete;

    // Runs from the first instruction. A stop shows its message through the host.
    RunEnd run();

    // Where the code came from, from the compiler: a stop's message then says
    // in which procedure and line it stopped. An image read from a compiled
    // file has no map; its stops say what went wrong only.
    void setCodeMap(CodeMap map) { codeMap_ = std::move(map); }

    // Test and fuzz harnesses only: end the run after this many instructions.
    void setInstructionBudget(uint64_t budget) { budget_ = budget; }
    // Tests: the image, data and stack as the last run left them.
    std::span<const uint8_t> scriptMemory() const { return {mem_.data(), memEnd_}; }
    // Ctrl+Break seen by a built-in (a WAIT cut short): the run ends as if the
    // machine's own poll had seen it, once the built-in returns.
    void breakSeen() { breakSeen_ = true; }

    const std::string& title() const { return title_; }
    const std::string& lastMessage() const { return lastMessage_; }  // why the last run stopped
    bool resident = false;
    bool keyMacro = false;
    bool refreshPending = false;

    // ---- for built-ins ----
    uint32_t popCell();
    int32_t popInt() { return int32_t(popCell()); }
    // A text argument; an unreadable one is reported (string 63) and read as "".
    std::string popText();
    void setResult(int32_t v) { result_ = uint32_t(v); }
    void setResultText(std::string_view bytes);  // a new temporary text
    // A new temporary text of `size` zero bytes plus its terminator.
    uint32_t allocateText(size_t size);
    bool readText(uint32_t cell, std::string_view& out) const;
    // The writable bytes of a text (its whole buffer but the final zero).
    char* writableText(uint32_t cell, size_t& size);
    void releaseText(uint32_t cell);
    // A host pointer for a cell passed to an external function: live texts and
    // addresses of the data segment or stack; 0 for anything else.
    void* hostPointer(uint32_t cell, bool& isPointer);
    // Ends the run after the current built-in with this message shown.
    void stop(std::string message);
    bool stopping() const { return !stopMessage_.empty(); }

    Host& host() { return *env_.host; }
    ScriptShared& shared() { return *env_.shared; }
    EditorBuiltins* editor() { return env_.editor; }
    int codePage() const { return env_.codePage; }
    bool sandboxed() const { return env_.sandbox; }

    // Files opened by FOPEN: handle = index + 1.
    std::vector<FILE*> files;
    std::vector<std::string> dirMatches;  // DIR's pending results
    size_t dirNext = 0;

private:
    ScriptMachine() = default;

    struct TextSlot {
        std::string buf;             // the bytes, always ending in a zero byte
        uint32_t prev = 0, next = 0; // frame list links (kNoSlot ends)
        int32_t frame = -1;          // frame whose list holds it; -1: none
        uint8_t gen = 0;
        uint8_t state = 0;           // TextState
    };
    enum TextState : uint8_t { Free, Temp, LocalVar, GlobalVar };

    bool validate(std::string* whyNot);
    bool callBuiltin(int number);
    void fail(int messageId);
    void show(const std::string& text);
    // "\nStopped in PROC, at line N of FILE." for the step at `entry`, or "".
    std::string placeOfStop(size_t entry) const;
    TextSlot* slotOf(uint32_t cell);
    const TextSlot* slotOf(uint32_t cell) const;
    uint32_t refOf(uint32_t index) const;
    void link(uint32_t index, int32_t frame);
    void unlink(uint32_t index);
    void freeSlot(uint32_t index);
    void storeText(uint32_t addr, uint32_t value, bool global);
    void leaveFrame();
    void moveToCaller(uint32_t cell);
    void dropTemp(uint32_t cell, uint32_t sp);

    MachineEnv env_;
    std::string title_;
    std::vector<uint8_t> mem_;      // image, then the stack block
    // The code decoded once: one step per instruction with its operand made
    // ready (jump targets as step indices, data operands as memory offsets),
    // many of them fused with the instructions after them (machine_steps.h),
    // and a last step that stops a run falling off the end of the code.
    using Decoded = machine::Decoded;
    std::vector<Decoded> program_;
    std::vector<machine::ChainLink> chainLinks_;
    bool threaded_ = false;          // the steps' handlers are set
    std::vector<int32_t> indexAt_;   // image offset -> entry index, -1 inside an instruction
    std::vector<uint32_t> offsetOf_; // entry index -> image offset
    uint32_t codeEnd_ = 0, dataStart_ = 0, dataEnd_ = 0;
    uint32_t stackBase_ = 0, stackTop_ = 0;
    uint32_t memEnd_ = 0;            // the script's memory ends here; the fused steps' constants follow
    uint32_t sp_ = 0, fp_ = 0;
    uint32_t result_ = 0;
    uint64_t budget_ = 0;
    bool breakSeen_ = false;
    uint64_t budgetLeft_ = 0;  // instructions left, less the bulk work charged for texts and frames
    void charge(uint64_t bytes) {
        if (budget_) budgetLeft_ -= std::min(budgetLeft_, bytes / 256);
    }
    std::string stopMessage_, lastMessage_;
    CodeMap codeMap_;

    std::deque<TextSlot> texts_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> frameHeads_;  // first slot of each open frame's list
    std::vector<uint32_t> frameLocals_; // lowest local of each open frame: the expression stack ends there
    std::vector<uint32_t> poppedArgs_;  // cells a built-in popped, for dropTemp afterwards
    size_t textBytes_ = 0;
};

}  // namespace tirn::script
