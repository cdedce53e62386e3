#include "core/app/ansi_text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace tirn {

std::string utf8ToAnsi(std::string_view utf8, int codePage) {
    const char* target = codePage == 932 ? "CP932" : codePage == 1252 ? "CP1252" : nullptr;
    // Plain ASCII is the same in every code page here, and most texts are.
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; });
    if (!target || ascii) return std::string(utf8);
    iconv_t cd = iconv_open(target, "UTF-8");
    if (cd == iconv_t(-1)) return std::string(utf8);
    std::string out;
    char buf[256];
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    while (inLeft > 0) {
        char* o = buf;
        size_t oLeft = sizeof buf;
        size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buf, size_t(o - buf));
        if (r != size_t(-1) || errno == E2BIG) continue;
        // EILSEQ (no such character) or EINVAL (cut sequence): skip one UTF-8 character.
        size_t skip = 1;
        while (skip < inLeft && (static_cast<unsigned char>(in[skip]) & 0xC0) == 0x80) ++skip;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

}  // namespace tirn
