// The "Recently Used 100" list: rows from the history, the four sort orders and
// the stored column widths; and the private work folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/app/startup/work_folder.h"
#include "core/app/userdata/recent_list.h"

namespace tirn::userdata {
namespace {

// Reduces rows to their paths, so a whole sorted order can be checked with one comparison against
// a list of strings.
std::vector<std::string> paths(const std::vector<RecentRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.path);
    return out;
}

TEST(RecentList, RowsAndSortOrders) {
    std::vector<FileHistoryEntry> records(3);
    // The two trailing numbers are the write and open times; the five zeros leave the caret and
    // layout fields unset, since only the path and the two times decide the orders below.
    records[0] = {"/b/readme", 0, 0, 0, 0, 0, /*write*/ 5, /*open*/ 30};
    records[1] = {"/a/Zeta.txt", 0, 0, 0, 0, 0, 9, 10};
    records[2] = {"/c/alpha.txt", 0, 0, 0, 0, 0, 1, 20};
    // recentRows splits each path at its last slash and keeps the slash with the folder, so
    // "/b/readme" gives "readme" and "/b/".
    std::vector<RecentRow> rows = recentRows(records);
    EXPECT_EQ(rows[0].fileName, "readme");
    EXPECT_EQ(rows[0].folder, "/b/");
    struct Case {
        int column;
        std::vector<std::string> order;
    } cases[] = {
        {1, {"/c/alpha.txt", "/b/readme", "/a/Zeta.txt"}},
        {2, {"/a/Zeta.txt", "/b/readme", "/c/alpha.txt"}},
        {3, {"/b/readme", "/c/alpha.txt", "/a/Zeta.txt"}},
        {4, {"/a/Zeta.txt", "/b/readme", "/c/alpha.txt"}},
    };
    // Expected orders: column 1 by file name ignoring case (alpha, readme, Zeta), column 2 by
    // folder (/a/, /b/, /c/), column 3 by open time, newest first (30, 20, 10), column 4 by write
    // time, newest first (9, 5, 1).
    for (const auto& c : cases) {
        // Each case sorts its own copy of the unsorted rows, so no order depends on the case
        // before it.
        std::vector<RecentRow> sorted = rows;
        sortRecentRows(sorted, c.column);
        EXPECT_EQ(paths(sorted), c.order) << c.column;
    }
}

TEST(RecentList, ColumnWidths) {
    EXPECT_EQ(parseColumnWidths("100,200,80,90"), (std::array<int, 4>{100, 200, 80, 90}));
    // Rejected are an empty string, only three fields, a zero width and text that is not a number.
    for (const char* unusable : {"", "1,2,3", "1,2,3,0", "a,b,c,d"}) EXPECT_FALSE(parseColumnWidths(unusable)) << unusable;
    // w = 600: t = 200, first = 150, third = (600 - 200 - 150) / 2 = 125, the rest 125.
    EXPECT_EQ(defaultColumnWidths(600), (std::array<int, 4>{150, 200, 125, 125}));
    // The output is the comma list that parseColumnWidths reads back, with no spaces.
    EXPECT_EQ(formatColumnWidths({1, 2, 3, 4}), "1,2,3,4");
}

TEST(WorkFolder, PrivateAndRemovedWithEverythingInIt) {
    startup::WorkFolder wf;
    ASSERT_TRUE(wf.create());
    // The path is copied here because remove() clears it, as the last check shows.
    const std::string path = wf.path();
    struct stat st{};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Only the permission bits are compared: read, write and search for the owner and nothing for
    // anyone else.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ofstream(wf.temporaryFile()) << "output";
    // The path is joined to names directly, so it is expected to end in a separator.
    std::filesystem::create_directory(path + "archive");
    std::ofstream(path + "archive/member.txt") << "x";
    // remove() must delete a folder that still holds a file and a nested folder with a file of its
    // own.
    wf.remove();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(wf.path().empty());
}

}  // namespace
}  // namespace tirn::userdata
