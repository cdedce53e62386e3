// The safe writer's refusals and recoveries: things that are not files, link
// loops, hidden names a killed save left, a failed rename, a failed in-place write.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/platform/safe_file_writer.h"

namespace tirn {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

struct SafeWriter : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "tirn-sw-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Names in the folder that start with `prefix`.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.path().filename().string().rfind(prefix, 0) == 0;
        return n;
    }
    static bool save(const fs::path& p, const std::string& bytes) {
        SafeFileWriter w;
        return w.begin(p) && w.write(bytes) && w.flushAndSync() && w.commit();
    }
};

TEST_F(SafeWriter, RefusesWhatIsNotARegularFileBeforeOpeningIt) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink("fifo", dir / "to-fifo");
    std::vector<std::string> names = {"fifo", "folder", "to-fifo"};
    // A device node needs root to make.
    if (::geteuid() == 0 && ::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) names.push_back("null");
    else std::cout << "[ NOTE ] not root: the device-node case is skipped\n";
    for (const std::string& name : names) {
        SafeFileWriter w;
        EXPECT_FALSE(w.begin(dir / name)) << name;   // a FIFO would block here, or a device be renamed over
        EXPECT_TRUE(w.notRegular()) << name;
    }
    struct stat st;
    ASSERT_EQ(::lstat((dir / "fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    if (names.size() == 4) {
        ASSERT_EQ(::lstat((dir / "null").c_str(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
    EXPECT_EQ(count(".fifo.tirn-") + count(".null.tirn-"), 0);
}

TEST_F(SafeWriter, LinkLoopFailsAndChainsAreFollowed) {
    fs::create_symlink("b", dir / "a");
    fs::create_symlink("a", dir / "b");
    SafeFileWriter w;
    EXPECT_FALSE(w.begin(dir / "a"));
    EXPECT_EQ(w.error(), ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "a"));
    EXPECT_TRUE(fs::is_symlink(dir / "b"));

    put(dir / "real", "old");
    fs::create_symlink("real", dir / "c1");
    fs::create_symlink(dir / "c1", dir / "c2");
    ASSERT_TRUE(save(dir / "c2", "new"));
    EXPECT_EQ(slurp(dir / "real"), "new");
    EXPECT_TRUE(fs::is_symlink(dir / "c1"));
    EXPECT_TRUE(fs::is_symlink(dir / "c2"));
}

// A killed save leaves its temporary file, or a second name of the old file;
// the next save removes both (the second name would otherwise make every later
// save go in place), but not what a running save holds or a kept restore copy.
TEST_F(SafeWriter, LeftoversOfAKilledSaveGoNextTime) {
    put(dir / "t.txt", "old");
    put(dir / ".t.txt.tirn-a1B2c3", "half a new text");
    ASSERT_EQ(::link((dir / "t.txt").c_str(), (dir / ".t.txt.tirn-zz9999").c_str()), 0);
    put(dir / ".t.txt.tirn-held00", "another save's");
    put(dir / ".t.txt.tirn-keep-Ab12cd", "old text kept by a failed save");
    put(dir / ".other.txt.tirn-q1w2e3", "someone else's");
    int held = ::open((dir / ".t.txt.tirn-held00").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    SafeFileWriter w;
    ASSERT_TRUE(w.begin(dir / "t.txt"));
    EXPECT_FALSE(w.inPlace());   // the stale second name was no reason to write in place
    ASSERT_TRUE(w.write("new") && w.flushAndSync() && w.commit());
    ::close(held);
    EXPECT_EQ(slurp(dir / "t.txt"), "new");
    EXPECT_FALSE(fs::exists(dir / ".t.txt.tirn-a1B2c3"));
    EXPECT_FALSE(fs::exists(dir / ".t.txt.tirn-zz9999"));
    EXPECT_TRUE(fs::exists(dir / ".t.txt.tirn-held00"));
    EXPECT_TRUE(fs::exists(dir / ".t.txt.tirn-keep-Ab12cd"));
    EXPECT_TRUE(fs::exists(dir / ".other.txt.tirn-q1w2e3"));
}

// The old file's hidden second name and the rename are one unit.
TEST_F(SafeWriter, KeptOldFileAndFailedRename) {
    put(dir / "t.txt", "old");
    {
        SafeFileWriter w;
        ASSERT_TRUE(w.begin(dir / "t.txt") && w.write("new") && w.flushAndSync());
        int err = 0;
        ASSERT_TRUE(w.keepReplaced(&err));
        // Something takes the name meanwhile: the rename fails.
        fs::rename(dir / "t.txt", dir / "moved.txt");
        fs::create_directory(dir / "t.txt");
        put(dir / "t.txt" / "inside", "x");
        EXPECT_FALSE(w.commit());
        EXPECT_EQ(w.error(), EISDIR);
        EXPECT_EQ(fs::hard_link_count(dir / "moved.txt"), 1u);   // the second name went with the failed rename
    }
    EXPECT_EQ(count(".t.txt.tirn-"), 0);
    fs::remove_all(dir / "t.txt");
    fs::rename(dir / "moved.txt", dir / "t.txt");
    SafeFileWriter w;
    ASSERT_TRUE(w.begin(dir / "t.txt") && w.write("new") && w.flushAndSync());
    int err = 0;
    ASSERT_TRUE(w.keepReplaced(&err));
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(slurp(dir / "t.txt"), "new");
    EXPECT_EQ(slurp(w.replacedName()), "old");
    EXPECT_EQ(fs::hard_link_count(dir / "t.txt"), 1u);
    w.releaseReplaced();
    EXPECT_EQ(count(".t.txt.tirn-"), 0);
}

// Writing in place fails half way (a file-size limit here, a full disk in the
// field): the old bytes are put back, in both names of the file.
TEST_F(SafeWriter, FailedInPlaceWriteRestoresTheOldBytes) {
    const std::string old = "precious old text\n";
    put(dir / "t.txt", old);
    fs::create_hard_link(dir / "t.txt", dir / "other-name.txt");
    struct rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = {100000, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool ok;
    int error;
    {
        SafeFileWriter w;
        ASSERT_TRUE(w.begin(dir / "t.txt"));
        EXPECT_TRUE(w.inPlace());
        ok = w.write(std::string(300000, 'n')) && w.flushAndSync() && w.commit();
        error = w.error();
        w.abandon();
        EXPECT_FALSE(w.restoreFailed());
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(slurp(dir / "t.txt"), old);
    EXPECT_EQ(slurp(dir / "other-name.txt"), old);
    EXPECT_EQ(count(".t.txt.tirn"), 0);   // the writer's own restore copy is gone again

    // And a save that works keeps both names on the new text.
    ASSERT_TRUE(save(dir / "t.txt", "short"));
    EXPECT_EQ(slurp(dir / "other-name.txt"), "short");
    EXPECT_EQ(count(".t.txt.tirn"), 0);
}

}  // namespace
}  // namespace tirn
