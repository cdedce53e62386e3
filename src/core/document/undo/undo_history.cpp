// The undo history: recording, the kept-text budget, walking back and forth,
// and the saved point.
#include "core/document/undo/undo_history.h"

#include <new>

namespace tirn {

namespace {
// Sets a flag for the lifetime of a scope.
struct FlagScope {
    bool& flag;
    // undo and redo set replaying_ through this, so the replayer's edits are not recorded, and the
    // flag drops even if replay throws.
    explicit FlagScope(bool& f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};
}  // namespace

// There is always a current record to write into, empty until a change fills it.
UndoHistory::UndoHistory() { records_.emplace_back(); }

void UndoHistory::dropRedoList() {
    while (records_.size() > current_ + 1) {
        // Keeps storedBytes_ equal to the kept bytes of the records held.
        storedBytes_ -= keptBytes(records_.back());
        records_.pop_back();
    }
    // The saved state lay ahead in the list just dropped: it cannot come back.
    if (savedAt_ != kNoPoint && savedAt_ > base_ + current_) savedAt_ = kNoPoint;
}

// Resets the current record but not its joined flag, so a joinNext made before beginChange still
// holds.
void UndoHistory::beginChange(UndoPos caret, uint8_t lineFlags) {
    if (!recording()) return;
    dropRedoList();
    UndoRecord& r = records_[current_];
    storedBytes_ -= keptBytes(r);
    r.kind = UndoNone;
    r.text.clear();
    r.sharedText.reset();
    r.typed.clear();
    r.before = r.after = caret;
    r.lineFlags = lineFlags;
    r.lineEndFlags = 0;
}

void UndoHistory::record(uint16_t kind, std::string_view bytes) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    try {
        storedBytes_ -= keptBytes(r);
        r.kind = kind;
        r.text.assign(bytes);
        r.sharedText.reset();
        r.typed.clear();
        storedBytes_ += keptBytes(r);
    } catch (const std::bad_alloc&) {
        // Without the kept text the record could not be undone: drop everything.
        clear();
    }
}

void UndoHistory::recordMoved(uint16_t kind, std::string&& bytes) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    storedBytes_ -= keptBytes(r);
    r.kind = kind;
    r.text = std::move(bytes);
    r.sharedText.reset();
    r.typed.clear();
    storedBytes_ += keptBytes(r);
}

// Shared bytes count toward the budget in full, though others hold them too.
void UndoHistory::recordShared(uint16_t kind, std::shared_ptr<const std::string> bytes) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    storedBytes_ -= keptBytes(r);
    r.kind = kind;
    r.text.clear();
    r.sharedText = std::move(bytes);
    r.typed.clear();
    storedBytes_ += keptBytes(r);
}

void UndoHistory::recordOverwrite(std::string_view removed, std::string_view replacement) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    try {
        storedBytes_ -= keptBytes(r);
        r.kind = UndoOverwrite;
        r.text.assign(removed);
        r.sharedText.reset();
        r.typed.assign(replacement);
        storedBytes_ += keptBytes(r);
    } catch (const std::bad_alloc&) {
        clear();
    }
}

void UndoHistory::setLineEndFlags(uint8_t flags) {
    if (recording()) records_[current_].lineEndFlags = flags;
}

// Kind and text stay as they were; the flags, kept in typed, count as kept text.
void UndoHistory::recordLineFlags(std::string&& flags) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    storedBytes_ -= keptBytes(r);
    r.typed = std::move(flags);
    storedBytes_ += keptBytes(r);
}

void UndoHistory::addLineFlags(uint8_t flags) {
    if (recording()) records_[current_].lineFlags |= flags;
}

void UndoHistory::endChange(UndoPos caret) {
    if (!recording()) return;
    UndoRecord& r = records_[current_];
    if (r.kind == UndoNone) return;  // nothing was recorded: the record stays current
    // A single record over the limit clears the whole history. Division rounds down: with a 1024
    // KB limit a record must reach 1025 KB before it trips.
    if (limitKb_ != 0 && keptBytes(r) / 1024 > limitKb_) {
        clear();
        return;
    }
    r.after = caret;
    try {
        records_.emplace_back();
    } catch (const std::bad_alloc&) {
        clear();
        return;
    }
    // The loop after this never drops the fresh current record (current_ > 0), though it may drop
    // every finished one.
    ++current_;
    while (limitKb_ != 0 && storedBytes_ / 1024 > limitKb_ && current_ > 0) dropOldest();
}

// Raising base_ by one as current_ falls by one leaves base_ + current_, and so the saved-point
// test, unchanged.
void UndoHistory::dropOldest() {
    storedBytes_ -= keptBytes(records_.front());
    records_.pop_front();
    --current_;
    ++base_;
    truncated_ = true;
}

void UndoHistory::joinNext() {
    if (recording()) records_[current_].joined = true;
}

void UndoHistory::unjoin() {
    if (recording()) records_[current_].joined = false;
}

void UndoHistory::clear() {
    records_.clear();
    records_.emplace_back();
    base_ += current_ + 1;  // positions of the dropped records never match again
    current_ = 0;
    storedBytes_ = 0;
    truncated_ = false;
    savedAt_ = kNoPoint;
}

void UndoHistory::markSaved(bool clearHistory) {
    if (clearHistory) clear();
    // After a clear base_ has moved on, so the saved point is the new position.
    savedAt_ = base_ + current_;
}

bool UndoHistory::undo(UndoReplayer& replayer) {
    if (!canUndo() || replaying_) return false;
    FlagScope scope(replaying_);
    // Steps back and undoes records until one not joined to its predecessor: with records 1 and 2
    // joined and current 3, it undoes 2, 1 and 0.
    do {
        --current_;
        replayer.undoRecord(records_[current_]);
    } while (records_[current_].joined && current_ > 0);
    return true;
}

bool UndoHistory::redo(UndoReplayer& replayer) {
    if (!canRedo() || replaying_) return false;
    FlagScope scope(replaying_);
    // Redoes forward while the next record is joined; canRedo stops before the empty current
    // record at the end.
    do {
        replayer.redoRecord(records_[current_]);
        ++current_;
    } while (records_[current_].joined && canRedo());
    return true;
}

bool UndoHistory::repeat(UndoReplayer& replayer) {
    // Scans finished records newest first, skipping the current one; with current_ 0 nothing is
    // found.
    for (size_t i = current_; i-- > 0;) {
        const UndoRecord& r = records_[i];
        if (r.kind >= UndoTyped && r.kind <= UndoInsertLine) {
            // Repeating records a new change, which may drop records: work on a copy.
            UndoRecord copy = r;
            replayer.repeatRecord(copy);
            return true;
        }
    }
    return false;
}

}  // namespace tirn
