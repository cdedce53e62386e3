// File-name masks with "*" and "?" and the "*.*" and "*." rules.
#include "core/files/wildcard.h"

namespace tirn::files {

namespace {

// Folds ASCII A to Z only; every other byte is compared exactly.
char folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Plain "*" / "?" matching, case ignored; iterative with one back-track point.
bool globMatches(std::string_view mask, std::string_view name) {
    // starMask is the last '*' seen and starName the name position that star has absorbed up to.
    // On a mismatch the star takes one more character and matching resumes after it. For example,
    // "a*c" against "abbc" retries from each 'b' until 'c' lines up.
    size_t m = 0, n = 0, starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || folded(mask[m]) == folded(name[n]))) {
            ++m;
            ++n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // Stars left at the end match the empty rest, so "ab*" matches "ab".
    return m == mask.size();
}

}  // namespace

// An empty mask matches nothing, not even an empty name. Plain matching is tried first. The two
// relaxed rules apply only to names without a dot: "readme.*" matches "README", and "*." matches
// "Makefile" but not "a.txt".
bool wildcardMatches(std::string_view mask, std::string_view name) {
    if (mask.empty()) return false;
    if (globMatches(mask, name)) return true;
    const bool bare = name.find('.') == std::string_view::npos;
    // "x.*": the ".*" may stand for no extension at all.
    if (mask.size() >= 2 && mask.substr(mask.size() - 2) == ".*" && bare)
        return globMatches(mask.substr(0, mask.size() - 2), name);
    // "x.": a name without an extension.
    if (mask.back() == '.' && bare) return globMatches(mask.substr(0, mask.size() - 1), name);
    return false;
}

// Splits on ';' and tries each piece in turn. An empty piece matches nothing, so "*.c;" behaves
// like "*.c".
bool wildcardListMatches(std::string_view list, std::string_view name) {
    while (true) {
        const size_t semi = list.find(';');
        if (wildcardMatches(list.substr(0, semi), name)) return true;
        if (semi == std::string_view::npos) return false;
        list.remove_prefix(semi + 1);
    }
}

namespace {

// One mask with each ASCII letter as a class of its two cases.
std::string caseless(std::string_view mask) {
    // Non-letters, '*', '?' and '[' included, pass through unchanged, so "*.Md" becomes
    // "*.[mM][dD]".
    std::string out;
    for (char c : mask) {
        const char lower = folded(c);
        if (lower >= 'a' && lower <= 'z') {
            out += '[';
            out += lower;
            out += char(lower - 'a' + 'A');
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Turns a ';' list into space-separated masks, trimming spaces and dropping empty pieces. The dot
// rules of wildcardMatches are spread into extra masks: "*.*" becomes "*", "x.*" becomes both "x"
// and "x.*", and "x." becomes "x".
std::string nameFilterMasks(std::string_view list) {
    std::string out;
    auto add = [&out](std::string_view mask) {
        if (mask.empty()) return;
        if (!out.empty()) out += ' ';
        out += caseless(mask);
    };
    while (!list.empty()) {
        const size_t semi = list.find(';');
        std::string_view mask = list.substr(0, semi);
        while (!mask.empty() && mask.front() == ' ') mask.remove_prefix(1);
        while (!mask.empty() && mask.back() == ' ') mask.remove_suffix(1);
        if (mask == "*.*") {
            add("*");
        } else if (mask.size() > 2 && mask.substr(mask.size() - 2) == ".*") {
            add(mask.substr(0, mask.size() - 2));
            add(mask);
        } else if (mask.size() > 1 && mask.back() == '.') {
            add(mask.substr(0, mask.size() - 1));
        } else {
            add(mask);
        }
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return out;
}

}  // namespace tirn::files
