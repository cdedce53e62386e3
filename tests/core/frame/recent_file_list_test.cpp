// The recent-file list: newest first without duplicates, the MRUFiles length,
// the INI keys across runs and the menu numbering.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/app/settings_store.h"
#include "core/frame/recent_file_list.h"

namespace tirn::frame {
namespace {

using Entries = std::vector<std::string>;

// add puts a path first, moves a repeat to the front instead of adding it twice, ignores empty
// paths and cuts to the length: a,b,c gives c,b,a; b gives b,c,a; d gives d,b,c.
TEST(RecentFileList, NewestFirstWithoutDuplicatesAndCut) {
    RecentFileList l(3);
    for (const char* p : {"/a", "/b", "/c", "/b", "/d", ""}) l.add(p);
    EXPECT_EQ(l.entries(), (Entries{"/d", "/b", "/c"}));
    // Paths compare with case, so "/D" is a new entry and pushes "/c" out.
    l.add("/D");  // another file: names differ by case
    EXPECT_EQ(l.entries(), (Entries{"/D", "/d", "/b"}));
    l.setLength(2);
    EXPECT_EQ(l.entries(), (Entries{"/D", "/d"}));
    // remove(0) drops the newest entry; 7 lies past the end and changes nothing.
    l.remove(0);
    l.remove(7);
    EXPECT_EQ(l.entries(), (Entries{"/d"}));
}

TEST(RecentFileList, LengthStaysWithinOneToSixteen) {
    // Lengths below 1 become 1 and those above 16 become 16.
    const std::pair<int, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {16, 16}, {17, 16}, {9, 9}};
    for (auto [asked, got] : cases) EXPECT_EQ(RecentFileList(asked).length(), got) << asked;
}

TEST(RecentFileList, KeysRoundTripAndAShorterListClearsOldKeys) {
    const auto dir = std::filesystem::temp_directory_path() / "tirn_recent_file_list_test";
    std::filesystem::create_directories(dir);
    const std::string ini = (dir / "Tirn.INI").string();
    {
        std::ofstream f(ini, std::ios::binary);
        // File2 is empty and File4 repeats File1, so read skips both.
        f << "[Recent File List]\nFile1=/x/one.txt\nFile2=\nFile3=/x/two.txt\nFile4=/x/one.txt\n"
             "File5=/x/three.txt\nFile6=/x/four.txt\n";
    }
    SettingsStore store;
    store.open(ini);
    store.endStartup();
    RecentFileList l(3);
    l.read(store);  // empty keys and repeats skipped; no more than the length
    EXPECT_EQ(l.entries(), (Entries{"/x/one.txt", "/x/two.txt", "/x/three.txt"}));

    // Shortening to one makes changes() clear the old File2 and File3 keys, so a 16-long list
    // still reads back a single path.
    l.setLength(1);
    ASSERT_TRUE(store.write(l.changes()));
    RecentFileList again(16);
    again.read(store);
    EXPECT_EQ(again.entries(), (Entries{"/x/one.txt"}));
    std::filesystem::remove_all(dir);
}

TEST(RecentFileList, MenuNumbering) {
    // The first nine entries get "&1" to "&9", the tenth "1&0", and later ones no access key.
    EXPECT_EQ(recentFileMenuText(0, "/a b.txt"), "&1 /a b.txt");
    EXPECT_EQ(recentFileMenuText(8, "/i"), "&9 /i");
    EXPECT_EQ(recentFileMenuText(9, "/j"), "1&0 /j");
    EXPECT_EQ(recentFileMenuText(15, "/p"), "16 /p");
}

}  // namespace
}  // namespace tirn::frame
