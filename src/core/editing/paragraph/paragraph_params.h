// The values the dialog commands of the Paragraph menu take: from their
// dialogs, or handed in by a script so that no dialog shows.
#pragma once

#include <functional>
#include <string>

namespace tirn::editing {

struct AddStringParams {
    std::string text;      // backslash escapes as WordPaste decodes them
    int position = 0;      // 0 top of line, 1 end of line
};

struct SortParams {
    bool descending = false;
    bool ignoreCase = false;
    bool entireLines = false;  // a box selection sorts whole lines by the box's columns
    std::string after;         // compare after this string (empty: off)
};

struct ConvertParams {
    int caseMode = 0;     // 0 none, 1 upper, 2 lower, 3 upper top of line, 4 upper top of word
    int tabSpace = 0;     // 0 none, 1 tab to space, 2 space to tab
    int width = 0;        // 0 none, 1 full-width to half-width, 2 half-width to full-width
    int widthTarget = 2;  // 0 alphanumerics, 1 kana, 2 both
};

// The dialogs, as the host shows them: each fills in its values and returns
// false when the user cancels.
struct ParagraphPrompts {
    std::function<bool(AddStringParams&)> addString;
    std::function<bool(SortParams&, bool boxSelection)> sort;
    std::function<bool(ConvertParams&)> convert;
};

}  // namespace tirn::editing
