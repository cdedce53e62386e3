// New documents of a type: the type menu, extensions, chooser buttons and the
// template files matched to an extension by the wildcard rules.
#include <gtest/gtest.h>

#include "core/files/new_of_type.h"
#include "core/files/wildcard.h"
#include "tests/core/document/doc_test_support.h"

namespace tirn::files {
namespace {

// The cases fix the matching rules: case never matters, "*.*" also matches names without a dot or
// starting with one, a mask ending in "*." matches only names with no extension, "foo.*" matches a
// bare "foo", "?" stands for exactly one character, and an empty mask matches nothing.
TEST(Wildcard, WindowsRules) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.*", "a.txt", true},       {"*.*", "Makefile", true},   {"*.*", ".profile", true},
        {"*.", "Memo", true},         {"*.", "Memo.txt", false},   {"*.txt", "A.TXT", true},
        {"*.TXT", "a.txt", true},     {"*.txt", "a.txt.bak", false}, {"TML$*.txt", "TML$Letter.txt", true},
        {"TML$*.txt", "tml$x.Txt", true}, {"TML$*.", "TML$Memo", true}, {"TML$*.", "TML$Memo.txt", false},
        {"a?c", "abc", true},         {"a?c", "ac", false},        {"foo.*", "foo", true},
        {"*a*b", "xxaxxb", true},     {"*a*b", "xxbxxa", false},   {"", "a", false},
        {"*.c", "a.cpp", false},      {"*.c*", "a.cpp", true},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcardMatches(c.mask, c.name), c.matches) << c.mask << " " << c.name;
    // A list is split at ";" and the name passes when any piece matches, so "x.H" passes through
    // "*.h".
    EXPECT_TRUE(wildcardListMatches("*.c;*.h", "x.H"));
    // The empty piece between ";;" matches nothing, and "x.cc" fits neither real mask, so the list
    // fails.
    EXPECT_FALSE(wildcardListMatches("*.c;;*.h", "x.cc"));
    // Each piece becomes a glob with a bracket pair for every letter, pieces are joined by one
    // space, the empty piece is dropped and "*.*" shrinks to "*".
    EXPECT_EQ(nameFilterMasks("*.c; *.Cpp;;*.*"), "*.[cC] *.[cC][pP][pP] *");
    // A prefix before "*.*" yields both "prefix*" and "prefix*.*", "a*." keeps only the part
    // before the dot, and "b.*" yields both "[bB]" and "[bB].*", matching the bare-name rule
    // above.
    EXPECT_EQ(nameFilterMasks("TML$*.*;a*.;b.*"), "[tT][mM][lL]$* [tT][mM][lL]$*.* [aA]* [bB] [bB].*");
}

TEST(NewOfType, TypeMenuListsFixedTypesAndNamedUserTypes) {
    AppSettings s;
    s.types[size_t(FileType::User1)].Cmt = "";
    s.types[size_t(FileType::User1)].Ext = "*.md";
    s.types[size_t(FileType::User10)].Cmt = "Logs";
    s.types[size_t(FileType::User10)].Ext = "*.log";
    // Empties the eight entries after User1, so only User1 and User10 have anything to list.
    for (int n = 2; n <= 9; ++n) s.types[size_t(int(FileType::User1) + n - 1)] = {};

    std::vector<TypeMenuItem> items = typeMenuItems(s, false);
    // The first three items are fixed types; the two user types follow and the emptied ones are
    // left out.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].id, 147);  // no "Same As Current" without an active document
    EXPECT_EQ(items[0].text, "&Generic Text");
    // User1 has no comment, so its label shows its pattern; its key is "&1" and its id is 150,
    // while User10 gets "&a" and id 159.
    EXPECT_EQ(items[3].text, "&1: *.md");
    EXPECT_EQ(items[3].id, 150);
    EXPECT_EQ(items[4].text, "&a: Logs");
    EXPECT_EQ(items[4].id, 159);
    EXPECT_EQ(items[4].patterns, "*.log");

    // With an active document, "Same As Current" comes first.
    items = typeMenuItems(s, true);
    EXPECT_EQ(items[0].id, kSameTypeItem);
    // The same-type item gives the current document's extension as passed, or "*.*" when there is
    // none.
    EXPECT_EQ(typePatterns(s, kSameTypeItem, ".cpp"), ".cpp");
    EXPECT_EQ(typePatterns(s, kSameTypeItem, ""), "*.*");
    // Id 148 is the fixed type whose patterns are the C and C++ extensions.
    EXPECT_EQ(typePatterns(s, 148, ""), "*.c;*.cpp;*.h;*.hpp");
}

// A pattern's extension is its part from the dot on, with "." added when missing; "*.*" gives ".",
// which stands for no extension.
TEST(NewOfType, ExtensionsAndChooserButtons) {
    EXPECT_EQ(extensionOfPattern("*.txt"), ".txt");
    EXPECT_EQ(extensionOfPattern("txt"), ".txt");
    EXPECT_EQ(extensionOfPattern("*.*"), ".");
    EXPECT_EQ(pendingTypeExtension(""), "");
    EXPECT_EQ(pendingTypeExtension(".cpp"), ".cpp");
    EXPECT_EQ(pendingTypeExtension("*.md"), ".md");

    EXPECT_EQ(chooserButtons("*.c;*.cpp;*.h;*.hpp"), (std::vector<std::string>{".c", ".cpp", ".h", ".hpp"}));
    EXPECT_EQ(chooserButtons("*.txt;*.*"), (std::vector<std::string>{".txt", ".*"}));
    // The empty first piece is skipped, and "txt" has no ".", so the list ends there and "*.b"
    // gets no button.
    EXPECT_EQ(chooserButtons(";*.a;txt;*.b"), (std::vector<std::string>{".a"}));  // a piece without "." ends it
    std::string many;
    for (int i = 0; i < 25; ++i) many += "*.e" + std::to_string(i) + ";";
    // Twenty-five pieces are cut to kChooserButtons.
    EXPECT_EQ(chooserButtons(many).size(), kChooserButtons);
    EXPECT_EQ(buttonExtension(".*"), ".");
    EXPECT_EQ(buttonExtension(".cpp"), ".cpp");

    // Several patterns need the chooser; a single pattern skips it, giving the extension directly
    // and keeping the raw pattern as pending.
    const NewTypePlan several = planNewOfType("*.html;*.htm");
    EXPECT_TRUE(several.runChooser);
    const NewTypePlan one = planNewOfType("txt");
    EXPECT_FALSE(one.runChooser);
    EXPECT_EQ(one.extension, ".txt");
    EXPECT_EQ(one.pending, "txt");
}

// A template is a file named "TML$" plus a name plus the wanted extension, matched without regard
// to case; the name is the part in between.
TEST(NewOfType, TemplatesMatchTheExtension) {
    testing::ScratchDir dir;
    const std::string folder = dir.path() + "/";
    for (const char* name : {"TML$Memo.txt", "TML$Letter.TXT", "TML$Code.cpp", "TML$Bare", "TML$Odd.x.", "Other.txt",
                             "TML$.txt"})
        testing::writeFile(folder + name, "text\n");
    std::filesystem::create_directory(folder + "TML$Folder.txt");  // folders are never templates

    auto names = [](const std::vector<TemplateFile>& list) {
        std::vector<std::string> out;
        for (const TemplateFile& t : list) out.push_back(t.name);
        // Sorted, so the checks do not depend on the order findTemplates returns.
        std::sort(out.begin(), out.end());
        return out;
    };
    // "TML$.txt" gives an empty name, and "Other.txt" lacks the prefix.
    EXPECT_EQ(names(findTemplates(folder, ".txt")), (std::vector<std::string>{"", "Letter", "Memo"}));
    EXPECT_EQ(names(findTemplates(folder, ".cpp")), (std::vector<std::string>{"Code"}));
    // No extension: names with a "." before their last character are left out.
    EXPECT_EQ(names(findTemplates(folder, ".")), (std::vector<std::string>{"Bare"}));
    EXPECT_TRUE(findTemplates(folder, ".h").empty());
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(findTemplates(folder + "missing/", ".txt").empty());
    // The path is the file found, whatever the case of its extension.
    for (const TemplateFile& t : findTemplates(folder, ".txt"))
        if (t.name == "Letter") {
            // The path keeps the extension's case as it is on disk.
            EXPECT_EQ(t.path, folder + "TML$Letter.TXT");
        }

    // Folder, "TML$" prefix and extension are stripped; with no extension, only the prefix goes.
    EXPECT_EQ(templateBaseName("/x/TML$Letter.txt"), "Letter");
    EXPECT_EQ(templateBaseName("TML$Memo"), "Memo");
}

}  // namespace
}  // namespace tirn::files
