// One recorded change of a document: its kind, the caret positions around it
// and the bytes needed to reverse or repeat it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tirn {

// What a record undoes; the numbers are kept in recorded macros and scripts.
enum UndoKind : uint16_t {
    UndoNone = 0,
    UndoTyped = 1,            // characters typed in insert mode
    UndoOverwrite = 2,        // a character typed over others
    UndoInsertBlock = 3,      // a string inserted (paste, string insertion)
    UndoSplitLine = 4,        // a line split with its indent
    UndoInsertLine = 5,       // a whole line inserted above the caret line
    UndoCaseOne = 51,         // case flipped in place (a character or a word)
    UndoCaseSelection = 52,   // case flipped over a selection
    UndoDeleteForward = 101,  // characters deleted at the caret
    UndoDeleteSelection = 102,
    UndoDeleteLine = 103,
    UndoDeleteBackward = 104, // characters deleted before the caret
};

// A caret position: 0-based line number and byte offset in the line.
struct UndoPos {
    size_t line = 0;
    size_t offset = 0;
    bool operator==(const UndoPos&) const = default;
};

struct UndoRecord {
    uint16_t kind = UndoNone;
    bool joined = false;      // undone and redone together with the record before it
    uint8_t lineFlags = 0;    // flags of the caret line when the change began
    uint8_t lineEndFlags = 0; // flags that the line ends in `text` carry (soft breaks of a re-wrap)
    UndoPos before, after;
    // The kept bytes; short texts stay inside the string, so typing one
    // character does not allocate.
    std::string text;
    // Or, for a large insertion, bytes shared with whoever else holds them
    // (the held copy of the clipboard): never changed while shared.
    std::shared_ptr<const std::string> sharedText;
    // The kept bytes, wherever they are.
    std::string_view bytes() const { return sharedText ? std::string_view(*sharedText) : std::string_view(text); }
    // Overwrite: the bytes that took the place of `text` (the typed
    // character, then any space put back for half a double-byte character).
    // A re-wrap's or deformat's deletion (undo) and insertion (redo): the flags
    // of each line `text` spans, one byte a line, given back once it is in place.
    std::string typed;
};

}  // namespace tirn
