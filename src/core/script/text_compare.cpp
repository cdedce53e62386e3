// Text ordering through strcoll on UTF-8 (the process's LC_COLLATE).
#include "core/script/text_compare.h"

#include <cstring>
#include <string>

#include "core/script/text_codes.h"

namespace tirn::script {

int compareTexts(std::string_view a, std::string_view b, int codePage) {
    if (a == b) return 0;
    std::string ua = toUtf8(a, codePage), ub = toUtf8(b, codePage);
    int c = std::strcoll(ua.c_str(), ub.c_str());
    if (c != 0) return c < 0 ? -1 : 1;
    return a < b ? -1 : 1;
}

}  // namespace tirn::script
