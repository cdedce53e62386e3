/*
 * Picks the interface language: a setting of 1 or 2 decides outright; otherwise Japanese only on a
 * Japanese-interface, code-page-932 system.
 */
#include "core/app/language.h"

namespace tirn {

UiLanguage chooseUiLanguage(int languageSetting, const SystemLocale& system) {
    if (languageSetting == 1) return UiLanguage::Japanese;
    if (languageSetting == 2) return UiLanguage::English;
    return system.japaneseUi && system.ansiCodePage == 932 ? UiLanguage::Japanese
                                                           : UiLanguage::English;
}

}  // namespace tirn
