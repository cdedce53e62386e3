// Finding, compiling and loading script files: extensions, the user data
// folder before the program folder, and when a ".TNX" is used or rebuilt.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <filesystem>
#include <fstream>

#include "core/script/opcodes.h"
#include "core/script/prepare_script.h"
#include "tests/support/fake_host.h"

namespace tirn::script {
namespace {

namespace fs = std::filesystem;

class PrepareScript : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tirn_prepare_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "user");
        fs::create_directories(root / "prog");
        folders = {(root / "user").string(), (root / "prog").string()};
    }
    void TearDown() override {
        // The read-only test removes write permission from prog, and remove_all could not delete
        // its contents without putting it back.
        fs::permissions(root / "prog", fs::perms::owner_all);
        fs::remove_all(root);
    }
    void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Sets both the access and modification times, so tests can order a source and its compiled
    // file by age.
    void age(const fs::path& p, time_t when) {
        struct utimbuf t{when, when};
        ::utime(p.c_str(), &t);
    }
    std::string titleOf(const PreparedScript& s) {
        // The title in the image is a zero-terminated name starting at kTitleOffset.
        return std::string(reinterpret_cast<const char*>(s.image.data()) + kTitleOffset);
    }

    fs::path root;
    ScriptFolders folders;
    tirn::testing::FakeHost host;
};

TEST_F(PrepareScript, BareNameGetsTnsAndPrefersUserDataFolder) {
    write(root / "prog/tool.TNS", "Main()\nEnd\n");
    write(root / "user/tool.TNS", "Main()\nDim x\nEnd\n");
    PreparedScript s = prepareScriptFile("tool", folders, host);
    ASSERT_FALSE(s.image.empty());
    // When both folders hold tool.TNS, the user data folder wins.
    EXPECT_EQ(s.sourcePath, (root / "user/tool.TNS").string());
    fs::remove(root / "user/tool.TNS");
    // "Tool.tns" matches "tool.TNS" only through the case-insensitive lookup in prog.
    s = prepareScriptFile("Tool.tns", folders, host);  // case-insensitive fallback
    EXPECT_EQ(s.sourcePath, (root / "prog/tool.TNS").string());
    // The title keeps the file's name as it is spelled on disk, not as it was asked for.
    EXPECT_EQ(titleOf(s), "tool.TNS");
}

TEST_F(PrepareScript, CompiledFileIsWrittenThenUsedThenRebuiltWhenStale) {
    write(root / "user/m.TNS", "Main()\nEnd\n");
    PreparedScript first = prepareScriptFile("m.TNX", folders, host);
    // On the first request no .TNX exists, so the source is compiled and the result is written
    // next to it.
    EXPECT_TRUE(first.wroteCompiled);
    EXPECT_FALSE(first.loadedCompiled);
    ASSERT_TRUE(fs::exists(root / "user/m.TNX"));

    age(root / "user/m.TNS", 1000000000);
    // The compiled file is now newer than the source, so the second request loads it instead of
    // compiling, and gets identical bytes.
    age(root / "user/m.TNX", 1100000000);
    PreparedScript second = prepareScriptFile("m.TNX", folders, host);
    EXPECT_TRUE(second.loadedCompiled);
    EXPECT_EQ(second.image, first.image);

    // The source changed after the compiled file was made: rebuild.
    write(root / "user/m.TNS", "Main()\nDim y\nEnd\n");
    // The source is now newer than the .TNX, so it is compiled again and the file rewritten.
    age(root / "user/m.TNS", 1200000000);
    PreparedScript third = prepareScriptFile("m.TNX", folders, host);
    EXPECT_FALSE(third.loadedCompiled);
    EXPECT_TRUE(third.wroteCompiled);

    // Another compiler version: rebuild too.
    std::vector<uint8_t> img = third.image;
    // A different value in the version field makes the file count as stale, even though it is
    // newer than the source.
    writeLe32(&img[kVersionOffset], 11000);
    write(root / "user/m.TNX", std::string(img.begin(), img.end()));
    age(root / "user/m.TNX", 1300000000);
    PreparedScript fourth = prepareScriptFile("m.TNX", folders, host);
    EXPECT_FALSE(fourth.loadedCompiled);
    // None of these rebuilds shows a box to the user.
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(PrepareScript, CompiledFileWithoutSourceIsUsed) {
    write(root / "user/only.TNS", "Main()\nEnd\n");
    prepareScriptFile("only.TNX", folders, host);
    fs::remove(root / "user/only.TNS");
    // With its source gone, the .TNX is loaded as it stands.
    PreparedScript s = prepareScriptFile("only.TNX", folders, host);
    EXPECT_TRUE(s.loadedCompiled);
}

TEST_F(PrepareScript, ReadOnlyProgramFolderGetsNoCompiledFile) {
    // The root user can write even without permission bits, so the test would not hold for it.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    write(root / "prog/p.TNS", "Main()\nEnd\n");
    fs::permissions(root / "prog", fs::perms::owner_read | fs::perms::owner_exec);
    PreparedScript s = prepareScriptFile("p.TNX", folders, host);
    EXPECT_FALSE(s.image.empty());
    // Failing to write the .TNX does not prevent the compiled image from being returned.
    EXPECT_FALSE(s.wroteCompiled);
}

TEST_F(PrepareScript, CompileErrorIsReportedThroughTheHost) {
    write(root / "user/bad.TNS", "Main()\nDim x\nx = = 1\nEnd\n");
    PreparedScript s = prepareScriptFile("bad", folders, host);
    EXPECT_TRUE(s.image.empty());
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->line, 3);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].caption, "Tirn Script");
    EXPECT_EQ(host.shown[0].text, "Syntax error.");
}

}  // namespace
}  // namespace tirn::script
