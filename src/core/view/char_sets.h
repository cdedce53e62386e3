// The line-breaking and delimiter character sets as the view looks them up:
// built once per memory form from the settings' texts.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/view/text_form.h"

namespace tirn::view {

class CharSet {
public:
    bool hasByte(uint8_t b) const { return single_.test(b); }
    bool hasWide(uint32_t packed) const { return filter_[filterBit(packed)] && holdsWide(packed); }
    // Membership of the character at pos (of length len) in text.
    bool has(std::string_view text, size_t pos, const CharUnit& unit) const;

    void addByte(uint8_t b) { single_.set(b); }
    void addWide(uint32_t packed);

private:
    // One bit per hash of the packed characters held: a quick no for most
    // characters of a text, which the wrap asks about one by one.
    // 1,024 bits keep the false yeses few even for the 40-odd line-end characters.
    static unsigned filterBit(uint32_t packed) { return (packed * 2654435761u) >> 22; }
    bool holdsWide(uint32_t packed) const;

    std::bitset<256> single_;
    std::bitset<1024> filter_;
    std::vector<uint32_t> wide_;   // sorted packed multi-byte characters
};

// The texts of the eight character-set settings, in UTF-8.
struct CharSetTexts {
    std::string ankDelimiter, dbcsDelimiter, ankOida, ankBura, dbcsOida, dbcsBura;
    std::string ankTitle, dbcsTitle;   // caption characters
};

// The built-in texts for the English and the Japanese user interface.
const CharSetTexts& defaultCharSetTexts(bool japanese);

// The sets in one memory form, for the view and the auto-format alike. A
// character the form cannot hold is left out of its set. In UTF-8 a non-ASCII
// member of a single-byte set (half-width kana) is a multi-byte character, so
// it joins its double-byte set.
struct BreakRules {
    CharSet ankBura, dbcsBura, ankOida, dbcsOida, ankDelimiter, dbcsDelimiter;
    CharSet ankCaption, dbcsCaption;

    static BreakRules build(const CharSetTexts& texts, TextForm form);
};

// A caption line: its first character after spaces and tabs is a single-byte
// caption character followed by a space or tab, or a double-byte one.
bool isCaptionLine(std::string_view text, TextForm form, const BreakRules& rules);

}  // namespace tirn::view
