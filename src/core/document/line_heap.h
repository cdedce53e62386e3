// The line heap: where every document's line blocks and their text live. One
// heap serves the whole process so that a deleted line can move between documents.
#pragma once

#include <cstddef>
#include <vector>

#include "core/document/line.h"

namespace tirn {

// Blocks (the fixed Line records) come from pools and are reused through a free
// list; text is bump-allocated from large aligned chunks, so reading a big file
// costs one system allocation per chunk. Text space inside a chunk is reclaimed
// only when every text in it has been freed. Never shared between threads.
class LineHeap {
public:
    static constexpr size_t kChunkBytes = size_t(2) << 20;  // one huge page

    ~LineHeap();
    LineHeap(const LineHeap&) = delete;
    LineHeap& operator=(const LineHeap&) = delete;

    // A free-standing line with room for `length` bytes (1..kMaxLineBytes) and the
    // spare byte after them; its bytes are left for the caller to store and its
    // flags and row count are 0. nullptr when memory runs out.
    Line* allocate(size_t length);

    // Sets the line's length to `length`, keeping the first min(old, new) bytes.
    // The Line record stays where it is; its text may move. Clears nothing else.
    // False, with the line unchanged, when memory runs out.
    bool resize(Line& line, size_t length);

    // Returns a line to the heap. False, and nothing freed, for a null pointer or a
    // block that is not live (a second free of the same line).
    bool free(Line* line);

    // Returns everything to the system: done when the last document closes.
    void reset();

    size_t liveLines() const { return liveLines_; }
    size_t textChunks() const { return chunks_; }
    // Bytes taken from the system and not yet given back.
    size_t systemBytes() const { return systemBytes_; }

    // Makes allocations fail once the heap holds this many bytes from the system
    // (0: no limit); lets tests reach the out-of-memory paths.
    void setSystemByteLimit(size_t bytes) { limit_ = bytes; }

    struct TextChunk;  // internal: the header of a text chunk

private:
    // Only one heap exists (lineHeap()): line links are resolved through its pools.
    LineHeap() = default;
    friend LineHeap& lineHeap();

    char* allocateText(size_t bytes);
    void freeText(char* text);
    TextChunk* newChunk();
    void releaseChunk(TextChunk* chunk);
    bool mayTake(size_t bytes) const { return limit_ == 0 || systemBytes_ + bytes <= limit_; }

    std::vector<Line*> pools_;   // blocks of kPoolLines Line records
    Line* freeLines_ = nullptr;  // free Line records, linked through next_
    TextChunk* current_ = nullptr;
    TextChunk* firstChunk_ = nullptr;
    size_t chunks_ = 0;
    size_t liveLines_ = 0;
    size_t systemBytes_ = 0;
    size_t limit_ = 0;
};

// The process-wide heap.
LineHeap& lineHeap();

}  // namespace tirn
