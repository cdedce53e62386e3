// Line numbers to lines and back: blocks of lines with counts in a Fenwick tree
// and a table from each block's first line to the block.
#include "core/document/line_number_index.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace tirn {

namespace {
// A block longer than this is cut at the next lookup: a lookup walks at most
// half a block, and a block is cut once per kBlockLines lines put into it.
constexpr uint32_t kLongestBlock = 2 * LineNumberIndex::kBlockLines;
}  // namespace

// --- the head table ----------------------------------------------------------------

size_t LineNumberIndex::HeadTable::home(const Line* head) const {
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(head)) * 0x9E3779B97F4A7C15ull) >> shift_);
}

void LineNumberIndex::HeadTable::reset(size_t entries) {
    // At most half full keeps probes short.
    const size_t size = std::bit_ceil(2 * entries + 2);
    shift_ = unsigned(64 - std::countr_zero(size));
    slots_.assign(size, Slot{});
}

void LineNumberIndex::HeadTable::put(const Line* head, uint32_t block) {
    const size_t mask = slots_.size() - 1;
    size_t i = home(head);
    while (slots_[i].head && slots_[i].head != head) i = (i + 1) & mask;
    slots_[i] = {head, block};
}

bool LineNumberIndex::HeadTable::find(const Line* head, uint32_t& block) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = home(head); slots_[i].head; i = (i + 1) & mask) {
        if (slots_[i].head == head) {
            block = slots_[i].block;
            return true;
        }
    }
    return false;
}

void LineNumberIndex::HeadTable::erase(const Line* head) {
    const size_t mask = slots_.size() - 1;
    size_t gap = home(head);
    while (slots_[gap].head != head) {
        if (!slots_[gap].head) return;
        gap = (gap + 1) & mask;
    }
    // Pull later entries of the run back into the gap unless that would put them
    // before their home slot, so that no search stops short at an empty slot.
    for (size_t j = (gap + 1) & mask; slots_[j].head; j = (j + 1) & mask) {
        if (((j - home(slots_[j].head)) & mask) >= ((j - gap) & mask)) {
            slots_[gap] = slots_[j];
            gap = j;
        }
    }
    slots_[gap] = Slot{};
}

// --- keeping up with the list --------------------------------------------------------

void LineNumberIndex::clear() {
    built_ = false;
    needsRebuild_ = false;
    blocks_.clear();
    sums_.clear();
    heads_.reset(0);
    emptyBlocks_ = 0;
    hintLine_ = nullptr;
}

void LineNumberIndex::linked(const Line* line) {
    if (!built_) return;
    uint32_t block = kNone;
    const Line* after = line->next();
    if (after && heads_.find(after, block)) {
        // Put in front of a block (or of the whole list): the new line heads it.
        heads_.erase(after);
        heads_.put(line, block);
        blocks_[block].head = line;
    } else if (!line->prev() || (block = blockOf(line->prev())) == kNone) {
        clear();  // cannot happen while the index is right; rebuild rather than mislead
        return;
    }
    addToCount(block, +1);
    hintLine_ = line;
    hintBlock_ = block;
    if (blocks_[block].count > kLongestBlock) needsRebuild_ = true;
}

void LineNumberIndex::unlinking(const Line* line) {
    if (!built_) return;
    const uint32_t block = blockOf(line);
    if (block == kNone) {
        clear();
        return;
    }
    addToCount(block, -1);
    Block& b = blocks_[block];
    hintLine_ = nullptr;
    if (b.head != line) {
        hintLine_ = line->prev();
    } else {
        heads_.erase(line);
        if (b.count > 0) {
            b.head = hintLine_ = line->next();
            heads_.put(b.head, block);
        } else {
            // Left in place with a count of 0, which lookups pass over, until
            // enough have piled up to be worth a rebuild.
            b.head = nullptr;
            if (++emptyBlocks_ > blocks_.size() / 4 + 8) needsRebuild_ = true;
        }
    }
    hintBlock_ = block;
}

uint32_t LineNumberIndex::blockOf(const Line* line) const {
    uint32_t block;
    for (const Line* l = line; l; l = l->prev()) {
        if (l == hintLine_) return hintBlock_;
        if (heads_.find(l, block)) return block;
    }
    return kNone;
}

// --- lookups -----------------------------------------------------------------------

void LineNumberIndex::ensureReady(const Line* first, size_t count) {
    if (!built_) {
        // One block for the whole list, which the rebuild cuts to size.
        blocks_.assign(1, Block{first, uint32_t(count)});
        built_ = true;
        needsRebuild_ = true;
    }
    if (needsRebuild_) rebuild();
}

void LineNumberIndex::rebuild() {
    std::vector<Block> fresh;
    fresh.reserve(blocks_.size() + 16);
    for (const Block& b : blocks_) {
        if (b.count == 0) continue;
        if (b.count > kLongestBlock) {
            const Line* l = b.head;
            for (uint32_t left = b.count; left > 0;) {
                const uint32_t take = std::min(left, kBlockLines);
                fresh.push_back({l, take});
                left -= take;
                for (uint32_t k = 0; k < take && left > 0; ++k) l = l->next();
            }
        } else if (!fresh.empty() && fresh.back().count + b.count <= kBlockLines) {
            fresh.back().count += b.count;  // neighbours that shrank share one block again
        } else {
            fresh.push_back(b);
        }
    }
    blocks_ = std::move(fresh);
    heads_.reset(blocks_.size());
    sums_.assign(blocks_.size() + 1, 0);
    for (size_t i = 1; i <= blocks_.size(); ++i) {
        heads_.put(blocks_[i - 1].head, uint32_t(i - 1));
        sums_[i] += blocks_[i - 1].count;
        const size_t parent = i + (i & -i);
        if (parent < sums_.size()) sums_[parent] += sums_[i];
    }
    emptyBlocks_ = 0;
    needsRebuild_ = false;
    hintLine_ = nullptr;
}

void LineNumberIndex::addToCount(uint32_t block, int delta) {
    blocks_[block].count = uint32_t(int64_t(blocks_[block].count) + delta);
    for (size_t i = size_t(block) + 1; i < sums_.size(); i += i & -i) sums_[i] = uint32_t(int64_t(sums_[i]) + delta);
}

size_t LineNumberIndex::linesBefore(uint32_t block) const {
    size_t sum = 0;
    for (size_t i = block; i > 0; i -= i & -i) sum += sums_[i];
    return sum;
}

uint32_t LineNumberIndex::blockHolding(size_t index, size_t& offset) const {
    // Descend the tree to the last block whose lines before it number at most
    // `index`; empty blocks never qualify since the next one starts at the same number.
    size_t at = 0;
    for (size_t step = std::bit_floor(sums_.size() - 1); step > 0; step >>= 1) {
        if (at + step < sums_.size() && sums_[at + step] <= index) {
            at += step;
            index -= sums_[at];
        }
    }
    offset = index;
    return uint32_t(at);
}

const Line* LineNumberIndex::lineAt(size_t index, const Line* first, size_t count) {
    ensureReady(first, count);
    size_t offset;
    const uint32_t block = blockHolding(index, offset);
    const Block& b = blocks_[block];
    // Walk from whichever end of the block is nearer: the next block's head
    // follows the last line of this one.
    const Line* nextHead = block + 1 < blocks_.size() ? blocks_[block + 1].head : nullptr;
    if (nextHead && offset > b.count / 2) {
        const Line* l = nextHead;
        for (size_t k = b.count - offset; k > 0; --k) l = l->prev();
        return l;
    }
    const Line* l = b.head;
    for (size_t k = offset; k > 0; --k) l = l->next();
    return l;
}

size_t LineNumberIndex::indexOf(const Line* line, const Line* first, size_t count) {
    ensureReady(first, count);
    size_t steps = 0;
    uint32_t block = 0;
    for (const Line* l = line; l && !heads_.find(l, block); l = l->prev()) ++steps;
    return linesBefore(block) + steps;
}

}  // namespace tirn
