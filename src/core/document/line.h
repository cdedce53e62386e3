// One logical line of a document: its bytes (always ending in one "\n"), its
// flags, its cached display-row count and its links to the lines around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace tirn {

// Longest line, in bytes, counting its final "\n". The reader cuts longer lines
// and the current-line edit buffer holds no more.
inline constexpr size_t kMaxLineBytes = 65535;
// Longest line text without the "\n".
inline constexpr size_t kMaxLineText = kMaxLineBytes - 1;

// Bits of Line::flags.
enum LineFlag : uint8_t {
    LineBookmark = 0x01,   // a bookmark sits on the line
    LineModified = 0x02,   // changed since the file was last saved
    LineSoftBreak = 0x04,  // the line end was inserted by the auto-format wrap
    LineReturnMask = 0x18, // the return code that ended the line in the file:
    LineReturnCR = 0x08,
    LineReturnLF = 0x10,
    LineReturnCRLF = 0x18, //   0 when the line had none (the last line)
};

// How many display rows a line counts for in a row total: an exact count (> 0),
// an estimate (< 0, stored negated) or 0 for "not known yet", which counts as one.
inline int64_t rowWeight(int32_t rowCount) {
    return rowCount == 0 ? 1 : std::llabs(rowCount);
}

class Line;

// Line records live in pools: blocks of kLinePoolBytes, aligned to their size,
// whose first slot is the pool's header. Links between lines are 32-bit
// numbers (pool number << kLineSlotBits | slot; 0 is "none"), which keeps a
// record at 24 bytes: a large file has millions of them. Shifts, not
// divisions, so that walking a list stays cheap.
inline constexpr size_t kLinePoolBytes = size_t(2) << 20;
inline constexpr uint32_t kLinePoolSlots = uint32_t(kLinePoolBytes / 24);
inline constexpr unsigned kLineSlotBits = 17;
static_assert(kLinePoolSlots <= (1u << kLineSlotBits));
namespace detail {
// The pools by number, kept by the line heap (one per process).
extern Line* const* linePools;
}  // namespace detail

// A line block. Its address is a stable handle: the block never moves while the
// line exists, even when its text grows (only the text storage moves), so views
// may keep pointers to lines. Lines are made, linked, resized and freed only
// through LineList and LineHeap, which keep the counts right.
class Line {
public:
    Line* next() const { return fromLink(next_); }
    Line* prev() const { return fromLink(prev_); }

    // Number of bytes including the final "\n" (1 for an empty line).
    size_t length() const { return length_; }
    // The bytes including "\n".
    std::string_view text() const { return {text_, length_}; }
    // The bytes without the final "\n".
    std::string_view content() const { return {text_, size_t(length_ - 1u)}; }
    // Writable bytes: length() of them, plus one spare byte after them that a
    // writer may use for a terminator.
    char* data() { return text_; }
    const char* data() const { return text_; }

    int32_t rowCount() const { return rowCount_; }

    bool bookmarked() const { return flags & LineBookmark; }
    bool modified() const { return flags & LineModified; }
    uint8_t returnBits() const { return flags & LineReturnMask; }
    void setReturnBits(uint8_t bits) { flags = uint8_t((flags & ~LineReturnMask) | (bits & LineReturnMask)); }

private:
    friend class LineHeap;
    friend class LineList;

    static Line* fromLink(uint32_t link) {
        return link ? detail::linePools[link >> kLineSlotBits] + (link & ((1u << kLineSlotBits) - 1)) : nullptr;
    }
    // The pool's number is kept in its header slot.
    static uint32_t linkOf(const Line* line) {
        if (!line) return 0;
        const auto at = reinterpret_cast<uintptr_t>(line);
        const auto* pool = reinterpret_cast<const Line*>(at & ~uintptr_t(kLinePoolBytes - 1));
        uint32_t number;
        __builtin_memcpy(&number, pool, sizeof number);
        return number << kLineSlotBits | uint32_t(line - pool);
    }
    void setNext(const Line* line) { next_ = linkOf(line); }
    void setPrev(const Line* line) { prev_ = linkOf(line); }

    char* text_ = nullptr;  // null while the block is free
    uint32_t prev_ = 0;
    uint32_t next_ = 0;
    int32_t rowCount_ = 0;
    uint16_t length_ = 0;

public:
    // Line flags (LineFlag bits). Change the return-code bits with setReturnBits.
    uint8_t flags = 0;
    // 0, or 1 + the index of the keyword block (block comment, ...) that is open
    // where this line starts; kept by painting.
    uint8_t blockState = 0;
};

// Blocks are packed: a large file has millions of them.
static_assert(sizeof(Line) == 24);

}  // namespace tirn
