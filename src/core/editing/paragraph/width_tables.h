// The character-width tables of EditConvert in one memory form: full-width
// katakana and marks against their half-width forms (a voiced kana is a
// half-width character and its voicing mark), and full-width ASCII.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"

namespace tirn::editing {

struct WidthTables {
    std::vector<std::string> full, half;    // parallel; the first match wins both ways
    std::array<std::string, 0x7F> wideAscii;  // 0x21..0x7E: the full-width form (empty when none)

    // The tables in a form; entries the form cannot hold are left empty.
    static const WidthTables& of(MemoryForm form);

    // The half-width form of a full-width character; empty when none.
    std::string_view halfOf(std::string_view full) const;
    // The full-width form of a half-width character (with its voicing mark); empty when none.
    std::string_view fullOf(std::string_view half) const;
    // The ASCII character of a full-width one; 0 when none.
    char asciiOf(std::string_view full) const;
};

}  // namespace tirn::editing
