// The facts about the user's system the editor decides by: whether the user
// interface language is Japanese and which ANSI code page text in memory uses.
#pragma once

#include <functional>
#include <string>

namespace tirn {

struct SystemLocale {
    bool japaneseUi = false;   // the user's messages locale is Japanese
    int ansiCodePage = 1252;   // 932 (Shift_JIS) or 1252
};

using EnvLookup = std::function<const char*(const char*)>;

// Reads LC_ALL / LC_MESSAGES / LANG for the language and TIRN_CODEPAGE for an
// override of the code page (932 when the locale is Japanese, else 1252).
SystemLocale detectSystemLocale(const EnvLookup& env);
SystemLocale detectSystemLocale();

}  // namespace tirn
