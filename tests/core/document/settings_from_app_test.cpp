// The document settings taken from the editor's settings record.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tirn
