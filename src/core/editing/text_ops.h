// The byte-level changes every editing command and undo replay is made of:
// inserting and removing text across line ends, and flipping letter case,
// with the line flags, modified state and line limit kept right.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "core/document/undo/undo_record.h"

namespace tirn::editing {

// A position held with its line block, so that moving to a nearby line walks a
// few links instead of counting from the top of a large file.
struct Cursor {
    Line* line = nullptr;
    size_t lineNo = 0;
    size_t offset = 0;
    UndoPos pos() const { return {lineNo, offset}; }
};

class TextOps {
public:
    explicit TextOps(Document& doc) : doc_(doc) {}

    Document& document() const { return doc_; }
    MemoryForm form() const { return doc_.memoryForm(); }

    // The cursor of the first line.
    Cursor start() const;
    // Walks from `from` to `to` (clamped to the text and to the line's content).
    Cursor seek(const Cursor& from, UndoPos to) const;

    // Inserts bytes at `at`; each "\n" ends a line. Each line that an inserted
    // line end ends gets `lineEndFlags` (an empty one excepted: it ends a
    // paragraph), and every line touched the modified flag. `at` ends after the
    // inserted text. False, with nothing changed, when a line would pass the
    // line limit or memory runs out.
    bool insert(Cursor& at, std::string_view bytes, uint8_t lineEndFlags = 0);
    // Removes up to n bytes from `at` on, a line end counting one byte (the last
    // line end stays). `removed` gets the bytes. False, with nothing changed,
    // when the joined line would pass the line limit.
    bool erase(Cursor& at, size_t n, std::string* removed = nullptr);
    // The bytes from `from` to `to` (line ends as "\n") and the OR of the flags of
    // every line they touch.
    std::string textBetween(const Cursor& from, UndoPos to, uint8_t* flags = nullptr) const;
    // The same bytes handed over a line at a time, and (at most) how many there are.
    void eachPiece(const Cursor& from, UndoPos to, const std::function<void(std::string_view)>& take,
                   uint8_t* flags = nullptr) const;
    size_t bytesBetween(const Cursor& from, UndoPos to) const;
    // Flips the case of ASCII letters between two positions, whole characters only.
    void flipCase(const Cursor& from, UndoPos to);

    // Marks a changed line and the document modified (not while undo replays).
    void touch(Line* line);
    // Marks the document modified and due for auto-save.
    void markChanged();

    // Puts back what the edit buffer holds of this document and lets it go; every
    // change here does this first, and so must anything that relinks lines.
    void syncEditBuffer();

private:
    Document& doc_;
};

// Whether a byte is a letter whose case flipping knows.
inline bool isAsciiLetter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

}  // namespace tirn::editing
