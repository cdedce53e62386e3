// Finding the partner of an HTML tag: from the name of an opening tag to the
// next closing tag of that name, and back. Nesting is not counted.
#pragma once

#include <cstddef>

#include "core/document/line_list.h"
#include "core/view/text_form.h"

namespace tirn::view {

struct TagTarget {
    bool found = false;
    size_t lineNo = 0;
    size_t offset = 0;   // the first character of the partner's name
};

struct TagPlace {
    size_t lineNo = 0;
    size_t offset = 0;
};

// The caret is on a tag's name (or on the "/" of a closing tag): the partner's
// name, searched without regard to case as a whole word.
TagTarget findPairedTag(const LineList& lines, TagPlace caret, TextForm form);

}  // namespace tirn::view
