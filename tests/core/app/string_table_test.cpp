/*
 * Tests the numbered string tables and the choice of interface language. parse reads lines of the
 * form number, TAB, text and decodes backslash escapes. builtIn returns a fixed table for each
 * language, and both tables are checked for the same size and for the texts the editor looks up by
 * number. fillIn puts values into %s places in order, and chooseUiLanguage lets a stored setting
 * override the system locale.
 */
#include "core/app/language.h"
#include "core/app/string_table.h"

#include <gtest/gtest.h>

namespace tirn {
namespace {

TEST(StringTable, ParsesNumberedLinesAndSkipsTheRest) {
    StringTable t = StringTable::parse(
        "# comment\n"
        "1\tone\r\n"
        "2\ttwo\\nlines\\ttab\\\\\n"
        "x3\tbad number\n"
        "4 no tab\n"
        "\n"
        "5\t");
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.text(1), "one");
    EXPECT_EQ(t.text(2), "two\nlines\ttab\\");
    EXPECT_TRUE(t.has(5));
    EXPECT_FALSE(t.has(4));
    // An unknown number gives an empty string rather than failing, so has() is the only way to
    // tell "missing" from "empty".
    EXPECT_EQ(t.text(99), "");
}

TEST(StringTable, BothLanguagesHoldTheSameNumbers) {
    const StringTable& en = StringTable::builtIn(UiLanguage::English);
    const StringTable& ja = StringTable::builtIn(UiLanguage::Japanese);
    EXPECT_GT(en.size(), 0u);
    // Only the sizes are compared here; the loop in the next test checks the chosen numbers in
    // each language.
    EXPECT_EQ(en.size(), ja.size());
    EXPECT_EQ(en.text(90002), "&File");
    EXPECT_EQ(ja.text(90002), "ファイル(&F)");
}

TEST(StringTable, TheNumberedTextsTheEditorNamesAreThere) {
    for (UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
        const StringTable& t = StringTable::builtIn(language);
        for (int id : {6, 9, 21, 47, 100, 113, 61219, 61225, 61227, 61230})
            EXPECT_FALSE(t.text(id).empty()) << id << (language == UiLanguage::Japanese ? " ja" : " en");
        EXPECT_EQ(t.text(9), std::string(15, ' '));   // sizes the character-code pane
        EXPECT_EQ(t.text(113), "00000000h");          // sizes the caret-code pane
    }
}

TEST(StringTable, FillInPutsValuesInOrder) {
    EXPECT_EQ(fillIn("Cannot write %s:\n%s", {"a.ini", "Disk full"}), "Cannot write a.ini:\nDisk full");
    EXPECT_EQ(fillIn("%s and %s", {"one"}), "one and %s");  // places beyond the values stay
    // A % that is not followed by s is left as it stands, even when values remain.
    EXPECT_EQ(fillIn("50%", {"x"}), "50%");
    EXPECT_EQ(fillIn("%s", {"%s%s"}), "%s%s");                // values are not filled again
}

TEST(Language, SettingThenSystem) {
    // Setting 1 forces Japanese and 2 forces English. Setting 0 follows the system, and among
    // these three locales only the one with 932 gives Japanese, even though jaOnWestern also has
    // its flag set.
    const SystemLocale jaSystem{true, 932}, jaOnWestern{true, 1252}, western{false, 1252};
    struct Case { int setting; SystemLocale system; UiLanguage want; };
    const Case cases[] = {
        {1, western, UiLanguage::Japanese},
        {2, jaSystem, UiLanguage::English},
        {0, jaSystem, UiLanguage::Japanese},
        {0, jaOnWestern, UiLanguage::English},
        {0, western, UiLanguage::English},
        {7, jaSystem, UiLanguage::Japanese},   // out of range behaves as 0
    };
    for (const Case& c : cases) EXPECT_EQ(chooseUiLanguage(c.setting, c.system), c.want);
}

}  // namespace
}  // namespace tirn
