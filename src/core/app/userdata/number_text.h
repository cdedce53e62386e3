// Decimal numbers in the text data files, read the forgiving way those files
// need: leading blanks and a sign allowed, garbage stops, huge values clamp.
#pragma once

#include <cstdint>
#include <string_view>

namespace tirn::userdata {

// Reads a decimal number at the start of `text` (after blanks), clamped to the
// 32-bit signed range; 0 when there is none. Like atoi, minus the overflow.
int clampedInt(std::string_view text);

// A scanner over "%d:%d,%d/%lu"-style records: each call reads one number after
// the expected separator and fails once the text stops fitting.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}
    // Reads a number; `separator` (0 for none) must come first.
    bool readInt(char separator, int& out);
    bool readUnsigned(char separator, uint32_t& out);

private:
    bool takeSeparator(char separator);
    bool readDigits(bool allowSign, int64_t lo, int64_t hi, int64_t& out);
    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace tirn::userdata
