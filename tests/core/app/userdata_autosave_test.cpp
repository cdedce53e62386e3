// Auto-save and crash recovery on a real folder: stable ".AUT" names, the index
// rewritten as the set changes, the lock that keeps a running editor's files
// safe, and recovery answering Yes or No.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/app/userdata/auto_save.h"
#include "core/app/userdata/recovery.h"
#include "core/app/userdata/user_data.h"
#include "tests/support/fake_host.h"

namespace tirn::userdata {
namespace {

namespace fs = std::filesystem;

// Fresh private directory from mkdtemp, removed with everything in it when the test ends; path
// ends in "/" so file names can simply be appended.
struct Folder {
    std::string path;
    Folder() {
        std::string t = (fs::temp_directory_path() / "tirn-autosave-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in the buffer in place, which is why t.data() is passed and
        // the result copied.
        path = std::string(::mkdtemp(t.data())) + "/";
    }
    ~Folder() { fs::remove_all(path); }
    // Sorted because directory_iterator gives no fixed order.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        for (const auto& e : fs::directory_iterator(path)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    std::string read(const std::string& name) const {
        std::string s;
        readSmallFile(path + name, s);
        return s;
    }
};

// Every document starts modified and changed since the last auto-save, with one fixed coding; the
// text is a callback over a captured copy, so the saver pulls it only when it writes.
AutoSaveDocument document(uintptr_t key, std::string name, std::string text, bool untitled = false) {
    AutoSaveDocument d;
    d.key = key;
    d.modified = true;
    d.changedSinceAutoSave = true;
    d.untitled = untitled;
    d.name = std::move(name);
    d.coding = SavedCoding{CharacterCode::Jis, false, ReturnCode::LF};
    d.text = [text] { return text; };
    return d;
}

TEST(AutoSave, WritesPrivateCopiesWithStableNamesAndDropsClosedOnes) {
    Folder dir;
    AutoSaver saver;
    // Names below follow from id 0x1234: copies "1234" plus a four-digit counter and ".AUT", the
    // index "Tirn1234.REC", the lock "Tirn1234.LCK".
    ASSERT_TRUE(saver.start(dir.path, 0x1234));
    EXPECT_EQ(saver.id(), 0x1234u);
    std::vector<AutoSaveDocument> docs = {document(1, "/a.txt", "one\ntwo"), document(2, "Untitled1", "x", true),
                                          document(3, "/ro.txt", "r")};
    docs[2].readOnly = true;
    AutoSaveResult r = saver.autoSave(docs);
    // The read-only document is left out, so only keys 1 and 2 get copies and entries.
    EXPECT_EQ(r.entries, 2);
    EXPECT_EQ(r.written, (std::vector<uintptr_t>{1, 2}));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"12340000.AUT", "12340001.AUT", "Tirn1234.LCK", "Tirn1234.REC"}));
    EXPECT_EQ(dir.read("12340000.AUT"), "one\ntwo");
    struct stat st{};
    ASSERT_EQ(::stat((dir.path + "12340000.AUT").c_str(), &st), 0);
    // No permission bits for group or others are set on a copy.
    EXPECT_EQ(st.st_mode & 077, 0u);

    // Document 1 closes and a new one opens: it gets a new number, 1 keeps none.
    docs = {document(2, "Untitled1", "x", true), document(4, "/b.txt", "b")};
    // Document 2 is unchanged, so it is not rewritten but keeps its file and entry. Document 4
    // gets counter 2 rather than reusing document 1's 0, whose file is deleted.
    docs[0].changedSinceAutoSave = false;
    r = saver.autoSave(docs);
    EXPECT_EQ(r.written, (std::vector<uintptr_t>{4}));
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"12340001.AUT", "12340002.AUT", "Tirn1234.LCK", "Tirn1234.REC"}));
    RecoveryReadResult index = parseRecoveryIndex(dir.read("Tirn1234.REC"));
    ASSERT_EQ(index.entries.size(), 2u);
    EXPECT_EQ(index.entries[0].autName, "12340001.AUT");
    EXPECT_TRUE(index.entries[0].untitled);
    EXPECT_EQ(index.entries[1].coding, (SavedCoding{CharacterCode::Jis, false, ReturnCode::LF}));

    // Nothing modified any more: the recovery files go.
    docs[0].modified = docs[1].modified = false;
    // With nothing modified, the copies and the index are removed, but the lock stays until stop.
    saver.autoSave(docs);
    EXPECT_EQ(dir.names(), std::vector<std::string>{"Tirn1234.LCK"});
    saver.stop();
    EXPECT_TRUE(dir.names().empty());
}

TEST(AutoSave, SecondInstanceTakesAnotherIdAndRecoveryLeavesARunningEditorAlone) {
    Folder dir;
    AutoSaver first, second;
    ASSERT_TRUE(first.start(dir.path, 7));
    // Both ask for id 7 in one folder; the second is given another id, and the first keeps 7, as
    // its file name "00070000.AUT" below shows.
    ASSERT_TRUE(second.start(dir.path, 7));
    EXPECT_NE(first.id(), second.id());
    first.autoSave({document(1, "/a.txt", "a")});
    testing::FakeHost host;
    // The only set present belongs to a running saver, so recovery opens nothing, asks nothing and
    // leaves its copy in place.
    int opened = recoverAutoSaved(host, dir.path, [](const RecoveryEntry&, const std::string&) { return true; });
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(host.shown.empty());   // nothing abandoned: no question
    EXPECT_EQ(dir.read("00070000.AUT"), "a");
}

// What a killed editor leaves: its copies, its index and an unheld lock file.
void leaveAbandonedSet(const std::string& folder) {
    AutoSaver crashed;
    ASSERT_TRUE(crashed.start(folder, 0xBEEF));
    crashed.autoSave({document(1, "/home/u/a.txt", "recovered text"), document(2, "Untitled3", "new", true)});
    // The destructor drops the lock as the kernel does for a killed process.
}

// Yes calls the opener once per entry, in index order, with the entry and the path of its copy.
// Afterwards the folder is empty, lock file included.
TEST(Recovery, YesReopensEveryCopyAndDeletesTheSet) {
    Folder dir;
    leaveAbandonedSet(dir.path);
    testing::FakeHost host;
    host.answers.push_back(IdYes);
    std::vector<std::pair<RecoveryEntry, std::string>> seen;
    const int opened = recoverAutoSaved(host, dir.path, [&](const RecoveryEntry& e, const std::string& aut) {
        std::string text;
        readSmallFile(aut, text);
        seen.emplace_back(e, text);
        return true;
    });
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("abnormally terminated"), std::string::npos);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first.name, "/home/u/a.txt");
    EXPECT_EQ(seen[0].second, "recovered text");
    EXPECT_TRUE(seen[1].first.untitled);
    EXPECT_TRUE(dir.names().empty());
}

// No never calls the opener, yet the whole set is still removed.
TEST(Recovery, NoStillDeletesTheFiles) {
    Folder dir;
    leaveAbandonedSet(dir.path);
    testing::FakeHost host;
    host.answers.push_back(IdNo);
    int calls = 0;
    EXPECT_EQ(recoverAutoSaved(host, dir.path, [&](const RecoveryEntry&, const std::string&) { return ++calls, true; }),
              0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(dir.names().empty());
}

// The index for instance 0001 names a copy whose prefix is AAAA. Recovery removes the unlocked
// index but leaves that copy, and saveHistory here only puts an unrelated file in the folder.
TEST(Recovery, AnIndexCannotDeleteFilesOfAnotherInstanceOrOutsideTheFolder) {
    Folder dir;
    RecoveryEntry foreign{false, "/x", "AAAA0000.AUT", std::nullopt};
    ASSERT_TRUE(saveHistory(dir.path + "dummy", {}));   // any file in the folder
    std::string index = formatRecoveryIndex({foreign});
    FILE* f = std::fopen((dir.path + "Tirn0001.REC").c_str(), "wb");
    std::fwrite(index.data(), 1, index.size(), f);
    std::fclose(f);
    f = std::fopen((dir.path + "AAAA0000.AUT").c_str(), "wb");
    std::fclose(f);
    testing::FakeHost host;
    recoverAutoSaved(host, dir.path, [](const RecoveryEntry&, const std::string&) { return true; });
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"AAAA0000.AUT", "dummy"}));
}

}  // namespace
}  // namespace tirn::userdata
