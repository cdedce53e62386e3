// The re-wrap's document side: the paragraph's lines handed to the walk, and
// its output written back over them a paragraph at a time, with the text the
// undo step needs kept while it fits in the undo limit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/format/rewrap_engine.h"
#include "core/editing/text_ops.h"

namespace tirn::editing {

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

private:
    bool replace(std::string_view input, std::string_view output, Line*& first);
    // Bookmarks of the output lines [first, first + lines) by the walk's list.
    void markLines(Line* first, size_t lines, const std::vector<size_t>& bookmarkLines);
    void keep(std::string_view input, std::string_view output);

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
};

}  // namespace tirn::editing
