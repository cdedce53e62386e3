// The tag-line parser: quoted names, names around a full stop, and the text
// before the first "(" as the fallback; then the line number after the name.
#include "core/search/tag_line.h"

#include <vector>

namespace tirn::search {
namespace {

bool isSeparator(char c) { return kTagSeparators.find(c) != std::string_view::npos; }
bool aboveSpace(char c) { return static_cast<unsigned char>(c) > ' '; }

// Reads the decimal number at pos; a value past 64 bits stays at the largest.
uint64_t readNumber(std::string_view s, size_t& pos) {
    uint64_t n = 0;
    for (; pos < s.size() && s[pos] >= '0' && s[pos] <= '9'; ++pos) {
        const uint64_t digit = uint64_t(s[pos] - '0');
        n = n > (UINT64_MAX - digit) / 10 ? UINT64_MAX : n * 10 + digit;
    }
    return n;
}

// Where the name lies on the line: [begin, end), and where the number search starts.
struct NameSpan {
    bool found = false;
    size_t begin = 0, end = 0, rest = 0;
};

NameSpan findName(std::string_view line, view::TextForm form) {
    // Character starts, so a trail byte is never taken for a separator.
    std::vector<size_t> starts;
    for (size_t p = 0; p < line.size(); p += view::charAt(form, line, p).length) starts.push_back(p);
    auto single = [&](size_t i) { return view::charAt(form, line, starts[i]).length == 1; };
    for (size_t i = 0; i < starts.size(); ++i) {
        const size_t p = starts[i];
        if (!single(i)) continue;
        const char c = line[p];
        if (c == '"') {
            const size_t close = line.find('"', p + 1);
            const size_t end = close == std::string_view::npos ? line.size() : close;
            return {true, p + 1, end, close == std::string_view::npos ? end : close + 1};
        }
        if (c == ':' && p + 1 < line.size() && line[p + 1] == ' ') break;
        if (c == '.' && i > 0 && (!single(i - 1) || (line[starts[i - 1]] >= '!' && line[starts[i - 1]] != '\\'))) {
            size_t b = i;
            while (b > 0) {
                const size_t q = starts[b - 1];
                const bool wide = !single(b - 1);
                if (!wide && (!aboveSpace(line[q]) || (isSeparator(line[q]) && line[q] != ':'))) break;
                --b;
            }
            size_t e = i + 1;
            while (e < starts.size()) {
                const size_t q = starts[e];
                if (single(e) && (!aboveSpace(line[q]) || isSeparator(line[q]))) break;
                ++e;
            }
            const size_t end = e < starts.size() ? starts[e] : line.size();
            return {true, starts[b], end, end};
        }
    }
    const size_t paren = line.find('(');
    if (paren == std::string_view::npos) return {};
    // "Makefile (9)": the blanks before the parenthesis are no part of the name.
    size_t end = paren;
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    return {true, 0, end, paren};
}

}  // namespace

TagReference parseTagLine(std::string_view line, view::TextForm form) {
    const NameSpan span = findName(line, form);
    if (!span.found) return {};
    TagReference ref;
    std::string_view name = line.substr(span.begin, span.end - span.begin);
    while (!name.empty() && name.front() == ':') name.remove_prefix(1);
    while (!name.empty() && name.back() == ':') name.remove_suffix(1);
    if (name.empty()) return {};
    ref.found = true;
    ref.name = std::string(name);
    size_t pos = span.rest;
    while (pos < line.size() && !(line[pos] >= '0' && line[pos] <= '9')) ++pos;
    if (pos < line.size()) {
        ref.line = std::max<uint64_t>(1, readNumber(line, pos));
        // "name:line:column", as compilers on this system print it.
        if (pos + 1 < line.size() && line[pos] == ':' && line[pos + 1] >= '0' && line[pos + 1] <= '9') {
            ++pos;
            ref.column = readNumber(line, pos);
        }
    }
    return ref;
}

std::string resolveTagPath(const std::string& name, const std::string& holderFolder) {
    if (name.empty() || name.front() == '/' || holderFolder.empty()) return name;
    std::string path = holderFolder;
    if (path.back() != '/') path += '/';
    return path + name;
}

}  // namespace tirn::search
