// Picks the fused steps of a decoded program: the shapes the compiler emits
// for loads, arithmetic, stores, compare-and-branch, For loops, array
// elements, calls and returns, each run as one step that reads and writes
// variables and constants in place.
#include <algorithm>
#include <unordered_map>

#include "core/script/machine_steps.h"

namespace tirn::script::machine {
namespace {

// How an instruction moves the stack pointer, in cells (+ pushes); kOpaque
// for those whose fused code checks the stack itself (ENTER, LEAVE, RET).
constexpr int8_t kOpaque = 100;
constexpr std::array<int8_t, 256> kStackEffect = [] {
    std::array<int8_t, 256> effect{};
    for (uint8_t op : {OpLdg, OpAdrg, OpPush, OpLdl, OpAdrl, OpPushs, OpDup, OpCall}) effect[op] = 1;
    for (uint8_t op : kFusedBinary) effect[op] = -1;
    for (uint8_t op : {OpStg, OpStl, OpDrop, OpRetv, OpJt, OpJf}) effect[op] = -1;
    for (uint8_t op : {OpStgx, OpStlx}) effect[op] = -2;
    for (uint8_t op : {OpEnter, OpLeave, OpRet}) effect[op] = kOpaque;
    return effect;
}();

constexpr int kMaxJumpsFollowed = 4;
constexpr uint32_t kMaxWeight = 40;

// Walks the program from one entry, taking instructions that fit a shape and
// following plain jumps between them; records how far the stack moves.
class Cursor {
public:
    Cursor(const std::vector<Decoded>& program, size_t at, std::vector<uint32_t>& pool,
           std::unordered_map<uint32_t, uint32_t>& poolIndex, const DecodeLayout& layout)
        : program_(program), at_(at), pool_(pool), poolIndex_(poolIndex), layout_(layout) {}

    // ---- single instructions ----
    bool op(uint8_t opcode) {
        if (current().op != opcode) return false;
        take();
        return true;
    }
    bool variable(Place& p) {
        const Decoded& d = current();
        if (d.op == OpLdl) p = {d.operand, ~0u};
        else if (d.op == OpLdg) p = {d.operand, 0};
        else return false;
        take();
        return true;
    }
    bool constant(uint32_t& k) {
        if (current().op != OpPush) return false;
        k = current().operand;
        take();
        return true;
    }
    bool source(Place& p) {
        uint32_t k;
        if (variable(p)) return true;
        if (!constant(k)) return false;
        p = {pooled(k), 0};
        return true;
    }
    bool store(Place& p) {
        const Decoded& d = current();
        if (d.op == OpStl) p = {d.operand, ~0u};
        else if (d.op == OpStg) p = {d.operand, 0};
        else return false;
        take();
        return true;
    }
    bool binary(uint16_t& index) { return inTable(kBinaryIndex, index); }
    bool compare(uint16_t& index) { return inTable(kCompareIndex, index); }
    bool branch(bool& onFalse, uint32_t& target) {
        const Decoded& d = current();
        if (d.op != OpJt && d.op != OpJf) return false;
        onFalse = d.op == OpJf;
        target = d.operand;
        take();
        weightAtBranch_ = weight_;
        return true;
    }
    bool ret(uint32_t& cells) {
        if (current().op != OpRet) return false;
        cells = current().operand;
        take();
        return true;
    }

    // ---- array elements ----
    // Any number of "PUSH k; ADD" or "PUSH k; SUB" after an index, summed.
    void indexBias(uint32_t& bias) {
        bias = 0;
        for (;;) {
            const Cursor before = *this;
            uint32_t k;
            if (constant(k) && op(OpAdd)) {
                bias += k;
                continue;
            }
            before.restore(*this);
            if (constant(k) && op(OpSub)) {
                bias -= k;
                continue;
            }
            before.restore(*this);
            return;
        }
    }
    // "CHKX n; PUSH scale; MUL": the index check and the scaling.
    bool checkAndScale(uint32_t& count, uint32_t& scale) {
        if (current().op != OpChkx) return false;
        count = current().operand;
        take();
        return constant(scale) && op(OpMul);
    }
    // LDGX/LDLX (load) or STGX/STLX: the array's place; a global array only
    // when every index CHKX lets through stays inside the data segment.
    bool element(bool load, uint32_t count, uint32_t scale, Place& base, bool& local) {
        const Decoded& d = current();
        const uint8_t global = load ? OpLdgx : OpStgx, inFrame = load ? OpLdlx : OpStlx;
        if (d.op == inFrame) {
            base = {d.operand, ~0u};
            local = true;
        } else if (d.op == global && count > 0 &&
                   uint64_t(d.operand) + uint64_t(count - 1) * scale + 4 <= layout_.dataSize) {
            base = {layout_.dataStart + d.operand, 0};
            local = false;
        } else {
            return false;
        }
        take();
        return true;
    }

    // ---- the step as a whole ----
    // Puts `into` back where this copy of it was.
    void restore(Cursor& into) const {
        into.at_ = at_;
        into.weight_ = weight_;
        into.jumps_ = jumps_;
        into.depth_ = depth_;
        into.peak_ = peak_;
        into.trough_ = trough_;
        into.tracking_ = tracking_;
    }

    // The entry after the step, following jumps, as the step's continuation.
    uint32_t finish() {
        current();
        return uint32_t(at_);
    }
    uint32_t weight() const { return weight_; }
    uint32_t refund() const { return weightAtBranch_ ? weight_ - weightAtBranch_ : 0; }
    bool fits() const { return peak_ <= int(kMaxFusedPush) && -trough_ <= int(kMaxFusedPop) && weight_ <= kMaxWeight; }

private:
    const Decoded& current() {
        while (program_[at_].op == OpJmp && jumps_ < kMaxJumpsFollowed) {
            at_ = program_[at_].operand;
            ++weight_;
            ++jumps_;
        }
        return program_[at_];
    }
    void take() {
        const int8_t effect = kStackEffect[program_[at_].op];
        if (effect == kOpaque) tracking_ = false;
        if (tracking_) {
            depth_ += effect;
            peak_ = std::max(peak_, depth_);
            trough_ = std::min(trough_, depth_);
        }
        ++weight_;
        ++at_;
    }
    bool inTable(const std::array<int8_t, 256>& table, uint16_t& index) {
        const int8_t i = table[current().op];
        if (i < 0) return false;
        index = uint16_t(i);
        take();
        return true;
    }
    uint32_t pooled(uint32_t k) {
        auto [it, added] = poolIndex_.try_emplace(k, uint32_t(pool_.size()));
        if (added) pool_.push_back(k);
        return layout_.poolStart + 4 * it->second;
    }
    const std::vector<Decoded>& program_;
    size_t at_;
    std::vector<uint32_t>& pool_;
    std::unordered_map<uint32_t, uint32_t>& poolIndex_;
    const DecodeLayout& layout_;
    uint32_t weight_ = 0, weightAtBranch_ = 0;
    int jumps_ = 0, depth_ = 0, peak_ = 0, trough_ = 0;
    bool tracking_ = true;
};

// What a shape found: the fields of the fused step, and its number.
struct Found {
    Decoded step;
    uint32_t target = 0;
    std::vector<ChainLink> links;
};

uint16_t branchKind(uint16_t base, uint16_t compare, bool onFalse) {
    return uint16_t(base + compare * 2 + (onFalse ? 1 : 0));
}

using Shape = bool (*)(Cursor&, Found&);

// The end of an element access after its index: any bias, "CHKX n; PUSH
// scale; MUL" and the load or store; the step `globalKind`, or the local
// array's form after it.
bool elementShape(Cursor& c, Found& f, bool load, uint16_t globalKind) {
    bool local;
    c.indexBias(f.step.k);
    if (!(c.checkAndScale(f.step.n, f.step.scale) && c.element(load, f.step.n, f.step.scale, f.step.z, local)))
        return false;
    f.step.kind = uint16_t(globalKind + (local ? 1 : 0));
    return true;
}

// Longer shapes first: the first that matches at an entry is used.
constexpr Shape kShapes[] = {
    // For loop end: LDx v; Y; GE|LE; JT out; LDx v; PUSH step; ADD; STx v
    [](Cursor& c, Found& f) {
        uint16_t cmp;
        bool onFalse;
        Place again, stored;
        uint32_t step;
        if (!(c.variable(f.step.x) && c.source(f.step.y) && c.compare(cmp) && c.branch(onFalse, f.target) &&
              c.variable(again) && c.constant(step) && c.op(OpAdd) && c.store(stored)))
            return false;
        const uint8_t compareOp = kFusedCompare[cmp];
        if (onFalse || again != f.step.x || stored != f.step.x || (compareOp != OpGe && compareOp != OpLe))
            return false;
        f.step.kind = compareOp == OpGe ? kForGe : kForLe;
        f.step.k = step;
        return true;
    },
    // Element stores and loads, the index from a place or the stack.
    [](Cursor& c, Found& f) {
        return c.source(f.step.y) && c.variable(f.step.x) && elementShape(c, f, false, kElemStoreXYG);
    },
    [](Cursor& c, Found& f) { return c.variable(f.step.x) && elementShape(c, f, false, kElemStoreXG); },
    [](Cursor& c, Found& f) { return c.variable(f.step.x) && elementShape(c, f, true, kElemLoadXG); },
    [](Cursor& c, Found& f) { return elementShape(c, f, false, kElemStoreTopG); },
    [](Cursor& c, Found& f) { return elementShape(c, f, true, kElemLoadTopG); },
    // A chain of two or more operations on places, pushed or stored.
    [](Cursor& c, Found& f) {
        if (!c.source(f.step.x)) return false;
        while (f.links.size() < kMaxChainLinks) {
            const Cursor before = c;
            ChainLink link;
            if (!(c.source(link.y) && c.binary(link.binary))) {
                before.restore(c);
                break;
            }
            f.links.push_back(link);
        }
        if (f.links.size() < 2) return false;
        f.step.kind = c.store(f.step.z) ? kChainStore : kChainPush;
        return true;
    },
    // Compare and branch, arithmetic, moves.
    [](Cursor& c, Found& f) {
        uint16_t cmp;
        bool onFalse;
        if (!(c.source(f.step.x) && c.source(f.step.y) && c.compare(cmp) && c.branch(onFalse, f.target))) return false;
        f.step.kind = branchKind(kBranchXY, cmp, onFalse);
        return true;
    },
    [](Cursor& c, Found& f) {
        uint16_t bin;
        if (!(c.source(f.step.x) && c.source(f.step.y) && c.binary(bin))) return false;
        f.step.kind = uint16_t((c.store(f.step.z) ? kBinXYStore : kBinXY) + bin);
        return true;
    },
    [](Cursor& c, Found& f) {
        uint16_t cmp;
        bool onFalse;
        if (!(c.source(f.step.y) && c.compare(cmp) && c.branch(onFalse, f.target))) return false;
        f.step.kind = branchKind(kBranchTopY, cmp, onFalse);
        return true;
    },
    [](Cursor& c, Found& f) {
        uint16_t bin;
        if (!(c.source(f.step.y) && c.binary(bin))) return false;
        f.step.kind = uint16_t((c.store(f.step.z) ? kBinTopYStore : kBinTopY) + bin);
        return true;
    },
    [](Cursor& c, Found& f) {
        uint16_t cmp;
        bool onFalse;
        if (!(c.compare(cmp) && c.branch(onFalse, f.target))) return false;
        f.step.kind = branchKind(kBranchStack, cmp, onFalse);
        return true;
    },
    [](Cursor& c, Found& f) {
        uint16_t bin;
        if (!(c.binary(bin) && c.store(f.step.z))) return false;
        f.step.kind = uint16_t(kBinStore + bin);
        return true;
    },
    [](Cursor& c, Found& f) {
        if (!(c.source(f.step.x) && c.store(f.step.z))) return false;
        f.step.kind = kMove;
        return true;
    },
    // Returns and calls.
    [](Cursor& c, Found& f) {
        if (!(c.source(f.step.y) && c.op(OpRetv) && c.op(OpLeave) && c.ret(f.step.k))) return false;
        f.step.kind = kReturnY;
        return true;
    },
    [](Cursor& c, Found& f) {
        if (!(c.op(OpRetv) && c.op(OpLeave) && c.ret(f.step.k))) return false;
        f.step.kind = kReturnTop;
        return true;
    },
    [](Cursor& c, Found& f) {
        if (!(c.op(OpLeave) && c.ret(f.step.k))) return false;
        f.step.kind = kLeaveRet;
        return true;
    },
};

// A division or remainder whose divisor (place y) is a constant of 2 or
// more becomes its by-reciprocal form: the binary operation's new place in
// kFusedBinary and the reciprocal, or false.
bool divideByConstant(uint16_t& binary, const Place& y, uint64_t& magic, const std::vector<uint32_t>& pool,
                      const DecodeLayout& layout) {
    if (y.mask != 0 || y.off < layout.poolStart) return false;
    const uint32_t divisor = pool[(y.off - layout.poolStart) / 4];
    if (divisor < 2 || divisor > 0x7FFFFFFFu) return false;
    if (binary == uint16_t(kBinaryIndex[OpDiv])) binary = uint16_t(kBinaryIndex[kDivByConstant]);
    else if (binary == uint16_t(kBinaryIndex[OpMod])) binary = uint16_t(kBinaryIndex[kModByConstant]);
    else return false;
    magic = reciprocalOf(divisor);
    return true;
}

void divideByConstant(Decoded& step, const std::vector<uint32_t>& pool, const DecodeLayout& layout) {
    if (step.kind < kBinXY || step.kind >= kBinStore) return;
    const uint16_t base = uint16_t(step.kind - (step.kind - kBinXY) % kBinaryCount);
    uint16_t binary = uint16_t(step.kind - base);
    if (divideByConstant(binary, step.y, step.magic, pool, layout)) step.kind = uint16_t(base + binary);
}

}  // namespace

void fuseSteps(std::vector<Decoded>& program, std::vector<uint32_t>& pool, std::vector<ChainLink>& links,
               const DecodeLayout& layout) {
    std::unordered_map<uint32_t, uint32_t> poolIndex;
    std::vector<uint32_t> next(program.size()), target(program.size());
    for (size_t i = 0; i + 1 < program.size(); ++i) {
        Decoded& d = program[i];
        // A call straight into its procedure's ENTER makes the frame at once.
        if (d.op == OpCall && program[d.operand].op == OpEnter) {
            d.kind = kCallEnter;
            d.weight = 2;
            d.k = (*layout.offsetOf)[i + 1];
            d.n = program[d.operand].operand;
            next[i] = d.operand + 1;
            continue;
        }
        for (Shape shape : kShapes) {
            Cursor c(program, i, pool, poolIndex, layout);
            Found f;
            if (!shape(c, f)) continue;
            const uint32_t after = c.finish();
            if (!c.fits()) continue;
            d.kind = f.step.kind;
            d.x = f.step.x;
            d.y = f.step.y;
            d.z = f.step.z;
            d.k = f.step.k;
            d.n = f.step.n;
            d.scale = f.step.scale;
            d.magic = 0;
            divideByConstant(d, pool, layout);
            if (!f.links.empty()) {
                d.k = uint32_t(links.size());
                d.scale = uint32_t(f.links.size());
                for (ChainLink& link : f.links) {
                    divideByConstant(link.binary, link.y, link.magic, pool, layout);
                    links.push_back(link);
                }
            }
            d.weight = uint8_t(c.weight());
            d.refund = uint8_t(c.refund());
            next[i] = after;
            target[i] = f.target;
            break;
        }
    }
    for (size_t i = 0; i + 1 < program.size(); ++i) {
        if (program[i].kind < 256) continue;
        program[i].next = &program[next[i]];
        program[i].target = &program[target[i]];
    }
}

}  // namespace tirn::script::machine
