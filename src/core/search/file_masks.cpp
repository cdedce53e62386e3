// Wildcard matching without backtracking blow-up: one remembered "*" at a time.
#include "core/search/file_masks.h"

namespace tirn::search {
namespace {

char fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool wildcard(std::string_view mask, std::string_view name) {
    size_t m = 0, n = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || fold(mask[m]) == fold(name[n]))) {
            ++m;
            ++n;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

}  // namespace

std::vector<std::string> splitMasks(std::string_view list) {
    std::vector<std::string> masks;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view m = list.substr(start, end - start);
        while (!m.empty() && (m.front() == ' ' || m.front() == '\t')) m.remove_prefix(1);
        while (!m.empty() && (m.back() == ' ' || m.back() == '\t')) m.remove_suffix(1);
        if (!m.empty()) masks.emplace_back(m);
        start = end + 1;
    }
    if (masks.empty()) masks.emplace_back("*.*");
    return masks;
}

bool maskMatches(std::string_view mask, std::string_view name) {
    // "*.*" names everything, extension or not.
    if (mask == "*.*" || mask == "*") return true;
    // "name." asks for no extension: "*." is every name without a full stop.
    if (mask.size() > 1 && mask.back() == '.' && mask[mask.size() - 2] != '.') {
        if (name.find('.') != std::string_view::npos) return false;
        return wildcard(mask.substr(0, mask.size() - 1), name);
    }
    // "*.txt" also takes "a.txt" only, but "a*.*" takes "abc" as well: a
    // trailing ".*" may match nothing.
    if (mask.size() > 2 && mask.substr(mask.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
        return wildcard(mask.substr(0, mask.size() - 2), name);
    return wildcard(mask, name);
}

}  // namespace tirn::search
