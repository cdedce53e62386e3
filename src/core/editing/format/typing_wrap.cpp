// The typing wrap decision.
#include "core/editing/format/typing_wrap.h"

#include <vector>

namespace tirn::editing {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

TypingWrap decideTypingWrap(std::string_view line, size_t caret, int col, std::string_view ch, const FormatSets& sets,
                            int W, int L) {
    (void)L;  // the typed character hangs up to the line width by the view's own wrap
    caret = std::min(caret, line.size());
    const std::string_view head = line.substr(0, caret);
    // A break needs text before it on the line.
    if (head.find_first_not_of(" \t") == std::string_view::npos || ch.empty()) return {};
    const bool wide = ch.size() > 1;
    if (wide) {
        if ((col >= W - 3 && sets.mustNotEndLine(ch, 0, ch.size())) ||
            (col >= W - 1 && !sets.mayHang(ch, 0, ch.size())))
            return {TypingWrap::BreakBefore};
        return {};
    }
    const auto b = uint8_t(ch[0]);
    if (col >= W - 2 && sets.ankOida.hasByte(b)) return {TypingWrap::BreakBefore};
    if (col < W || isBlank(char(b)) || sets.ankBura.hasByte(b)) return {};
    // Step left over the word: single bytes and characters that must not end a line.
    std::vector<size_t> starts;
    for (size_t p = 0; p < caret;) {
        starts.push_back(p);
        p += std::max<size_t>(1, charLength(line, p, sets.form));
    }
    for (size_t n = starts.size(); n-- > 0;) {
        const size_t p = starts[n];
        const size_t len = (n + 1 < starts.size() ? starts[n + 1] : caret) - p;
        if (len == 1 && isBlank(line[p])) {
            if (line.substr(0, p).find_first_not_of(" \t") == std::string_view::npos) return {};
            return {TypingWrap::MoveWord, p, true};
        }
        if (len > 1 && !sets.mustNotEndLine(line, p, len)) return {TypingWrap::MoveWord, p + len, false};
    }
    return {};
}

}  // namespace tirn::editing
