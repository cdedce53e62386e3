// iconv-backed conversions for the view.
#include "core/view/code_convert.h"

#include <cerrno>
#include <utility>
#include <iconv.h>

namespace tirn::view {
namespace {

const char* iconvName(TextForm form) {
    switch (form) {
        case TextForm::ShiftJis: return "CP932";
        case TextForm::SingleByte: return "CP1252";
        case TextForm::Utf8: return "UTF-8";
    }
    return "UTF-8";
}

}  // namespace

std::string convertCodes(std::string_view text, const char* from, const char* to) {
    // The "//IGNORE" suffix asks iconv to drop characters the target code cannot hold.
    std::string target = std::string(to) + "//IGNORE";
    iconv_t cd = iconv_open(target.c_str(), from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // Room for four output bytes per input byte plus 16. If iconv still reports E2BIG, the loop
    // stops and what was written so far is returned.
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* dst = out.data();
    size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &outLeft) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || inLeft == 0) break;
        // Skip a byte that does not convert and go on with the rest.
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    // Shrinks the string to the bytes actually written.
    out.resize(out.size() - outLeft);
    return out;
}

// The UTF-8 form needs no handle. A failed iconv_open leaves handle_ null, and append() then
// writes "?" for every non-ASCII character.
DisplayConverter::DisplayConverter(TextForm form) : form_(form) {
    if (form != TextForm::Utf8) {
        iconv_t cd = iconv_open("UTF-8", iconvName(form));
        if (cd != reinterpret_cast<iconv_t>(-1)) handle_ = cd;
    }
}

DisplayConverter::~DisplayConverter() {
    if (handle_) iconv_close(static_cast<iconv_t>(handle_));
}

void DisplayConverter::append(std::string_view bytes, std::string& out) {
    // A single ASCII byte is copied without iconv.
    if (bytes.size() == 1 && static_cast<uint8_t>(bytes[0]) < 0x80) {
        out += bytes[0];
        return;
    }
    if (form_ == TextForm::Utf8) {
        // A multi-byte UTF-8 character is copied unchanged.
        if (bytes.size() > 1) out.append(bytes);
        else out += "\xEF\xBF\xBD";   // a stray byte of broken UTF-8
        return;
    }
    if (!handle_) {
        out += '?';
        return;
    }
    auto cd = static_cast<iconv_t>(handle_);
    // Calling iconv with null buffers resets the shift state, so each character converts on its
    // own.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buf[16];
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char* dst = buf;
    size_t outLeft = sizeof buf;
    // A character that fails to convert, or that produces no bytes, is shown as "?". The 16-byte
    // buffer holds one converted character.
    if (iconv(cd, &in, &inLeft, &dst, &outLeft) == static_cast<size_t>(-1) || dst == buf) {
        out += '?';
        return;
    }
    out.append(buf, static_cast<size_t>(dst - buf));
}

namespace {

// Walks the characters of a line with their UTF-16 units until `stop` says so;
// returns the byte offset and the units before it.
template <typename Stop>
std::pair<size_t, size_t> walkUtf16(std::string_view line, TextForm form, Stop stop) {
    DisplayConverter converter(form);
    size_t pos = 0, units = 0;
    std::string utf8;
    while (pos < line.size() && !stop(pos, units)) {
        const size_t n = charAt(form, line, pos).length;
        utf8.clear();
        converter.append(line.substr(pos, n), utf8);
        for (size_t i = 0; i < utf8.size(); ++i) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            // Each UTF-8 lead byte counts as one unit, and a four-byte character as two;
            // continuation bytes count nothing.
            if ((b & 0xC0) != 0x80) units += b >= 0xF0 ? 2 : 1;   // a four-byte character is a surrogate pair
        }
        pos += n;
    }
    return {pos, units};
}

}  // namespace

size_t utf16Index(std::string_view line, size_t offset, TextForm form) {
    // A character that starts before the offset is counted whole. An offset inside a character
    // therefore includes that character's units.
    return walkUtf16(line, form, [offset](size_t pos, size_t) { return pos >= offset; }).second;
}

size_t byteOffsetAtUtf16(std::string_view line, size_t index, TextForm form) {
    // Stops at the first character start where the count reaches the index. An index falling
    // inside a surrogate pair moves past that character, and an index beyond the line gives the
    // line's length.
    return walkUtf16(line, form, [index](size_t, size_t units) { return units >= index; }).first;
}

}  // namespace tirn::view
