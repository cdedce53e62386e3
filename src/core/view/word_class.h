// Classifying characters for word moves and double-click selection, through
// their code page 932 codes (UTF-8 text is converted a character at a time).
#pragma once

#include <cstdint>
#include <string_view>

#include "core/view/char_sets.h"
#include "core/view/text_form.h"

namespace tirn::view {

class Cp932Codes {
public:
    explicit Cp932Codes(TextForm form);
    ~Cp932Codes();
    Cp932Codes(const Cp932Codes&) = delete;
    Cp932Codes& operator=(const Cp932Codes&) = delete;

    // The double-byte code (lead × 256 + trail) of a wide character, 0 when it has none.
    uint16_t codeOf(std::string_view text, size_t pos, const CharUnit& u);

private:
    TextForm form_;
    void* handle_ = nullptr;
};

// A word delimiter: a byte of 0x20 or below, a member of the delimiter sets,
// or the ideographic space.
bool isWordDelimiter(std::string_view text, size_t pos, const CharUnit& u, uint16_t code, const BreakRules& r);

// The word class of the character at pos (2 and 8 are delimiters).
int wordClass(std::string_view text, size_t pos, const CharUnit& u, uint16_t code, const BreakRules& r);

}  // namespace tirn::view
