// Conversions between the memory forms and UTF-8 for drawing and for the
// character sets, through iconv; one converter per direction, owned by its user.
#pragma once

#include <string>
#include <string_view>

#include "core/view/text_form.h"

namespace tirn::view {

// Converts text between two iconv code names; characters that do not convert
// are dropped. Returns an empty string when the conversion is unavailable.
std::string convertCodes(std::string_view text, const char* from, const char* to);

// Converts characters of one memory form to UTF-8, one character at a time, for
// the row builder. Keeps its iconv handle open for the life of the object.
class DisplayConverter {
public:
    explicit DisplayConverter(TextForm form);
    ~DisplayConverter();
    DisplayConverter(const DisplayConverter&) = delete;
    DisplayConverter& operator=(const DisplayConverter&) = delete;

    // Appends the UTF-8 form of the character's bytes to out; "?" when it has none.
    void append(std::string_view bytes, std::string& out);
    TextForm form() const { return form_; }

private:
    TextForm form_;
    void* handle_ = nullptr;
};

// The input method counts a line's text in UTF-16 units: the units before a
// byte offset of a line held in `form`, and the byte offset (a character start,
// at most the line's length) where a count of units is reached.
size_t utf16Index(std::string_view line, size_t offset, TextForm form);
size_t byteOffsetAtUtf16(std::string_view line, size_t index, TextForm form);

}  // namespace tirn::view
