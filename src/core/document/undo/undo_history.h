// The undo history of one document: the records of its changes, oldest first,
// with the redo list after the current record, the kept-text budget and the
// point at which the document was last saved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "core/document/undo/undo_record.h"

namespace tirn {

// Performs the text side of undo, redo and repeat; the editing layer provides it.
class UndoReplayer {
public:
    virtual ~UndoReplayer() = default;
    // Reverses one record: from its after position back to its before position.
    virtual void undoRecord(const UndoRecord& record) = 0;
    // Makes one record's change again: from its before position to its after position.
    virtual void redoRecord(const UndoRecord& record) = 0;
    // Makes an input record's change again at the caret (a normal, recorded edit).
    virtual void repeatRecord(const UndoRecord& record) = 0;
};

// A change is written between beginChange and endChange into the current record;
// endChange appends a fresh current record. Nothing is recorded while replaying
// or suspended. Records joined to the one before them form one undo step.
class UndoHistory {
public:
    UndoHistory();

    // Kilobytes of kept text allowed (UndoLimit); 0 means no limit.
    void setLimitKb(size_t kb) { limitKb_ = kb; }
    size_t limitKb() const { return limitKb_; }

    bool replaying() const { return replaying_; }
    bool suspended() const { return suspended_; }
    void setSuspended(bool on) { suspended_ = on; }
    bool recording() const { return !replaying_ && !suspended_; }

    // --- recording ----------------------------------------------------------------
    // Drops the redo list and notes where the change starts.
    void beginChange(UndoPos caret, uint8_t lineFlags);
    // Sets the kind and keeps a copy of the bytes.
    void record(uint16_t kind, std::string_view bytes);
    // The same, keeping the caller's string itself (a large insertion is not copied).
    void recordMoved(uint16_t kind, std::string&& bytes);
    // The same, sharing bytes that nobody changes.
    void recordShared(uint16_t kind, std::shared_ptr<const std::string> bytes);
    // An overwrite: the bytes removed and the bytes that replaced them.
    void recordOverwrite(std::string_view removed, std::string_view replacement);
    // Adds to the line flags kept (a selection deletion takes every touched line's).
    void addLineFlags(uint8_t flags);
    // The flags each line end in the record's text carries when it is put back.
    void setLineEndFlags(uint8_t flags);
    // The flags of every line the record's text spans (one byte a line), put
    // back as they were once the text is in place; they count as kept text.
    void recordLineFlags(std::string&& flags);
    // Closes the change at the caret; may drop the oldest records to stay within the limit.
    void endChange(UndoPos caret);
    // The next record made belongs to the same undo step as the one before it.
    void joinNext();
    void unjoin();

    // Forgets every record; the history is then empty and has no saved point.
    void clear();

    // --- walking ---------------------------------------------------------------------
    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < records_.size(); }
    // One step back / forward (joined records together). False when there is none.
    bool undo(UndoReplayer& replayer);
    bool redo(UndoReplayer& replayer);
    // Re-applies the newest input record (kinds 1 to 5) at the caret; false when none.
    bool repeat(UndoReplayer& replayer);

    // --- the saved point ----------------------------------------------------------------
    // The document now matches its file (saved, read or reloaded). With
    // clearHistory (UndoReset after a save, a reload) the records are dropped first.
    void markSaved(bool clearHistory);
    // Whether the text is back where it was when last saved.
    bool atSavedPoint() const { return savedAt_ == base_ + current_; }

    // --- accounting -----------------------------------------------------------------
    size_t storedBytes() const { return storedBytes_; }
    bool truncated() const { return truncated_; }
    size_t recordCount() const { return records_.size(); }
    const UndoRecord& currentRecord() const { return records_[current_]; }

private:
    static constexpr size_t kNoPoint = SIZE_MAX;
    static size_t keptBytes(const UndoRecord& r) { return r.bytes().size() + r.typed.size(); }
    void dropRedoList();
    void dropOldest();

    std::deque<UndoRecord> records_;
    size_t current_ = 0;        // index of the record the next change is written into
    size_t base_ = 0;           // how many records were ever dropped from the front
    size_t savedAt_ = 0;        // base_ + current_ when the text matched the file
    size_t storedBytes_ = 0;
    size_t limitKb_ = 1024;
    bool replaying_ = false;
    bool suspended_ = false;
    bool truncated_ = false;
};

}  // namespace tirn
