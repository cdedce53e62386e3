// The per-file history and the recent-folder list: what closing and opening
// files do to them.
#include <gtest/gtest.h>

#include "core/app/userdata/file_history.h"
#include "core/app/userdata/recent_folders.h"

namespace tirn::userdata {
namespace {

// Builds a closing document whose column is line + 1, with fixed wrap and auto-format columns and
// the Euc code choice.
ClosingDocument doc(const char* path, bool modified, int line, int tab) {
    ClosingDocument d;
    d.path = path;
    d.modified = modified;
    d.caretLine = line;
    d.caretColumn = line + 1;
    d.tabWidth = tab;
    d.wrapColumn = 80;
    d.autoFormatColumn = 70;
    d.codeChoice = CodeChoice::Euc;
    return d;
}

// The caret and TAB of the third close are kept only when the document is unmodified, no project
// is open and work is not being saved; otherwise the first record's 10 and 4 remain.
TEST(FileHistory, CaretIsTakenOnlyFromAnUnmodifiedDocumentOutsideProjects) {
    struct Case {
        bool modified, projectOpen, savingWork;
        int expectLine, expectTab;
    } cases[] = {
        {false, false, false, 20, 2},
        {true, false, false, 10, 4},   // modified: the last record's caret and TAB stay
        {false, true, false, 10, 4},
        {false, false, true, 10, 4},
    };
    for (const auto& c : cases) {
        FileHistory h;
        h.rememberFile(doc("/a.txt", false, 10, 4), false, false);
        h.rememberFile(doc("/b.txt", false, 1, 8), false, false);
        h.rememberFile(doc("/a.txt", c.modified, 20, 2), c.projectOpen, c.savingWork);
        ASSERT_EQ(h.records().size(), 2u);
        // Remembering /a.txt again moves its record to the front.
        const FileHistoryEntry& r = h.records()[0];
        EXPECT_EQ(r.path, "/a.txt");
        EXPECT_EQ(r.caretLine, c.expectLine);
        EXPECT_EQ(r.tabWidth, c.expectTab);
        EXPECT_EQ(r.codeChoice, CodeChoice::Euc);   // the rest always follows the document
    }
}

TEST(FileHistory, PathsMatchExactlyAndTheOutputDocumentIsNotRemembered) {
    FileHistory h;
    h.rememberFile(doc("/a/Readme", false, 1, 4), false, false);
    h.rememberFile(doc("/a/README", false, 2, 4), false, false);
    h.rememberFile(doc("/tmp/#Output#", false, 3, 4), false, false);
    h.rememberFile(doc("", false, 3, 4), false, false);
    // Paths differing only in case get separate records; "#Output#" and the empty path are not
    // recorded.
    ASSERT_EQ(h.records().size(), 2u);
    EXPECT_EQ(h.fileHistoryLookup("/a/Readme")->caretLine, 1);
    EXPECT_EQ(h.fileHistoryLookup("/a/README")->caretLine, 2);
    EXPECT_EQ(h.fileHistoryLookup("/a/readme"), nullptr);
    // 150 more files cut the list to kFileHistoryMax, with the newest first.
    for (int i = 0; i < 150; ++i) h.rememberFile(doc(("/f" + std::to_string(i)).c_str(), false, i, 4), false, false);
    EXPECT_EQ(h.records().size(), kFileHistoryMax);
    EXPECT_EQ(h.records()[0].path, "/f149");
}

TEST(RecentFolders, EachOpenMovesItsFolderToTheHeadWithoutDuplicates) {
    RecentFolders r;
    r.push("/home/u/a");
    r.push("/home/u/b/");
    r.push("/home/u/a/");
    r.push("/home/u/A/");
    // A trailing slash is added, so "/home/u/a" and "/home/u/a/" count as one folder, and it moves
    // to the head; "A" differs by case and gets its own entry.
    EXPECT_EQ(r.entries(), (std::vector<std::string>{"/home/u/A/", "/home/u/a/", "/home/u/b/"}));
    for (int i = 0; i < 50; ++i) r.push("/d" + std::to_string(i));
    // The list is capped at kRecentFoldersKept, with the most recent push at the front.
    EXPECT_EQ(r.entries().size(), kRecentFoldersKept);
    EXPECT_EQ(r.entries().front(), "/d49/");
}

}  // namespace
}  // namespace tirn::userdata
