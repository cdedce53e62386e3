// The interpreter loop, the image check, and text ownership (temporaries per
// frame, texts owned by variables, hand-over on RETS).
#include "core/script/machine.h"

#include <cstring>

#include "core/app/string_table.h"
#include "core/script/builtins.h"
#include "core/script/messages.h"
#include "core/script/opcodes.h"
#include "core/script/text_compare.h"

namespace tirn::script {
namespace {

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
constexpr uint32_t kMaxStack = 16u << 20;
constexpr uint32_t kMaxImage = 64u << 20;
constexpr uint32_t kStackSlack = 16;        // above the stack top, inside our memory
constexpr uint32_t kMaxSlots = 1u << 24;
constexpr uint32_t kBreakInterval = 1000;

inline uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t* p, uint32_t v) { std::memcpy(p, &v, 4); }

}  // namespace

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

bool ScriptMachine::validate(std::string* whyNot) {
    auto bad = [&](const char* why) {
        if (whyNot) *whyNot = why;
        return false;
    };
    const size_t size = mem_.size();
    if (size < kHeaderSize || std::memcmp(mem_.data(), "Tirn", 5) != 0) return bad("no \"Tirn\" header");
    if (size > kMaxImage) return bad("too large");
    codeEnd_ = readLe32(&mem_[kCodeEndOffset]);
    uint32_t dataSize = readLe32(&mem_[kDataSizeOffset]);
    uint32_t stack = readLe32(&mem_[kStackSizeOffset]);
    if (codeEnd_ <= kHeaderSize || codeEnd_ > size) return bad("code size outside the file");
    if (uint64_t(codeEnd_) + dataSize != size) return bad("data size does not match the file length");
    if (stack == 0) {
        stack = kDefaultStack;
        writeLe32(&mem_[kStackSizeOffset], stack);
    }
    if (stack > kMaxStack || stack < 64) return bad("stack size out of range");
    dataStart_ = codeEnd_;
    dataEnd_ = uint32_t(size);
    const char* t = reinterpret_cast<const char*>(&mem_[kTitleOffset]);
    title_.assign(t, strnlen(t, kTitleMax));

    // Decode the code once: every instruction must lie inside it, and every
    // static jump must land on an instruction.
    starts_.assign(codeEnd_, 0);
    for (uint32_t ip = kHeaderSize; ip < codeEnd_;) {
        starts_[ip] = 1;
        uint8_t op = mem_[ip];
        uint32_t len = hasOperand(op) ? 5 : 1;
        if (uint64_t(ip) + len > codeEnd_) return bad("an instruction runs past the code");
        if (len == 5) {
            uint32_t operand = readLe32(&mem_[ip + 1]);
            switch (op) {
            case OpLdg: case OpStg: case OpSstg:
                if (uint64_t(operand) + 4 > dataSize) return bad("a data operand is outside the data segment");
                break;
            case OpAdrg: case OpLdgx: case OpStgx: case OpSstgx:
                if (operand > dataSize) return bad("a data operand is outside the data segment");
                break;
            case OpPushs:
                if (operand >= dataSize ||
                    !std::memchr(&mem_[dataStart_ + operand], 0, dataSize - operand))
                    return bad("a text constant has no terminating zero");
                break;
            default: break;
            }
        }
        ip += len;
    }
    for (uint32_t ip = kHeaderSize; ip < codeEnd_; ip += hasOperand(mem_[ip]) ? 5 : 1) {
        uint8_t op = mem_[ip];
        if (op == OpJmp || op == OpJt || op == OpJf || op == OpCall) {
            uint32_t target = readLe32(&mem_[ip + 1]);
            if (target >= codeEnd_ || !starts_[target]) return bad("a jump leaves the code");
        }
    }
    stackBase_ = (uint32_t(size) + 3u) & ~3u;
    stackTop_ = stackBase_ + stack;
    mem_.resize(stackTop_ + kStackSlack, 0);
    return true;
}

// ---- texts ---------------------------------------------------------------

uint32_t ScriptMachine::refOf(uint32_t index) const {
    return kTextBase | uint32_t(texts_[index].gen & 0x7F) << 24 | index;
}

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
    textBytes_ -= s.buf.capacity();
    s.buf.assign(size + 1, '\0');
    textBytes_ += s.buf.capacity();
    s.state = Temp;
    link(index, int32_t(frameHeads_.size()) - 1);
    return refOf(index);
}

void ScriptMachine::setResultText(std::string_view bytes) {
    uint32_t ref = allocateText(bytes.size());
    if (ref) std::memcpy(texts_[ref & 0xFFFFFFu].buf.data(), bytes.data(), bytes.size());
    result_ = ref;
}

bool ScriptMachine::readText(uint32_t cell, std::string_view& out) const {
    if (cell == 0 || cell == kEmptyText) {
        out = {};
        return true;
    }
    if (cell & kTextBase) {
        const TextSlot* s = slotOf(cell);
        if (!s) return false;
        out = std::string_view(s->buf.data(), std::strlen(s->buf.data()));
        return true;
    }
    uint32_t a = cell - kMemBase;
    if (cell < kMemBase || a < dataStart_ || a >= mem_.size()) return false;
    const void* z = std::memchr(&mem_[a], 0, mem_.size() - a);
    if (!z) return false;
    out = std::string_view(reinterpret_cast<const char*>(&mem_[a]),
                           static_cast<const uint8_t*>(z) - &mem_[a]);
    return true;
}

char* ScriptMachine::writableText(uint32_t cell, size_t& size) {
    if (TextSlot* s = slotOf(cell)) {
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
    if (TextSlot* s = slotOf(cell)) return s->buf.data();
    if (cell == kEmptyText) return &mem_[4];
    uint32_t a = cell - kMemBase;
    if (cell >= kMemBase && cell < kTextBase && a >= dataStart_ && a < mem_.size()) return &mem_[a];
    isPointer = false;
    return nullptr;
}

// A text store into a variable: the variable gives up the text it owned and
// takes over the new one from the frame's temporaries. A String parameter
// holds the caller's text, which this frame does not own and so never frees.
void ScriptMachine::storeText(uint32_t addr, uint32_t value, bool global) {
    int32_t frame = int32_t(frameHeads_.size()) - 1;
    uint32_t old = load32(&mem_[addr]);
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

void ScriptMachine::leaveFrame() {
    if (frameHeads_.empty()) return;
    uint32_t i = frameHeads_.back();
    while (i != kNoSlot) {
        uint32_t next = texts_[i].next;
        texts_[i].frame = -1;  // the list goes away as a whole
        freeSlot(i);
        i = next;
    }
    frameHeads_.pop_back();
}

void ScriptMachine::moveToCaller(uint32_t cell) {
    TextSlot* s = slotOf(cell);
    int32_t frame = int32_t(frameHeads_.size()) - 1;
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
    return v;
}

std::string ScriptMachine::popText() {
    uint32_t cell = popCell();
    std::string_view v;
    if (readText(cell, v)) return std::string(v);
    env_.host->messageBox(str(kMsgIllegalMemoryAccess), str(kMsgCaption), MbOk | MbIconExclamation);
    return {};
}

void ScriptMachine::stop(std::string message) {
    if (stopMessage_.empty()) stopMessage_ = std::move(message);
}

void ScriptMachine::show(const std::string& text) {
    lastMessage_ = text;
    env_.host->messageBox(text, str(kMsgCaption), MbOk | MbIconStop);
}

void ScriptMachine::fail(int messageId) { stop(std::string(str(messageId))); }

// ---- the loop ----------------------------------------------------------------

RunEnd ScriptMachine::run() {
    ScriptShared& shared = *env_.shared;
    shared.running = true;
    while (!frameHeads_.empty()) leaveFrame();  // a resident run may have been cut off
    stopMessage_.clear();
    lastMessage_.clear();
    ip_ = kHeaderSize;
    sp_ = fp_ = stackTop_;
    env_.host->breakRequested();  // forget a press from before this run

    uint8_t* const m = mem_.data();
    const uint8_t* const starts = starts_.data();
    const uint32_t codeEnd = codeEnd_;
    const uint32_t dataStart = dataStart_;
    const uint32_t dataEnd = dataEnd_;
    const uint32_t memSize = uint32_t(mem_.size());
    const uint32_t low = stackBase_ + 4;
    const uint32_t stackRange = stackTop_ - low;
    const uint32_t storeRange = memSize - 4 - dataStart;   // stores land in data or stack
    const uint32_t dataRange = dataEnd - 4 - dataStart;    // valid when dataEnd >= dataStart + 4
    const bool haveData = dataEnd >= dataStart + 4;
    uint32_t ip = ip_, sp = sp_, fp = fp_;
    uint32_t ret = 0;
    uint32_t untilBreak = kBreakInterval;
    uint64_t budget = budget_;
    RunEnd end = RunEnd::Finished;
    int failId = 0;

#define POP() (sp += 4, load32(m + sp - 4))
#define TOP() load32(m + sp)
#define SETTOP(v) store32(m + sp, (v))
#define PUSH(v) (sp -= 4, store32(m + sp, (v)))
#define OPERAND() load32(m + ip + 1)
#define FAIL(id) do { failId = (id); goto failed; } while (0)
#define LOAD_AT(addr) do { uint32_t a_ = (addr); if (a_ > memSize - 4) FAIL(kMsgBadAddress); PUSH(load32(m + a_)); } while (0)

    for (;;) {
        if (sp - low > stackRange) {
            if (sp < low) FAIL(kMsgStackOverflow);
            FAIL(kMsgBadAddress);
        }
        if (ip >= codeEnd) FAIL(kMsgJumpOutsideCode);
        if (--untilBreak == 0) {
            untilBreak = kBreakInterval;
            if (env_.host->breakRequested()) {
                end = RunEnd::Broken;
                if (shared.silent > 0) --shared.silent;
                if (env_.editor) env_.editor->repaint();
                refreshPending = false;
                break;
            }
            if (budget) {
                if (budget <= kBreakInterval) { end = RunEnd::Broken; break; }
                budget -= kBreakInterval;
            }
        }
        const uint8_t op = m[ip];
        switch (op) {
        case OpAdd: { uint32_t b = POP(); SETTOP(TOP() + b); ip += 1; break; }
        case OpSub: { uint32_t b = POP(); SETTOP(TOP() - b); ip += 1; break; }
        case OpMul: { uint32_t b = POP(); SETTOP(TOP() * b); ip += 1; break; }
        case OpDiv: case OpMod: {
            int32_t b = int32_t(POP());
            int32_t a = int32_t(TOP());
            if (b == 0) FAIL(kMsgDivisionByZero);
            int32_t r;
            if (b == -1) r = op == OpDiv ? int32_t(0u - uint32_t(a)) : 0;  // INT_MIN / -1 wraps
            else r = op == OpDiv ? a / b : a % b;
            SETTOP(uint32_t(r));
            ip += 1;
            break;
        }
        case OpCat: {
            uint32_t bc = POP();
            uint32_t ac = TOP();
            std::string_view a, b;
            if (!readText(ac, a) || !readText(bc, b)) FAIL(kMsgBadTextReference);
            // Allocation may reuse a slot but never moves one (deque), yet a
            // view into a freed slot would: both texts stay live here.
            size_t la = a.size(), lb = b.size();
            uint32_t frame = uint32_t(frameHeads_.size());
            (void)frame;
            uint32_t ref = allocateText(la + lb);
            if (!ref) { sp_ = sp; goto stopped; }
            char* dst = texts_[ref & 0xFFFFFFu].buf.data();
            std::memcpy(dst, a.data(), la);
            std::memcpy(dst + la, b.data(), lb);
            SETTOP(ref);
            ip += 1;
            break;
        }
        case OpEq: { uint32_t b = POP(); SETTOP(TOP() == b); ip += 1; break; }
        case OpGe: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) >= b); ip += 1; break; }
        case OpLe: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) <= b); ip += 1; break; }
        case OpGt: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) > b); ip += 1; break; }
        case OpLt: { int32_t b = int32_t(POP()); SETTOP(int32_t(TOP()) < b); ip += 1; break; }
        case OpNe: { uint32_t b = POP(); SETTOP(TOP() != b); ip += 1; break; }
        case OpSeq: case OpSge: case OpSle: case OpSgt: case OpSlt: case OpSne: {
            uint32_t bc = POP();
            std::string_view a, b;
            if (!readText(TOP(), a) || !readText(bc, b)) FAIL(kMsgBadTextReference);
            bool r;
            if (op == OpSeq || op == OpSne) {
                r = (a == b) == (op == OpSeq);
            } else {
                int c = compareTexts(a, b, env_.codePage);
                r = op == OpSge ? c >= 0 : op == OpSle ? c <= 0 : op == OpSgt ? c > 0 : c < 0;
            }
            SETTOP(r);
            ip += 1;
            break;
        }
        case OpLdg: PUSH(load32(m + dataStart + OPERAND())); ip += 5; break;
        case OpAdrg: PUSH(kMemBase + dataStart + OPERAND()); ip += 5; break;
        case OpPush: PUSH(OPERAND()); ip += 5; break;
        case OpLdl: { uint32_t a = fp + OPERAND(); if (a > memSize - 4) FAIL(kMsgBadAddress); PUSH(load32(m + a)); ip += 5; break; }
        case OpLdgx: {
            uint32_t off = dataStart + OPERAND() + TOP() - dataStart;  // relative to data
            if (!haveData || off > dataRange) FAIL(kMsgIndexOutOfRange);
            SETTOP(load32(m + dataStart + off));
            ip += 5;
            break;
        }
        case OpAdrl: PUSH(kMemBase + fp + OPERAND()); ip += 5; break;
        case OpLdlx: {
            uint32_t a = fp + OPERAND() + TOP();
            if (a > memSize - 4) FAIL(kMsgIndexOutOfRange);
            SETTOP(load32(m + a));
            ip += 5;
            break;
        }
        case OpStg: store32(m + dataStart + OPERAND(), POP()); ip += 5; break;
        case OpStl: {
            uint32_t a = fp + OPERAND();
            if (a - dataStart > storeRange) FAIL(kMsgBadAddress);
            store32(m + a, POP());
            ip += 5;
            break;
        }
        case OpStgx: {
            uint32_t off = OPERAND() + POP();
            if (!haveData || off > dataRange) FAIL(kMsgIndexOutOfRange);
            store32(m + dataStart + off, POP());
            ip += 5;
            break;
        }
        case OpStlx: {
            uint32_t a = fp + OPERAND() + POP();
            if (a - dataStart > storeRange) FAIL(kMsgIndexOutOfRange);
            store32(m + a, POP());
            ip += 5;
            break;
        }
        case OpDrop: sp += 4; ip += 1; break;
        case OpRetv: ret = POP(); ip += 1; break;
        case OpRets: moveToCaller(TOP()); ret = POP(); ip += 1; break;
        case OpDup: { uint32_t v = TOP(); PUSH(v); ip += 1; break; }
        case OpSstg: case OpSstgx: case OpSstl: case OpSstlx: {
            uint32_t a;
            if (op == OpSstg) a = dataStart + OPERAND();
            else if (op == OpSstl) a = fp + OPERAND();
            else {
                uint32_t off = POP();
                if (op == OpSstgx) {
                    uint32_t rel = OPERAND() + off;
                    if (!haveData || rel > dataRange) FAIL(kMsgIndexOutOfRange);
                    a = dataStart + rel;
                } else {
                    a = fp + OPERAND() + off;
                }
            }
            if (a - dataStart > storeRange) FAIL(kMsgBadAddress);
            uint32_t v = POP();
            storeText(a, v, op == OpSstg || op == OpSstgx);
            ip += 5;
            break;
        }
        case OpPushs: PUSH(kMemBase + dataStart + OPERAND()); ip += 5; break;
        case OpSdup: {
            std::string_view v;
            if (!readText(TOP(), v)) FAIL(kMsgBadTextReference);
            size_t n = v.size();
            const char* src = v.data();
            uint32_t ref = allocateText(n);
            if (!ref) { sp_ = sp; goto stopped; }
            std::memcpy(texts_[ref & 0xFFFFFFu].buf.data(), src, n);
            SETTOP(ref);
            ip += 1;
            break;
        }
        case OpLand: { uint32_t b = POP(); SETTOP(TOP() != 0 && b != 0); ip += 1; break; }
        case OpLor: { uint32_t b = POP(); SETTOP(TOP() != 0 || b != 0); ip += 1; break; }
        case OpLxor: { uint32_t b = POP(); SETTOP((TOP() != 0) != (b != 0)); ip += 1; break; }
        case OpNeg: SETTOP(0u - TOP()); ip += 1; break;
        case OpNot: SETTOP(TOP() == 0); ip += 1; break;
        case OpAnd: { uint32_t b = POP(); SETTOP(TOP() & b); ip += 1; break; }
        case OpOr: { uint32_t b = POP(); SETTOP(TOP() | b); ip += 1; break; }
        case OpXor: { uint32_t b = POP(); SETTOP(TOP() ^ b); ip += 1; break; }
        case OpCall: PUSH(ip + 5); ret = 0; ip = OPERAND(); break;
        case OpRet: {
            uint32_t back = POP();
            uint64_t target = uint64_t(sp) + 4ull * OPERAND() - 4;
            if (target < low - 4 || target + 4 > stackTop_) FAIL(kMsgBadAddress);
            sp = uint32_t(target);
            SETTOP(ret);
            if (back >= codeEnd || !starts[back]) FAIL(kMsgJumpOutsideCode);
            ip = back;
            break;
        }
        case OpBuiltin: {
            int number = int32_t(OPERAND());
            ip += 5;
            sp_ = sp; fp_ = fp; ip_ = ip;
            result_ = ret;
            for (int32_t& slot : shared.commandSlots) slot = -1;
            if (!callBuiltin(number)) { goto stopped; }
            if (!stopMessage_.empty()) goto stopped;
            sp = sp_;
            ret = result_;
            if (sp - low > stackRange) FAIL(sp < low ? kMsgStackOverflow : kMsgBadAddress);
            PUSH(ret);
            break;
        }
        case OpJmp: ip = OPERAND(); break;
        case OpJt: ip = POP() ? OPERAND() : ip + 5; break;
        case OpJf: ip = POP() ? ip + 5 : OPERAND(); break;
        case OpEnter: {
            uint32_t size = OPERAND();
            if (uint64_t(size) + 4 > sp - stackBase_ - 4) FAIL(kMsgStackOverflow);
            PUSH(fp);
            fp = sp;
            sp -= size;
            std::memset(m + sp, 0, size);
            frameHeads_.push_back(kNoSlot);
            ip += 5;
            break;
        }
        case OpLeave: {
            if (fp < low - 4 || fp > stackTop_ - 4) FAIL(kMsgBadAddress);
            sp = fp;
            fp = POP();
            leaveFrame();
            if (refreshPending) {
                refreshPending = false;
                if (env_.editor) env_.editor->repaint();
            }
            ip += 1;
            break;
        }
        case OpShl: { uint32_t b = POP(); SETTOP(TOP() << (b & 31)); ip += 1; break; }
        case OpShr: { uint32_t b = POP(); SETTOP(TOP() >> (b & 31)); ip += 1; break; }
        case OpChkx: if (TOP() >= OPERAND()) FAIL(kMsgIndexOutOfRange); ip += 5; break;
        case OpStop: goto finished;
        default:
            ip += hasOperand(op) ? 5 : 1;
            break;
        }
    }
    goto finished;

failed:
    stopMessage_ = std::string(str(failId));
stopped:
    end = RunEnd::Stopped;
    show(stopMessage_);
finished:
#undef POP
#undef TOP
#undef SETTOP
#undef PUSH
#undef OPERAND
#undef FAIL
#undef LOAD_AT
    sp_ = sp; fp_ = fp; ip_ = ip; result_ = ret;
    (void)dataRange;
    while (!frameHeads_.empty()) leaveFrame();
    if (refreshPending && env_.editor) env_.editor->repaint();
    refreshPending = false;
    shared.running = false;
    return end;
}

bool ScriptMachine::callBuiltin(int number) { return runBuiltin(number, *this); }

}  // namespace tirn::script
