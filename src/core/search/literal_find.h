// Finding a literal string in text at memchr speed, exactly or with the case
// of ASCII letters ignored: the literal search of Find and of find in files.
#pragma once

#include <cstddef>
#include <string_view>

namespace tirn::search {

inline unsigned char foldAsciiByte(unsigned char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The first place at or after `from` where `needle` occurs in `hay`, or npos.
// With `ignoreAsciiCase` ASCII letters match either case; every other byte
// compares exactly.
size_t findLiteral(std::string_view hay, size_t from, std::string_view needle, bool ignoreAsciiCase);

}  // namespace tirn::search
