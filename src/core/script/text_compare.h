// Ordering of script texts: the locale's collation of the decoded text, ties
// broken by the bytes so that only equal texts compare equal.
#pragma once

#include <string_view>

namespace tirn::script {

int compareTexts(std::string_view a, std::string_view b, int codePage);

}  // namespace tirn::script
