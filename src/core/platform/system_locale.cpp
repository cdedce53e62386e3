#include "core/platform/system_locale.h"

#include <cstdlib>
#include <string_view>

namespace tirn {

namespace {

// The first of LC_ALL, LC_MESSAGES, LANG that is set and non-empty, as the C library picks it.
std::string_view messagesLocale(const EnvLookup& env) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = env(name);
        if (v && *v) return v;
    }
    return {};
}

}  // namespace

SystemLocale detectSystemLocale(const EnvLookup& env) {
    SystemLocale s;
    std::string_view loc = messagesLocale(env);
    s.japaneseUi = loc.substr(0, 2) == "ja";
    s.ansiCodePage = s.japaneseUi ? 932 : 1252;
    if (const char* cp = env("TIRN_CODEPAGE"); cp && *cp) {
        int v = std::atoi(cp);
        if (v == 932 || v == 1252) s.ansiCodePage = v;
    }
    return s;
}

SystemLocale detectSystemLocale() {
    return detectSystemLocale([](const char* n) { return std::getenv(n); });
}

}  // namespace tirn
