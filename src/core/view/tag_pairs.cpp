// Finding the partner of an HTML tag by its name.
#include "core/view/tag_pairs.h"

#include <string>
#include <string_view>

namespace tirn::view {
namespace {

bool isNameByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A word character for whole-word matching: letters, digits, underscore and
// every multi-byte character.
bool isWordByte(char c) { return isNameByte(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `needle` (a lead character and an ASCII name) stands at pos of the
// line as a whole word, ignoring case.
bool matchesAt(std::string_view text, size_t pos, std::string_view needle) {
    if (pos + needle.size() > text.size()) return false;
    for (size_t i = 0; i < needle.size(); ++i)
        if (lower(text[pos + i]) != lower(needle[i])) return false;
    // The lead "<" or "/" is no word character: only the name's end is checked.
    const size_t after = pos + needle.size();
    return !(after < text.size() && isWordByte(text[after]));
}

// Whether pos starts a character of the line (a match on a trail byte is none).
bool onBoundary(TextForm form, std::string_view text, size_t pos) { return snapToCharStart(form, text, pos) == pos; }

}  // namespace

TagTarget findPairedTag(const LineList& lines, TagPlace caret, TextForm form) {
    const Line* line = lines.lineAt(caret.lineNo);
    if (!line) return {};
    const std::string_view t = line->text();
    size_t pos = caret.offset;
    if (pos < t.size() && t[pos] == '/') ++pos;
    size_t nameStart = pos;
    while (nameStart > 0 && isNameByte(t[nameStart - 1])) --nameStart;
    size_t nameEnd = pos;
    while (nameEnd < t.size() && isNameByte(t[nameEnd])) ++nameEnd;
    if (nameEnd == nameStart) return {};
    size_t before = nameStart;
    while (before > 0 && (t[before - 1] == ' ' || t[before - 1] == '\t')) --before;
    if (before == 0) return {};
    const char lead = t[before - 1];
    if (lead != '<' && lead != '/') return {};
    const bool forward = lead == '<';
    const std::string needle = std::string(1, forward ? '/' : '<') + std::string(t.substr(nameStart, nameEnd - nameStart));

    size_t lineNo = caret.lineNo;
    if (forward) {
        size_t from = nameEnd;
        for (const Line* l = line; l; l = l->next(), ++lineNo, from = 0) {
            const std::string_view lt = l->text();
            for (size_t p = from; p + needle.size() <= lt.size(); ++p)
                if (matchesAt(lt, p, needle) && onBoundary(form, lt, p)) return {true, lineNo, p + 1};
        }
    } else {
        size_t limit = before - 1;   // matches must start before the "/"
        for (const Line* l = line; l; l = l->prev(), --lineNo) {
            const std::string_view lt = l->text();
            for (size_t p = std::min(limit, lt.size()); p-- > 0;)
                if (matchesAt(lt, p, needle) && onBoundary(form, lt, p)) return {true, lineNo, p + 1};
            if (!l->prev()) break;
            limit = l->prev()->length();
        }
    }
    return {};
}

}  // namespace tirn::view
