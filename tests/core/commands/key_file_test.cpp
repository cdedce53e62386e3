// The key definition file: writing and reading back, and what reading
// does with lines it cannot use.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/app/settings.h"
#include "core/commands/key_file.h"

namespace tirn::commands {
namespace {

// Checks the text written from a default table: the TwoStroke line with the prefix letters comes
// first, then one line per row in table order, holding the name and its keys separated by tabs. A
// row without keys is its name alone, and the text ends with the Nop row and a line feed.
TEST(KeyFile, WritesPrefixesThenEveryRowInOrder) {
    CommandTable t;
    const std::string text = writeKeyDefinitions(t);
    // The first 40 characters cover the TwoStroke line and the first cursor rows, which fixes both
    // where the prefix line goes and the order of the rows.
    EXPECT_EQ(text.substr(0, 40), "TwoStroke\tKOQ\nCsrUp\tUp\nCsrLeft\tLeft\nCsrR");
    EXPECT_NE(text.find("\nWordRight\tCtrl+Right\tCtrl+W\n"), std::string::npos);
    EXPECT_NE(text.find("\nLeftSide\n"), std::string::npos);
    // The doubled backslash is a C++ escape, so the written line holds one backslash after the
    // caret.
    EXPECT_NE(text.find("\nLockEdit\tCtrl+K^\\\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 4), "Nop\n");
}

TEST(KeyFile, RoundTripKeepsEveryAssignment) {
    CommandTable changed;
    // A fourth prefix letter shows that the TwoStroke line carries whatever prefixes the table
    // holds, not only the defaults.
    changed.setPrefixes("KOQX");
    changed.row(0).keys = {parseKey("Ctrl+X^A"), parseKey("SAlt+F12")};
    // An empty first slot with a key in the second is the one arrangement that comes back changed,
    // so row 5 is left out of the loop and checked below.
    changed.row(5).keys = {kNoKey, parseKey("Ctrl+1")};  // only the second slot
    // Only the first slot is replaced, so the default second key must also survive the round trip.
    changed.row(181).keys[0] = parseKey("Ctrl+Q^Q");

    CommandTable read;
    // The read starts from a default table, but the written text names every row, so rows left at
    // their defaults are compared as well.
    readKeyDefinitions(writeKeyDefinitions(changed), read);
    EXPECT_EQ(read.prefixes(), "KOQX");
    for (size_t i = 0; i < read.size(); ++i) {
        if (i == 5) continue;
        EXPECT_EQ(read.row(i).keys, changed.row(i).keys) << read.row(i).name;
    }
    // A lone second key comes back in the first slot.
    EXPECT_EQ(read.row(5).keys[0], parseKey("Ctrl+1"));
    EXPECT_TRUE(read.row(5).keys[1].isNone());
}

TEST(KeyFile, MalformedAndPartialLines) {
    CommandTable t;
    // A copy of the default rows, taken before reading, to show which rows the lines below must
    // leave alone.
    const auto before = t.rows();
    readKeyDefinitions("NoSuchCommand\tCtrl+A\n"
                       "\n"
                       "   \t  \n"
                       "csrup\tF1\n"
                       "CsrDown Ctrl+Bogus\tF12   extra tokens\r\n"
                       "CsrUp\n"
                       "BegLine\t\tHome\n"
                       "WordLeft\tCtrl+Left",  // no final line feed
                       t);
    EXPECT_TRUE(t.row(0).keys[0].isNone());  // a name alone removes both keys
    EXPECT_TRUE(t.row(0).keys[1].isNone());
    // Ctrl with an unknown name keeps the Ctrl modifier byte but gets no key code, the same result
    // parseKey gives for "Ctrl+Bogus".
    EXPECT_EQ(t.row(3).keys[0], (KeyStroke{0xFF, 0x20}));  // unknown key name: no key
    // The blank between the name and the first key counts as a separator, and the words after the
    // second key and the carriage return are dropped, so the second key is plain F12.
    EXPECT_EQ(t.row(3).keys[1], parseKey("F12"));
    EXPECT_EQ(t.row(6).keys[0], parseKey("Home"));  // runs of blanks are one separator
    // Row 4 must keep its default keys through all of these lines.
    EXPECT_EQ(t.rows()[4].keys, before[4].keys);
    EXPECT_EQ(t.prefixes(), "KOQ");  // no TwoStroke line: prefixes unchanged
}

// In these cases the letters are kept as written, an empty TwoStroke line clears them, only the
// first ten are kept, and the lower-case letter and the digit in "k1Z" are dropped.
TEST(KeyFile, TwoStrokeLine) {
    struct Case {
        const char* text;
        const char* prefixes;
    } cases[] = {
        {"TwoStroke\tKOQ\n", "KOQ"},
        {"TwoStroke\n", ""},
        {"TwoStroke\tABCDEFGHIJKLMN\n", "ABCDEFGHIJ"},
        {"TwoStroke\tk1Z\n", "Z"},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh table, so prefixes from an earlier case cannot carry over.
        CommandTable t;
        readKeyDefinitions(c.text, t);
        EXPECT_EQ(t.prefixes(), c.prefixes) << c.text;
    }
}

TEST(KeyFile, OverlongLinesAreCut) {
    CommandTable t;
    // 5 name characters plus 260 blanks put "F1" at offset 265, beyond the 255 that are read, so
    // what is left is "CsrUp" alone.
    std::string line = "CsrUp" + std::string(260, ' ') + "F1\n";
    readKeyDefinitions(line, t);
    EXPECT_TRUE(t.row(0).keys[0].isNone());  // the key lay beyond 255 characters
}

// Saving and loading through real files: each result gives ok, the file's name without its folder,
// and an error text when it fails.
TEST(KeyFile, FilesOnDisk) {
    const auto dir = std::filesystem::temp_directory_path() / "tirn-keyfile-test";
    std::filesystem::create_directories(dir);
    // The mixed-case name shows that fileName keeps the case as given.
    const std::string path = (dir / "My.KEY").string();
    CommandTable t;
    t.row(0).keys[0] = parseKey("F7");
    auto saved = saveKeyFile(path, t);
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.fileName, "My.KEY");

    CommandTable read;
    auto loaded = loadKeyFile(path, read);
    ASSERT_TRUE(loaded.ok);
    EXPECT_EQ(loaded.fileName, "My.KEY");
    EXPECT_EQ(read.row(0).keys[0], parseKey("F7"));

    CommandTable untouched;
    untouched.row(0).keys[0] = parseKey("F9");
    // untouched holds F9 in place of its default, so the check below proves that a failed load
    // writes nothing into the table.
    auto missing = loadKeyFile((dir / "missing.KEY").string(), untouched);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_EQ(untouched.row(0).keys[0], parseKey("F9"));

    // The parent folder does not exist, so the file cannot be opened for writing.
    auto unwritable = saveKeyFile((dir / "no-such-dir" / "x.KEY").string(), t);
    EXPECT_FALSE(unwritable.ok);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tirn::commands

namespace tirn::commands {
namespace {

// loadConfiguredKeyFile looks up the file named by the KeyDefinition setting in the given folder
// and reads it into the table.
TEST(KeyFile, StartupReadsTheConfiguredFile) {
    const auto dir = std::filesystem::temp_directory_path() / "tirn-keyfile-startup";
    std::filesystem::create_directories(dir);
    // The file sets two prefixes and one key, so every other row keeps its default.
    std::ofstream(dir / "Mine.KEY") << "TwoStroke\tKQ\nCsrUp\tF7\n";
    AppSettings s;
    CommandTable table;

    s.KeyDefinition = "Mine.KEY";
    EXPECT_TRUE(loadConfiguredKeyFile(dir.string(), s, table).ok);
    EXPECT_EQ(table.row(0).keys[0], parseKey("F7"));
    EXPECT_EQ(table.prefixes(), "KQ");

    CommandTable fresh;
    s.KeyDefinition = "Missing.KEY";
    // A fresh table shows that a failed load leaves the defaults in place: row 0's first key is
    // still Up.
    EXPECT_FALSE(loadConfiguredKeyFile(dir.string(), s, fresh).ok);  // defaults stay
    EXPECT_EQ(fresh.row(0).keys[0], parseKey("Up"));

    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tirn::commands
