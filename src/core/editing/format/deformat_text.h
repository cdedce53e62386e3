// DeFormat's joining of wrapped lines back into one line per paragraph, as
// pure text functions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"

namespace tirn::editing {

// A selection's text: each paragraph's lines joined (a space between
// single-byte text, none between double-byte text), the empty lines between
// paragraphs kept, carriage returns dropped. `lineStarts`, when given, gets
// for each line of `text` the output line its first character ends up on.
std::string deformatSelectionText(std::string_view text, MemoryForm form, std::vector<size_t>* lineStarts = nullptr);

// The text from the caret to the paragraph's end, lines joined with "\n":
// one line, with a space where the next line starts with a single-byte
// character from "!" up and the text so far does not end in a space.
std::string deformatParagraphText(std::string_view text, MemoryForm form);

}  // namespace tirn::editing
