// Character stepping helpers of the view.
#include "core/view/text_form.h"

namespace tirn::view {

// Stepping back works on the substring from lineStart, so it never reads bytes before the line. A
// pos at or before lineStart returns lineStart.
size_t prevCharStart(TextForm form, std::string_view text, size_t lineStart, size_t pos) {
    if (pos <= lineStart) return lineStart;
    return lineStart + tirn::prevCharStart(text.substr(lineStart), pos - lineStart, form);
}

// A pos of 0, or one at or past the end, is returned unchanged.
size_t snapToCharStart(TextForm form, std::string_view text, size_t pos) {
    if (pos == 0 || pos >= text.size()) return pos;
    if (isCharBoundary(text, pos, form)) return pos;
    return tirn::prevCharStart(text, pos, form);
}

}  // namespace tirn::view
