// The document settings taken from the editor's settings record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/app/settings_load.h"
#include "core/document/document.h"
#include "core/document/document_settings_from_app.h"

namespace tirn {
namespace {

TEST(DocumentSettingsFromApp, DefaultsAgreeAndValuesCarryOver) {
    SettingsEnvironment env;
    env.ansiCodePage = 932;
    AppSettings app;
    // Fills app as loading does when nothing is stored. Converting it must then match the built-in
    // defaults for the same code page.
    applyDefaults(app, env);
    DocumentSettings fromApp = documentSettingsFrom(app, 932);
    DocumentSettings builtIn = DocumentSettings::defaults(932);
    EXPECT_EQ(fromApp.cSource.patterns, builtIn.cSource.patterns);
    EXPECT_EQ(fromApp.genericType.editing.wrapColumn, builtIn.genericType.editing.wrapColumn);
    EXPECT_EQ(fromApp.jisRead, builtIn.jisRead);
    EXPECT_EQ(fromApp.eucRead, builtIn.eucRead);
    EXPECT_EQ(fromApp.backupGenerations, builtIn.backupGenerations);
    // By default, C source files have auto format inhibited.
    EXPECT_TRUE(fromApp.cSource.editing.inhibitAutoFormat);

    // Stored numbers are converted: EUCRead 1 becomes true, SaveMode 2 becomes SpaceToTab, and
    // TrashOutGen becomes backupGenerations.
    app.EUCRead = 1;
    app.SaveMode = 2;
    app.TrashOutGen = 7;
    // File type User3 ends up at userTypes[2].
    app.type(FileType::User3).Ext = "*.md";
    app.type(FileType::User3).TAB = 2;
    DocumentSettings s = documentSettingsFrom(app, 932);
    EXPECT_TRUE(s.eucRead);
    EXPECT_EQ(s.saveMode, SpaceConversion::SpaceToTab);
    EXPECT_EQ(s.backupGenerations, 7);
    EXPECT_EQ(s.userTypes[2].patterns, "*.md");
    EXPECT_EQ(s.userTypes[2].editing.tabWidth, 2);
}

// The backup and mirror folders reach the document expanded: "~" is the home
// folder; relative folders stay relative (each document's own folder is their base).
TEST(DocumentSettingsFromApp, BackupAndMirrorFoldersAreExpanded) {
    // getenv's pointer may not survive setenv, so its text is copied into keep before HOME is
    // changed.
    const char* oldHome = std::getenv("HOME");
    std::string keep = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/tester", 1);
    AppSettings app;
    app.BackUpPath = "~/backups/";
    app.MirrorPath = "mirror/";
    DocumentSettings s = documentSettingsFrom(app, 1252);
    EXPECT_EQ(s.backupPath, "/home/tester/backups/");
    EXPECT_EQ(s.mirrorPath, "mirror/");
    // An empty backup path stays empty, and a bare "~" becomes the home folder with a trailing
    // slash.
    app.BackUpPath = "";
    app.MirrorPath = "~";
    s = documentSettingsFrom(app, 1252);
    EXPECT_EQ(s.backupPath, "");
    EXPECT_EQ(s.mirrorPath, "/home/tester/");
    // Puts HOME back, or removes it if it was not set before, so later tests see the original
    // environment.
    if (oldHome) ::setenv("HOME", keep.c_str(), 1);
    else ::unsetenv("HOME");
}

// Which keyword sets colour a document is decided by the keyword file's group
// patterns; the user help entries' file types make the user mask.
TEST(DocumentSettingsFromApp, KeywordSetsAndUserPatternsChooseByFileType) {
    // Four keyword groups, each line holding a name, tab-separated patterns and a number. The
    // fourth group has an empty pattern field, so it matches no file.
    userdata::KeywordTables keywords = userdata::parseKeywordFile(
        "\x10" "C words\t*.c;*.h\t3\n"
        "\x11" "HTML\t*.htm;*.html\t3\n"
        "\x12" "Everywhere\t*.*\t3\n"
        "\x13" "Nothing\t\t3\n");
    AppSettings app;
    app.Help[0].Ext = "*.c";
    // Help[4] supplies userPatterns[4], which is user mask bit 4 (0b10000) for .txt and .h files.
    app.Help[4].Ext = "*.txt;*.h";
    DocumentSettings s = documentSettingsFrom(app, 1252, keywords);
    EXPECT_EQ(s.keywordPatterns[0], "*.c;*.h");
    EXPECT_EQ(s.keywordPatterns[3], "");
    EXPECT_EQ(s.userPatterns[4], "*.txt;*.h");

    DocumentEnvironment env;
    env.settings = s;
    struct Case {
        const char* name;
        uint16_t keywordMask, userMask;
    } cases[] = {
        {"/tmp/a.c", 0b0101, 0b00001},
        {"/tmp/a.h", 0b0101, 0b10000},
        {"/tmp/page.HTML", 0b0110, 0},  // patterns match regardless of case
        {"/tmp/notes.txt", 0b0100, 0b10000},
        {"/tmp/noext", 0b0100, 0},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so no mask is carried over from an earlier path.
        Document doc(env);
        ASSERT_TRUE(doc.newDocument());
        doc.setPath(c.name, true);
        // The masks are computed here from the path set just before.
        doc.applyFileType();
        EXPECT_EQ(doc.keywordMask, c.keywordMask) << c.name;
        EXPECT_EQ(doc.userMask, c.userMask) << c.name;
    }
}

}  // namespace
}  // namespace tirn
