// Bad INI text: every case is repaired or ignored key by key, and the keys
// around it keep their values.
#include <gtest/gtest.h>

#include "core/app/settings_load.h"

namespace tirn {
namespace {

const Rgb kSystemText = rgb(10, 20, 30);
const Rgb kSystemWindow = rgb(250, 251, 252);
const SettingsEnvironment kEnv{1252, UiLanguage::English, kSystemText, kSystemWindow};

AppSettings loadText(const std::string& text) {
    AppSettings s;
    loadSettings(s, IniFile::parse(text), kEnv);
    return s;
}

// What one key reads as, spelled as it would be written back.
std::string readBack(const std::string& ini, const char* section, const char* key) {
    AppSettings s = loadText(ini);
    const SettingKey* k = findSettingKey(section, key);
    if (!k) return "<no such key>";
    return settingEntries(s, *k).front().value;
}

TEST(SettingsMalformed, NumbersRangesColoursAndTexts) {
    const std::string overlong(3000, 'x');
    struct Case { std::string ini; const char* section; const char* key; std::string want; };
    const Case cases[] = {
        // integers: atoi, then the key's range
        {"[Settings]\nMRUFiles=12abc", "Settings", "MRUFiles", "12"},
        {"[Settings]\nMRUFiles=abc", "Settings", "MRUFiles", "1"},  // 0, raised to the minimum
        {"[Settings]\nMRUFiles=99", "Settings", "MRUFiles", "16"},
        {"[Settings]\nMRUFiles=-5", "Settings", "MRUFiles", "1"},
        {"[Settings]\nMRUFiles=99999999999999", "Settings", "MRUFiles", "16"},
        {"[Settings]\nMRUFiles=", "Settings", "MRUFiles", "4"},    // empty: the default
        {"[Settings]\nMRUFiles=\"9\"", "Settings", "MRUFiles", "9"},
        {"[Settings]\nDefaultTAB=0", "Settings", "DefaultTAB", "1"},
        {"[Settings]\nDefaultColumn=100000", "Settings", "DefaultColumn", "4096"},
        {"[Settings]\nAutoSplitCol=3", "Settings", "AutoSplitCol", "8"},
        {"[Settings]\nUndoLimit=-1", "Settings", "UndoLimit", "0"},
        {"[Settings]\nTextMode=7", "Settings", "TextMode", "2"},
        {"[Settings]\nLanguage=7", "Settings", "Language", "0"},   // out of range is "auto"
        {"[Settings]\nLanguage=2", "Settings", "Language", "2"},
        {"[Settings]\nCsrInt=0", "Settings", "CsrInt", "1"},       // a timer never spins
        {"[Settings]\nFileCX=-300", "Settings", "FileCX", "-300"}, // no range: as typed
        {"[Others]\nBarEdit=-477111693", "Others", "BarEdit", "-477111693"},
        // colours: "%3d %3d %3d", low 8 bits; unparsable text is the default
        {"[Colors]\nMarkColor=300 256 -1", "Colors", "MarkColor", "044 000 255"},
        {"[Colors]\nMarkColor=1000 0 0", "Colors", "MarkColor", "100 000 000"},
        {"[Colors]\nMarkColor=1 2", "Colors", "MarkColor", "127 000 000"},
        {"[Colors]\nMarkColor=red", "Colors", "MarkColor", "127 000 000"},
        {"[Colors]\nURLColor=  7   8   9  ", "Colors", "URLColor", "007 008 009"},
        {"[Colors]\nTextColor=0 0 0", "Colors", "TextColor", "010 020 030"},     // system text
        {"[Colors]\nTextColor=junk", "Colors", "TextColor", "010 020 030"},
        {"[Colors]\nBackColor=255 255 255", "Colors", "BackColor", "250 251 252"},  // system window
        {"[Colors]\nBackColor=254 255 255", "Colors", "BackColor", "254 255 255"},
        {"[Colors]\nLBakColor=255 255 255", "Colors", "LBakColor", "250 251 252"},
        {"[Colors]\nGbakColor=255 255 255", "Colors", "GbakColor", "255 255 255"},
        // texts
        {"[Settings]\nKeyDefinition=", "Settings", "KeyDefinition", "Tirn.KEY"},
        {"[Others]\nCurrProj=", "Others", "CurrProj", ""},
        {"[Settings]\nKeyDefinition=" + overlong, "Settings", "KeyDefinition", "Tirn.KEY"},
        {"[Settings]\nKeyDefinition=my" + std::string(1, '\0') + "junk", "Settings", "KeyDefinition", "my"},
        {"[Settings]\nBackUpPath=/var/bak", "Settings", "BackUpPath", "/var/bak/"},
        {"[Settings]\nMirrorPath=/m/", "Settings", "MirrorPath", "/m/"},
        {"[Others]\nDefCmt=", "Others", "DefCmt", "Generic Text"},
        {"[Others]\nANKOida=", "Others", "ANKOida", "([{"},
        {"[Others]\nHelp:=tenth.html\nHelp:Cmt=Tenth", "Others", "Help:Cmt", "Tenth"},
        // a long bar layout is fine: its limit is its own
        {"[General]\nBarState=" + overlong, "General", "BarState", overlong},
        // fonts: a bad height reads as 0, the face stays as stored
        {"[Fonts]\nTextFont=Nowhere Mono\nTextFontHeight=big", "Fonts", "TextFont", "Nowhere Mono"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readBack(c.ini, c.section, c.key), c.want) << c.ini.substr(0, 80);
}

TEST(SettingsMalformed, BadLinesLoseNothingElse) {
    using namespace std::string_literals;
    const std::string ini =
        "MRUFiles=9\n"                 // before any section: no section's key
        "garbage without equals\n"
        "=no key\n"
        "[\n"
        "[Settings\n"                  // no closing bracket: still opens Settings
        "AccRpt=77\n"
        "\xFF\xFE\x00\x01=binary\n"
        "[Options]]]\n"
        "FreeCursor=1\n"
        "[Settings]\n"                 // a second Settings section is never read
        "TwoDelay=9\n"s;
    AppSettings s = loadText(ini);
    EXPECT_EQ(s.MRUFiles, 4);
    EXPECT_EQ(s.AccRpt, 77);
    EXPECT_EQ(s.FreeCursor, 1);
    EXPECT_EQ(s.TwoDelay, 500);
    EXPECT_EQ(IniFile::parse(ini).serialize(), ini);  // every line survives a rewrite
}

TEST(SettingsMalformed, UserTypesFollowTheGenericTabButNotItsColumn) {
    AppSettings s = loadText("[Settings]\nDefaultColumn=120\nDefaultTAB=6\nUser2TAB=3\n");
    EXPECT_EQ(s.type(FileType::User3).Column, 80);
    EXPECT_EQ(s.type(FileType::User3).TAB, 6);
    EXPECT_EQ(s.type(FileType::User2).TAB, 3);
}

}  // namespace
}  // namespace tirn
