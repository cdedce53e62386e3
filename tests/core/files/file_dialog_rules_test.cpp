// The file dialogs' rules: filters, the first filter, the code list, the
// Insert BOM rule, save-name completion and the search pattern.
#include <gtest/gtest.h>

#include "core/files/file_dialog_rules.h"

namespace tirn::files {
namespace {

TEST(FileDialogRules, FiltersAndTheFirstOne) {
    AppSettings s;
    s.types[size_t(FileType::User1)].Cmt = "Markdown";
    s.types[size_t(FileType::User1)].Ext = "*.md";
    const std::vector<FileFilter> f = fileFilters(s);
    ASSERT_EQ(f.size(), 6u);  // all, generic, C, HTML, user 1, templates
    EXPECT_EQ(f[0].text, "All Files (*.*)");
    EXPECT_EQ(f[2].text, "C/C++(*.c;*.cpp;*.h;*.hpp)");
    EXPECT_EQ(f[4].patterns, "*.md");
    EXPECT_EQ(f[5].text, "Templates(TML$*.*)");
    EXPECT_TRUE(f[5].templates);

    EXPECT_EQ(initialFilter(f, DialogKind::Open, ".cpp"), 1);
    EXPECT_EQ(initialFilter(f, DialogKind::Save, ".cpp"), 2);
    EXPECT_EQ(initialFilter(f, DialogKind::Save, ".MD"), 4);
    EXPECT_EQ(initialFilter(f, DialogKind::Save, ".txt"), 1);  // the generic type is not looked for
}

TEST(FileDialogRules, CodeListAndBom) {
    EXPECT_EQ(codeChoiceNames(932),
              (std::vector<std::string>{"Default", "ShiftJIS", "EUC", "JIS", "Unicode", "Unicode(BE)", "UTF8"}));
    EXPECT_EQ(codeChoiceNames(1252)[1], "ANSI");
    EXPECT_EQ(codeChoiceNames(1252)[2], "EUC-JP");
    EXPECT_TRUE(bomApplies(CodeChoice::Utf8));
    EXPECT_TRUE(bomApplies(CodeChoice::UnicodeBE));
    EXPECT_FALSE(bomApplies(CodeChoice::Jis));
    EXPECT_FALSE(bomApplies(CodeChoice::Default));
}

TEST(FileDialogRules, SaveNameCompletion) {
    const FileFilter all{"All", "*.*", -1, false}, c{"C", "*.c;*.cpp", 1, false}, md{"M", "*.md", 3, false},
        templates{"T", "TML$*.*", -1, true};
    struct Case {
        const char* text;
        const FileFilter* filter;
        bool later;
        const char* typeExtension;
        const char* expected;
    } cases[] = {
        {"notes", &all, false, "", "notes.txt"},             // DefExt's first pattern
        {"notes", &all, false, ".c", "notes.c"},             // the document's own type
        {"notes", &md, true, "", "notes.md"},                // a later filter's list
        {"notes.log", &md, true, "", "notes.log"},           // a name with an extension keeps it
        {"Letter", &templates, true, ".txt", "TML$Letter.txt"},
        {"sub/Letter", &templates, true, ".txt", "sub/TML$Letter.txt"},
        {"TML$Letter.txt", &templates, true, ".txt", "TML$Letter.txt"},
        {"a.b/notes", &c, false, ".cpp", "a.b/notes.cpp"},   // the folder's "." is not the name's
        {"", &all, false, "", ""},
        {"sub/", &all, false, "", "sub/"},
    };
    for (const Case& k : cases) {
        SaveNameInput in{k.text, false, k.filter, k.later, k.typeExtension, "*.txt;*.*"};
        EXPECT_EQ(completeSaveName(in).text, k.expected) << k.text;
    }
    // DefExt "*.*" adds nothing.
    EXPECT_EQ(completeSaveName({"notes", false, &all, false, "", "*.*"}).text, "notes");
    const SaveNameResult folder = completeSaveName({"docs", true, &all, false, "", "*.txt"});
    EXPECT_TRUE(folder.enterFolder);
    EXPECT_EQ(folder.text, "docs/");
}

TEST(FileDialogRules, SearchPattern) {
    EXPECT_FALSE(searchPattern(""));
    EXPECT_EQ(*searchPattern("abc"), "abc*");
    EXPECT_EQ(*searchPattern("*.txt"), "*.txt");
    EXPECT_EQ(*searchPattern("a.c"), "a.c");
    EXPECT_EQ(*searchPattern("a?"), "a?");
}

}  // namespace
}  // namespace tirn::files
