// Whole-file replacement: content, kept permissions, links, no leftovers, and
// a clear error when the folder is missing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/platform/atomic_write.h"

namespace tirn {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so embedded zero bytes compare exactly; a file that cannot be
// opened reads as an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test gets its own fresh folder from mkdtemp, and everything in it is removed afterwards.
struct AtomicWrite : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp fills in the six X's in place, so the template has to sit in a writable
        // std::string whose buffer is passed through data().
        std::string t = (fs::temp_directory_path() / "tirn-aw-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(AtomicWrite, ReplacesContentKeepsModeAndLeavesNoTemporary) {
    const fs::path f = dir / "a.ini";
    // The explicit length 11 keeps the zero byte; a plain literal would end after "first".
    ASSERT_TRUE(atomicWriteFile(f, std::string("first\0bytes", 11)));
    EXPECT_EQ(slurp(f), std::string("first\0bytes", 11));
    ::chmod(f.c_str(), 0640);
    ASSERT_TRUE(atomicWriteFile(f, "second"));
    EXPECT_EQ(slurp(f), "second");
    struct stat st;
    ASSERT_EQ(::stat(f.c_str(), &st), 0);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so the mode set by chmod must survive the replacement.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Exactly one entry in the folder means no temporary file was left beside a.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWrite, WritesThroughASymbolicLink) {
    fs::create_directory(dir / "real");
    // The relative target resolves against dir, and real/a.ini does not exist yet, so the write
    // has to create the link's target.
    fs::create_symlink("real/a.ini", dir / "link.ini");
    ASSERT_TRUE(atomicWriteFile(dir / "link.ini", "via link"));
    // The link must still be a link: the write went to its target rather than replacing the link.
    EXPECT_TRUE(fs::is_symlink(dir / "link.ini"));
    EXPECT_EQ(slurp(dir / "real" / "a.ini"), "via link");
}

TEST_F(AtomicWrite, MissingFolderIsAClearError) {
    WriteResult r = atomicWriteFile(dir / "none" / "a.ini", "x");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("none/a.ini"), std::string::npos);
    EXPECT_NE(r.error.find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace tirn
