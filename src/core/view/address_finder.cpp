// Address detection: the schemes the editor knows, and e-mail addresses.
#include "core/view/address_finder.h"

#include <array>
#include <cstring>

namespace tirn::view {
namespace {

constexpr std::array<std::string_view, 8> kSchemes = {
    "http:", "https:", "news:", "nntp:", "mailto:", "file:", "ftp:", "gopher:"};

// ASCII only; the "| 0x20" folds capitals onto lower-case letters.
bool isAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

// The c guard is needed because strchr finds the closing NUL when asked for 0.
bool isUrlChar(unsigned char c) { return isAlnum(c) || (c && std::strchr("!#$%&'+,-./:;=?@\\_~", c)); }

// Square brackets count only after an "@".
bool isMailChar(unsigned char c, bool afterAt) {
    return isAlnum(c) || (c && std::strchr("#$%+-./=@_", c)) || (afterAt && (c == '[' || c == ']'));
}

size_t urlLength(std::string_view t, size_t pos) {
    for (std::string_view s : kSchemes) {
        if (t.substr(pos, s.size()) != s) continue;
        size_t e = pos + s.size();
        while (e < t.size() && isUrlChar(static_cast<unsigned char>(t[e]))) ++e;
        while (e > pos + s.size() && (t[e - 1] == '\'' || t[e - 1] == ',' || t[e - 1] == '.')) --e;
        return e - pos;
    }
    return 0;
}

size_t mailLength(std::string_view t, size_t pos) {
    // A start in the middle of a run of mail-like characters is refused, so only the real first
    // character can begin an address.
    if (pos > 0) {
        const auto b = static_cast<unsigned char>(t[pos - 1]);
        if (isAlnum(b) || b == '-' || b == '.' || b == '@' || b == '_') return 0;
    }
    if (t[pos] == '@') return 0;
    size_t e = pos;
    int ats = 0;
    while (e < t.size() && isMailChar(static_cast<unsigned char>(t[e]), ats > 0)) {
        if (t[e] == '@') ++ats;
        ++e;
    }
    while (e > pos && t[e - 1] == '.') --e;
    // The result needs exactly one "@", and must not end in it.
    if (ats != 1 || e == pos || t[e - 1] == '@') return 0;
    // The "@" must still be inside after trailing dots went.
    if (t.substr(pos, e - pos).find('@') == std::string_view::npos) return 0;
    return e - pos;
}

}  // namespace

AddressMatch addressAt(std::string_view text, size_t pos) {
    if (pos >= text.size() || static_cast<unsigned char>(text[pos]) >= 0x80) return {};
    // URLs are tried first, so "mailto:x@y" counts as a web address.
    if (size_t n = urlLength(text, pos)) return {n, false};
    if (size_t n = mailLength(text, pos)) return {n, true};
    return {};
}

// The scan steps over whole addresses and whole characters from the line start, so a trail byte or
// the middle of an address is never taken as a start.
AddressSpan addressAround(std::string_view line, size_t pos, MemoryForm form) {
    for (size_t p = 0; p <= pos && p < line.size();) {
        const AddressMatch m = addressAt(line, p);
        if (m.length) {
            if (pos < p + m.length) return {p, m.length, m.email};
            p += m.length;
        } else {
            p += charLength(line, p, form);
        }
    }
    return {};
}

}  // namespace tirn::view
