// The current-line edit buffer: load, gap moves, insert and delete, commit.
#include "core/document/edit_buffer.h"

#include <algorithm>
#include <cstring>

#include "core/document/document.h"
#include "core/document/status_code.h"

namespace tirn {

// One buffer for the whole process, shared by every document. A document must be forgotten before
// its lines go away.
EditBuffer& editBuffer() {
    static EditBuffer buffer;
    return buffer;
}

// The line text must hold at least its newline. Bytes before the caret sit at the start of buf_,
// the rest end at kCapacity, and the gap lies between. For "abc\n" with caret 9, the caret clamps
// to 3, gap_ is 3 and after_ is kCapacity-1.
void EditBuffer::load(Document& doc, Line* line, size_t caret, RowCounter rows) {
    if (line_ && dirty_ && line_ != line) commit();
    std::string_view text = line->text();
    caret = std::min(caret, text.size() - 1);
    gap_ = caret;
    after_ = kCapacity - (text.size() - caret);
    std::memcpy(buf_, text.data(), caret);
    std::memcpy(buf_ + after_, text.data() + caret, text.size() - caret);
    buf_[kCapacity] = 0;
    dirty_ = false;
    line_ = line;
    doc_ = &doc;
    rows_ = std::move(rows);
}

// Moves bytes across the gap. With gap_ 3 and caret 1, two bytes move up and after_ drops by 2.
void EditBuffer::moveCaret(size_t caret) {
    caret = std::min(caret, length() - 1);
    if (caret < gap_) {
        size_t n = gap_ - caret;
        after_ -= n;
        std::memmove(buf_ + after_, buf_ + caret, n);
    } else if (caret > gap_) {
        size_t n = caret - gap_;
        std::memmove(buf_ + gap_, buf_ + after_, n);
        after_ += n;
    }
    gap_ = caret;
}

// An insert that would exceed kMaxLineBytes is refused and leaves the buffer unchanged.
bool EditBuffer::insert(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (length() + bytes.size() > kMaxLineBytes) return false;
    std::memcpy(buf_ + gap_, bytes.data(), bytes.size());
    gap_ += bytes.size();
    dirty_ = true;
    return true;
}

size_t EditBuffer::eraseBefore(size_t n) {
    n = std::min(n, gap_);
    gap_ -= n;
    if (n) dirty_ = true;
    return n;
}

// The limit leaves the final newline in place.
size_t EditBuffer::eraseAfter(size_t n) {
    n = std::min(n, kCapacity - after_ - 1);  // the "\n" stays
    after_ += n;
    if (n) dirty_ = true;
    return n;
}

// The line is resized only when its length changed. On failure dirty_ stays set, so a later commit
// tries again. With no row counter, the row count becomes 0.
bool EditBuffer::commit() {
    if (!line_ || !dirty_) return true;
    LineList& list = doc_->lines();
    size_t afterBytes = kCapacity - after_;
    size_t newLength = gap_ + afterBytes;
    if (line_->bookmarked()) doc_->marksChanged = true;
    if (newLength != line_->length() && !list.resize(line_, newLength)) {
        doc_->reportStatus(StatusError);
        return false;
    }
    std::memcpy(line_->data(), buf_, gap_);
    std::memcpy(line_->data() + gap_, buf_ + after_, afterBytes);
    list.setRowCount(line_, rows_ ? rows_(*line_) : 0);
    if (!doc_->undoReplaying) line_->flags |= LineModified;
    if (!doc_->modified()) doc_->setModified(true);
    dirty_ = false;
    return true;
}

// Leaves an empty gap spanning the whole buffer, as load() expects.
void EditBuffer::release() {
    line_ = nullptr;
    doc_ = nullptr;
    dirty_ = false;
    rows_ = nullptr;
    gap_ = 0;
    after_ = kCapacity;
}

void EditBuffer::forgetDocument(const Document& doc) {
    if (doc_ == &doc) release();
}

void EditBuffer::forgetLine(const Line& line) {
    if (line_ == &line) release();
}

}  // namespace tirn
