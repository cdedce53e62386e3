// The INI behind the settings: profile-function lookups, a round trip that
// keeps what it does not know, writes when values change and at exit, and a
// file that cannot be written.
#include <gtest/gtest.h>

#include "core/app/settings_load.h"
#include "core/app/settings_store.h"
#include "settings_test_util.h"
#include "tests/support/fake_host.h"

namespace tirn {
namespace {

using testing::readWhole;
using testing::TempFolder;
using testing::writeWhole;

const SettingsEnvironment kEnv{};

// Lookups ignore the case of names and trim blanks around names and values; a quoted value loses
// only its outer quotes, so its inner spaces stay; quotes inside a value are left as they are; the
// first of two equal keys wins; only the first section of a name is searched; and a line before
// any section belongs to no section, not even the empty name.
TEST(IniFile, LooksUpLikeTheProfileFunctions) {
    IniFile ini = IniFile::parse(
        "Orphan=before any section\n"
        "[Settings]\n"
        "  mrufiles  =  9  \n"
        "Quoted=\"  spaced  \"\n"
        "Inner=a \"b\" c\n"
        "Empty=\n"
        "MRUFiles=second one is never seen\n"
        "[SETTINGS]\n"
        "Later=in a second section of the same name\n");
    EXPECT_EQ(ini.get("Settings", "MRUFiles"), "9");
    EXPECT_EQ(ini.get("settings", "QUOTED"), "  spaced  ");
    EXPECT_EQ(ini.get("Settings", "Inner"), "a \"b\" c");
    EXPECT_EQ(ini.get("Settings", "Empty"), "");
    // Later sits in the second [SETTINGS] block, which no lookup ever reaches.
    EXPECT_EQ(ini.get("Settings", "Later"), std::nullopt);
    EXPECT_EQ(ini.get("", "Orphan"), std::nullopt);
    EXPECT_EQ(ini.get("Settings", "Missing"), std::nullopt);
}

// Parse then serialize gives back the fixture byte for byte; set changes an existing entry in
// place under the spelling the file already has, adds a new key to its section and a new section
// at the end, and puts quotes around a value with leading blanks so that reading it back keeps
// them.
TEST(IniFile, SettingKeepsEverythingElse) {
    const std::string text = readWhole(TIRN_FIXTURES "/settings/roundtrip.ini");
    IniFile ini = IniFile::parse(text);
    EXPECT_EQ(ini.serialize(), text);  // nothing changed, nothing moves
    ini.set("settings", "mrufiles", "12");   // existing: keeps its spelling and place
    ini.set("Colors", "TextColor", "001 002 003");  // new key: after the section's last entry
    ini.set("Fonts", "TextFont", "  padded");       // new section at the end; quoted to survive
    // TextColor goes in right after BackColor, the last entry of [Colors], and so ahead of the
    // blank line and the comment that open the next part of the file.
    EXPECT_EQ(ini.serialize(),
              "; Tirn settings, edited by hand\n"
              "[Settings]\n"
              "MRUFiles=12\n"
              "; a key from a newer version\n"
              "FutureKey=keep me\n"
              "DefaultTAB = 6\n"
              "\n"
              "[Colors]\n"
              "BackColor=255 255 240\n"
              "TextColor=001 002 003\n"
              "\n"
              "# a section nobody here knows\n"
              "[Plugin.Foo]\n"
              "Enabled=1\n"
              "[Fonts]\n"
              "TextFont=\"  padded\"\n");
    EXPECT_EQ(IniFile::parse(ini.serialize()).get("Fonts", "TextFont"), "  padded");
}

// The line ending read from the file is used for every line written, and a value is cut at its
// first line break, so "one\r\ntwo" is stored as "one" and cannot add a line of its own; Header
// keeps its quotes on the way out.
TEST(IniFile, CrLfFilesStayCrLfAndLineBreaksNeverEnterAValue) {
    IniFile ini = IniFile::parse(readWhole(TIRN_FIXTURES "/settings/crlf.ini"));
    EXPECT_EQ(ini.get("Settings", "Header"), "  centred  ");
    ini.set("Settings", "Footer", "one\r\ntwo");
    EXPECT_EQ(ini.serialize(), "[Settings]\r\nMRUFiles=5\r\nHeader=\"  centred  \"\r\nFooter=one\r\n");
}

// iniAtoi skips leading blanks, takes one sign, reads digits until the first other character, and
// gives 0 when there are none; out-of-range numbers stop at the int limits, so "99999999999" reads
// as 2147483647.
TEST(IniFile, AtoiReading) {
    struct Case { const char* text; int want; };
    const Case cases[] = {
        {"12", 12}, {" -7", -7}, {"+3x", 3}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"-", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483648}, {"-2147483648", -2147483648},
    };
    for (const Case& c : cases) EXPECT_EQ(iniAtoi(c.text), c.want) << c.text;
}

// saveChanges returns the number of settings that differ (MRUFiles and TextFont, so 2, though the
// font writes three keys) and copies edited into current, so a second call with the same records
// finds nothing to write.
TEST(SettingsStore, RoundTripKeepsUnknownKeysAndComments) {
    TempFolder dir;
    const std::string ini = dir.file("tirn.ini");
    writeWhole(ini, readWhole(TIRN_FIXTURES "/settings/roundtrip.ini"));

    SettingsStore store;
    store.open(ini);
    AppSettings current;
    store.load(current, kEnv);
    EXPECT_EQ(current.MRUFiles, 8);
    EXPECT_EQ(current.type(FileType::Generic).TAB, 6);
    EXPECT_EQ(current.type(FileType::User3).TAB, 6);  // user types follow DefaultTAB
    EXPECT_EQ(current.BackColor, rgb(255, 255, 240));

    AppSettings edited = current;
    edited.MRUFiles = 10;
    edited.TextFont = {"DejaVu Sans Mono", 20, 128};
    EXPECT_EQ(store.saveChanges(current, edited), 2);
    EXPECT_EQ(current, edited);
    EXPECT_EQ(store.saveChanges(current, edited), 0);  // confirming without changes writes nothing

    // The written file must still hold the fixture's comments, its unknown key and its unknown
    // section along with the changed values.
    const std::string written = readWhole(ini);
    for (const char* kept : {"; Tirn settings, edited by hand", "FutureKey=keep me",
                             "# a section nobody here knows", "[Plugin.Foo]\nEnabled=1",
                             "MRUFiles=10", "TextFont=DejaVu Sans Mono\nTextFontHeight=20\nTextFontCharSet=128"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    // Only changed keys reach the file.
    EXPECT_EQ(written.find("AccRpt"), std::string::npos);

    // A new store on the same file must load a record equal to edited, so what was saved reads
    // back whole.
    SettingsStore again;
    again.open(ini);
    AppSettings reread;
    again.load(reread, kEnv);
    EXPECT_EQ(reread, edited);
}

// Each setXIfChanged compares the old value with the new one; when they are equal it returns false
// and writes nothing, so the file stays empty (a missing file reads as ""), and otherwise it
// writes and updates the field passed in (MarkColor below).
TEST(SettingsStore, SetIfChangedWritesOnlyChanges) {
    TempFolder dir;
    SettingsStore store;
    store.open(dir.file("tirn.ini"));
    AppSettings s;
    EXPECT_FALSE(store.setIntIfChanged("Settings", "AccRpt", s.AccRpt, 30));
    EXPECT_FALSE(store.setColorIfChanged("Colors", "MarkColor", s.MarkColor, rgb(127, 0, 0)));
    EXPECT_FALSE(store.setFontIfChanged("Fonts", "PrintFont", s.PrintFont, s.PrintFont));
    EXPECT_EQ(readWhole(dir.file("tirn.ini")), "");
    EXPECT_TRUE(store.setColorIfChanged("Colors", "MarkColor", s.MarkColor, rgb(1, 22, 255)));
    EXPECT_TRUE(store.setStringIfChanged("Settings", "FindOption", s.FindOption, "IW"));
    FontSpec bigger = s.PrintFont;
    bigger.height += 2;
    EXPECT_TRUE(store.setFontIfChanged("Fonts", "PrintFont", s.PrintFont, bigger));
    // Sections come in the order they were first written; the font writes face, height and
    // charset, and its height is the default 16 plus 2.
    EXPECT_EQ(readWhole(dir.file("tirn.ini")),
              "[Colors]\nMarkColor=001 022 255\n"
              "[Settings]\nFindOption=IW\n"
              "[Fonts]\nPrintFont=MS Sans Serif\nPrintFontHeight=18\nPrintFontCharSet=1\n");
    EXPECT_EQ(s.MarkColor, rgb(1, 22, 255));
}

// writeAtExit writes the exit keys even when they hold defaults: AutoSplit was never changed but
// reads back as 0 against a fallback of 1, while AccRpt, which is not an exit key, stays out.
TEST(SettingsStore, ExitWritesTheExitKeysOnly) {
    TempFolder dir;
    SettingsStore store;
    store.open(dir.file("tirn.ini"));
    AppSettings s;
    s.RollTimer = 77;
    s.InsertMode = 0;
    s.MainRectTop = 40;  // the other placement keys were never set and stay out
    s.BarState = "AAAA/w==";
    s.AccRpt = 5;        // a Preferences value is not an exit key
    ASSERT_TRUE(store.writeAtExit(s));
    SettingsStore reader;
    reader.open(dir.file("tirn.ini"));
    EXPECT_EQ(reader.getInt("Settings", "RollTimer", 0), 77);
    EXPECT_EQ(reader.getInt("Options", "InsertMode", 1), 0);
    EXPECT_EQ(reader.getInt("Options", "AutoSplit", 1), 0);
    EXPECT_EQ(reader.getInt("Settings", "MainRectTop", 0), 40);
    EXPECT_EQ(reader.getString("Settings", "MainRectBot", "absent"), "absent");
    EXPECT_EQ(reader.getString("General", "BarState", ""), "AAAA/w==");
    EXPECT_EQ(reader.getString("Settings", "AccRpt", "absent"), "absent");
}

// Two stores on one file: a write reads the file again first, so first's MRUFiles write keeps
// second's GrepDir; reads, though, come from a cache taken at open until endStartup, after which
// they see the file as it is now.
TEST(SettingsStore, TwoEditorsKeepEachOthersKeys) {
    TempFolder dir;
    const std::string ini = dir.file("tirn.ini");
    SettingsStore first, second;
    first.open(ini);
    second.open(ini);
    ASSERT_TRUE(second.writeString("Others", "GrepDir", "/src"));
    ASSERT_TRUE(first.writeInt("Settings", "MRUFiles", 7));  // rereads before it writes
    EXPECT_EQ(second.getInt("Settings", "MRUFiles", 4), 4);  // second still reads its start-up cache
    second.endStartup();
    EXPECT_EQ(second.getInt("Settings", "MRUFiles", 4), 7);
    EXPECT_EQ(first.getString("Others", "GrepDir", ""), "");  // cache taken before the other wrote
    first.endStartup();
    EXPECT_EQ(first.getString("Others", "GrepDir", ""), "/src");
}

// When the folder does not exist the store still updates the in-memory values and returns true for
// each change; the two failed writes give only one message box, which names the path and the
// system's error text.
TEST(SettingsStore, UnwritableFileIsReportedOnceAndValuesStay) {
    TempFolder dir;
    testing::FakeHost host;
    SettingsStore store;
    store.setHost(&host);
    store.open(dir.file("no-such-folder/tirn.ini"));  // root or not, nothing can be made here
    EXPECT_FALSE(store.checkWritable());
    AppSettings s;
    EXPECT_TRUE(store.setIntIfChanged("Settings", "MRUFiles", s.MRUFiles, 9));
    EXPECT_TRUE(store.setIntIfChanged("Settings", "AccRpt", s.AccRpt, 99));
    EXPECT_EQ(s.MRUFiles, 9);
    EXPECT_EQ(s.AccRpt, 99);
    EXPECT_TRUE(store.writeFailed());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("no-such-folder/tirn.ini"), std::string::npos);
    EXPECT_NE(host.shown[0].text.find("No such file or directory"), std::string::npos);
    EXPECT_EQ(host.shown[0].style, unsigned(MbOk | MbIconExclamation));
    // Start-up reads still see the values written in this session.
    EXPECT_EQ(store.getInt("Settings", "MRUFiles", 4), 9);
}

}  // namespace
}  // namespace tirn
