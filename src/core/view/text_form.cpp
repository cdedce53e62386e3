// Character stepping helpers of the view.
#include "core/view/text_form.h"

namespace tirn::view {

uint32_t packChar(std::string_view text, size_t pos, size_t length) {
    uint32_t v = 0;
    for (size_t i = 0; i < length && i < 4 && pos + i < text.size(); ++i)
        v = (v << 8) | static_cast<uint8_t>(text[pos + i]);
    return v;
}

size_t prevCharStart(TextForm form, std::string_view text, size_t lineStart, size_t pos) {
    if (pos <= lineStart) return lineStart;
    return lineStart + tirn::prevCharStart(text.substr(lineStart), pos - lineStart, form);
}

size_t snapToCharStart(TextForm form, std::string_view text, size_t pos) {
    if (pos == 0 || pos >= text.size()) return pos;
    if (isCharBoundary(text, pos, form)) return pos;
    return tirn::prevCharStart(text, pos, form);
}

}  // namespace tirn::view
