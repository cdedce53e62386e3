// Folder settings: "~" expansion and the closing "/".
#include <gtest/gtest.h>

#include "core/platform/user_folder.h"

namespace tirn {
namespace {

TEST(UserFolder, ExpandsHomeAndEndsWithSlash) {
    struct Case {
        const char* folder;
        const char* home;
        const char* expected;
    } cases[] = {
        {"", "/home/a", ""},
        {"~", "/home/a", "/home/a/"},
        {"~/", "/home/a", "/home/a/"},
        {"~/bak", "/home/a", "/home/a/bak/"},
        {"~/bak/", "/home/a/", "/home/a/bak/"},
        {"~", "/", "/"},
        {"~/bak", "/", "/bak/"},
        {"~other/bak", "/home/a", "~other/bak/"},  // another user's home is not looked up
        {"~/bak", nullptr, "~/bak/"},              // no home known: kept as typed
        {"~/bak", "", "~/bak/"},
        {"/var/bak", "/home/a", "/var/bak/"},
        {"bak", "/home/a", "bak/"},                // relative: under the document's folder
        {"../bak/", "/home/a", "../bak/"},
        {"a~/b", "/home/a", "a~/b/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandFolderSetting(c.folder, c.home), c.expected) << c.folder << " home " << (c.home ? c.home : "(none)");
}

}  // namespace
}  // namespace tirn
