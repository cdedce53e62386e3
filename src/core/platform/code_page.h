// Conversion between the system ANSI code page (932 or 1252) and UTF-8, by
// glibc iconv ("CP932" keeps 0x5C a backslash and has the NEC/IBM rows).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tirn {

// One converter per direction pair; opening iconv is not cheap, so keep one for
// a whole read or save. Not for use from two threads at once.
class CodePageConverter {
public:
    explicit CodePageConverter(int codePage);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    int codePage() const { return codePage_; }

    // Appends the UTF-8 form of code-page text. A byte or pair that does not
    // decode becomes "?"; returns how many were substituted.
    size_t toUtf8(std::string_view in, std::string& out);
    // Appends the code-page form of UTF-8 text. A character the code page has no
    // byte for, or a byte that is not UTF-8, becomes "?"; returns how many.
    size_t fromUtf8(std::string_view in, std::string& out);

private:
    size_t convert(void* cd, std::string_view in, std::string& out, bool fromUtf8);
    int codePage_;
    void* toUtf8_ = nullptr;    // iconv_t
    void* fromUtf8_ = nullptr;  // iconv_t
};

// The iconv name of a code page: "CP932" or "CP1252".
const char* iconvName(int codePage);

}  // namespace tirn
