// Document state: titles, the modified flag, file types and the document limit.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/document/document.h"
#include "core/document/file_type.h"
#include "tests/support/fake_host.h"

namespace tirn {
namespace {

// The title is the file name alone, even with a dot in the folder name. Modified adds "*", and
// read-only shows "<R>" in place of it.
TEST(DocumentState, TitleShowsReadOnlyBeforeModified) {
    Document doc;
    doc.newDocument();
    doc.setPath("/tmp/dir.x/notes*.txt", false);
    EXPECT_EQ(doc.title(), "notes*.txt");  // "*" is a legal file-name character
    doc.setModified(true);
    EXPECT_EQ(doc.title(), "notes*.txt*");
    doc.setReadOnly(true);
    EXPECT_EQ(doc.title(), "notes*.txt<R>");
    doc.setModified(false);  // ignored while read-only
    EXPECT_TRUE(doc.modified());
}

// The untitled name's own extension is replaced by typeExtension, so "Untitled3.txt" with ".c"
// shows as "Untitled3.c".
TEST(DocumentState, UntitledTitleTakesTheTypeExtension) {
    Document doc;
    doc.newDocument();
    doc.untitledName = "Untitled3.txt";
    doc.typeExtension = ".c";
    EXPECT_EQ(doc.title(), "Untitled3.c");
}

TEST(DocumentState, NewDocumentExtensionFromTheGenericPatterns) {
    // The first pattern decides the result. "*.*" gives none, a bare "txt" gains a dot, spaces
    // before ";" are dropped, ".log" stays, and patterns holding "/" or "+" give none.
    const std::pair<const char*, const char*> cases[] = {
        {"*.txt;*.*", ".txt"}, {"*.*", ""}, {"txt", ".txt"}, {"*.md  ;*.txt", ".md"},
        {"", ""}, {"*.a/b", ""}, {"*.c++", ""}, {".log", ".log"},
    };
    for (const auto& [patterns, ext] : cases) EXPECT_EQ(newDocumentExtension(patterns), ext) << patterns;
}

TEST(DocumentState, FileTypeByExtensionPatterns) {
    struct Case { const char* path; char letter; };
    // Extensions match without regard to case: ".CPP" is C, ".CP" matches nothing and ".htmlx" is
    // not HTML. The dot in "/a.b/" does not make "noext" an extension.
    const Case cases[] = {
        {"/src/MAIN.CPP", 'C'}, {"/src/MAIN.CP", ' '}, {"/src/main.h", 'C'},
        {"/w/index.HTM", 'H'}, {"/w/page.html", 'H'}, {"/w/page.htmlx", ' '},
        {"/a.b/noext", ' '}, {"/w/x.foo", '3'}, {"/w/x.bar9", '3'},
    };
    DocumentEnvironment env;
    env.settings = DocumentSettings::defaults(932);
    // The expected letter for the user type at index 2 is '3'. "*.ba?*" matches ".bar9" as well as
    // ".foo".
    env.settings.userTypes[2].patterns = "*.foo;*.ba?*";
    env.settings.userTypes[2].editing.tabWidth = 3;
    for (const Case& c : cases) {
        Document doc(env);
        doc.newDocument();
        doc.setPath(c.path, false);
        doc.applyFileType();
        EXPECT_EQ(doc.typeLetter, c.letter) << c.path;
        if (c.letter == 'C') {
            EXPECT_TRUE(doc.editing.inhibitAutoFormat);
        }
        if (c.letter == '3') {
            EXPECT_EQ(doc.editing.tabWidth, 3);
        }
    }
    EXPECT_FALSE(extensionMatches("", ".c"));
    EXPECT_TRUE(extensionMatches("*.*", ".c"));
    EXPECT_EQ(typeExtensionOf("/dir.d/file"), "");
}

// All kMaxDocuments documents stay alive in the vector so each one counts. The next newDocument
// must fail, report status 4 and show exactly one message.
TEST(DocumentState, TheHundredAndFirstDocumentIsRefused) {
    testing::FakeHost host;
    DocumentEnvironment env;
    env.host = &host;
    int status = 0;
    env.showStatus = [&](int code) { status = code; };
    std::vector<std::unique_ptr<Document>> docs;
    for (int i = 0; i < Document::kMaxDocuments; ++i) {
        docs.push_back(std::make_unique<Document>(env));
        ASSERT_TRUE(docs.back()->newDocument());
    }
    Document extra(env);
    EXPECT_FALSE(extra.newDocument());
    EXPECT_EQ(status, 4);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Cannot read more than 100 files.");
}

}  // namespace
}  // namespace tirn
