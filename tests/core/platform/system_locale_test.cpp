/*
 * Checks how detectSystemLocale picks the Japanese-UI flag and the ANSI code page from environment
 * variables. It reads them through a lookup function, so each case passes a map instead of
 * touching the process environment.
 */
#include "core/platform/system_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tirn {
namespace {

// One environment, with the flag and code page expected from it; names missing from env read as
// unset.
struct LocaleCase {
    std::map<std::string, std::string> env;
    bool japanese;
    int codePage;
};

TEST(SystemLocale, LanguageAndCodePageFromEnvironment) {
    // The TIRN_CODEPAGE rows override the language's code page in either direction, while 65001
    // falls back to 1252.
    const LocaleCase cases[] = {
        {{}, false, 1252},
        {{{"LANG", "ja_JP.UTF-8"}}, true, 932},
        {{{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, false, 1252},        // LC_ALL wins
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP"}}, true, 932},
        {{{"LANG", "ja_JP"}, {"LC_ALL", ""}}, true, 932},                 // empty means unset
        {{{"LANG", "ja_JP"}, {"TIRN_CODEPAGE", "1252"}}, true, 1252},
        {{{"LANG", "de_DE"}, {"TIRN_CODEPAGE", "932"}}, false, 932},
        {{{"TIRN_CODEPAGE", "65001"}}, false, 1252},                       // not one we hold text in
    };
    for (const LocaleCase& c : cases) {
        // A name not in the map returns nullptr; found values point into c.env, which outlives the
        // call.
        SystemLocale s = detectSystemLocale([&](const char* n) -> const char* {
            auto it = c.env.find(n);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(s.japaneseUi, c.japanese);
        EXPECT_EQ(s.ansiCodePage, c.codePage);
    }
}

}  // namespace
}  // namespace tirn
