// Opening and saving through the document: space conversion, trailing spaces,
// byte-order marks, safe replacement, backups, mirror, marks, Save As choices,
// ReOpen and files changed outside.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "core/document/backup_files.h"
#include "core/document/document.h"
#include "core/document/marks_file.h"
#include "doc_test_support.h"

namespace tirn {
namespace {

using testing::DocEnv;
using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

std::string saveText(DocEnv& de, const std::string& content, const ScratchDir& dir) {
    writeFile(dir / "s.txt", content);
    Document doc(de.env);
    EXPECT_TRUE(doc.openDocument(dir / "s.txt"));
    EXPECT_TRUE(doc.saveDocument(dir / "s.out"));
    return readFile(dir / "s.out");
}

TEST(Save, SpaceConversionAndTrailingSpaces) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.genericType.editing.tabWidth = 8;
    struct Case { SpaceConversion mode; bool delSpace; std::string in, out; };
    const Case cases[] = {
        {SpaceConversion::SpaceToTab, false, "ab      x", "ab\tx"},
        {SpaceConversion::SpaceToTab, false, "ab     x", "ab     x"},
        {SpaceConversion::SpaceToTab, false, "\"ab      x\"", "\"ab      x\""},  // inside quotes
        {SpaceConversion::SpaceToTab, false, "ab   \tx", "ab\tx"},               // spaces before a tab go
        {SpaceConversion::SpaceToTab, false, "abcdefg x", "abcdefg x"},          // one column to the stop
        {SpaceConversion::TabToSpace, false, "a\tb\n\tc", "a       b\n        c"},
        {SpaceConversion::TabToSpace, false, "'\t'", "'\t'"},
        {SpaceConversion::None, true, "a \t\nb  \nc", "a\nb\nc"},
    };
    for (const Case& c : cases) {
        de.env.settings.saveMode = c.mode;
        de.env.settings.deleteTrailingSpace = c.delSpace;
        EXPECT_EQ(saveText(de, c.in, dir), c.out) << c.in;
    }
}

// Lines trimmed by DelSpace changed under the views: they are told once, and
// the trimmed lines must be laid out again (their row counts are cleared).
TEST(Save, TrimmedLinesAreReportedToViews) {
    struct CountingView : LineListObserver {
        int changed = 0;
        void linesChanged() override { ++changed; }
    };
    ScratchDir dir;
    DocEnv de;
    de.env.settings.deleteTrailingSpace = true;
    writeFile(dir / "t.txt", "a  \nb\nc\t");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "t.txt"));
    CountingView view;
    doc.lines().addObserver(&view);
    for (Line* l = doc.lines().first(); l; l = l->next()) doc.lines().setRowCount(l, 2);
    ASSERT_TRUE(doc.saveDocument(dir / "t.txt"));
    EXPECT_EQ(view.changed, 1);
    EXPECT_EQ(doc.lines().first()->content(), "a");
    EXPECT_EQ(doc.lines().first()->rowCount(), 0);             // trimmed: to be laid out again
    EXPECT_EQ(doc.lines().first()->next()->rowCount(), 2);     // untouched: kept
    // Nothing left to trim: nothing to tell.
    ASSERT_TRUE(doc.saveDocument(dir / "t.txt"));
    EXPECT_EQ(view.changed, 1);
    doc.lines().removeObserver(&view);
}

TEST(Save, TabConversionLeavesJisKanjiBytesAlone) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.saveMode = SpaceConversion::TabToSpace;
    // The kanji 0x2227 is written with the bytes of '"' and '\'' in JIS; they must
    // not count as quotes, so the tab after it (column 2) still becomes six spaces.
    std::string jis = "\x1b$B\"'\x1b(B\ta";
    EXPECT_EQ(saveText(de, jis, dir), "\x1b$B\"'\x1b(B      a");
}

TEST(Save, ByteOrderMarksFollowTheFileAndTheUser) {
    ScratchDir dir;
    DocEnv de;
    // Detected UTF-8 without a mark is written without one.
    EXPECT_EQ(saveText(de, "\xe6\x97\xa5\xe6\x9c\xac", dir), "\xe6\x97\xa5\xe6\x9c\xac");
    // A new document follows AddBOM when saved as Unicode.
    Document doc(de.env);
    ASSERT_TRUE(doc.newDocument());
    EXPECT_TRUE(doc.writeBom);
    doc.characterCode = CharacterCode::Utf8;
    ASSERT_TRUE(doc.saveDocument(dir / "new.txt"));
    EXPECT_EQ(readFile(dir / "new.txt"), "\xEF\xBB\xBF");
    // AddEOF never puts 0x1A into UTF-16.
    de.env.settings.addEof = true;
    EXPECT_EQ(saveText(de, std::string("\xFF\xFE" "a\0", 4), dir), std::string("\xFF\xFE" "a\0", 4));
}

TEST(Save, ReplacesSafelyKeepingModeAndLinks) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.backupGenerations = 0;
    writeFile(dir / "real.txt", "old");
    ::chmod((dir / "real.txt").c_str(), 0640);
    ::symlink("real.txt", (dir / "link.txt").c_str());
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "link.txt"));
    doc.lines().setContent(doc.lines().first(), "new");
    ASSERT_TRUE(doc.saveDocument(dir / "link.txt"));
    struct stat st;
    ASSERT_EQ(::lstat((dir / "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readFile(dir / "real.txt"), "new");
    ::stat((dir / "real.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A second hard link keeps seeing the file: it is rewritten in place.
    ::link((dir / "real.txt").c_str(), (dir / "hard.txt").c_str());
    doc.lines().setContent(doc.lines().first(), "newer, longer");
    ASSERT_TRUE(doc.saveDocument(dir / "real.txt"));
    EXPECT_EQ(readFile(dir / "hard.txt"), "newer, longer");
    doc.lines().setContent(doc.lines().first(), "s");
    ASSERT_TRUE(doc.saveDocument(dir / "real.txt"));
    EXPECT_EQ(readFile(dir / "hard.txt"), "s");
}

TEST(Save, AFailedSaveLeavesTheOldFileAndReportsIt) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "keep.txt", "precious");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "keep.txt"));
    doc.lines().setContent(doc.lines().first(), std::string(200000, 'x').substr(0, 60000));
    for (int i = 0; i < 10; ++i) doc.lines().appendText(std::string(60000, 'y'));
    // Files may not grow past 100 KB for this process: the write fails midway.
    struct rlimit old;
    ::getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {100000, old.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool saved = doc.saveDocument(dir / "keep.txt");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(readFile(dir / "keep.txt"), "precious");
    EXPECT_EQ(de.lastStatus(), 7);
    ASSERT_FALSE(de.host.shown.empty());
    EXPECT_NE(de.host.shown.back().text.find("Failed to write file."), std::string::npos);
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
    EXPECT_EQ(entries, 1u);  // no temporary file left, and no backup made for a save that failed
}

TEST(Save, BackupGenerations) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "note.txt", "v0");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "note.txt"));
    for (int i = 1; i <= 3; ++i) {
        doc.lines().setContent(doc.lines().first(), "v" + std::to_string(i));
        ASSERT_TRUE(doc.saveDocument(dir / "note.txt"));
    }
    EXPECT_EQ(readFile(dir / "note.txt"), "v3");
    EXPECT_EQ(readFile(dir / "note.t01"), "v2");
    EXPECT_EQ(readFile(dir / "note.t02"), "v1");
    EXPECT_FALSE(std::filesystem::exists(dir / "note.t03"));

    // A relative backup folder holds the last state under the file's own name.
    de.env.settings.backupPath = "bak/";
    doc.lines().setContent(doc.lines().first(), "v4");
    ASSERT_TRUE(doc.saveDocument(dir / "note.txt"));
    doc.lines().setContent(doc.lines().first(), "v5");
    ASSERT_TRUE(doc.saveDocument(dir / "note.txt"));
    EXPECT_EQ(readFile(dir / "bak/note.txt"), "v4");
    EXPECT_EQ(readFile(dir / "bak/note.t01"), "v3");

    EXPECT_EQ(generationName("/a/README", 1), "/a/README._01");
    EXPECT_EQ(generationName("/a/x.", 12), "/a/x._12");
    EXPECT_EQ(generationName("/a.d/f.tar.gz", 3), "/a.d/f.tar.g03");
}

TEST(Save, MirrorCopyGetsTheSameBytes) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.mirroring = true;
    de.env.settings.mirrorPath = dir / "mirror/";
    std::filesystem::create_directory(dir / "mirror");
    EXPECT_EQ(saveText(de, "a\r\nb", dir), "a\r\nb");
    EXPECT_EQ(readFile(dir / "mirror/s.out"), "a\r\nb");
}

TEST(Marks, NamesParsingAndWriting) {
    EXPECT_EQ(shortMarksFilePath("/d/readme.txt"), "/d/readmet.@tx");
    EXPECT_EQ(shortMarksFilePath("/d/a.c"), "/d/a.@c");
    EXPECT_EQ(shortMarksFilePath("/d.x/noext"), "/d.x/noext.@");

    auto marks = [](std::vector<uint32_t> nums, uint16_t width) {
        MarksHeader h;
        h.width = width;
        return buildMarks(h, nums);
    };
    std::string m = marks({3, 7, 5}, 2);
    auto parsed = parseMarks(m);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->lines, (std::vector<uint32_t>{3, 7}));  // stops at a number not greater

    // A 16-bit file switches to 32-bit numbers for a line past 65,535.
    std::string wide = marks({2, 70000}, 2);
    EXPECT_EQ(parseMarks(wide)->header.width, 4);
    EXPECT_EQ(parseMarks(wide)->lines, (std::vector<uint32_t>{2, 70000}));

    // Headers that lie are not believed.
    std::string lying = m;
    lying[2] = 8;  // offset inside the header
    EXPECT_FALSE(parseMarks(lying));
    lying = m;
    lying[6] = char(0xFF), lying[7] = char(0xFF);  // more numbers than bytes
    EXPECT_FALSE(parseMarks(lying));
    EXPECT_FALSE(parseMarks("MK"));
    EXPECT_TRUE(parseMarks(m.substr(0, 18)));  // cut short: what is there counts
}

TEST(Marks, BookmarksSurviveSaveAndOpen) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "m.txt", "1\n2\n3\n4\n");
    {
        Document doc(de.env);
        ASSERT_TRUE(doc.openDocument(dir / "m.txt"));
        doc.lines().lineAt(1)->flags |= LineBookmark;
        doc.lines().lineAt(3)->flags |= LineBookmark;
        ASSERT_TRUE(doc.writeMarks(dir / "m.txt"));
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "m.txt.#marks#"));
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "m.txt"));
    std::vector<bool> marked;
    for (Line* l = doc.lines().first(); l; l = l->next()) marked.push_back(l->bookmarked());
    EXPECT_EQ(marked, (std::vector<bool>{false, true, false, true, false}));
    for (Line* l = doc.lines().first(); l; l = l->next()) l->flags &= uint8_t(~LineBookmark);
    ASSERT_TRUE(doc.writeMarks(dir / "m.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "m.txt.#marks#"));
}

TEST(Open, CutLinesMissingFilesAndThingsThatAreNotFiles) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "long.txt", std::string(70000, 'l'));
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "long.txt"));
    EXPECT_TRUE(doc.readOnly());
    EXPECT_EQ(de.lastStatus(), 2);
    EXPECT_EQ(doc.title(), "long.txt<R>");
    EXPECT_EQ(doc.lines().lineCount(), 2u);

    std::string statusText = "stale";
    de.env.showStatusText = [&](const std::string& text) { statusText = text; };
    Document fresh(de.env);
    ASSERT_TRUE(fresh.openDocument(dir / "missing.c"));
    EXPECT_EQ(fresh.lines().lineCount(), 1u);
    EXPECT_EQ(fresh.typeLetter, 'C');
    EXPECT_EQ(fresh.path(), dir / "missing.c");
    EXPECT_FALSE(statusText.empty());   // "This is a new file"
    Document next(de.env);
    ASSERT_TRUE(next.openDocument(dir / "long.txt"));
    EXPECT_EQ(statusText, "");           // said of the other file: gone once another opens

    ::mkfifo((dir / "fifo").c_str(), 0600);
    Document pipe(de.env);
    pipe.newDocument();
    pipe.lines().appendText("kept");
    EXPECT_FALSE(pipe.openDocument(dir / "fifo"));  // refused at once, not waiting for a writer
    EXPECT_EQ(de.lastStatus(), 7);
    EXPECT_EQ(pipe.lines().lineCount(), 2u);         // the document is as it was
}

TEST(Open, SaveAsChoicesAndWarnings) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "a.txt", "\x93\xfa\x96\x7b\n");  // 日本 in Shift_JIS
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "a.txt"));
    de.env.askSaveAs = [&](Document&, const std::string&) {
        return std::optional<DocumentEnvironment::SaveAsAnswer>({dir / "b.txt", CodeChoice::Euc, false});
    };
    ASSERT_TRUE(doc.saveAs());
    EXPECT_EQ(readFile(dir / "b.txt"), "\xc6\xfc\xcb\xdc\n");  // EUC with LF
    EXPECT_EQ(doc.path(), dir / "b.txt");
    EXPECT_EQ(doc.codeChoice, CodeChoice::Euc);

    // Crossing to Unicode warns; Cancel keeps everything.
    de.env.askSaveAs = [&](Document&, const std::string&) {
        return std::optional<DocumentEnvironment::SaveAsAnswer>({dir / "c.txt", CodeChoice::Utf8, true});
    };
    de.host.answers.push_back(IdCancel);
    EXPECT_FALSE(doc.saveAs());
    EXPECT_FALSE(std::filesystem::exists(dir / "c.txt"));
    ASSERT_TRUE(doc.saveAs());  // OK this time
    EXPECT_EQ(readFile(dir / "c.txt"), "\xEF\xBB\xBF\xe6\x97\xa5\xe6\x9c\xac\n");
    EXPECT_EQ(doc.characterCode, CharacterCode::Euc);  // the text stays as it is held until reopened

    // The Edit menu refuses to move non-ASCII text between the families.
    EXPECT_FALSE(doc.setCharacterCode(CharacterCode::Utf8));
    EXPECT_NE(de.host.shown.back().text.find("ANSI <-> Unicode"), std::string::npos);
}

TEST(Open, ReOpenAndOutsideChanges) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "r.txt", "one\n");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "r.txt"));
    doc.lines().appendText("edit");
    doc.setModified(true);
    de.host.answers.push_back(IdNo);
    EXPECT_FALSE(doc.reOpen());                  // keeps the changes
    EXPECT_EQ(doc.lines().lineCount(), 3u);

    writeFile(dir / "r.txt", "two\nlines\n");
    struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ::utimensat(AT_FDCWD, (dir / "r.txt").c_str(), later, 0);
    de.host.answers = {IdYes, IdYes};            // reload, and lose the changes
    doc.checkOutsideChange();
    EXPECT_EQ(doc.lines().first()->content(), "two");
    EXPECT_FALSE(doc.modified());
    size_t asked = de.host.shown.size();
    doc.checkOutsideChange();                    // nothing changed since: no question
    EXPECT_EQ(de.host.shown.size(), asked);

    Document untitled(de.env);
    untitled.newDocument();
    EXPECT_FALSE(untitled.reOpen());
    EXPECT_EQ(de.lastStatus(), 5);
}

TEST(Open, FileHistoryRecordOnClose) {
    ScratchDir dir;
    DocEnv de;
    std::vector<FileHistoryRecord> recorded;
    de.env.recordHistory = [&](const FileHistoryRecord& r) { recorded.push_back(r); };
    int closingEvents = 0;
    de.env.runEvent = [&](int event, Document&, std::string&) {
        closingEvents += event == EventClosing;
        return true;
    };
    writeFile(dir / "h.txt", "x");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "h.txt", CodeChoice::Jis));
    doc.codeChoice = CodeChoice::Jis;
    // A ReOpen records the position without the closing event.
    doc.recordPosition(5, 0, 0);
    EXPECT_EQ(closingEvents, 0);
    recorded.clear();
    doc.recordClose(12, 3, 0);
    EXPECT_EQ(closingEvents, 1);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].path, dir / "h.txt");
    EXPECT_EQ(recorded[0].caretLine, 12);
    EXPECT_EQ(recorded[0].codeChoice, CodeChoice::Jis);
    Document output(de.env);
    output.newDocument();
    output.setPath("/tmp/#Output#", false);
    output.recordClose(0, 0, 0);
    EXPECT_EQ(recorded.size(), 1u);
}

// Closing a window: only a modified document asks; Cancel keeps it, No drops
// the changes, Yes saves them (and a failed save keeps the window too).
TEST(Open, ClosingAModifiedDocumentAsks) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "c.txt", "old\n");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "c.txt"));
    EXPECT_TRUE(doc.askToSaveForClose());
    EXPECT_TRUE(de.host.shown.empty());

    doc.lines().setContent(doc.lines().first(), "new");
    doc.setModified(true);
    struct Case { int answer; bool mayClose; bool saved; };
    const Case cases[] = {{IdCancel, false, false}, {IdNo, true, false}, {IdYes, true, true}};
    for (const Case& c : cases) {
        de.host.shown.clear();
        de.host.answers = {c.answer};
        EXPECT_EQ(doc.askToSaveForClose(), c.mayClose) << c.answer;
        ASSERT_EQ(de.host.shown.size(), 1u);
        EXPECT_EQ(de.host.shown[0].text, "Save changes to c.txt?");
        EXPECT_EQ(readFile(dir / "c.txt"), c.saved ? "new\n" : "old\n");
        EXPECT_EQ(doc.modified(), !c.saved);
    }

    doc.setModified(true);
    doc.setPath(dir / "gone/c.txt", false);
    de.host.answers = {IdYes, IdOk, IdOk};
    EXPECT_FALSE(doc.askToSaveForClose());
    EXPECT_TRUE(doc.modified());
}

}  // namespace
}  // namespace tirn
