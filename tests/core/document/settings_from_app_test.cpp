// The document settings taken from the editor's settings record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/app/settings_load.h"
#include "core/document/document_settings_from_app.h"

namespace tirn {
namespace {

TEST(DocumentSettingsFromApp, DefaultsAgreeAndValuesCarryOver) {
    SettingsEnvironment env;
    env.ansiCodePage = 932;
    AppSettings app;
    applyDefaults(app, env);
    DocumentSettings fromApp = documentSettingsFrom(app, 932);
    DocumentSettings builtIn = DocumentSettings::defaults(932);
    EXPECT_EQ(fromApp.cSource.patterns, builtIn.cSource.patterns);
    EXPECT_EQ(fromApp.genericType.editing.wrapColumn, builtIn.genericType.editing.wrapColumn);
    EXPECT_EQ(fromApp.jisRead, builtIn.jisRead);
    EXPECT_EQ(fromApp.eucRead, builtIn.eucRead);
    EXPECT_EQ(fromApp.backupGenerations, builtIn.backupGenerations);
    EXPECT_TRUE(fromApp.cSource.editing.inhibitAutoFormat);

    app.EUCRead = 1;
    app.SaveMode = 2;
    app.TrashOutGen = 7;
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
    const char* oldHome = std::getenv("HOME");
    std::string keep = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/tester", 1);
    AppSettings app;
    app.BackUpPath = "~/backups/";
    app.MirrorPath = "mirror/";
    DocumentSettings s = documentSettingsFrom(app, 1252);
    EXPECT_EQ(s.backupPath, "/home/tester/backups/");
    EXPECT_EQ(s.mirrorPath, "mirror/");
    app.BackUpPath = "";
    app.MirrorPath = "~";
    s = documentSettingsFrom(app, 1252);
    EXPECT_EQ(s.backupPath, "");
    EXPECT_EQ(s.mirrorPath, "/home/tester/");
    if (oldHome) ::setenv("HOME", keep.c_str(), 1);
    else ::unsetenv("HOME");
}

}  // namespace
}  // namespace tirn
