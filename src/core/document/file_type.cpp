// File-type choice by extension patterns.
#include "core/document/file_type.h"

#include <algorithm>

namespace tirn {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool patternMatches(std::string_view pattern, std::string_view ext) {
    size_t dot = pattern.find('.');
    if (dot == std::string_view::npos) return false;
    pattern.remove_prefix(dot);
    size_t i = 0;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == '*') return true;
        // An extension shorter than the pattern fails here, so "*.*" matches no name without a
        // ".", because its "." meets an empty extension.
        if (i >= ext.size()) return false;
        if (pattern[i] != '?' && lower(pattern[i]) != lower(ext[i])) return false;
    }
    return i == ext.size();
}

}  // namespace

bool extensionMatches(std::string_view list, std::string_view ext) {
    // A list longer than 256 bytes is cut there, and a pattern split by the cut is compared in its
    // cut form.
    list = list.substr(0, std::min<size_t>(list.size(), 256));
    while (!list.empty()) {
        size_t semi = list.find(';');
        std::string_view pattern = list.substr(0, semi);
        // Empty patterns, from ";;" or a trailing ";", are skipped.
        if (!pattern.empty() && patternMatches(pattern, ext)) return true;
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return false;
}

// Only the part after the last "/" counts, so "src.d/Makefile" gives "" and "a.tar.gz" gives
// ".gz".
std::string typeExtensionOf(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

std::string newDocumentExtension(std::string_view patternList) {
    std::string_view first = patternList.substr(0, patternList.find(';'));
    if (first.find_first_not_of(" \t") == std::string_view::npos) return {};
    const size_t dot = first.find('.');
    // A pattern without a "." gets one put in front, so "txt" gives ".txt"; "*.*" gives ".*",
    // which the character check below clears.
    std::string ext = dot == std::string_view::npos ? "." + std::string(first) : std::string(first.substr(dot));
    while (!ext.empty() && (ext.back() == ' ' || ext.back() == '\t')) ext.pop_back();
    if (ext.find_first_of("*>?:+\\/") != std::string::npos) ext.clear();
    return ext;
}

ChosenFileType chooseFileType(const DocumentSettings& s, std::string_view ext) {
    // The order settles overlaps: an extension in both the C and the HTML lists is typed C.
    if (extensionMatches(s.cSource.patterns, ext)) return {'C', &s.cSource};
    if (extensionMatches(s.html.patterns, ext)) return {'H', &s.html};
    for (size_t i = 0; i < s.userTypes.size(); ++i)
        if (extensionMatches(s.userTypes[i].patterns, ext)) return {char('1' + i), &s.userTypes[i]};
    return {' ', &s.genericType};
}

}  // namespace tirn
