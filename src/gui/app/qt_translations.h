// Qt's own texts (standard buttons, the file dialog) in the interface's language.
#pragma once

#include "core/app/language.h"

namespace tirn::gui {

// Installs Qt's translation for `language` (none for English), replacing one
// installed before. False when the translation files are missing.
bool useQtTranslations(UiLanguage language);

}  // namespace tirn::gui
