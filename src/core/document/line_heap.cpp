// The line heap: pooled Line records and chunked text storage.
#include "core/document/line_heap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

namespace tirn {

namespace {
constexpr size_t kPoolBytes = kLinePoolBytes;
static_assert(kLinePoolBytes == LineHeap::kChunkBytes && kLinePoolSlots * sizeof(Line) <= kPoolBytes);
// Pool numbers that keep every link within 32 bits.
constexpr size_t kMaxPools = size_t(1) << (32 - kLineSlotBits);

// Big files touch a lot of fresh memory: huge pages cut the page faults by 512.
void* allocateChunk() {
    void* mem = std::aligned_alloc(LineHeap::kChunkBytes, LineHeap::kChunkBytes);
    if (mem) ::madvise(mem, LineHeap::kChunkBytes, MADV_HUGEPAGE);
    return mem;
}
constexpr uint32_t kChunkMagic = 0x58u;  // "X"
}  // namespace

// Sits at the start of every text chunk; chunks are aligned to their size, so a
// text pointer finds its chunk by masking.
struct LineHeap::TextChunk {
    uint32_t magic;
    uint32_t live;  // texts handed out and not yet freed
    size_t used;    // bytes handed out, header included
    TextChunk* prev;
    TextChunk* next;
};

namespace {
constexpr size_t kChunkHeader = 64;  // keeps text after the header cache-line aligned
static_assert(sizeof(LineHeap::TextChunk) <= kChunkHeader);
}  // namespace

Line* const* detail::linePools = nullptr;

LineHeap::~LineHeap() { reset(); }

LineHeap& lineHeap() {
    static LineHeap heap;
    return heap;
}

LineHeap::TextChunk* LineHeap::newChunk() {
    if (!mayTake(kChunkBytes)) return nullptr;
    void* mem = allocateChunk();
    if (!mem) return nullptr;
    systemBytes_ += kChunkBytes;
    ++chunks_;
    auto* c = static_cast<TextChunk*>(mem);
    *c = TextChunk{kChunkMagic, 0, kChunkHeader, current_, nullptr};
    if (current_) current_->next = c;
    if (!firstChunk_) firstChunk_ = c;
    current_ = c;
    return c;
}

void LineHeap::releaseChunk(TextChunk* c) {
    if (c->prev) c->prev->next = c->next;
    if (c->next) c->next->prev = c->prev;
    if (firstChunk_ == c) firstChunk_ = c->next;
    if (current_ == c) current_ = c->prev;
    std::free(c);
    systemBytes_ -= kChunkBytes;
    --chunks_;
}

char* LineHeap::allocateText(size_t bytes) {
    if (!current_ || current_->used + bytes > kChunkBytes) {
        if (!newChunk()) return nullptr;
    }
    char* p = reinterpret_cast<char*>(current_) + current_->used;
    current_->used += bytes;
    ++current_->live;
    return p;
}

void LineHeap::freeText(char* text) {
    auto* c = reinterpret_cast<TextChunk*>(reinterpret_cast<uintptr_t>(text) & ~(kChunkBytes - 1));
    if (--c->live != 0) return;
    // An empty chunk: the current one is rewound for reuse, any other one goes
    // back to the system.
    if (c == current_) c->used = kChunkHeader;
    else releaseChunk(c);
}

Line* LineHeap::allocate(size_t length) {
    if (length == 0 || length > kMaxLineBytes) return nullptr;
    if (!freeLines_) {
        size_t bytes = kPoolBytes;
        if (!mayTake(bytes) || pools_.size() >= kMaxPools) return nullptr;
        auto* pool = static_cast<Line*>(allocateChunk());
        if (!pool) return nullptr;
        systemBytes_ += bytes;
        pools_.push_back(pool);
        detail::linePools = pools_.data();
        // Slot 0 is the header: the pool's number, which links are made from.
        const auto number = uint32_t(pools_.size() - 1);
        std::memcpy(static_cast<void*>(pool), &number, sizeof number);
        for (size_t i = kLinePoolSlots; i-- > 1;) {
            Line* l = new (&pool[i]) Line();
            l->setNext(freeLines_);
            freeLines_ = l;
        }
    }
    char* text = allocateText(length + 1);
    if (!text) return nullptr;
    Line* line = freeLines_;
    freeLines_ = line->next();
    *line = Line();
    line->text_ = text;
    line->length_ = uint16_t(length);
    ++liveLines_;
    return line;
}

bool LineHeap::resize(Line& line, size_t length) {
    if (length == 0 || length > kMaxLineBytes || !line.text_) return false;
    // The storage holds at least the current length plus the spare byte; a line
    // that does not grow stays where it is.
    if (length <= line.length_) {
        line.length_ = uint16_t(length);
        return true;
    }
    char* text = allocateText(length + 1);
    if (!text) return false;
    std::memcpy(text, line.text_, line.length_);
    freeText(line.text_);
    line.text_ = text;
    line.length_ = uint16_t(length);
    return true;
}

bool LineHeap::free(Line* line) {
    if (!line || !line->text_) return false;
    auto* c = reinterpret_cast<TextChunk*>(reinterpret_cast<uintptr_t>(line->text_) & ~(kChunkBytes - 1));
    if (c->magic != kChunkMagic || c->live == 0) return false;
    freeText(line->text_);
    line->text_ = nullptr;
    line->setPrev(nullptr);
    line->setNext(freeLines_);
    freeLines_ = line;
    --liveLines_;
    return true;
}

void LineHeap::reset() {
    while (current_) releaseChunk(current_);
    for (Line* pool : pools_) std::free(pool);
    pools_.clear();
    detail::linePools = pools_.data();
    freeLines_ = nullptr;
    firstChunk_ = nullptr;
    liveLines_ = 0;
    systemBytes_ = 0;
    chunks_ = 0;
}

}  // namespace tirn
