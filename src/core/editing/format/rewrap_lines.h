// The re-wrap's document side: the paragraph's lines handed to the walk, and
// its output written back over them a paragraph at a time, with the text the
// undo step needs kept while it fits in the undo limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/format/rewrap_engine.h"
#include "core/editing/text_ops.h"

namespace tirn::editing {

// Appends the flags of `lines` lines from `first` on, one byte a line, for an
// undo step that gives them back.
void appendLineFlags(std::string& out, const Line* first, size_t lines);

// The lines after the caret line for as long as the line before carries a
// soft break; outside forced mode an empty or caption line ends it too.
class ParagraphLines : public WrapSource {
public:
    ParagraphLines(Line* caretLine, const FormatSets& sets, bool forced)
        : last_(caretLine), sets_(sets), forced_(forced) {}

    bool nextLine(std::string_view& content, bool& bookmarked) override;
    // The lines pulled since the last paragraph was written back.
    const std::vector<Line*>& pulled() const { return pulled_; }
    void forgetPulled() { pulled_.clear(); }

private:
    Line* last_;
    const FormatSets& sets_;
    bool forced_;
    std::vector<Line*> pulled_;
};

// ReFormat gives every line of its run a soft break so that the walk reads
// the run whole; the lines a stopped walk did not reach and the undo step get
// each line's own back.
class RunSoftBreaks {
public:
    void add(Line* l);
    size_t size() const { return had_.size(); }
    bool had(size_t index) const { return had_[index]; }
    // `from` was the run's line `index` before the walk.
    void giveBack(Line* from, size_t index) const;
    // Set by the walk: the first line it left as it was; SIZE_MAX when it ran to its end.
    size_t untouchedFrom = SIZE_MAX;

private:
    std::vector<bool> had_;
};

// Writes a re-wrap's output over its input: each paragraph a forced walk hands
// over as it comes, then the rest. A paragraph already in shape is left as it
// is. Every line written gets the modified flag and, when a line end ends it
// and it is not empty, the soft break; each bookmark goes to its output line.
class RewrapWriter : public WrapSink {
public:
    // `start`: where the walk started. `undoBytes`: the most the undo step may
    // keep (0: nothing is kept). `expectedBytes`: about how long the input is.
    RewrapWriter(TextOps& ops, ParagraphLines& source, const Cursor& start, size_t undoBytes, size_t expectedBytes);
    // Asked after each paragraph written; true stops the walk there (Escape).
    void stopWhen(std::function<bool()> interrupted) { interrupted_ = std::move(interrupted); }

    bool paragraphDone(std::string_view input, std::string_view output,
                       const std::vector<size_t>& bookmarkLines) override;
    // The walk's last part (its `consumed` input and output). False when it
    // could not be written: it stays as it was.
    bool finish(const WrapResult& last);

    bool changed() const { return changed_; }
    // The walk was stopped between paragraphs: from end() on nothing was touched.
    bool stopped() const { return stopped_; }
    // The first output line (the caret line when the walk started inside it)
    // and the end of the output.
    Line* firstLine() const { return firstLine_; }
    const Cursor& end() const { return at_; }
    // The text removed and the text written, for the undo step; false when
    // together they passed the limit and were let go.
    bool undoKept() const { return keepUndo_; }
    std::string& removed() { return removed_; }
    std::string& written() { return written_; }
    // The flags each line the removed text spanned had before the walk (one
    // byte a line), and those of the lines the written text spans now.
    std::string& removedLineFlags() { return removedFlags_; }
    std::string writtenLineFlags() const;
    // The soft breaks ReFormat forced over its run are not the lines' own.
    void useOwnSoftBreaks(const RunSoftBreaks& run);

private:
    bool replace(std::string_view input, std::string_view output, Line*& first);
    // Bookmarks of the output lines [first, first + lines) by the walk's list.
    void markLines(Line* first, size_t lines, const std::vector<size_t>& bookmarkLines);
    void keep(std::string_view input, std::string_view output);
    // Notes the flags of the lines `input` ends, and `extraLines` more, before they change.
    void noteRemovedFlags(std::string_view input, size_t extraLines);

    TextOps& ops_;
    ParagraphLines& source_;
    Cursor at_;                 // where the next part starts
    Line* firstLine_ = nullptr;
    bool firstMarked_;          // the caret line's bookmark, for the first output line
    bool changed_ = false;
    bool stopped_ = false;
    std::function<bool()> interrupted_;
    bool keepUndo_;
    size_t undoBytes_;
    std::string removed_, written_;
    std::string removedFlags_;
    size_t writtenLines_ = 0;  // line ends in written_
};

}  // namespace tirn::editing
