// Reading a file name and a line number from a line of text, in the forms that
// find in files writes and that compilers print, for the tag jump.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/view/text_form.h"

namespace tirn::search {

struct TagReference {
    bool found = false;
    std::string name;      // as written on the line, in the line's memory form
    uint64_t line = 1;     // counted from 1
    uint64_t column = 0;   // from 1 after "name:line:column", 0 when none
};

// The characters that end a file name found around a full stop.
inline constexpr std::string_view kTagSeparators = "();:|<>,'*+";

// Parses one line (without its line end) of the given memory form.
TagReference parseTagLine(std::string_view line, view::TextForm form);

// The path a tag names: an absolute name as it is, a relative one under the
// folder of the document that holds the tag line (`holderFolder`, ending in "/").
std::string resolveTagPath(const std::string& name, const std::string& holderFolder);

}  // namespace tirn::search
