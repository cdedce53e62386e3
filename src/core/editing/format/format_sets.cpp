// Building the auto-format character sets in a memory form.
#include "core/editing/format/format_sets.h"

namespace tirn::editing {

FormatSets FormatSets::build(const view::CharSetTexts& t, MemoryForm form) {
    FormatSets s;
    static_cast<view::BreakRules&>(s) = view::BreakRules::build(t, form);
    s.form = form;
    return s;
}

}  // namespace tirn::editing
