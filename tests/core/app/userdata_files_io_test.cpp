// Reading and writing the user data files on disk: the shipped defaults, the
// first-run copy that never overwrites, and files that are missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/app/userdata/user_data.h"

namespace tirn::userdata {
namespace {

namespace fs = std::filesystem;

// Like the auto-save Folder but with no trailing slash; file() joins names with a separator.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string t = (fs::temp_directory_path() / "tirn-userdata-XXXXXX").string();
        path = ::mkdtemp(t.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
};

// The shipped defaults, found relative to the fixtures folder.
const std::string kDefaults = std::string(TIRN_FIXTURES) + "/../../resources/defaults/";

TEST(ShippedDefaults, ReadAndWriteBackUnchanged) {
    std::string kwd, dat;
    ASSERT_TRUE(readSmallFile(kDefaults + "TirnOrg.KWD", kwd));
    ASSERT_TRUE(readSmallFile(kDefaults + "TirnOrg.DAT", dat));
    KeywordTables t = parseKeywordFile(kwd);
    // The first keyword group's patterns begin with "*.c".
    EXPECT_EQ(t.groups[0].patterns.find("*.c"), 0u);
    EXPECT_FALSE(t.commentBlocks.empty());
    EXPECT_GT(t.keywordCount(), 100u);
    // Both shipped files format back to exactly their bytes.
    EXPECT_EQ(formatKeywordFile(t), kwd);
    EXPECT_EQ(formatDataFile(parseDataFile(dat)), dat);
}

TEST(UserDataFiles, FirstRunCopyNeverOverwrites) {
    TempFolder dir;
    const std::string target = dir.file("tirn.kwd");
    ASSERT_TRUE(copyDefaultIfMissing(kDefaults + "TirnOrg.KWD", target));
    KeywordTables t;
    ASSERT_TRUE(loadKeywords(target, t));
    EXPECT_EQ(t.groups[1].comment, "HTML");
    std::ofstream(target, std::ios::trunc) << "mine\t3\n";
    // The target now holds a one-keyword file, and a second copy still reports true but leaves it
    // alone, as the count of 1 shows.
    EXPECT_TRUE(copyDefaultIfMissing(kDefaults + "TirnOrg.KWD", target));
    ASSERT_TRUE(loadKeywords(target, t));
    EXPECT_EQ(t.keywordCount(), 1u);
    // A missing source makes the copy fail.
    EXPECT_FALSE(copyDefaultIfMissing(dir.file("no-such-default"), dir.file("other.kwd")));
}

TEST(UserDataFiles, SaveAndLoadHistoryAndData) {
    TempFolder dir;
    HistoryDefaults d{"", dir.path.string() + "/", 72};
    HistoryData h;
    EXPECT_FALSE(loadHistory(dir.file("missing.hst"), d, h));
    EXPECT_EQ(h.recentFolders.entries().size(), 1u);   // the data folder, even without a file
    h.files.rememberFile({"/x.txt", false, 4, 2, 8, 80, 72, 0, 0, false, CodeChoice::None}, false, false);
    ASSERT_TRUE(saveHistory(dir.file("tirn.hst"), h));
    HistoryData back;
    ASSERT_TRUE(loadHistory(dir.file("tirn.hst"), d, back));
    ASSERT_NE(back.files.fileHistoryLookup("/x.txt"), nullptr);
    EXPECT_EQ(back.files.fileHistoryLookup("/x.txt")->caretLine, 4);

    DataFile data;
    data.favourites[3] = "/srv/";
    ASSERT_TRUE(saveDataFile(dir.file("tirn.dat"), data));
    DataFile dataBack;
    ASSERT_TRUE(loadDataFile(dir.file("tirn.dat"), dataBack));
    EXPECT_EQ(dataBack.favourites[3], "/srv/");
    // Saving into a folder that does not exist reports false.
    EXPECT_FALSE(saveDataFile(dir.file("no/such/folder/tirn.dat"), data));
}

}  // namespace
}  // namespace tirn::userdata
