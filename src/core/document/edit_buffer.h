// The current-line edit buffer: the caret line of the active view, held as a
// gap buffer while it is edited and committed back to its line block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/document/line.h"

namespace tirn {

class Document;

// Lays a line out and says how many display rows it takes (the view's layout).
using RowCounter = std::function<int32_t(const Line& line)>;

// One buffer for the whole process, used by the view that has the keyboard
// focus. The bytes before the caret lie at the start of the buffer (gapStart()
// of them); the bytes from the caret through the final "\n" lie flush against
// the end, followed by a 0 byte. Nothing reaches the line block until commit().
//
// Every operation that reads other lines, searches, saves, moves the caret to
// another line or changes the active view commits first.
class EditBuffer {
public:
    static constexpr size_t kCapacity = kMaxLineBytes;

    // Binds the buffer to `line` of `doc` with the caret at byte `caret` (clamped
    // to the line's content) and clears the dirty flag. `rows` lays the line out
    // at commit; without it the committed line's row count becomes 0 (unknown).
    // A line still loaded and dirty is committed first.
    void load(Document& doc, Line* line, size_t caret, RowCounter rows = {});

    bool isLoaded() const { return line_ != nullptr; }
    Line* line() const { return line_; }
    Document* document() const { return doc_; }

    // Bytes before the caret.
    size_t gapStart() const { return gap_; }
    std::string_view before() const { return {buf_, gap_}; }
    // Bytes from the caret through the final "\n".
    std::string_view after() const { return {buf_ + after_, kCapacity - after_}; }
    // The whole line as it now stands, including "\n".
    std::string text() const { return std::string(before()) + std::string(after()); }
    // Its length including "\n".
    size_t length() const { return gap_ + (kCapacity - after_); }

    bool dirty() const { return dirty_; }
    void setDirty() { dirty_ = true; }

    // Moves the caret (the gap) to byte `caret` of the line, at most to the "\n".
    void moveCaret(size_t caret);
    // Inserts bytes at the caret (none of them "\n"). False, and nothing inserted,
    // when the line would exceed kMaxLineBytes.
    bool insert(std::string_view bytes);
    // Deletes up to n bytes before / after the caret (never the final "\n");
    // returns how many went.
    size_t eraseBefore(size_t n);
    size_t eraseAfter(size_t n);

    // Writes the buffer back to its line when dirty: resizes the block, copies the
    // bytes, recounts its rows, marks the line and the document modified. False
    // (status 7) when memory runs out; the buffer then stays dirty and loaded.
    bool commit();
    // Lets go of the line without committing.
    void release();
    // Lets go if the buffer holds a line of this document / this line (closing, deleting).
    void forgetDocument(const Document& doc);
    void forgetLine(const Line& line);

private:
    char buf_[kCapacity + 1] = {};
    size_t gap_ = 0;
    size_t after_ = kCapacity;
    bool dirty_ = false;
    Line* line_ = nullptr;
    Document* doc_ = nullptr;
    RowCounter rows_;
};

// The process-wide buffer.
EditBuffer& editBuffer();

}  // namespace tirn
