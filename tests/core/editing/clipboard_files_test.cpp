// Writing the selection to a file, appending over an EOF mark, and pasting a
// file, with the refusals for folders, FIFOs, missing and unwritable files.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/document/status_code.h"
#include "editing_fixture.h"
#include "tests/support/fake_host.h"

namespace tirn::editing {
namespace {

namespace fs = std::filesystem;

// Each test gets a new temporary folder made by mkdtemp, and TearDown removes it with everything
// in it.
class ClipboardFilesTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        env.host = &host;
        std::string t = (fs::temp_directory_path() / "tirn-clip-XXXXXX").string();
        // mkdtemp replaces the X's in place, so t then holds the real folder name.
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string path(const char* name) const { return (dir / name).string(); }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& p, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the next step reads it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
    void selectFirstLine() {
        ed->selection() = {};
        ed->selection().active = true;
        ed->selection().other = {1, 0};
    }
    testing::FakeHost host;
    fs::path dir;
};

TEST_F(ClipboardFilesTest, CopyToFileReplacesAndAppendFileWritesOverTheEofMark) {
    open({"one", "two"});
    selectFirstLine();
    const std::string out = path("out.txt");
    write(out, "old");
    // The fake host answers the prompts in order from this queue, one name per prompt.
    host.fileNames = {out, out};
    EXPECT_TRUE(ed->copyToFile());
    EXPECT_EQ(read(out), "one\n");
    // The file ends in a 0x1A mark, and the appended text overwrites it: "head\x1a" plus "one\n"
    // gives "headone\n".
    write(out, "head\x1a");
    EXPECT_TRUE(ed->appendToFile());
    EXPECT_EQ(read(out), "head" "one\n");
    EXPECT_EQ(host.prompts, (std::vector<FilePrompt>{FilePrompt::WriteCopy, FilePrompt::Append}));
    EXPECT_EQ(env.lastStatus, StatusDone);
}

TEST_F(ClipboardFilesTest, FailedWritesLeaveTheFileAndSayWhy) {
    open({"one", "two"});
    selectFirstLine();
    const std::string sub = path("locked");
    fs::create_directory(sub);
    const std::string target = sub + "/f.txt";
    write(target, "kept");
    ::chmod(sub.c_str(), 0500);  // the folder refuses the replacement
    ::chmod(target.c_str(), 0400);
    host.fileNames = {target, path("none/x.txt")};
    // Root ignores these permission bits, so the append refusal is only checked for other users.
    // As root, its answer is dropped so the next prompt still gets the missing-folder path.
    if (::geteuid() != 0) {
        EXPECT_FALSE(ed->appendToFile());
        EXPECT_EQ(read(target), "kept");
        EXPECT_EQ(env.lastStatus, StatusError);
    } else {
        host.fileNames.pop_front();
    }
    EXPECT_FALSE(ed->copyToFile());  // its folder does not exist
    EXPECT_EQ(env.lastStatus, StatusError);
    EXPECT_FALSE(host.shown.empty());
    ::chmod(sub.c_str(), 0700);
    ed->selection().active = false;
    EXPECT_FALSE(ed->copyToFile());  // without a selection nothing is asked
    // Both queued names have been used by now, so an empty queue shows this call asked for none.
    EXPECT_EQ(host.fileNames.size(), 0u);
}

TEST_F(ClipboardFilesTest, PasteFromFileInsertsBytesAndRefusesWhatIsNotAFile) {
    open({"ab"});
    const std::string in = path("in.txt");
    write(in, "1\r\n2");
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Four answers: a file, a folder, a FIFO and a missing file.
    host.fileNames = {in, dir.string(), fifo, path("gone.txt")};
    ed->setCaret({0, 1});
    EXPECT_TRUE(ed->pasteFromFile());
    // "1\r\n2" is inserted at column 1 of "ab"; its CR LF becomes one line break, giving "a1\n2b".
    EXPECT_EQ(text(), "a1\n2b");
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(ed->pasteFromFile());
        EXPECT_EQ(env.lastStatus, StatusError);
    }
    // Each of the three refusals shows one message and leaves the text unchanged.
    EXPECT_EQ(host.shown.size(), 3u);
    EXPECT_EQ(text(), "a1\n2b");
    // One undo removes the whole pasted file.
    ed->undo();
    EXPECT_EQ(text(), "ab");
}

}  // namespace
}  // namespace tirn::editing
