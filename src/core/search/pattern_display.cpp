// Writing control characters of a search string as escapes.
#include "core/search/pattern_display.h"

#include <algorithm>

namespace tirn::search {
namespace {

// Each entry pairs a byte with the escape written in its place; the backslash is included so that
// a literal backslash shows doubled and cannot be mistaken for an escape.
struct Named {
    unsigned char byte;
    const char* text;
};
constexpr Named kNamed[] = {{7, "\\a"}, {8, "\\b"}, {9, "\\t"}, {10, "\\n"}, {11, "\\v"},
                            {12, "\\f"}, {13, "\\r"}, {27, "\\e"}, {'\\', "\\\\"}};

// The cap on the output in bytes, matching the 255-byte limit on a shown pattern.
constexpr size_t kMaxShown = 255;

}  // namespace

std::string displayPattern(std::string_view text, MemoryForm form, bool escapeHigh) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // At least 1, so the loop always advances even when no character length is reported.
        const size_t len = std::max<size_t>(1, charLength(text, i, form));
        const auto* named = std::find_if(std::begin(kNamed), std::end(kNamed), [c](const Named& x) { return x.byte == c; });
        char hex[16];
        size_t hexLength = 0;
        std::string_view piece;
        size_t used = len;
        // A CR followed by LF is tested before the named table, so the pair gives one "\n" instead
        // of "\r\n" and both bytes are used.
        if (c == 13 && i + 1 < text.size() && text[i + 1] == '\n') {
            piece = "\\n";  // a CR LF pair is one line end
            used = 2;
        } else if (named != std::end(kNamed)) {
            piece = named->text;
        } else if (c < 32 || (c >= 0x80 && escapeHigh)) {
            // Every byte of the character becomes its own escape: for example byte 0x1F becomes
            // "\x1F", from the high and low nibbles looked up in kHex.
            for (size_t k = 0; k < used; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                hex[hexLength++] = '\\';
                hex[hexLength++] = 'x';
                hex[hexLength++] = kHex[b >> 4];
                hex[hexLength++] = kHex[b & 15];
            }
            piece = std::string_view(hex, hexLength);
        } else {
            piece = text.substr(i, len);
        }
        // Stops before any piece that would pass the cap, so an escape or multi-byte character is
        // never cut in half; the rest of the text is dropped without a marker.
        if (out.size() + piece.size() > kMaxShown) break;
        out += piece;
        i += used;
    }
    return out;
}

}  // namespace tirn::search
