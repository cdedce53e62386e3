// The start-up choice of the user-interface language from the `Language`
// setting and the system's locale.
#pragma once

#include "core/app/string_table.h"
#include "core/platform/system_locale.h"

namespace tirn {

// `Language`: 1 Japanese, 2 English, anything else follows the system:
// Japanese when its interface language is Japanese and its code page is 932.
UiLanguage chooseUiLanguage(int languageSetting, const SystemLocale& system);

}  // namespace tirn
