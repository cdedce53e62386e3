// Saves that fail: each cause gets its own words, the old text survives a
// failed in-place write, a backup that cannot be made is never passed over
// silently, and targets that are not files are refused.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/document/document.h"
#include "core/document/save_failure_text.h"
#include "doc_test_support.h"

namespace tirn {
namespace {

using testing::DocEnv;
using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

// Files this process writes may not grow past `bytes` while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = {bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    struct rlimit saved_;
    void (*handler_)(int);
};

void setText(Document& doc, const std::string& text) { doc.lines().setContent(doc.lines().first(), text); }

// About 300 KB of text (lines are at most 65,534 bytes).
void setLongText(Document& doc) {
    setText(doc, std::string(60000, 'n'));
    for (int i = 0; i < 4; ++i) doc.lines().appendText(std::string(60000, 'n'));
}

TEST(SaveFailure, EachCauseHasItsOwnMessage) {
    struct Case { int error; const char* words; };
    const Case cases[] = {
        {ENOSPC, "Please check if your machine has sufficient disk space."},
        {EDQUOT, "disk quota"},
        {EFBIG, "size limit"},
        {EROFS, "read-only"},
        {EACCES, "Permission was denied."},
        {EIO, "input/output error"},
        {ENAMETOOLONG, "Failed to write file.\n("},
    };
    for (const Case& c : cases) {
        const std::string text = writeFailureText(c.error);
        EXPECT_EQ(text.rfind("Failed to write file.", 0), 0u) << text;
        EXPECT_NE(text.find(c.words), std::string::npos) << text;
        EXPECT_NE(text.find(std::strerror(c.error)), std::string::npos) << text;   // the system's reason
        if (c.error != ENOSPC) {
            EXPECT_EQ(text.find("disk space"), std::string::npos) << text;
        }
    }
}

// A file with a second name is rewritten in place; when that fails half way
// the old text is put back, and the backup generation made first is whole.
TEST(SaveFailure, FailedInPlaceSaveKeepsTheOldTextEverywhere) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "t.txt", "old text");
    ASSERT_EQ(::link((dir / "t.txt").c_str(), (dir / "other.txt").c_str()), 0);
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "t.txt"));
    setLongText(doc);
    bool saved;
    {
        FileSizeLimit limit(100000);
        saved = doc.saveDocument(dir / "t.txt");
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(de.lastStatus(), 7);
    ASSERT_FALSE(de.host.shown.empty());
    EXPECT_NE(de.host.shown.back().text.find("size limit"), std::string::npos);
    EXPECT_EQ(readFile(dir / "t.txt"), "old text");
    EXPECT_EQ(readFile(dir / "other.txt"), "old text");
    EXPECT_EQ(readFile(dir / "t.t01"), "old text");

    // With no backup wanted, the writer's own copy does the same and goes again.
    de.env.settings.backupGenerations = 0;
    std::filesystem::remove(dir / "t.t01");
    {
        FileSizeLimit limit(100000);
        EXPECT_FALSE(doc.saveDocument(dir / "t.txt"));
    }
    EXPECT_EQ(readFile(dir / "other.txt"), "old text");
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
    EXPECT_EQ(entries, 2u);
}

// A copy into the backup folder that cannot be completed is asked about
// before the file is replaced; No keeps the old file as it was.
TEST(SaveFailure, BackupThatCannotBeMadeIsAskedAbout) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.backupPath = dir / "bak/";
    std::filesystem::create_directory(dir / "bak");
    std::string big;
    for (int i = 0; i < 2000; ++i) big += std::string(99, 'o') + "\n";
    writeFile(dir / "t.txt", big);
    writeFile(dir / "small.txt", "small");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "small.txt"));
    {
        FileSizeLimit limit(100000);   // the old text cannot be copied whole
        de.host.answers = {IdNo};
        EXPECT_FALSE(doc.saveDocument(dir / "t.txt"));
        ASSERT_FALSE(de.host.shown.empty());
        EXPECT_NE(de.host.shown.back().text.find("could not be made"), std::string::npos);
        EXPECT_EQ(de.host.shown.back().style & 0xF, unsigned(MbYesNo));
        EXPECT_EQ(readFile(dir / "t.txt"), big);
        EXPECT_FALSE(std::filesystem::exists(dir / "bak/t.txt"));   // no cut copy posing as a backup

        de.host.answers = {IdYes};
        EXPECT_TRUE(doc.saveDocument(dir / "t.txt"));
        EXPECT_EQ(readFile(dir / "t.txt"), "small");
    }
}

TEST(SaveFailure, TargetsThatAreNotFilesAreRefused) {
    ScratchDir dir;
    DocEnv de;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    ::symlink("loop2", (dir / "loop1").c_str());
    ::symlink("loop1", (dir / "loop2").c_str());
    writeFile(dir / "text.txt", "text");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "text.txt"));
    EXPECT_FALSE(doc.saveDocument(dir / "fifo"));   // not: blocked for ever
    EXPECT_EQ(de.host.shown.back().text, "\"" + dir / "fifo" + "\" is not a regular file and cannot be saved.");
    struct stat st;
    ASSERT_EQ(::lstat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    EXPECT_FALSE(doc.saveDocument(dir / "loop1"));
    EXPECT_NE(de.host.shown.back().text.find(std::strerror(ELOOP)), std::string::npos);
    ASSERT_EQ(::lstat((dir / "loop1").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The old file becomes generation 1 only once the new one is in place, and
// the target is left with one name.
TEST(SaveFailure, BackupGenerationIsNoSecondNameOfTheTarget) {
    ScratchDir dir;
    DocEnv de;
    writeFile(dir / "t.txt", "v0");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "t.txt"));
    for (int i = 1; i <= 2; ++i) {
        setText(doc, "v" + std::to_string(i));
        ASSERT_TRUE(doc.saveDocument(dir / "t.txt"));
        EXPECT_EQ(std::filesystem::hard_link_count(dir / "t.txt"), 1u);
    }
    EXPECT_EQ(readFile(dir / "t.t01"), "v1");
    EXPECT_EQ(readFile(dir / "t.t02"), "v0");
}

}  // namespace
}  // namespace tirn
