// The lines of one document: a doubly linked list of line blocks from the line
// heap, with the line count, the document's display-row total and fast lookup by number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/document/line.h"
#include "core/document/line_number_index.h"

namespace tirn {

// Told about lines that are about to leave a list, so that whoever holds Line
// pointers into it (views: top line, caret line, selection ends) can let go.
class LineListObserver {
public:
    virtual ~LineListObserver() = default;
    // `line` is about to be unlinked (it may come back later, e.g. from the deleted-line ring).
    virtual void lineUnlinking(const Line& line) { (void)line; }
    // `line` has just been linked into the list.
    virtual void lineLinked(const Line& line) { (void)line; }
    // Every line is about to be freed, or replaced by a reloaded list.
    virtual void allLinesReplaced() {}
    // The text of lines changed in place, away from any view (trailing blanks
    // removed on saving): their row counts were cleared, and rows laid out from
    // them must be laid out again. The lines themselves stay where they are.
    virtual void linesChanged() {}
};

// How to walk a document:
//     for (Line* l = list.first(); l; l = l->next()) use(l->content());
// Line numbers are 0-based here. lineAt and indexOf take O(log n) through a side
// index of blocks of lines, and remember the last answer, so that walking by
// number from the previous lookup costs O(1) a step.
//
// Row counts: each line caches how many display rows it takes (Line::rowCount,
// see rowWeight); the list keeps rowTotal() = sum of rowWeight over all lines,
// adjusted by every operation here. Change a line's count only with setRowCount.
//
// Failures (memory) return nullptr/false and leave the list as it was; the
// document reports them.
class LineList {
public:
    LineList() = default;
    ~LineList();
    LineList(const LineList&) = delete;
    LineList& operator=(const LineList&) = delete;

    Line* first() const { return first_; }
    Line* last() const { return last_; }
    size_t lineCount() const { return count_; }
    bool empty() const { return count_ == 0; }
    int64_t rowTotal() const { return rowTotal_; }

    // --- building (the reader) -------------------------------------------------
    // Appends a line holding `content` (no "\n" in it) followed by "\n"; content
    // longer than kMaxLineText is cut there. Returns the new line.
    Line* appendText(std::string_view content);
    // Appends a line of exactly these bytes, which end in "\n" (at most kMaxLineBytes).
    Line* appendBytes(std::string_view bytesWithNewline);

    // --- making and linking lines ----------------------------------------------
    // A new unlinked line holding `content` + "\n" (cut at kMaxLineText).
    Line* makeLine(std::string_view content);
    // Links an unlinked line before `at`; at == nullptr appends at the end.
    void insertBefore(Line* line, Line* at);
    // Links an unlinked line after `at`; at == nullptr inserts it first.
    void insertAfter(Line* line, Line* at);
    // makeLine + insertBefore (Duplicate). nullptr on failure.
    Line* insertTextBefore(std::string_view content, Line* at);
    // Takes a line out of the list without freeing it.
    void unlink(Line* line);
    // Frees an unlinked line. False when it is not a live line (nothing freed).
    bool freeLine(Line* line);
    // Unlinks and frees every line.
    void freeAll();
    // Lets go of every line without freeing it: only for when the whole heap is
    // about to be reset, which returns the memory at once.
    void forgetAll();
    // Exchanges the contents of two lists (a reload builds a new list and swaps
    // it in only when the read succeeded). Observers stay with their lists.
    void swapLines(LineList& other);

    // --- changing a line ---------------------------------------------------------
    // Sets the length (including "\n") and clears the row count; the caller stores
    // the bytes. The Line pointer stays valid. False when memory runs out.
    bool resize(Line* line, size_t length);
    // Replaces the line's text with `content` + "\n" (cut at kMaxLineText).
    bool setContent(Line* line, std::string_view content);

    // --- row counts ----------------------------------------------------------------
    void setRowCount(Line* line, int32_t rowCount);
    // After a wrap-width change: every line gets the estimate -(length / width + 1).
    void estimateRowCounts(int wrapWidth);

    // --- lookup by number --------------------------------------------------------------
    // The line with 0-based number `index`, or nullptr past the end.
    Line* lineAt(size_t index) const;
    // The 0-based number of a line of this list.
    size_t indexOf(const Line* line) const;

    // Tells the observers that lines changed their text in place (linesChanged).
    void notifyLinesChanged();

    void addObserver(LineListObserver* o);
    void removeObserver(LineListObserver* o);

private:
    void linkBetween(Line* line, Line* before, Line* after);
    bool numberNearby(const Line* line, size_t& index) const;

    Line* first_ = nullptr;
    Line* last_ = nullptr;
    size_t count_ = 0;
    int64_t rowTotal_ = 0;
    mutable const Line* cacheLine_ = nullptr;
    mutable size_t cacheIndex_ = 0;
    // Built by the first lookup far from a known line; the list tells it of every change.
    mutable LineNumberIndex index_;
    std::vector<LineListObserver*> observers_;
};

}  // namespace tirn
