// The side index a line list keeps to turn line numbers into lines and back in
// logarithmic time: runs of lines ("blocks") with their counts, mended lazily.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document/line.h"

namespace tirn {

// The list is cut into blocks of about kBlockLines consecutive lines. A block is
// known by its first line (its head); a tree of partial sums over the block
// counts gives a block's first number, and a table from head to block finds the
// block of a line by walking back to the nearest head. A line record has no room
// for its block, and one entry per block keeps the index near 1% of the records.
//
// Linking and unlinking adjust one count in O(log blocks); cutting blocks that
// grew too long and dropping emptied ones waits for the next lookup, and happens
// once per many edits. Nothing is built until the first lookup that needs it, so
// reading a file costs nothing extra. The list tells the index of every change.
class LineNumberIndex {
public:
    static constexpr uint32_t kBlockLines = 128;

    // Forgets everything; the next lookup builds afresh.
    void clear();
    // `line` has just been linked (its neighbours are set).
    void linked(const Line* line);
    // `line` is about to be unlinked (its neighbours are still set).
    void unlinking(const Line* line);

    // The line numbered `index` (< count) of the list starting at `first`.
    const Line* lineAt(size_t index, const Line* first, size_t count);
    // The number of a line of the list starting at `first`.
    size_t indexOf(const Line* line, const Line* first, size_t count);

private:
    // Which block a head starts: linear probing on the line's address. Sized at
    // each rebuild for the blocks there are; heads only change or go away in between.
    class HeadTable {
    public:
        void reset(size_t entries);
        void put(const Line* head, uint32_t block);
        bool find(const Line* head, uint32_t& block) const;
        void erase(const Line* head);

    private:
        struct Slot {
            const Line* head = nullptr;
            uint32_t block = 0;
        };
        size_t home(const Line* head) const;
        std::vector<Slot> slots_;
        unsigned shift_ = 64;
    };

    struct Block {
        const Line* head;  // nullptr once the block has been emptied
        uint32_t count;
    };

    static constexpr uint32_t kNone = UINT32_MAX;

    void ensureReady(const Line* first, size_t count);
    void rebuild();
    uint32_t blockOf(const Line* line) const;
    void addToCount(uint32_t block, int delta);
    size_t linesBefore(uint32_t block) const;
    uint32_t blockHolding(size_t index, size_t& offset) const;

    bool built_ = false;
    bool needsRebuild_ = false;   // a block grew too long, or too many are empty
    std::vector<Block> blocks_;   // in list order
    std::vector<uint32_t> sums_;  // Fenwick tree of the block counts, 1-based
    HeadTable heads_;
    size_t emptyBlocks_ = 0;
    // The block of the line linked or next to the one unlinked last: runs of
    // edits at one place (a paste, a deleted range) then skip the walk back.
    const Line* hintLine_ = nullptr;
    uint32_t hintBlock_ = 0;
};

}  // namespace tirn
