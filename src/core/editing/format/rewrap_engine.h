// The re-wrap of a paragraph as a pure function of its text: walks the text
// from the caret to the paragraph's end and writes it again with soft line
// breaks at the format column, by the line-head and line-end rules.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/editing/format/format_sets.h"
#include "core/editing/format/paragraph_rules.h"

namespace tirn::editing {

// The lines after the caret line, handed over one at a time so that a re-wrap
// that settles early never looks at the rest of a long paragraph.
class WrapSource {
public:
    virtual ~WrapSource() = default;
    // The next line of the paragraph; false at its end.
    virtual bool nextLine(std::string_view& content, bool& bookmarked) = 0;
};

// Takes each finished paragraph of a forced re-wrap as soon as it is written,
// so that a long run of paragraphs is walked in small buffers.
class WrapSink {
public:
    virtual ~WrapSink() = default;
    // `input`, from where the walk (or the paragraph before) stopped up to the
    // first line of the next paragraph, and the `output` that replaces it: both
    // end in a line end. `bookmarkLines` as in WrapResult, counted from the
    // output's first line. False stops the walk and nothing more is written.
    virtual bool paragraphDone(std::string_view input, std::string_view output,
                               const std::vector<size_t>& bookmarkLines) = 0;
};

struct WrapParams {
    int formatColumn = 73;  // W
    int lineWidth = 80;     // L
    int tabWidth = 8;
    bool autoIndent = true;
    // Forced (ReFormat) walks the whole paragraph; otherwise the walk stops
    // once a new line starts where an old soft line started, with the same indent.
    bool forced = false;
    int startColumn = 0;     // the caret's column
    size_t headBytes = 0;    // bytes before the caret on its line (line limit)
    size_t expectedBytes = 0; // about how many bytes the paragraph holds, when known (room is made at once)
    // Forced mode: takes each paragraph but the last; the result then holds the last one only.
    WrapSink* sink = nullptr;
};

struct WrapResult {
    std::string output;      // replaces input[0, consumed)
    std::string input;       // what was read: the caret line from the caret on and the lines pulled
    size_t consumed = 0;
    bool changed = false;
    // For each bookmarked line pulled (in order), the output line (0 = the
    // caret line) that holds its first written character.
    std::vector<size_t> bookmarkLines;
};

// `firstLine` is the whole caret line (for the indent), `caretOffset` where the walk starts in it.
WrapResult rewrapParagraph(std::string_view firstLine, size_t caretOffset, WrapSource& rest,
                           const FormatSets& sets, const WrapParams& params);

}  // namespace tirn::editing
