// Formatting find-in-files result lines.
#include "core/search/grep_result.h"

#include <algorithm>

#include "core/search/tag_line.h"

namespace tirn::search {

// For a 300-byte UTF-8 line all 300 bytes are copied, then whole characters are taken until the
// next one would pass 230. If a 3-byte character starts at byte 229, the text ends at 229 bytes. A
// step of at least 1 keeps the loop moving on a zero-length result.
std::string resultText(std::string_view line, MemoryForm form) {
    std::string copy(line.substr(0, kResultCopyBytes));
    std::replace(copy.begin(), copy.end(), '\0', '@');
    if (copy.size() <= kResultTextBytes) return copy;
    size_t end = 0;
    while (end < copy.size()) {
        const size_t n = std::max<size_t>(1, charLength(copy, end, form));
        if (end + n > kResultTextBytes) break;
        end += n;
    }
    copy.resize(end);
    return copy;
}

// A blank, a tab or any tag separator anywhere in the name calls for quotes.
bool nameNeedsQuotes(std::string_view name) {
    for (char c : name)
        if (c == ' ' || c == '\t' || kTagSeparators.find(c) != std::string_view::npos) return true;
    return false;
}

std::string resultLine(std::string_view name, uint64_t lineNo, std::string_view text) {
    std::string out;
    // 32 extra bytes cover two quotes, "(", "): ", "\n" and the 20 digits of the largest uint64_t,
    // which is 28 bytes in all.
    out.reserve(name.size() + text.size() + 32);
    const bool quoted = nameNeedsQuotes(name);
    if (quoted) out += '"';
    out += name;
    if (quoted) out += '"';
    out += '(';
    out += std::to_string(lineNo);
    out += "): ";
    out += text;
    out += '\n';
    return out;
}

}  // namespace tirn::search
