// The defaults of every section, as the INI would spell them, on a Western and
// on a Japanese system; and the shape of the key table itself.
#include <gtest/gtest.h>

#include <set>

#include "core/app/ansi_text.h"
#include "core/app/settings_load.h"

namespace tirn {
namespace {

// The two environments differ only in code page and UI language and share the same text and window
// colours, so any gap between the Western and Japanese defaults comes from code page 1252 against
// 932 or from the language.
const SettingsEnvironment kWestern{1252, UiLanguage::English, rgb(0, 0, 0), rgb(255, 255, 255)};
const SettingsEnvironment kJapanese{932, UiLanguage::Japanese, rgb(0, 0, 0), rgb(255, 255, 255)};

// The text a key would be written with, for one record.
std::string iniText(const AppSettings& s, std::string_view section, std::string_view key) {
    // A key's record value can come out as more than one INI entry, so every entry of every key is
    // searched and the first one whose section and key match gives the text.
    for (const SettingKey& k : settingKeys())
        for (const IniChange& c : settingEntries(s, k))
            if (iniNameEquals(c.section, section) && iniNameEquals(c.key, key)) return c.value;
    // An unknown name is reported as a failure but still returns an empty string, so the caller's
    // loop goes on and reports the other rows too.
    ADD_FAILURE() << "no key " << section << "/" << key;
    return {};
}

// One row of the defaults table, with every text written in UTF-8 and converted to the system's
// code page only when compared.
struct Expected {
    const char* section;
    const char* key;
    // Expected text on code page 1252, and on code page 932 as well when the japanese column is
    // null.
    const char* western;
    const char* japanese;  // nullptr: the same as western (UTF-8, compared in code page 932)
};

// Defaults, one or more keys from every group of every section.
const Expected kDefaults[] = {
    {"Settings", "Language", "0", nullptr},
    {"Settings", "MRUFiles", "4", nullptr},
    {"Settings", "AccMode", "1", nullptr},
    {"Settings", "AccRpt", "30", nullptr},
    {"Settings", "CsrBegin", "300", nullptr},
    {"Settings", "CsrInt", "40", nullptr},
    {"Settings", "TwoMenu", "1", nullptr},
    {"Settings", "TwoDelay", "500", nullptr},
    {"Settings", "KeyDefinition", "Tirn.KEY", nullptr},
    {"Settings", "TsrScript", "", nullptr},
    {"Settings", "FindOption", "I", nullptr},
    {"Settings", "ReplOption", "G", nullptr},
    {"Settings", "GrepOption", "RI", nullptr},
    {"Settings", "AutoSplitCol", "73", nullptr},
    {"Settings", "UndoLimit", "1024", nullptr},
    {"Settings", "TrashOutGen", "3", nullptr},
    {"Settings", "AutoSaveSec", "200", nullptr},
    {"Settings", "OrgCR", "1", nullptr},
    {"Settings", "RollTimer", "101", nullptr},
    {"Settings", "DefaultTAB", "8", nullptr},
    {"Settings", "C_CppTAB", "4", nullptr},
    {"Settings", "HTMLTAB", "4", nullptr},
    {"Settings", "User1TAB", "8", nullptr},
    {"Settings", "User10TAB", "8", nullptr},
    {"Settings", "DefaultColumn", "256", "80"},
    {"Settings", "C_CppColumn", "256", nullptr},
    {"Settings", "HTMLColumn", "256", nullptr},
    {"Settings", "User7Column", "80", nullptr},
    {"Settings", "Header", "&n", nullptr},
    {"Settings", "Footer", "- &p -", nullptr},
    {"Settings", "HeadAlign", "2", nullptr},
    {"Settings", "FootAlign", "1", nullptr},
    {"Settings", "PrintTop", "15", nullptr},
    {"Settings", "PrintBottom", "15", nullptr},
    {"Settings", "PrintLeft", "10", nullptr},
    {"Settings", "PrintRight", "5", nullptr},
    {"Settings", "MarkBarWidth", "0", nullptr},
    {"Settings", "FileCX", "-1", nullptr},
    {"Settings", "FileCY", "-1", nullptr},
    {"Settings", "AddBOM", "1", nullptr},
    {"Settings", "Menu4Item", "", nullptr},
    {"Settings", "Menu0Add", "0", nullptr},
    {"Options", "InsertMode", "1", nullptr},
    {"Options", "AutoSplit", "0", nullptr},
    {"Options", "EOLOverCsr", "1", nullptr},
    {"Options", "FreeCursor", "0", nullptr},
    {"Options", "EUCRead", "0", "1"},   // EUC-JP is native to Japanese Unix systems
    {"Options", "JISRead", "1", nullptr},
    {"Options", "UTF8Read", "1", nullptr},
    {"Options", "CallFiler", "0", nullptr},
    {"Options", "LineNumber", "1", nullptr},
    {"Options", "HScrollBar", "0", nullptr},
    {"Options", "VScrollBar", "1", nullptr},
    {"Options", "ToolBar1", "1", nullptr},
    {"Options", "ToolBar5", "1", nullptr},
    {"Options", "Accell", "1", nullptr},
    {"Options", "AutoInd", "1", nullptr},
    {"Options", "CAutoI", "1", nullptr},
    {"Options", "HAutoI", "0", nullptr},
    {"Options", "SoftTAB", "0", nullptr},
    {"Options", "DSpcInd", "0", nullptr},
    {"Options", "HNoWrap", "0", nullptr},
    {"Options", "U1AutoI", "0", nullptr},
    {"Options", "U10NoWrap", "0", nullptr},
    {"Colors", "TextColor", "000 000 000", nullptr},
    {"Colors", "BackColor", "255 255 255", nullptr},
    {"Colors", "MarkColor", "127 000 000", nullptr},
    {"Colors", "EOFColor", "127 127 127", nullptr},
    {"Colors", "TABColor", "192 192 192", nullptr},
    {"Colors", "CtrlColor", "192 000 192", nullptr},
    {"Colors", "LnumColor", "000 000 127", nullptr},
    {"Colors", "LBakColor", "192 192 192", nullptr},
    {"Colors", "URLColor", "000 000 192", nullptr},
    {"Colors", "HTMLColor", "127 000 127", nullptr},
    {"Colors", "Key0Color", "000 000 192", nullptr},
    {"Colors", "KeyFColor", "000 000 192", nullptr},
    {"Fonts", "TextFont", "MS Sans Serif", "FixedSys"},
    {"Fonts", "TextFontHeight", "16", "18"},
    {"Fonts", "TextFontCharSet", "1", nullptr},
    {"Fonts", "TextFontUC", "0", nullptr},
    {"Fonts", "PrintFont", "MS Sans Serif", "ＭＳ ゴシック"},
    {"Fonts", "PrintFontHeight", "16", "18"},
    {"Others", "MRUSort", "2", nullptr},
    {"Others", "CmpRange", "100", nullptr},
    {"Others", "CmpMatch", "3", nullptr},
    {"Others", "GrepMask", "*.*", nullptr},
    {"Others", "BarFile", "44327", nullptr},
    {"Others", "BarEdit", "-477111693", nullptr},  // 0xE38FDA73 as a signed number
    {"Others", "BarFind", "642685", nullptr},
    {"Others", "BarTool", "97907", nullptr},
    {"Others", "BarWindow", "1988", nullptr},
    {"Others", "DefExt", "*.txt;*.*", nullptr},
    {"Others", "DefCmt", "Generic Text", "標準テキスト"},
    {"Others", "C_Ext", "*.c;*.cpp;*.h;*.hpp", nullptr},
    {"Others", "C_Cmt", "C/C++", nullptr},
    {"Others", "HTML_Ext", "*.html;*.htm", nullptr},
    {"Others", "User10Cmt", "", nullptr},
    {"Others", "ANKDelimiter", "\"'/+*-=|~`,.!;:[]{}()<>?", "\"'/+*-=|~･`,.?!;:､｡[]{}()｢｣<>"},
    {"Others", "DBCSDelimiter", " ", "、。，．・：；？！゛゜´｀¨＾￣＿―‐／＼＋＊＝～∥｜…‥‘’“”（）〔〕［］｛｝〈〉《》「」『』【】≪≫"},
    {"Others", "ANKOida", "([{", "([{｢"},
    {"Others", "ANKBura", ")]},.", ")]},.ﾟﾞ｣､｡"},
    {"Others", "DBCSOida", " ", "（［｛「〔《『【〈≪‘“"},
    {"Others", "DBCSBura", " ", "、。，．？！゛゜…‥’”）〕］｝〉》」』】≫ぁぃぅぇぉっゃゅょァィゥェォッャュョ"},
    {"Others", "ANKTitle", "*-¥", "*-･"},
    {"Others", "DBCSTitle", " ", "＊・＃§□■◇◆○●◎☆★※△▲▽▼①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳ⅠⅡⅢⅣⅤⅥⅦⅧⅨⅩ"},
    {"Others", "LHAA", "LHA a %1 @%2", nullptr},
    {"Others", "LHAX", "LHA x %1 %2", nullptr},
    {"Others", "ZIPA", "\\Program Files\\Winzip\\Winzip32.exe -a %1 @%2", nullptr},
    {"Others", "ZIPX", "\\Program Files\\Winzip\\Winzip32.exe %1", nullptr},
    {"Others", "ZIPDOS", "0", nullptr},
    {"Others", "LZHDOS", "1", nullptr},
    {"Others", "OpenURL", "0", nullptr},
    {"Others", "SpAm", "1", nullptr},
    {"Others", "SpBr", "1", nullptr},
    {"Others", "Help1", "", nullptr},
    {"Others", "Help:Cmt", "", nullptr},
    {"Others", "Help:Ext", "", nullptr},
    {"General", "BarState", "", nullptr},
};

// Each row's UTF-8 text is converted with utf8ToAnsi into the code page of the record under test
// before comparing, so "Settings/DefaultColumn" must write "256" on code page 1252 and "80" on
// code page 932, while "MRUFiles" has a null japanese column and must write "4" on both;
// SCOPED_TRACE puts section/key on every failure.
TEST(SettingsDefaults, MatchTheTableOnWesternAndJapaneseSystems) {
    const AppSettings western = defaultSettings(kWestern);
    const AppSettings japanese = defaultSettings(kJapanese);
    for (const Expected& e : kDefaults) {
        SCOPED_TRACE(std::string(e.section) + "/" + e.key);
        EXPECT_EQ(iniText(western, e.section, e.key), utf8ToAnsi(e.western, 1252));
        EXPECT_EQ(iniText(japanese, e.section, e.key), utf8ToAnsi(e.japanese ? e.japanese : e.western, 932));
    }
}

// The Japanese record keeps its texts as code page 932 bytes rather than UTF-8, so the checks here
// compare raw bytes and byte counts.
TEST(SettingsDefaults, JapaneseTextsAreHeldAsShiftJisWithNothingDropped) {
    const AppSettings ja = defaultSettings(kJapanese);
    EXPECT_EQ(ja.ANKTitle, "*-\xA5");                            // half-width middle dot
    EXPECT_EQ(ja.DBCSTitle.substr(0, 4), "\x81\x96\x81\x45");    // "＊・"
    EXPECT_EQ(ja.PrintFont.face, "\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E");
    // Every character of the double-byte lists has its pair of bytes, the
    // ones glibc's plain SHIFT_JIS lacks (―, ～, ∥, ①, Ⅰ) included.
    EXPECT_EQ(ja.DBCSTitle.size(), 2u * 48);
    // Two bytes per character: a character lost or cut to a single byte in conversion would
    // shorten the list and fail the size check.
    EXPECT_EQ(ja.DBCSBura.size(), 2u * 40);
    // 53 double-byte delimiter characters give 106 bytes.
    EXPECT_EQ(ja.DBCSDelimiter.size(), 2u * 53);
    // On a Western system the yen sign is the code page 1252 byte.
    EXPECT_EQ(defaultSettings(kWestern).ANKTitle, "*-\xA5");
}

// Per-type values come from type(FileType), which returns a reference into the record;
// typeOfLetter maps a letter to one of those same slots, ':' to User10 and 'H' to Html, and any
// letter with no type of its own, such as '?', to Generic.
TEST(SettingsDefaults, RecordFieldsAndFileTypeSets) {
    const AppSettings s = defaultSettings(kWestern);
    EXPECT_EQ(s.type(FileType::Generic).TAB, 8);
    EXPECT_EQ(s.type(FileType::Generic).Column, 256);
    EXPECT_EQ(s.type(FileType::Generic).AutoI, 1);
    EXPECT_EQ(s.type(FileType::CSource).NoWrap, 1);  // C source has no NoWrap key: always 1
    EXPECT_EQ(s.type(FileType::CSource).AutoI, 1);
    EXPECT_EQ(s.type(FileType::Html).Cmt, "HTML");
    EXPECT_EQ(s.type(FileType::User10).Column, 80);
    // Comparing addresses shows typeOfLetter hands back the very slot inside s, not an equal copy.
    EXPECT_EQ(&s.typeOfLetter(':'), &s.type(FileType::User10));
    EXPECT_EQ(&s.typeOfLetter('H'), &s.type(FileType::Html));
    EXPECT_EQ(&s.typeOfLetter('?'), &s.type(FileType::Generic));
    // The main window's show state has no default and holds kNoStoredValue until one has been
    // stored.
    EXPECT_EQ(s.MainShowCmd, kNoStoredValue);
    EXPECT_EQ(s.StatBarFont.face, "");
    // A freshly made record already holds these defaults.
    EXPECT_EQ(AppSettings(), s);
    // Only the Japanese environment lowers the Generic column, matching the "80" of the
    // DefaultColumn row above.
    EXPECT_EQ(defaultSettings(kJapanese).type(FileType::Generic).Column, 80);
}

// Names are lowercased before going into the set, so two keys that differ only in letter case
// count as duplicates; a key that takes its default from another key must find that key in its own
// section and stand after it in the table, which is checked by address.
TEST(SettingsKeyTable, KeysAreUniqueAndDefaultSourcesComeFirst) {
    std::set<std::string> seen;
    for (const SettingKey& k : settingKeys()) {
        std::string id = k.section + "/" + k.key;
        // The cast to unsigned char keeps std::tolower from getting a negative char value.
        for (char& c : id) c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(id).second) << "twice: " << id;
        if (!k.defFromKey.empty()) {
            const SettingKey* from = findSettingKey(k.section, k.defFromKey);
            ASSERT_NE(from, nullptr) << k.key;
            EXPECT_LT(from, &k) << k.key << " reads its default from a later key";
        }
    }
    // Per-type switches: six each for 12 types, five for C source.
    int switches = 0;
    // Counts the integer Options keys that match one of the per-type switch spellings; the Generic
    // type uses the bare names AutoInd, SoftTAB and DSpcInd, so those are matched exactly.
    for (const SettingKey& k : settingKeys())
        if (k.slot.kind == ValueKind::Int && k.section == "Options" &&
            (k.key.ends_with("IMEState") || k.key.ends_with("NoWrap") || k.key.ends_with("AutoI") ||
             k.key == "AutoInd" || k.key.ends_with("SoftT") || k.key == "SoftTAB" ||
             k.key.ends_with("DSpcI") || k.key == "DSpcInd" || k.key.ends_with("NoWordWrap")))
            ++switches;
    // 12 types with six switches each plus C source with five gives 77, because C source has no
    // NoWrap key.
    EXPECT_EQ(switches, 12 * 6 + 5);
    // The lookup ignores letter case, so "settings"/"user3tab" finds the User3TAB key.
    ASSERT_NE(findSettingKey("settings", "user3tab"), nullptr);
    // There is no CNoWrap key; the C source NoWrap value is fixed at 1, as checked at the type
    // test above.
    EXPECT_EQ(findSettingKey("Options", "CNoWrap"), nullptr);
}

}  // namespace
}  // namespace tirn
