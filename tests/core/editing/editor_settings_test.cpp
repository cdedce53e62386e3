#include "core/editing/editor_settings.h"

#include <gtest/gtest.h>

#include "core/app/settings.h"

namespace tirn::editing {
namespace {

TEST(EditorSettings, DelimiterSetsComeFromTheSettingsInTheirCodePage) {
    AppSettings s;
    s.ANKDelimiter = "#$";
    s.DBCSDelimiter = "\x81\x41";   // "、" in Shift_JIS
    s.ANKOida.clear();                // empty: the built-in set stays
    const EditorSettings e = EditorSettings::from(s, true);
    EXPECT_EQ(e.charSets.ankDelimiter, "#$");
    EXPECT_EQ(e.charSets.dbcsDelimiter, "\xE3\x80\x81");  // held in UTF-8
    EXPECT_EQ(e.charSets.ankOida, view::defaultCharSetTexts(true).ankOida);
}

}  // namespace
}  // namespace tirn::editing
