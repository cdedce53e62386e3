// The line list of a document: linking, counts, row total and lookup by number.
#include "core/document/line_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/document/line_heap.h"

namespace tirn {

LineList::~LineList() { freeAll(); }

Line* LineList::makeLine(std::string_view content) {
    // Content is cut so that it plus the added "\n" fits; the heap is asked for that full length,
    // newline included, and leaves the bytes for this method to fill.
    content = content.substr(0, std::min(content.size(), kMaxLineText));
    Line* line = lineHeap().allocate(content.size() + 1);
    if (!line) return nullptr;
    if (!content.empty()) std::memcpy(line->text_, content.data(), content.size());
    line->text_[content.size()] = '\n';
    return line;
}

Line* LineList::appendText(std::string_view content) {
    Line* line = makeLine(content);
    if (line) insertBefore(line, nullptr);
    return line;
}

Line* LineList::appendBytes(std::string_view bytes) {
    // Only the size is checked (1..kMaxLineBytes); that the bytes end in "\n" is left to the
    // caller.
    if (bytes.empty() || bytes.size() > kMaxLineBytes) return nullptr;
    Line* line = lineHeap().allocate(bytes.size());
    if (!line) return nullptr;
    std::memcpy(line->text_, bytes.data(), bytes.size());
    insertBefore(line, nullptr);
    return line;
}

void LineList::linkBetween(Line* line, Line* before, Line* after) {
    line->setPrev(before);
    line->setNext(after);
    if (before) before->setNext(line);
    else first_ = line;
    if (after) after->setPrev(line);
    else last_ = line;
    ++count_;
    // A fresh line's count is 0, but a line brought back from elsewhere may carry its own count,
    // so its weight is added.
    rowTotal_ += rowWeight(line->rowCount_);
    // Keep the lookup cache when the numbering around it is still known.
    if (cacheLine_ && cacheLine_ != before && after) {
        if (after == cacheLine_ || before == nullptr) ++cacheIndex_;
        else cacheLine_ = nullptr;
    }
    // The index reads the new line's neighbours, so it is told only after they are set.
    index_.linked(line);
    for (LineListObserver* o : observers_) o->lineLinked(*line);
}

void LineList::insertBefore(Line* line, Line* at) {
    linkBetween(line, at ? at->prev() : last_, at);
}

void LineList::insertAfter(Line* line, Line* at) {
    linkBetween(line, at, at ? at->next() : first_);
}

Line* LineList::insertTextBefore(std::string_view content, Line* at) {
    Line* line = makeLine(content);
    if (line) insertBefore(line, at);
    return line;
}

void LineList::unlink(Line* line) {
    // Observers hear before anything changes, while the line is still linked.
    for (LineListObserver* o : observers_) o->lineUnlinking(*line);
    // Dropping the cached line hands its number to the next line, or to the previous one at number
    // minus one. Dropping the first line lowers every number by one, and dropping the last changes
    // none. Any other line may sit before the cached one, so the cache is dropped.
    if (cacheLine_ == line) {
        if (line->next()) cacheLine_ = line->next();
        else if (line->prev()) cacheLine_ = line->prev(), --cacheIndex_;
        else cacheLine_ = nullptr;
    } else if (cacheLine_ && line == first_) {
        --cacheIndex_;
    } else if (cacheLine_ && line != last_) {
        cacheLine_ = nullptr;
    }
    // The index must see the old neighbours, so it is told before they are changed.
    index_.unlinking(line);
    Line* before = line->prev();
    Line* after = line->next();
    if (before) before->setNext(after);
    else first_ = after;
    if (after) after->setPrev(before);
    else last_ = before;
    line->setPrev(nullptr);
    line->setNext(nullptr);
    --count_;
    rowTotal_ -= rowWeight(line->rowCount_);
    if (count_ == 0) index_.clear();
}

bool LineList::freeLine(Line* line) { return lineHeap().free(line); }

void LineList::freeAll() {
    if (!first_) return;
    // Observers let go of their pointers before any line is freed.
    for (LineListObserver* o : observers_) o->allLinesReplaced();
    for (Line* l = first_; l;) {
        // The next pointer is read before the line is freed.
        Line* next = l->next();
        lineHeap().free(l);
        l = next;
    }
    first_ = last_ = nullptr;
    count_ = 0;
    rowTotal_ = 0;
    cacheLine_ = nullptr;
    index_.clear();
}

void LineList::forgetAll() {
    for (LineListObserver* o : observers_) o->allLinesReplaced();
    first_ = last_ = nullptr;
    count_ = 0;
    rowTotal_ = 0;
    cacheLine_ = nullptr;
    index_.clear();
}

void LineList::swapLines(LineList& other) {
    for (LineListObserver* o : observers_) o->allLinesReplaced();
    for (LineListObserver* o : other.observers_) o->allLinesReplaced();
    std::swap(first_, other.first_);
    std::swap(last_, other.last_);
    std::swap(count_, other.count_);
    std::swap(rowTotal_, other.rowTotal_);
    std::swap(index_, other.index_);
    // Each cache now points into the other list's lines, so both are dropped.
    cacheLine_ = other.cacheLine_ = nullptr;
}

bool LineList::resize(Line* line, size_t length) {
    if (!lineHeap().resize(*line, length)) return false;
    // setRowCount takes the old weight off rowTotal_.
    setRowCount(line, 0);
    return true;
}

bool LineList::setContent(Line* line, std::string_view content) {
    content = content.substr(0, std::min(content.size(), kMaxLineText));
    if (!resize(line, content.size() + 1)) return false;
    // memmove copes with overlapping ranges.
    if (!content.empty()) std::memmove(line->text_, content.data(), content.size());
    line->text_[content.size()] = '\n';
    return true;
}

void LineList::setRowCount(Line* line, int32_t rowCount) {
    rowTotal_ += rowWeight(rowCount) - rowWeight(line->rowCount_);
    line->rowCount_ = rowCount;
}

void LineList::estimateRowCounts(int wrapWidth) {
    // A width below 1 is raised to 1, so the division never divides by zero.
    if (wrapWidth < 1) wrapWidth = 1;
    int64_t total = 0;
    for (Line* l = first_; l; l = l->next()) {
        // The length includes the "\n". Length 170 at width 80 gives 170 / 80 + 1 = 3, stored as
        // -3.
        l->rowCount_ = -int32_t(l->length_ / unsigned(wrapWidth) + 1);
        total += rowWeight(l->rowCount_);
    }
    rowTotal_ = total;
}

Line* LineList::lineAt(size_t index) const {
    if (index >= count_) return nullptr;
    // Walk from whichever known point is nearest, the first line, the last line
    // or the previous answer, when it is near enough; else ask the index.
    const Line* from = first_;
    size_t at = 0;
    // With count 10 and index 7, the end is 2 away and the start 7, so the walk starts from the
    // last line, at 9.
    if (count_ - 1 - index < index) from = last_, at = count_ - 1;
    auto distance = [index](size_t n) { return n > index ? n - index : index - n; };
    if (cacheLine_ && distance(cacheIndex_) < distance(at)) from = cacheLine_, at = cacheIndex_;
    // Still more than kBlockLines away: the index gives the exact line, and no walk follows.
    if (distance(at) > LineNumberIndex::kBlockLines) from = index_.lineAt(index, first_, count_), at = index;
    while (at < index) from = from->next(), ++at;
    while (at > index) from = from->prev(), --at;
    cacheLine_ = from;
    cacheIndex_ = index;
    return const_cast<Line*>(from);
}

// The number of a line a few steps from a line whose number is known: the
// first, the last or the previous answer (a walk by number).
bool LineList::numberNearby(const Line* line, size_t& index) const {
    // Steps outward both ways from the line. Reaching the cached line k steps back means the line
    // is cached + k. Running out of predecessors after k steps makes it line k, and running out of
    // successors makes it count - 1 - k.
    constexpr size_t kSteps = 8;
    const Line* back = line;
    const Line* fwd = line;
    for (size_t k = 0; k < kSteps; ++k) {
        if (back == cacheLine_) return index = cacheIndex_ + k, true;
        if (fwd == cacheLine_) return index = cacheIndex_ - k, true;
        if (!back->prev()) return index = k, true;
        if (!fwd->next()) return index = count_ - 1 - k, true;
        back = back->prev();
        fwd = fwd->next();
    }
    return false;
}

size_t LineList::indexOf(const Line* line) const {
    size_t index;
    // Further than eight steps from any known point, the index answers.
    if (!numberNearby(line, index)) index = index_.indexOf(line, first_, count_);
    cacheLine_ = line;
    cacheIndex_ = index;
    return index;
}

void LineList::notifyLinesChanged() {
    for (LineListObserver* o : observers_) o->linesChanged();
}

void LineList::addObserver(LineListObserver* o) { observers_.push_back(o); }

void LineList::removeObserver(LineListObserver* o) {
    // Every registration of `o` is removed, duplicates included.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
}

}  // namespace tirn
