// Conversion of large texts between a code page (932 or 1252) and UTF-8, as
// the clipboard needs it: tables built once per code page by asking iconv
// about every character, so each converts exactly as iconv would, at the speed
// of a table lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::editing {

class CodePageTables {
public:
    // The tables of code page 932 or (any other number) 1252, built on first use.
    static const CodePageTables& of(int codePage);

    // Appends the UTF-8 form of code-page text; a byte or pair that does not
    // decode becomes "?". True when fromUtf8 gives exactly `in` back from what
    // was appended (every character decodes, and to the code it came from;
    // with `crMended`, no CR, which the reader would take as a line end).
    bool toUtf8(std::string_view in, std::string& out, bool crMended = false) const;
    // What toUtf8 returns, found without writing the UTF-8.
    bool roundTrips(std::string_view in, bool crMended = false) const;
    // Appends the code-page form of UTF-8 text; a character the code page has
    // no bytes for (or bytes that are not UTF-8) is left out. Returns how many.
    // With `mendLineEnds`, CR LF and a lone CR become "\n" on the way.
    size_t fromUtf8(std::string_view in, std::string& out, bool mendLineEnds = false) const;

private:
    explicit CodePageTables(int codePage);
    void appendCodePoint(uint32_t cp, std::string& out) const;

    bool doubleByte_;
    std::vector<uint32_t> single_;  // by byte: its code point, kLead or kNone
    std::vector<uint32_t> pair_;    // by lead << 8 | trail (code page 932)
    std::vector<uint16_t> back_;    // by BMP code point: 0 none, 0x100 | byte, or lead << 8 | trail
    bool asciiRoundTrips_ = true;   // every ASCII byte that decodes to itself encodes back to itself
    bool asciiDecodesAsItself_ = true;  // every byte below 0x80 decodes to the same code point
    bool asciiEncodesAsItself_ = true;  // every code point below 0x80 encodes to the same byte
    // What toUtf8 writes for each byte and pair, ready to copy: up to three
    // UTF-8 bytes, their count and whether they come back to the same code.
    std::vector<uint32_t> singleUtf8_;
    std::vector<uint32_t> pairUtf8_;
    uint32_t packedUtf8(uint32_t cp, uint32_t code) const;
    // What roundTrips steps by at a byte from 0x80 on (0: it does not come
    // back, 1: a single byte that does, 2: a lead byte), and by lead << 8 |
    // trail whether a pair comes back: small tables that stay in the cache.
    std::vector<uint8_t> highStep_;
    std::vector<uint8_t> pairComesBack_;
};

}  // namespace tirn::editing
