#include "core/app/ansi_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tirn {

namespace {

const char* iconvName(int codePage) {
    return codePage == 932 ? "CP932" : codePage == 1252 ? "CP1252" : nullptr;
}

// Converts with iconv; a character that cannot be converted is skipped, its
// length found by `skipLength`.
std::string convert(std::string_view text, const char* to, const char* from,
                    size_t (*skipLength)(const char*, size_t)) {
    // Plain ASCII is the same in every code page here, and most texts are.
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
    if (!to || !from || ascii) return std::string(text);
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return std::string(text);
    std::string out;
    char buf[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, size_t(o - buf));
        if (r != size_t(-1) || errno == E2BIG) continue;
        // EILSEQ (no such character) or EINVAL (cut sequence): skip one character.
        size_t skip = skipLength(in, inLeft);
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

size_t utf8CharLength(const char* p, size_t left) {
    size_t n = 1;
    while (n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// A lead byte of code page 932 takes its trail byte with it.
size_t cp932CharLength(const char* p, size_t left) {
    unsigned char c = static_cast<unsigned char>(*p);
    bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    return lead && left >= 2 ? 2 : 1;
}

}  // namespace

std::string utf8ToAnsi(std::string_view utf8, int codePage) {
    return convert(utf8, iconvName(codePage), "UTF-8", &utf8CharLength);
}

std::string ansiToUtf8(std::string_view ansi, int codePage) {
    return convert(ansi, "UTF-8", iconvName(codePage), &cp932CharLength);
}

}  // namespace tirn
