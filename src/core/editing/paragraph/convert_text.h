// EditConvert's walk over the selected text: letter case, tabs and spaces,
// and character width, as a pure function.
#pragma once

#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/editing/paragraph/paragraph_params.h"

namespace tirn::editing {

struct ConvertStart {
    int column = 0;            // the column the text starts at
    bool atLineStart = true;   // it starts at column 0
    int tabWidth = 8;
};

// The converted text; line ends ("\n") stay where they are.
std::string convertText(std::string_view text, const ConvertParams& p, MemoryForm form, const ConvertStart& start);

}  // namespace tirn::editing
