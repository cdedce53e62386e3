// The file search under a folder: depth first, hidden names skipped, the
// limit, the stop request, symbolic-link loops, and the folder history default.
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/files/folder_places.h"
#include "core/files/found_files.h"
#include "tests/core/document/doc_test_support.h"

namespace tirn::files {
namespace {

class FoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"a", "a/deep", "b", ".hidden"}) std::filesystem::create_directory(dir / d);
        for (const char* f : {"top.txt", "top.c", ".dot.txt", "a/one.txt", "a/deep/two.TXT", "b/three.txt",
                              ".hidden/secret.txt"})
            testing::writeFile(dir / f, "x\n");
    }
    std::string root() const { return dir.path() + "/"; }
    testing::ScratchDir dir;
};

TEST_F(FoundFilesTest, FilesFirstThenSubfoldersDepthFirst) {
    const FoundFiles found = findFiles(root(), "*.txt");
    EXPECT_EQ(found.paths, (std::vector<std::string>{root() + "top.txt", root() + "a/one.txt", root() + "a/deep/two.TXT",
                                                     root() + "b/three.txt"}));
    EXPECT_FALSE(found.stopped);
    EXPECT_FALSE(found.full);
    EXPECT_EQ(findFiles(root(), "T*").paths.size(), 4u);  // top.txt, top.c, two.TXT, three.txt
}

TEST_F(FoundFilesTest, LimitStopAndLinkLoops) {
    ASSERT_EQ(::symlink("..", (dir / "a/deep/up").c_str()), 0);  // a loop back to a/
    ASSERT_EQ(::symlink(root().c_str(), (dir / "b/root").c_str()), 0);
    EXPECT_EQ(findFiles(root(), "*.txt").paths.size(), 4u);  // every folder once

    const FoundFiles limited = findFiles(root(), "*", {}, 2);
    EXPECT_EQ(limited.paths.size(), 2u);
    EXPECT_TRUE(limited.full);

    int asked = 0;
    const FoundFiles stopped = findFiles(root(), "*.txt", [&] { return ++asked == 4; });  // after a/, b/, top.c, top.txt
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.paths.size(), 1u);  // what was found before the stop stays
    EXPECT_TRUE(findFiles(root() + "missing/", "*").paths.empty());
}

TEST(FolderPlaces, SessionHistoryStepsBackAndForward) {
    SessionFolderPlaces places([] { return std::vector<std::string>{"/fav/"}; });
    EXPECT_FALSE(places.stepBack());
    places.folderEntered("/a/");
    places.folderEntered("/b/");
    places.folderEntered("/c/");
    EXPECT_EQ(*places.stepBack(), "/b/");
    EXPECT_EQ(*places.stepBack(), "/a/");
    EXPECT_FALSE(places.stepBack());
    EXPECT_EQ(*places.stepForward(), "/b/");
    places.folderEntered("/d/");  // what lay ahead is replaced
    EXPECT_FALSE(places.stepForward());
    EXPECT_EQ(*places.stepBack(), "/b/");
    EXPECT_EQ(places.favouriteFolders(), std::vector<std::string>{"/fav/"});
}

}  // namespace
}  // namespace tirn::files
