// Fills the view's options from the settings record.
#pragma once

#include "core/app/settings.h"
#include "core/view/view_options.h"

namespace tirn::view {

// The settings' character sets are in the system code page (ansiCodePage);
// the ideographic-space mark follows the user-interface language.
ViewOptions viewOptionsFrom(const AppSettings& s, int ansiCodePage, bool japaneseUi);

// The character sets of the settings (system code page) in UTF-8; a set left
// empty keeps its text from `defaults`.
CharSetTexts charSetTextsFrom(const AppSettings& s, int ansiCodePage, const CharSetTexts& defaults);

}  // namespace tirn::view
