// Decimal numbers in the text data files, read the forgiving way those files
// need: leading blanks and a sign allowed, garbage stops, huge values clamp.
#include "core/app/userdata/number_text.h"

#include <climits>

namespace tirn::userdata {
namespace {

// Parses [blanks][sign]digits from `s` at `pos`; clamps to [lo, hi].
bool parseNumber(std::string_view s, size_t& pos, bool allowSign, int64_t lo, int64_t hi, int64_t& out) {
    size_t p = pos;
    while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
    bool negative = false;
    if (p < s.size() && (s[p] == '-' || s[p] == '+')) {
        if (!allowSign && s[p] == '-') return false;
        negative = s[p] == '-';
        ++p;
    }
    if (p >= s.size() || s[p] < '0' || s[p] > '9') return false;
    int64_t v = 0;
    for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p)
        if (v < (int64_t{1} << 40)) v = v * 10 + (s[p] - '0');
    if (negative) v = -v;
    out = v < lo ? lo : v > hi ? hi : v;
    pos = p;
    return true;
}

}  // namespace

int clampedInt(std::string_view text) {
    size_t pos = 0;
    int64_t v = 0;
    return parseNumber(text, pos, true, INT_MIN, INT_MAX, v) ? static_cast<int>(v) : 0;
}

bool NumberScanner::takeSeparator(char separator) {
    if (failed_) return false;
    if (separator == 0) return true;
    if (pos_ < text_.size() && text_[pos_] == separator) {
        ++pos_;
        return true;
    }
    failed_ = true;
    return false;
}

bool NumberScanner::readDigits(bool allowSign, int64_t lo, int64_t hi, int64_t& out) {
    if (failed_ || !parseNumber(text_, pos_, allowSign, lo, hi, out)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool NumberScanner::readInt(char separator, int& out) {
    int64_t v;
    if (!takeSeparator(separator) || !readDigits(true, INT_MIN, INT_MAX, v)) return false;
    out = static_cast<int>(v);
    return true;
}

bool NumberScanner::readUnsigned(char separator, uint32_t& out) {
    int64_t v;
    if (!takeSeparator(separator) || !readDigits(false, 0, UINT32_MAX, v)) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace tirn::userdata
