// The interpreter loop, the image check, and text ownership (temporaries per
// frame, texts owned by variables, hand-over on RETS).
#include "core/script/machine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <span>

#include "core/app/string_table.h"
#include "core/script/builtins.h"
#include "core/script/messages.h"
#include "core/script/opcodes.h"
#include "core/script/text_compare.h"

namespace tirn::script {
namespace {

// Marks the end of a frame's text list or an empty frame.
constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
constexpr uint32_t kMaxStack = 16u << 20;
constexpr uint32_t kMaxImage = 64u << 20;
constexpr uint32_t kStackSlack = 16;        // above the stack top, inside our memory
// The limit matches the 24 bits a text reference keeps for its slot index (cell & 0xFFFFFF).
constexpr uint32_t kMaxSlots = 1u << 24;
// Instructions run between Ctrl+Break polls. The run budget is also charged in steps of this size.
constexpr uint32_t kBreakInterval = 1000;
using machine::kFellOff;

// The code that runs each opcode, as (opcode, label) pairs. The dispatch
// table is filled from the pairs, so neither the order of this list nor the
// opcode numbers can send an opcode to another's code; the static_assert
// below refuses a list that leaves out an opcode or names one twice.
#define MACHINE_HANDLERS(X)                                                                           \
    X(OpAdd, op_add) X(OpSub, op_sub) X(OpMul, op_mul) X(OpDiv, op_div) X(OpMod, op_div)              \
    X(OpCat, op_cat) X(OpEq, op_eq) X(OpGe, op_ge) X(OpLe, op_le) X(OpGt, op_gt) X(OpLt, op_lt)       \
    X(OpNe, op_ne) X(OpSeq, op_scmp) X(OpSge, op_scmp) X(OpSle, op_scmp) X(OpSgt, op_scmp)            \
    X(OpSlt, op_scmp) X(OpSne, op_scmp) X(OpLdg, op_ldg) X(OpAdrg, op_adrg) X(OpPush, op_push)        \
    X(OpLdl, op_ldl) X(OpLdgx, op_ldgx) X(OpAdrl, op_adrl) X(OpLdlx, op_ldlx) X(OpStg, op_stg)        \
    X(OpStl, op_stl) X(OpStgx, op_stgx) X(OpStlx, op_stlx) X(OpDrop, op_drop) X(OpRetv, op_retv)      \
    X(OpRets, op_rets) X(OpDup, op_dup) X(OpSstg, op_sst) X(OpSstgx, op_sst) X(OpSstl, op_sst)        \
    X(OpSstlx, op_sst) X(OpPushs, op_pushs) X(OpSdup, op_sdup) X(OpLand, op_land) X(OpLor, op_lor)    \
    X(OpLxor, op_lxor) X(OpNeg, op_neg) X(OpNot, op_not) X(OpAnd, op_and) X(OpOr, op_or)              \
    X(OpXor, op_xor) X(OpCall, op_call) X(OpRet, op_ret) X(OpBuiltin, op_builtin) X(OpJmp, op_jmp)    \
    X(OpJt, op_jt) X(OpJf, op_jf) X(OpEnter, op_enter) X(OpLeave, op_leave) X(OpShl, op_shl)          \
    X(OpShr, op_shr) X(OpChkx, op_chkx) X(OpStop, op_stop)

#define MACHINE_OPCODE_OF(op, ...) op,
// The opcode column alone, listed for the coverage check below.
constexpr uint8_t kHandled[] = {MACHINE_HANDLERS(MACHINE_OPCODE_OF)};
#undef MACHINE_OPCODE_OF
static_assert(firstUncoveredOpcode(kHandled) == -1, "MACHINE_HANDLERS must name every opcode exactly once");
// The fell-off sentinel and the NOP decoding of unknown bytes cannot collide with a real opcode.
static_assert(!isOpcode(uint8_t(kFellOff)) && !isOpcode(0));

// Cells are read and written with memcpy, so unaligned addresses work. Values are in host byte
// order, while header fields go through readLe32.
inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

// Returns null, with the reason in whyNot when it is given, if the image fails validate.
std::unique_ptr<ScriptMachine> ScriptMachine::create(std::vector<uint8_t> image,
                                                     const MachineEnv& env, std::string* whyNot) {
    std::unique_ptr<ScriptMachine> m(new ScriptMachine());
    m->env_ = env;
    m->mem_ = std::move(image);
    if (!m->validate(whyNot)) return nullptr;
    return m;
}

ScriptMachine::~ScriptMachine() {
    for (FILE* f : files)
        if (f) std::fclose(f);
}

// Beyond checking, this also prepares the run: it decodes the code into program_, maps offsets to
// indices, relocates operands, and lays out memory. The layout is header, code, data, padding to
// 4, stack, slack, then any fused-step pool.
bool ScriptMachine::validate(std::string* whyNot) {
    auto bad = [&](const char* why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    const size_t size = mem_.size();
    // Five bytes are compared: the four letters and the literal's terminating zero byte.
    if (size < kHeaderSize || std::memcmp(mem_.data(), "Tirn", 5) != 0) return bad("no \"Tirn\" header");
    if (size > kMaxImage) return bad("too large");
    codeEnd_ = readLe32(&mem_[kCodeEndOffset]);
    uint32_t dataSize = readLe32(&mem_[kDataSizeOffset]);
    uint32_t stack = readLe32(&mem_[kStackSizeOffset]);
    if (codeEnd_ <= kHeaderSize || codeEnd_ > size) return bad("code size outside the file");
    // Code end plus data size must equal the file length exactly, so no bytes trail the data.
    if (uint64_t(codeEnd_) + dataSize != size) return bad("data size does not match the file length");
    // A zero stack size means the default, which is written back into the header.
    if (stack == 0) {
        stack = kDefaultStack;
        writeLe32(&mem_[kStackSizeOffset], stack);
    }
    if (stack > kMaxStack) return bad("stack size out of range");
    // A stack smaller than a few cells would leave no room between the lowest
    // and highest valid stack pointer; such a script overflows at once anyway.
    stack = std::max<uint32_t>(stack, 16);
    dataStart_ = codeEnd_;
    dataEnd_ = uint32_t(size);
    const char* t = reinterpret_cast<const char*>(&mem_[kTitleOffset]);
    title_.assign(t, strnlen(t, kTitleMax));

    // Decode the code once: every instruction must lie inside it, and every
    // static jump must land on an instruction.
    indexAt_.assign(codeEnd_ + 1, -1);
    program_.clear();
    offsetOf_.clear();
    threaded_ = false;
    for (uint32_t ip = kHeaderSize; ip < codeEnd_;) {
        uint8_t op = mem_[ip];
        // An instruction with an operand is the opcode byte followed by a four-byte little-endian
        // value.
        uint32_t len = hasOperand(op) ? 5 : 1;
        if (uint64_t(ip) + len > codeEnd_) return bad("an instruction runs past the code");
        uint32_t operand = len == 5 ? readLe32(&mem_[ip + 1]) : 0;
        switch (op) {
        // These read or write four bytes at a fixed place, so all four must lie inside the data.
        // The indexed forms below add their index at run time and check it then.
        case OpLdg: case OpStg: case OpSstg:
            if (uint64_t(operand) + 4 > dataSize) return bad("a data operand is outside the data segment");
            break;
        case OpAdrg: case OpLdgx: case OpStgx: case OpSstgx:
            if (operand > dataSize) return bad("a data operand is outside the data segment");
            break;
        case OpPushs:
            if (operand >= dataSize || !std::memchr(&mem_[dataStart_ + operand], 0, dataSize - operand))
                return bad("a text constant has no terminating zero");
            break;
        default: break;
        }
        indexAt_[ip] = int32_t(program_.size());
        offsetOf_.push_back(ip);
        Decoded d;
        d.operand = operand;
        // kind starts equal to op. Fusion may later replace kind, while op keeps the plain
        // instruction for the slow path.
        d.op = isOpcode(op) ? op : 0;
        d.kind = d.op;
        program_.push_back(d);
        ip += len;
    }
    // The extra entry at codeEnd_ stops a run that walks past the last instruction.
    indexAt_[codeEnd_] = int32_t(program_.size());
    offsetOf_.push_back(codeEnd_);
    Decoded last;
    last.op = last.kind = kFellOff;
    program_.push_back(last);
    // This second pass runs once all instruction starts are known. A jump into the middle of an
    // instruction finds -1 and is refused. Jump operands become program indices, and data operands
    // become offsets into mem_ or, with kMemBase, cell addresses.
    for (size_t i = 0; i + 1 < program_.size(); ++i) {
        Decoded& d = program_[i];
        switch (d.op) {
        case OpJmp: case OpJt: case OpJf: case OpCall:
            if (d.operand >= codeEnd_ || indexAt_[d.operand] < 0) return bad("a jump leaves the code");
            d.operand = uint32_t(indexAt_[d.operand]);
            break;
        case OpLdg: case OpStg: case OpSstg: d.operand += dataStart_; break;
        case OpAdrg: case OpPushs: d.operand += kMemBase + dataStart_; break;
        default: break;
        }
    }
    // The stack starts at the image size rounded up to 4. For example, 1001 gives 1004.
    stackBase_ = (uint32_t(size) + 3u) & ~3u;
    stackTop_ = stackBase_ + stack;
    memEnd_ = stackTop_ + kStackSlack;
    std::vector<uint32_t> pool;
    chainLinks_.clear();
    // Whatever fuseSteps puts in pool is copied into memory just past memEnd_.
    if (env_.fuse) machine::fuseSteps(program_, pool, chainLinks_, {dataStart_, dataSize, memEnd_, &offsetOf_});
    mem_.resize(memEnd_ + 4 * pool.size(), 0);
    if (!pool.empty()) std::memcpy(&mem_[memEnd_], pool.data(), 4 * pool.size());
    return true;
}

// ---- texts ---------------------------------------------------------------

uint32_t ScriptMachine::refOf(uint32_t index) const {
    // A reference is kTextBase, the slot's generation mod 128 in bits 24 to 30, and the slot
    // index.
    return kTextBase | uint32_t(texts_[index].gen & 0x7F) << 24 | index;
}

// Gives null for a cell that is not a text reference, an index past the table, a free slot, or a
// reference from an older generation. Example: a reference made at gen 3 stops working once
// freeSlot raises gen to 4.
ScriptMachine::TextSlot* ScriptMachine::slotOf(uint32_t cell) {
    if (!(cell & kTextBase)) return nullptr;
    uint32_t index = cell & 0xFFFFFFu;
    if (index >= texts_.size()) return nullptr;
    TextSlot& s = texts_[index];
    if (s.state == Free || (s.gen & 0x7F) != ((cell >> 24) & 0x7F)) return nullptr;
    return &s;
}
const ScriptMachine::TextSlot* ScriptMachine::slotOf(uint32_t cell) const {
    return const_cast<ScriptMachine*>(this)->slotOf(cell);
}

// A frame of -1 puts the text in no list; global variables and texts made outside any frame stay
// so. Otherwise the text goes at the head of the frame's list.
void ScriptMachine::link(uint32_t index, int32_t frame) {
    TextSlot& s = texts_[index];
    s.frame = frame;
    s.prev = kNoSlot;
    s.next = kNoSlot;
    if (frame < 0) return;
    uint32_t head = frameHeads_[frame];
    s.next = head;
    if (head != kNoSlot) texts_[head].prev = index;
    frameHeads_[frame] = index;
}

void ScriptMachine::unlink(uint32_t index) {
    TextSlot& s = texts_[index];
    if (s.frame < 0) return;
    if (s.prev != kNoSlot) texts_[s.prev].next = s.next;
    else frameHeads_[s.frame] = s.next;
    if (s.next != kNoSlot) texts_[s.next].prev = s.prev;
    s.frame = -1;
}

// Raising gen makes every outstanding reference to this slot fail slotOf. A buffer over 4096 bytes
// is given back, a smaller one kept for reuse, and textBytes_ follows capacity.
void ScriptMachine::freeSlot(uint32_t index) {
    unlink(index);
    TextSlot& s = texts_[index];
    textBytes_ -= s.buf.capacity();
    if (s.buf.capacity() > 4096) std::string().swap(s.buf);
    else s.buf.clear();
    textBytes_ += s.buf.capacity();
    s.state = Free;
    ++s.gen;
    freeSlots_.push_back(index);
}

// Returns 0, after stop, when the byte limit or slot count is reached. The buffer holds size+1
// zero bytes, so it stays zero-terminated. The text joins the innermost frame's list, or none when
// no frame is open.
uint32_t ScriptMachine::allocateText(size_t size) {
    if (textBytes_ + size > env_.maxTextBytes) {
        stop(std::string(str(kMsgOutOfTextMemory)));
        return 0;
    }
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        if (texts_.size() >= kMaxSlots) {
            stop(std::string(str(kMsgOutOfTextMemory)));
            return 0;
        }
        index = uint32_t(texts_.size());
        texts_.emplace_back();
    }
    TextSlot& s = texts_[index];
    charge(size);
    textBytes_ -= s.buf.capacity();
    s.buf.assign(size + 1, '\0');
    textBytes_ += s.buf.capacity();
    s.state = Temp;
    link(index, int32_t(frameHeads_.size()) - 1);
    return refOf(index);
}

void ScriptMachine::setResultText(std::string_view bytes) {
    uint32_t ref = allocateText(bytes.size());
    // If allocation failed, result_ becomes 0 and the stop message is already set.
    if (ref && !bytes.empty()) std::memcpy(texts_[ref & 0xFFFFFFu].buf.data(), bytes.data(), bytes.size());
    result_ = ref;
}

// A text reference reads up to its first zero byte. Any other cell is a memory address from the
// data start to memEnd_, which must hold a zero before memEnd_. Cells 0 and kEmptyText read as
// empty.
bool ScriptMachine::readText(uint32_t cell, std::string_view& out) const {
    if (cell == 0 || cell == kEmptyText) {
        out = std::string_view("", 0);  // never a null pointer: it goes to memcpy
        return true;
    }
    if (cell & kTextBase) {
        const TextSlot* s = slotOf(cell);
        if (!s) return false;
        out = std::string_view(s->buf.data(), std::strlen(s->buf.data()));
        return true;
    }
    uint32_t a = cell - kMemBase;
    if (cell < kMemBase || a < dataStart_ || a >= memEnd_) return false;
    const void* z = std::memchr(&mem_[a], 0, memEnd_ - a);
    if (!z) return false;
    out = std::string_view(reinterpret_cast<const char*>(&mem_[a]),
                           static_cast<const uint8_t*>(z) - &mem_[a]);
    return true;
}

char* ScriptMachine::writableText(uint32_t cell, size_t& size) {
    if (TextSlot* s = slotOf(cell)) {
        // A slot gives its allocated length rather than the length up to its first zero.
        size = s->buf.size() - 1;
        return s->buf.data();
    }
    std::string_view v;
    if (cell != 0 && cell != kEmptyText && !(cell & kTextBase) && readText(cell, v)) {
        size = v.size();
        return const_cast<char*>(v.data());
    }
    size = 0;
    return nullptr;
}

void ScriptMachine::releaseText(uint32_t cell) {
    if (slotOf(cell)) freeSlot(cell & 0xFFFFFFu);
}

void* ScriptMachine::hostPointer(uint32_t cell, bool& isPointer) {
    isPointer = true;
    // A text slot, the empty text, or any address from the data start to memEnd_ gives a pointer.
    // Anything else clears isPointer.
    if (TextSlot* s = slotOf(cell)) return s->buf.data();
    if (cell == kEmptyText) return &mem_[4];
    uint32_t a = cell - kMemBase;
    if (cell >= kMemBase && cell < kTextBase && a >= dataStart_ && a < memEnd_) return &mem_[a];
    isPointer = false;
    return nullptr;
}

// A text store into a variable: the variable gives up the text it owned and
// takes over the new one from the frame's temporaries. A String parameter
// holds the caller's text, which this frame does not own and so never frees.
void ScriptMachine::storeText(uint32_t addr, uint32_t value, bool global) {
    // Example: storing a new temporary into a local frees the local's old text if this frame owns
    // it. The new text then becomes LocalVar and is freed when the frame is left. A global store
    // instead unlinks the text from every frame so it outlives them.
    int32_t frame = int32_t(frameHeads_.size()) - 1;
    uint32_t old = load32(&mem_[addr]);
    // Zero is stored as kEmptyText so variables never hold 0 as a text.
    if (value == 0) value = kEmptyText;
    if (old != value) {
        if (TextSlot* s = slotOf(old)) {
            bool owned = global ? s->state == GlobalVar
                                : (s->state == LocalVar || s->state == Temp) && s->frame == frame;
            if (owned) freeSlot(old & 0xFFFFFFu);
        }
    }
    store32(&mem_[addr], value);
    if (TextSlot* s = slotOf(value)) {
        if (s->state == Temp) {
            if (global) {
                unlink(value & 0xFFFFFFu);
                s->state = GlobalVar;
            } else if (s->frame == frame) {
                s->state = LocalVar;
            }
        }
    }
}

// Frees every text linked to the innermost frame, its temporaries and its locals alike.
void ScriptMachine::leaveFrame() {
    if (frameHeads_.empty()) return;
    uint32_t i = frameHeads_.back();
    while (i != kNoSlot) {
        uint32_t next = texts_[i].next;
        // frame is cleared first so freeSlot's unlink leaves the list being walked untouched.
        texts_[i].frame = -1;  // the list goes away as a whole
        freeSlot(i);
        i = next;
    }
    frameHeads_.pop_back();
    frameLocals_.pop_back();
}

// A temporary that an instruction has just consumed is freed at once when no
// other cell of the frame's expression stack still refers to it. Without this
// a loop in one procedure would keep every intermediate text until it returns.
void ScriptMachine::dropTemp(uint32_t cell, uint32_t sp) {
    TextSlot* s = slotOf(cell);
    if (!s || s->state != Temp || frameHeads_.empty() || s->frame != int32_t(frameHeads_.size()) - 1)
        return;
    uint32_t top = frameLocals_.back();
    // Generated code keeps a few cells there; a deep stack keeps its temporaries
    // to the frame's end rather than paying for a long scan each time.
    if (top < sp || top - sp > 64 * 4) return;
    for (uint32_t a = sp; a + 4 <= top && a + 4 <= memEnd_; a += 4)
        if (load32(&mem_[a]) == cell) return;
    freeSlot(cell & 0xFFFFFFu);
}

void ScriptMachine::moveToCaller(uint32_t cell) {
    TextSlot* s = slotOf(cell);
    int32_t frame = int32_t(frameHeads_.size()) - 1;
    // Only a temporary of the current frame moves, and only when a caller frame exists (frame 1 or
    // deeper).
    if (!s || s->state != Temp || s->frame != frame || frame < 1) return;
    uint32_t index = cell & 0xFFFFFFu;
    unlink(index);
    link(index, frame - 1);
}

// ---- built-in support ------------------------------------------------------

uint32_t ScriptMachine::popCell() {
    if (sp_ + 4 > stackTop_) {
        if (stopMessage_.empty()) stop(std::string(str(kMsgBadAddress)));
        return 0;
    }
    uint32_t v = load32(&mem_[sp_]);
    sp_ += 4;
    poppedArgs_.push_back(v);
    return v;
}

std::string ScriptMachine::popText() {
    uint32_t cell = popCell();
    std::string_view v;
    if (readText(cell, v)) return std::string(v);
    // A bad reference shows a message box and gives "", and the run goes on.
    env_.host->messageBox(str(kMsgIllegalMemoryAccess), str(kMsgCaption), MbOk | MbIconExclamation);
    return {};
}

void ScriptMachine::stop(std::string message) {
    // The first stop message wins, and later ones are dropped.
    if (stopMessage_.empty()) stopMessage_ = std::move(message);
}

void ScriptMachine::show(const std::string& text) {
    lastMessage_ = text;
    env_.host->messageBox(text, str(kMsgCaption), MbOk | MbIconStop);
}

void ScriptMachine::fail(int messageId) { stop(std::string(str(messageId))); }

std::string ScriptMachine::placeOfStop(size_t entry) const {
    // The last entry is no instruction: a run that fell off the code stopped nowhere in it.
    if (codeMap_.empty() || entry + 1 >= program_.size()) return {};
    // A call fused with its procedure's ENTER can only fail making the frame:
    // the stop is the callee's, as when the two run one by one.
    if (program_[entry].kind == machine::kCallEnter) entry = program_[entry].operand;
    const std::optional<SourcePlace> place = codeMap_.find(offsetOf_[entry]);
    if (!place) return {};
    return "\n" + fillIn(str(kMsgStoppedAt), {place->procedure, std::to_string(place->line), place->file});
}

// ---- the loop ----------------------------------------------------------------

RunEnd ScriptMachine::run() {
    ScriptShared& shared = *env_.shared;
    shared.running = true;
    while (!frameHeads_.empty()) leaveFrame();  // a resident run may have been cut off
    stopMessage_.clear();
    lastMessage_.clear();
    sp_ = fp_ = stackTop_;
    // The call's answer is thrown away, clearing any press made before the run.
    env_.host->breakRequested();  // forget a press from before this run
    breakSeen_ = false;

    uint8_t* const m = mem_.data();
    const Decoded* const prog = program_.data();
    const int32_t* const indexAt = indexAt_.data();
    const uint32_t* const offsetOf = offsetOf_.data();
    const uint32_t codeEnd = codeEnd_;
    const uint32_t dataStart = dataStart_;
    const uint32_t dataEnd = dataEnd_;
    const uint32_t readLimit = memEnd_ - 4;                 // the last cell a load may read
    const uint32_t low = stackBase_ + 4;
    const uint32_t stackRange = stackTop_ - low;
    // Subtracting dataStart turns one unsigned compare into a two-sided test. An address 4 below
    // dataStart wraps to 0xFFFFFFFC and fails it.
    const uint32_t storeRange = memEnd_ - 4 - dataStart;   // stores land in data or stack
    const bool haveData = dataEnd >= dataStart + 4;
    // With no full cell of data, dataRange would be 0 and still let offset 0 through, so the
    // indexed ops also check haveData.
    const uint32_t dataRange = haveData ? dataEnd - 4 - dataStart : 0;
    // A step runs whole only where every instruction in it would pass the
    // stack check; elsewhere (and when a Ctrl+Break poll falls inside it)
    // its first instruction runs alone.
    uint32_t guardLow = low + 4 * machine::kMaxFusedPush;
    // The test sp - guardLow > guardRange checks both ends at once. sp must leave room for
    // kMaxFusedPush pushes below and kMaxFusedPop pops above.
    uint32_t guardRange = stackTop_ - 4 * machine::kMaxFusedPop - guardLow;
    if (stackTop_ < guardLow + 4 * machine::kMaxFusedPop) guardLow = 1, guardRange = 0;  // never whole
    const machine::ChainLink* const chainLinks = chainLinks_.data();
    const Decoded* pc = prog;  // the step being run
    uint32_t sp = sp_, fp = fp_;
    uint32_t ret = 0;
    int32_t untilBreak = kBreakInterval;  // instructions before the next poll
    budgetLeft_ = budget_;
    RunEnd end = RunEnd::Finished;
    int failId = 0;

    // Threaded dispatch: each step jumps straight to the next one's code.
    // Bytes that are no opcode decode as 0 and run as NOP.
    struct Route {
        uint16_t kind;
        void* label;
    };
#define MACHINE_ROUTE(op, label) {op, &&label},
#define MACHINE_ROUTE_BINARY(op, name, expr)                                                    \
    {uint16_t(machine::kBinXY + machine::kBinaryIndex[op]), &&bxy_##name},                      \
    {uint16_t(machine::kBinTopY + machine::kBinaryIndex[op]), &&bty_##name},                    \
    {uint16_t(machine::kBinXYStore + machine::kBinaryIndex[op]), &&bxys_##name},                \
    {uint16_t(machine::kBinTopYStore + machine::kBinaryIndex[op]), &&btys_##name},              \
    {uint16_t(machine::kBinStore + machine::kBinaryIndex[op]), &&bs_##name},
#define MACHINE_ROUTE_COMPARE(op, name, test)                                                   \
    {uint16_t(machine::kBranchXY + 2 * machine::kCompareIndex[op]), &&brxy_##name##_t},         \
    {uint16_t(machine::kBranchXY + 2 * machine::kCompareIndex[op] + 1), &&brxy_##name##_f},     \
    {uint16_t(machine::kBranchTopY + 2 * machine::kCompareIndex[op]), &&brty_##name##_t},       \
    {uint16_t(machine::kBranchTopY + 2 * machine::kCompareIndex[op] + 1), &&brty_##name##_f},   \
    {uint16_t(machine::kBranchStack + 2 * machine::kCompareIndex[op]), &&brs_##name##_t},       \
    {uint16_t(machine::kBranchStack + 2 * machine::kCompareIndex[op] + 1), &&brs_##name##_f},
    const Route routes[] = {
        MACHINE_HANDLERS(MACHINE_ROUTE)
        MACHINE_FUSED_BINARY(MACHINE_ROUTE_BINARY)
        MACHINE_FUSED_COMPARE(MACHINE_ROUTE_COMPARE)
        {kFellOff, &&op_felloff},
        {machine::kMove, &&st_move},
        {machine::kForGe, &&st_for_ge},
        {machine::kForLe, &&st_for_le},
        {machine::kElemLoadTopG, &&st_elem_load_top_g},
        {machine::kElemLoadTopL, &&st_elem_load_top_l},
        {machine::kElemLoadXG, &&st_elem_load_x_g},
        {machine::kElemLoadXL, &&st_elem_load_x_l},
        {machine::kElemStoreTopG, &&st_elem_store_top_g},
        {machine::kElemStoreTopL, &&st_elem_store_top_l},
        {machine::kElemStoreXG, &&st_elem_store_x_g},
        {machine::kElemStoreXL, &&st_elem_store_x_l},
        {machine::kElemStoreXYG, &&st_elem_store_xy_g},
        {machine::kElemStoreXYL, &&st_elem_store_xy_l},
        {machine::kReturnTop, &&st_return_top},
        {machine::kReturnY, &&st_return_y},
        {machine::kLeaveRet, &&st_leave_ret},
        {machine::kCallEnter, &&st_call_enter},
        {machine::kChainPush, &&st_chain},
        {machine::kChainStore, &&st_chain},
    };
#undef MACHINE_ROUTE
#undef MACHINE_ROUTE_BINARY
#undef MACHINE_ROUTE_COMPARE
    void* labels[machine::kStepCount];
    // Any step kind without a route runs as NOP.
    std::fill(std::begin(labels), std::end(labels), &&op_nop);
    for (const Route& r : routes) labels[r.kind] = r.label;
    // Label addresses of this function stay the same from call to call, so handlers are stored in
    // program_ only on the first run.
    if (!threaded_) {
        for (Decoded& d : program_) d.handler = labels[d.kind];
        threaded_ = true;
    }

// The stack grows downward, and sp addresses the top cell.
#define POP() (sp += 4, load32(m + sp - 4))
#define TOP() load32(m + sp)
#define SETTOP(v) store32(m + sp, (v))
#define PUSH(v) (sp -= 4, store32(m + sp, (v)))
#define FAIL(id) do { failId = (id); goto failed; } while (0)
// The fast path needs sp inside the guard window and enough instructions left before a poll for
// the whole step's weight. Otherwise the step's first instruction runs alone through slow.
#define DISPATCH() do {                                                  \
        if (sp - guardLow > guardRange) goto slow;                       \
        const int32_t left_ = untilBreak - int32_t(pc->weight);          \
        if (left_ <= 0) goto slow;                                       \
        untilBreak = left_;                                              \
        goto *pc->handler;                                               \
    } while (0)
#define NEXT() do { ++pc; DISPATCH(); } while (0)
    // A fused step's places: a local's address is checked as LDL and STL check it.
#define PLACE(p) ((fp & (p).mask) + (p).off)
#define READ(v, p) do {                                                              \
        const uint32_t a_ = PLACE(p);                                                \
        if ((a_ & (p).mask) > readLimit) FAIL(kMsgBadAddress);                       \
        (v) = load32(m + a_);                                                        \
    } while (0)
#define WRITE(p, v) do {                                                             \
        const uint32_t a_ = PLACE(p);                                                \
        if (((a_ - dataStart) & (p).mask) > storeRange) FAIL(kMsgBadAddress);        \
        store32(m + a_, (v));                                                        \
    } while (0)
#define MACHINE_MAGIC pc->magic
// Division by -1 is worked out apart because INT_MIN / -1 would trap. Here it wraps to INT_MIN,
// and the remainder is 0.
#define MACHINE_DIVIDE(r, a, b, isDiv) do {                                          \
        if (int32_t(b) == 0) FAIL(kMsgDivisionByZero);                               \
        if (int32_t(b) == -1) r = (isDiv) ? 0u - (a) : 0u;  /* INT_MIN / -1 wraps */ \
        else r = uint32_t((isDiv) ? int32_t(a) / int32_t(b) : int32_t(a) % int32_t(b)); \
    } while (0)
// A frame whose list is still empty is popped directly. A repaint asked for during the procedure
// is done once it returns.
#define LEAVE_FRAME() do {                                                           \
        if (fp < low - 4 || fp > stackTop_ - 4) FAIL(kMsgBadAddress);                \
        sp = fp;                                                                     \
        fp = POP();                                                                  \
        if (!frameHeads_.empty() && frameHeads_.back() == kNoSlot) {                 \
            frameHeads_.pop_back();  /* no texts to release */                       \
            frameLocals_.pop_back();                                                 \
        } else {                                                                     \
            leaveFrame();                                                            \
        }                                                                            \
        if (refreshPending) {                                                        \
            refreshPending = false;                                                  \
            if (env_.editor) env_.editor->repaint();                                 \
        }                                                                            \
    } while (0)
// Example with 2 argument cells: after the return offset is popped, sp is at the top argument.
// target = sp + 4 is the deeper argument's cell, which receives ret, so two cells become one. With
// 0 cells the result is pushed.
#define RETURN_TO_CALLER(cells) do {                                                 \
        uint32_t back = POP();                                                       \
        uint64_t target = uint64_t(sp) + 4ull * (cells) - 4;                         \
        if (target < low - 4 || target + 4 > stackTop_) FAIL(kMsgBadAddress);        \
        sp = uint32_t(target);                                                       \
        SETTOP(ret);                                                                 \
        if (back >= codeEnd || indexAt[back] < 0) FAIL(kMsgJumpOutsideCode);         \
        pc = prog + indexAt[back];                                                   \
        DISPATCH();                                                                  \
    } while (0)
// There must be room for the saved fp and the locals above the lowest stack cell. Locals start
// zeroed. frameLocals_ records where the frame's expression stack begins.
#define ENTER_FRAME(bytes) do {                                                      \
        const uint32_t size_ = (bytes);                                              \
        if (uint64_t(size_) + 4 > sp - stackBase_ - 4) FAIL(kMsgStackOverflow);      \
        PUSH(fp);                                                                    \
        fp = sp;                                                                     \
        sp -= size_;                                                                 \
        if (size_ != 0) {                                                            \
            std::memset(m + sp, 0, size_);                                           \
            charge(size_);                                                           \
        }                                                                            \
        frameHeads_.push_back(kNoSlot);                                              \
        frameLocals_.push_back(sp);                                                  \
    } while (0)

    DISPATCH();

    // The step's first instruction alone, after the checks every instruction gets.
slow:
    // Every single instruction gets the full stack check, and each one counts toward the next
    // poll.
    if (sp - low > stackRange) goto stack_fault;
    if (--untilBreak == 0) goto poll;
    goto *labels[pc->op];

poll:
    untilBreak = kBreakInterval;
    if (env_.host->breakRequested()) {
    broken:
        end = RunEnd::Broken;
        if (shared.silent > 0) --shared.silent;
        if (env_.editor) env_.editor->repaint();
        refreshPending = false;
        goto finished;
    }
    // A budget of 0 means no limit. Otherwise, running out while still above kBreakInterval ends
    // the run as Broken.
    if (budget_) {
        if (budgetLeft_ <= kBreakInterval) { end = RunEnd::Broken; goto finished; }
        budgetLeft_ -= kBreakInterval;
    }
    goto *labels[pc->op];

stack_fault:
    FAIL(sp < low ? kMsgStackOverflow : kMsgBadAddress);

op_nop: NEXT();
// Integer arithmetic wraps modulo 2^32.
op_add: { uint32_t b = POP(); SETTOP(TOP() + b); NEXT(); }
op_sub: { uint32_t b = POP(); SETTOP(TOP() - b); NEXT(); }
op_mul: { uint32_t b = POP(); SETTOP(TOP() * b); NEXT(); }
op_div: {
    const uint32_t b = POP();
    const uint32_t a = TOP();
    uint32_t r;
    MACHINE_DIVIDE(r, a, b, pc->op == OpDiv);
    SETTOP(r);
    NEXT();
}
op_cat: {
    uint32_t bc = POP();
    std::string_view a, b;
    // Text cells that are not valid references stop the run.
    if (!readText(TOP(), a) || !readText(bc, b)) FAIL(kMsgBadTextReference);
    // Both texts stay live and slots never move (deque), so the views hold.
    size_t la = a.size(), lb = b.size();
    uint32_t ref = allocateText(la + lb);
    // allocateText has already set the stop message.
    if (!ref) goto stopped;
    char* dst = texts_[ref & 0xFFFFFFu].buf.data();
    std::memcpy(dst, a.data(), la);
    std::memcpy(dst + la, b.data(), lb);
    uint32_t ac = TOP();
    SETTOP(ref);
    // Both temporaries are dropped after SETTOP, so the scan no longer sees them. If both operands
    // were the same temporary, the second call finds the slot already freed and does nothing.
    dropTemp(ac, sp);
    dropTemp(bc, sp);
    NEXT();
}
// Equality compares raw cells; the ordering tests below compare them as signed.
op_eq: { uint32_t b = POP(); SETTOP(TOP() == b); NEXT(); }
op_ge: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) >= b); NEXT(); }
op_le: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) <= b); NEXT(); }
op_gt: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) > b); NEXT(); }
op_lt: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) < b); NEXT(); }
op_ne: { uint32_t b = POP(); SETTOP(TOP() != b); NEXT(); }
op_scmp: {
    uint32_t bc = POP();
    std::string_view a, b;
    if (!readText(TOP(), a) || !readText(bc, b)) FAIL(kMsgBadTextReference);
    uint32_t op = pc->op;
    bool r;
    // Equality compares bytes exactly. Ordering uses compareTexts under the script's code page.
    if (op == OpSeq || op == OpSne) {
        r = (a == b) == (op == OpSeq);
    } else {
        int c = compareTexts(a, b, env_.codePage);
        r = op == OpSge ? c >= 0 : op == OpSle ? c <= 0 : op == OpSgt ? c > 0 : c < 0;
    }
    uint32_t ac = TOP();
    SETTOP(r);
    dropTemp(ac, sp);
    dropTemp(bc, sp);
    NEXT();
}
op_ldg: PUSH(load32(m + pc->operand)); NEXT();
op_adrg: PUSH(pc->operand); NEXT();
op_push: PUSH(pc->operand); NEXT();
op_ldl: {
    uint32_t a = fp + pc->operand;
    if (a > readLimit) FAIL(kMsgBadAddress);
    PUSH(load32(m + a));
    NEXT();
}
op_ldgx: {
    uint32_t off = pc->operand + TOP();
    // The index on the stack is a byte offset added to the operand.
    if (off > dataRange || !haveData) FAIL(kMsgIndexOutOfRange);
    SETTOP(load32(m + dataStart + off));
    NEXT();
}
op_adrl: PUSH(kMemBase + fp + pc->operand); NEXT();
op_ldlx: {
    uint32_t a = fp + pc->operand + TOP();
    if (a > readLimit) FAIL(kMsgIndexOutOfRange);
    SETTOP(load32(m + a));
    NEXT();
}
op_stg: store32(m + pc->operand, POP()); NEXT();
op_stl: {
    uint32_t a = fp + pc->operand;
    if (a - dataStart > storeRange) FAIL(kMsgBadAddress);
    store32(m + a, POP());
    NEXT();
}
op_stgx: {
    // The index is on top and the value beneath it.
    uint32_t off = pc->operand + POP();
    if (off > dataRange || !haveData) FAIL(kMsgIndexOutOfRange);
    store32(m + dataStart + off, POP());
    NEXT();
}
op_stlx: {
    uint32_t a = fp + pc->operand + POP();
    if (a - dataStart > storeRange) FAIL(kMsgIndexOutOfRange);
    store32(m + a, POP());
    NEXT();
}
op_drop: sp += 4; NEXT();
// ret keeps the result until RET hands it back.
op_retv: ret = POP(); NEXT();
// The returned text moves to the caller's frame list, so leaving this frame does not free it.
op_rets: moveToCaller(TOP()); ret = POP(); NEXT();
op_dup: { uint32_t v = TOP(); PUSH(v); NEXT(); }
op_sst: {
    uint32_t op = pc->op;
    uint32_t a;
    if (op == OpSstg) {
        a = pc->operand;
    } else if (op == OpSstl) {
        a = fp + pc->operand;
    } else {
        // The indexed forms pop the index before the value.
        uint32_t off = POP();
        if (op == OpSstgx) {
            uint32_t rel = pc->operand + off;
            if (rel > dataRange || !haveData) FAIL(kMsgIndexOutOfRange);
            a = dataStart + rel;
        } else {
            a = fp + pc->operand + off;
        }
    }
    if (a - dataStart > storeRange) FAIL(kMsgBadAddress);
    uint32_t v = POP();
    // Only the two global forms store with global ownership.
    storeText(a, v, op == OpSstg || op == OpSstgx);
    NEXT();
}
op_pushs: PUSH(pc->operand); NEXT();
op_sdup: {
    std::string_view v;
    if (!readText(TOP(), v)) FAIL(kMsgBadTextReference);
    size_t n = v.size();
    const char* src = v.data();
    // The copy is a fresh temporary of this frame, and the source is freed if it was a consumed
    // temporary.
    uint32_t ref = allocateText(n);
    if (!ref) goto stopped;
    std::memcpy(texts_[ref & 0xFFFFFFu].buf.data(), src, n);
    uint32_t from = TOP();
    SETTOP(ref);
    dropTemp(from, sp);
    NEXT();
}
op_land: { uint32_t b = POP(); SETTOP(TOP() != 0 && b != 0); NEXT(); }
op_lor: { uint32_t b = POP(); SETTOP(TOP() != 0 || b != 0); NEXT(); }
op_lxor: { uint32_t b = POP(); SETTOP((TOP() != 0) != (b != 0)); NEXT(); }
op_neg: SETTOP(0u - TOP()); NEXT();
op_not: SETTOP(TOP() == 0); NEXT();
op_and: { uint32_t b = POP(); SETTOP(TOP() & b); NEXT(); }
op_or: { uint32_t b = POP(); SETTOP(TOP() | b); NEXT(); }
op_xor: { uint32_t b = POP(); SETTOP(TOP() ^ b); NEXT(); }
op_call:
    // The image offset is pushed rather than the index, so RETURN_TO_CALLER must check it against
    // indexAt. ret starts at 0 for a procedure that sets no value.
    PUSH(offsetOf[pc - prog + 1]);  // the image offset of the next instruction
    ret = 0;
    pc = prog + pc->operand;
    DISPATCH();
op_ret: RETURN_TO_CALLER(pc->operand);
op_builtin: {
    // The registers are stored in members because built-ins pop their arguments through popCell
    // and popText.
    sp_ = sp;
    fp_ = fp;
    result_ = ret;
    // Each built-in call begins with every command slot at -1.
    for (int32_t& slot : shared.commandSlots) slot = -1;
    poppedArgs_.clear();
    if (!callBuiltin(int32_t(pc->operand)) || !stopMessage_.empty()) goto stopped;
    if (breakSeen_) {
        breakSeen_ = false;
        goto broken;
    }
    sp = sp_;
    ret = result_;
    if (sp - low > stackRange) goto stack_fault;
    PUSH(ret);
    // A consumed temporary is freed unless it is the very text the built-in returned.
    for (uint32_t arg : poppedArgs_)
        if (arg != ret) dropTemp(arg, sp);
    NEXT();
}
op_jmp: pc = prog + pc->operand; DISPATCH();
// Any nonzero value counts as true.
op_jt: pc = POP() ? prog + pc->operand : pc + 1; DISPATCH();
op_jf: pc = POP() ? pc + 1 : prog + pc->operand; DISPATCH();
op_enter: ENTER_FRAME(pc->operand); NEXT();
op_leave: LEAVE_FRAME(); NEXT();
// Shift counts are masked to 0 through 31.
op_shl: { uint32_t b = POP(); SETTOP(TOP() << (b & 31)); NEXT(); }
op_shr: { uint32_t b = POP(); SETTOP(TOP() >> (b & 31)); NEXT(); }
// The compare is unsigned, so -1 becomes 0xFFFFFFFF and fails as well.
op_chkx: if (TOP() >= pc->operand) FAIL(kMsgIndexOutOfRange); NEXT();
// Reached by falling past the last instruction, or by a return to codeEnd_.
op_felloff: FAIL(kMsgJumpOutsideCode);
#include "core/script/machine_fused_steps.inc"

op_stop: goto finished;

// Falls through to stopped and then to finished.
failed:
    stopMessage_ = std::string(str(failId));
stopped:
    end = RunEnd::Stopped;
    // The message box shows where the run stopped, when the code map knows the place.
    show(stopMessage_ + placeOfStop(size_t(pc - prog)));
finished:
#undef POP
#undef TOP
#undef SETTOP
#undef PUSH
#undef FAIL
#undef DISPATCH
#undef NEXT
#undef PLACE
#undef READ
#undef WRITE
#undef MACHINE_DIVIDE
#undef MACHINE_MAGIC
#undef LEAVE_FRAME
#undef RETURN_TO_CALLER
#undef ENTER_FRAME
    // The registers are written back, and all frames are released even after a stop.
    sp_ = sp;
    fp_ = fp;
    result_ = ret;
    while (!frameHeads_.empty()) leaveFrame();
    if (refreshPending && env_.editor) env_.editor->repaint();
    refreshPending = false;
    shared.running = false;
    return end;
}

bool ScriptMachine::callBuiltin(int number) { return runBuiltin(number, *this); }

#undef MACHINE_HANDLERS

}  // namespace tirn::script
