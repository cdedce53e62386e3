// How a paragraph starts and ends for auto-formatting: caption lines and the
// indent that continuation lines get.
#pragma once

#include <string>
#include <string_view>

#include "core/editing/format/format_sets.h"

namespace tirn::editing {

// Whether a line is a caption line: its first character after spaces and tabs
// is a caption character. `blankAfterSingle` asks a single-byte caption
// character to be followed by a space or tab.
bool isCaptionLine(std::string_view line, const FormatSets& sets, bool blankAfterSingle);

// Where a paragraph's following line ends it outside forced re-wrap: empty, or a caption line.
bool endsParagraph(std::string_view line, const FormatSets& sets);

// The two flavours of the continuation indent: the re-wrap's (a term and two
// spaces or a tab make a hanging indent, up to half the format column) and a
// soft break made while typing (a tab makes it, up to the column less 5).
enum class IndentStyle { Rewrap, Typing };

struct IndentParams {
    IndentStyle style = IndentStyle::Rewrap;
    int formatColumn = 73;   // W
    int lineWidth = 80;      // L
    int tabWidth = 8;
    bool autoIndent = true;  // off: no indent at all
};

// The indent computed from a paragraph's first line, and its width in columns.
struct ContinuationIndent {
    std::string text;
    int columns = 0;
};
ContinuationIndent continuationIndent(std::string_view firstLine, const FormatSets& sets, const IndentParams& p);

}  // namespace tirn::editing
