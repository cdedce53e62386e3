// The folder chooser's list entries, its history ring and the favourite lines.
#include "core/search/folder_chooser.h"

#include <gtest/gtest.h>

#include "temp_tree.h"

namespace tirn::search {
namespace {

// The expected order is the root, then each ancestor, then the current folder, whose level equals
// its index, then its subfolders sorted without regard to case; the hidden ".cache" and the plain
// file "file.txt" are left out.
TEST(FolderEntries, RootAncestorsCurrentThenVisibleSubfoldersIgnoringCase) {
    testing::TempTree t;
    for (const char* f : {"src", "src/beta", "src/Alpha", "src/.cache", "src/gamma"}) t.folder(f);
    t.file("src/file.txt", "");
    const std::vector<FolderEntry> e = folderEntries(t.root + "src");
    ASSERT_GE(e.size(), 4u);
    EXPECT_EQ(e[0].kind, FolderEntryKind::Root);
    EXPECT_EQ(e[0].path, "/");
    // The current entry's index is found by scanning, because the number of ancestors depends on
    // where the temporary tree is made.
    size_t current = 0;
    while (e[current].kind != FolderEntryKind::Current) ++current;
    EXPECT_EQ(e[current].path, t.root + "src/");
    EXPECT_EQ(e[current].name, "src");
    EXPECT_EQ(e[current].level, int(current));
    std::vector<std::string> subs;
    for (size_t i = current + 1; i < e.size(); ++i) {
        EXPECT_EQ(e[i].kind, FolderEntryKind::Subfolder);
        EXPECT_EQ(e[i].level, int(current) + 1);
        subs.push_back(e[i].name);
    }
    EXPECT_EQ(subs, (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    // Each ancestor enters the path up to itself.
    EXPECT_EQ(e[current - 1].path + "src/", e[current].path);
    // For "/" the root is itself the current folder, so no separate Root entry comes first.
    EXPECT_EQ(folderEntries("/")[0].kind, FolderEntryKind::Current);
}

TEST(FolderHistory, BackForwardAndOverwritingAfterThePosition) {
    FolderHistory h;
    EXPECT_FALSE(h.back());   // an empty slot behind: nothing happens
    EXPECT_EQ(h.position(), 0);
    h.record("/a/");
    h.record("/a/");          // the same folder again: no new slot
    h.record("/b/");
    h.record("/c/");
    EXPECT_EQ(h.back(), "/b/");
    EXPECT_EQ(h.back(), "/a/");
    EXPECT_FALSE(h.back());
    EXPECT_EQ(h.forward(), "/b/");
    h.record("/d/");          // overwrites only the slot after the position
    EXPECT_FALSE(h.forward());   // "/c/" is gone
    EXPECT_EQ(h.back(), "/b/");
    FolderHistory ring;
    // Recording kSize + 3 distinct folders wraps the position round the ring to 3.
    for (int i = 0; i < FolderHistory::kSize + 3; ++i) ring.record("/f" + std::to_string(i) + "/");
    EXPECT_EQ(ring.position(), 3);
}

// enterFolder changes the process's working folder, which later tests share, so the folder from
// before is entered again at the end.
TEST(FolderChooser, EnteringFoldersKeepsTheCurrentOneOnFailure) {
    testing::TempTree t;
    t.folder("x");
    const std::string before = currentFolder();
    ASSERT_TRUE(enterFolder(t.root + "x"));
    EXPECT_EQ(currentFolder().substr(currentFolder().size() - 2), "x/");
    EXPECT_FALSE(enterFolder(t.root + "missing"));
    EXPECT_EQ(currentFolder().substr(currentFolder().size() - 2), "x/");
    EXPECT_FALSE(enterFolder(""));
    enterFolder(before);
    // Repeated trailing slashes become one, and the root stays as it is.
    EXPECT_EQ(withTrailingSlash("/a//"), "/a/");
    EXPECT_EQ(withTrailingSlash("/"), "/");
}

// Each of the slots is labelled by one hexadecimal digit (slot 11 is "b"), followed by an "H" line
// and a "T" line for the two folders passed in; every line is the label, two spaces, then the
// folder.
TEST(FavouriteFolders, LinesSlotsAndFolders) {
    std::array<std::string, kFavouriteSlots> slots;
    slots[0] = "/home/u/";
    slots[11] = "/srv/";
    const auto lines = favouriteLines(slots, "/home/u/.config/tirn/", "/home/u/backup/");
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[0], "0  /home/u/");
    EXPECT_EQ(lines[11], "b  /srv/");
    EXPECT_EQ(lines[5], "5  ");
    EXPECT_EQ(lines[16], "H  /home/u/.config/tirn/");
    EXPECT_EQ(lines[17], "T  /home/u/backup/");
    // The "H" and "T" lines hold no slot, so they give -1; an empty slot gives an empty folder.
    EXPECT_EQ(slotOfFavouriteLine(lines[11]), 11);
    EXPECT_EQ(slotOfFavouriteLine(lines[16]), -1);
    EXPECT_EQ(folderOfFavouriteLine(lines[11]), "/srv/");
    EXPECT_EQ(folderOfFavouriteLine(lines[5]), "");
}

}  // namespace
}  // namespace tirn::search

namespace tirn::search {
namespace {

TEST(MountPoints, RealFileSystemsWithTheRootFirst) {
    const std::string mounts =
        "proc /proc proc rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "overlay / overlay rw 0 0\n"
        "tmpfs /run/user/1000 tmpfs rw 0 0\n"
        "/dev/sdb1 /media/u/My\\040Disk vfat rw 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n";
    // The proc and cgroup2 entries are dropped, while the tmpfs one stays. The octal escape "\040"
    // becomes a space and every path gets a trailing slash. The root comes first and the rest
    // follow in sorted order. Empty input still yields the root.
    EXPECT_EQ(mountPoints(mounts),
              (std::vector<std::string>{"/", "/home/", "/media/u/My Disk/", "/run/user/1000/"}));
    EXPECT_EQ(mountPoints(""), (std::vector<std::string>{"/"}));
}

}  // namespace
}  // namespace tirn::search
