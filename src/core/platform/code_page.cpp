// CodePageConverter on glibc iconv, with "?" for what cannot be converted.
#include "core/platform/code_page.h"

#include <iconv.h>

#include <cerrno>

namespace tirn {

// Every code page other than 932 is taken as CP1252.
const char* iconvName(int codePage) { return codePage == 932 ? "CP932" : "CP1252"; }

CodePageConverter::CodePageConverter(int codePage) : codePage_(codePage) {
    iconv_t a = iconv_open("UTF-8", iconvName(codePage));
    iconv_t b = iconv_open(iconvName(codePage), "UTF-8");
    // A direction iconv cannot open stays null; convert then copies the input unchanged and
    // reports nothing substituted.
    toUtf8_ = a == iconv_t(-1) ? nullptr : a;
    fromUtf8_ = b == iconv_t(-1) ? nullptr : b;
}

CodePageConverter::~CodePageConverter() {
    if (toUtf8_) iconv_close(static_cast<iconv_t>(toUtf8_));
    if (fromUtf8_) iconv_close(static_cast<iconv_t>(fromUtf8_));
}

namespace {

// How many bytes make the one character that iconv refused, so that it can be
// stepped over as a whole.
size_t badCharLength(const char* p, size_t left, bool utf8, int codePage) {
    auto c = static_cast<unsigned char>(*p);
    size_t n = 1;
    if (utf8) {
        // A lead byte gives the length: 0xE3 makes 3. Then the first byte that is not a
        // continuation (10xxxxxx) ends it early, so E3 81 41 skips 2 and keeps 0x41.
        n = c >= 0xF0 && c <= 0xF7 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // Bytes above 0xF7 start no UTF-8 sequence and are skipped alone.
        if (n > 1 && c > 0xF7) n = 1;
        for (size_t k = 1; k < n; ++k)
            if (k >= left || (static_cast<unsigned char>(p[k]) & 0xC0) != 0x80) return k;
    } else if (codePage == 932 && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) && left > 1) {
        auto t = static_cast<unsigned char>(p[1]);
        // A Shift_JIS lead byte is skipped with its trail only when the trail lies in 0x40–0xFC
        // and is not 0x7F.
        if (t >= 0x40 && t <= 0xFC && t != 0x7F) n = 2;
    }
    // Kept within what is left, so the skip never passes the input's end.
    return n < left ? n : left;
}

}  // namespace

size_t CodePageConverter::convert(void* handle, std::string_view in, std::string& out, bool fromUtf8) {
    if (!handle) {
        out.append(in);
        return 0;
    }
    auto cd = static_cast<iconv_t>(handle);
    // Resets the conversion state before new input.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    size_t bad = 0;
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[4096];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        size_t r = iconv(cd, &src, &left, &dst, &room);
        out.append(buf, size_t(dst - buf));
        if (r != size_t(-1)) continue;
        // E2BIG only means buf is full; its bytes were appended above, so the loop goes on.
        if (errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace the character iconv stopped at and go on.
        size_t skip = badCharLength(src, left, fromUtf8, codePage_);
        src += skip;
        left -= skip;
        out += '?';
        ++bad;
        // Resets the state again after the skipped character.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return bad;
}

size_t CodePageConverter::toUtf8(std::string_view in, std::string& out) {
    return convert(toUtf8_, in, out, false);
}

size_t CodePageConverter::fromUtf8(std::string_view in, std::string& out) {
    return convert(fromUtf8_, in, out, true);
}

}  // namespace tirn
