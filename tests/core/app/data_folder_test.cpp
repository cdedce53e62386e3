// Where the INI and the data files live: TIRNHOME, a portable copy beside the
// program, or the per-user configuration folder; and their names.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sys/stat.h>

#include "core/app/data_folder.h"
#include "settings_test_util.h"

namespace tirn {
namespace {

// Each case gives an environment and the files that exist; the two lambdas answer getenv and
// exists-checks from them alone.
TEST(DataFolder, Choice) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> env;
        std::set<std::string> files;
        std::string folder;
        bool perUser;
    };
    // The program's folder and base name decide where a portable INI is looked for: here
    // /opt/tirn/bin/tirn.ini.
    const std::string prog = "/opt/tirn/bin/tirn";
    const Case cases[] = {
        {"TIRNHOME wins, a slash is added", {{"TIRNHOME", "/data/t"}, {"HOME", "/home/u"}},
         {"/opt/tirn/bin/tirn.ini"}, "/data/t/", false},
        {"empty TIRNHOME counts as unset", {{"TIRNHOME", ""}, {"HOME", "/home/u"}}, {},
         "/home/u/.config/tirn/", true},
        {"an INI beside the program makes it portable", {{"HOME", "/home/u"}},
         {"/opt/tirn/bin/tirn.ini"}, "/opt/tirn/bin/", false},
        {"another program's INI does not", {{"HOME", "/home/u"}}, {"/opt/tirn/bin/other.ini"},
         "/home/u/.config/tirn/", true},
        {"XDG_CONFIG_HOME", {{"XDG_CONFIG_HOME", "/cfg/"}, {"HOME", "/home/u"}}, {}, "/cfg/tirn/", true},
        {"a relative XDG_CONFIG_HOME is ignored", {{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/home/u/"}}, {},
         "/home/u/.config/tirn/", true},
        {"no HOME at all: the program's folder", {}, {}, "/opt/tirn/bin/", false},
    };
    for (const Case& c : cases) {
        DataFolderChoice got = chooseDataFolder(
            [&](const char* n) -> const char* {
                auto it = c.env.find(n);
                return it == c.env.end() ? nullptr : it->second.c_str();
            },
            prog, [&](const std::string& p) { return c.files.count(p) != 0; });
        // Streaming `what` names the failing case in the test output.
        EXPECT_EQ(got.folder, c.folder) << c.what;
        EXPECT_EQ(got.perUser, c.perUser) << c.what;
    }
}

TEST(DataFolder, FileNamesFollowTheProgram) {
    // A folder with or without its trailing slash gives the same path, and the program's extension
    // is dropped: "Editor.bin" gives "Editor.dat".
    EXPECT_EQ(dataFilePath("/d/", "/usr/bin/tirn", DataFile::Ini), "/d/tirn.ini");
    EXPECT_EQ(dataFilePath("/d", "/usr/bin/tirn", DataFile::Keyword), "/d/tirn.kwd");
    EXPECT_EQ(dataFilePath("/d/", "/x/Editor.bin", DataFile::Data), "/d/Editor.dat");
    EXPECT_EQ(dataFilePath("/d/", "/x/tirn", DataFile::History), "/d/tirn.hst");
    EXPECT_EQ(dataFilePath("/d/", "/x/tirn", DataFile::Workspace), "/d/tirn.prf");
    // A dot in a folder name or at the start of the file name is not taken for an extension.
    EXPECT_EQ(programBaseName("/a.b/.hidden"), ".hidden");
    // A path without a slash lies in "./".
    EXPECT_EQ(folderOfPath("tirn"), "./");
}

TEST(DataFolder, MakesMissingFolders) {
    testing::TempFolder tmp;
    const std::string deep = tmp.path() + "/a/b/c/";
    std::string error;
    // Every missing level is made in one call.
    ASSERT_TRUE(makeFolders(deep, &error)) << error;
    struct stat st;
    ASSERT_EQ(::stat(deep.c_str(), &st), 0);
    // The new folder is expected to be private to its owner.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_TRUE(makeFolders(deep));  // already there is fine
    testing::writeWhole(tmp.path() + "/file", "x");
    // A path that runs through a plain file fails, and the error names the blocking part.
    EXPECT_FALSE(makeFolders(tmp.path() + "/file/sub", &error));
    EXPECT_NE(error.find("/file"), std::string::npos);
}

}  // namespace
}  // namespace tirn
