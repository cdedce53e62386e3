// The line-based user data files (keyword, data, history): what they read from
// hand-written text, and that write-read-write gives the same bytes.
#include <gtest/gtest.h>

#include "core/app/userdata/data_file.h"
#include "core/app/userdata/history_file.h"
#include "core/app/userdata/keyword_file.h"

namespace tirn::userdata {
namespace {

TEST(KeywordFile, ReadsTheThreeKindsOfLine) {
    const std::string text =
        "\x13" "C words\t*.c;*.h\t5\n"       // group 3: case-insensitive, bold, not coloured
        "\x14" "no flags\t*.txt\n"            // group 4: defaults
        "\x20" "/*\tB\t*/\t1\t0\n"            // comment block colour 11
        " //\t2\t\t0\t1\n"                     // to the line end
        " REM\t3\n"                            // too few fields: ignored
        "while\t3\n"
        "while\t3\n"                           // stored once
        "while\t5\n"                           // and once more in group 5
        "nogroup\n"                            // no TAB: ignored
        "bad\tZ\n";                            // no such group: ignored
    // Lines that begin with a group byte set a group, lines that begin with a space describe a
    // comment block, and the rest are keywords with a TAB and a group.
    KeywordTables t = parseKeywordFile(text);
    EXPECT_EQ(t.groups[3].comment, "C words");
    EXPECT_EQ(t.groups[3].patterns, "*.c;*.h");
    EXPECT_TRUE(t.groups[3].caseInsensitive);
    EXPECT_FALSE(t.groups[3].coloured);
    EXPECT_TRUE(t.groups[3].bold);
    EXPECT_TRUE(t.groups[4].coloured);
    EXPECT_FALSE(t.groups[4].bold);
    ASSERT_EQ(t.commentBlocks.size(), 2u);
    // Group numbers are written as one hex digit, so "B" reads back as 11 and, when writing, 10
    // comes out as "A".
    EXPECT_EQ(t.commentBlocks[0].group, 11);
    EXPECT_EQ(t.commentBlocks[0].end, "*/");
    // The line-end comment has an empty third field, so its end stays empty and the block runs to
    // the end of the line.
    EXPECT_TRUE(t.commentBlocks[1].end.empty());
    EXPECT_TRUE(t.commentBlocks[1].keywordsBold);
    // Keywords are kept in lists by the upper-case form of their first letter, here 'W' for
    // "while".
    const auto& w = t.lists['W'];
    // Of the three "while" lines the repeated group 3 line adds nothing, while the group 5 line
    // adds a second entry.
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].group, 3);
    EXPECT_EQ(w[1].group, 5);
    // Only keyword entries are counted; group lines, comment blocks and rejected lines are not.
    EXPECT_EQ(t.keywordCount(), 2u);
}

TEST(KeywordFile, LongerWordsWithTheSameBeginningComeFirst) {
    KeywordTables t;
    // All five words go to group 0; only their order in the list is under test.
    for (const char* w : {"end", "endif", "else", "e", "End"}) t.addKeyword(w, 0);
    std::vector<std::string> order;
    for (const auto& k : t.lists['E']) order.push_back(k.word);
    // "endif" before "end" before "e"; upper and lower case share the 'E' list.
    auto pos = [&](const char* w) { return std::find(order.begin(), order.end(), w) - order.begin(); };
    EXPECT_LT(pos("endif"), pos("end"));
    EXPECT_LT(pos("end"), pos("e"));
    EXPECT_LT(pos("else"), pos("e"));
    // "End" and "end" both stay, so entries that differ only in case are not merged.
    EXPECT_EQ(order.size(), 5u);
}

TEST(KeywordFile, WritesBlocksByDecreasingBeginLengthAndRoundTrips) {
    KeywordTables t;
    // The blocks are added shortest begin last but one, so the written order cannot come from the
    // order of insertion.
    t.commentBlocks.push_back({"'", "", 1, false, false});
    t.commentBlocks.push_back({"<!--", "-->", 10, true, false});
    t.commentBlocks.push_back({"/*", "*/", 2, false, true});
    t.addKeyword("int", 1);
    t.addKeyword("char", 0);
    t.groups[0].comment = "Reserved";
    const std::string once = formatKeywordFile(t);
    // Blocks come out by begin length, 4, 2 and 1, each as begin, group, end and the two flags as
    // 1 or 0.
    EXPECT_NE(once.find(" <!--\tA\t-->\t1\t0\n /*\t2\t*/\t0\t1\n '\t1\t\t0\t0\n"), std::string::npos);
    // Group 0 heads the output; with only its comment set, its patterns are written as "*.*" and
    // its flag field as 2, 16 characters in all.
    EXPECT_EQ(once.substr(0, 16), std::string("\x10Reserved\t*.*\t2\n"));
    // "char" precedes "int" although it was added later, so keywords are written list by list, not
    // in the order they were added.
    EXPECT_NE(once.find("char\t0\nint\t1\n"), std::string::npos);
    // Parsing the output and writing it again must give the same bytes.
    EXPECT_EQ(formatKeywordFile(parseKeywordFile(once)), once);
}

TEST(DataFile, EmptyFileWritesTheBlankForms) {
    const std::string out = formatDataFile(DataFile{});
    // Each launcher line of an empty launcher: blank, TAB, dot, TAB, blank, TAB, blank.
    std::string shell = "##Shell\n";
    for (int i = 0; i < kLauncherButtons; ++i) shell += " \t.\t \t \n";
    EXPECT_NE(out.find(shell + "##Script\n"), std::string::npos);
    // An empty add-in script line has blank name and menu text and "00" as its flags.
    EXPECT_NE(out.find(" \t \t00\n"), std::string::npos);
    // The file ends with the favourites header and one empty line for each of the 16 favourites; 9
    // is the length of "##RegDir\n".
    EXPECT_EQ(out.substr(out.size() - 9 - 16), "##RegDir\n" + std::string(16, '\n'));
    EXPECT_EQ(formatDataFile(parseDataFile(out)), out);
}

TEST(DataFile, ReadsMenusLaunchersScriptsAndFavourites) {
    // The first menu holds a command, a separator and a 90-character caption; the second names a
    // command that does not exist, which is still read.
    std::string text = "##UserMenu\n#Begin\nSave all\tAllSave\n-\n" + std::string(90, 'x') + "\tCsrUp\n#End\n"
                       "#Begin\nJust one\tNoSuchCommand\n#End\n##Shell\n"
                       "make\t/src\tbuild it\t-o\n \t.\t \t \n";
    // Launchers after the first two are blank lines, so the section holds exactly kLauncherButtons
    // lines.
    for (int i = 2; i < kLauncherButtons; ++i) text += " \t.\t \t \n";
    // Flags "11" set both the tool-menu and resident flags and "0" sets neither; a blank menu text
    // reads back as empty.
    text += "##Script\ntool.TNS\tMy &Tool\t11\nother.TNS\t \t0\n";
    for (int i = 2; i < kAddInScripts; ++i) text += " \t \t00\n";
    text += "lib.TNS\ta library\n";
    for (int i = 1; i < kLibraryEntries; ++i) text += " \t \n";
    // Only one favourite is given; the missing lines read as empty favourites.
    text += "##RegDir\n/home/u/\n";   // the file ends early
    DataFile d = parseDataFile(text);
    ASSERT_EQ(d.menus[0].size(), 3u);
    EXPECT_EQ(d.menus[0][0].command, "AllSave");
    EXPECT_TRUE(d.menus[0][1].separator);
    // The long caption is cut to kMenuCaptionMax characters.
    EXPECT_EQ(d.menus[0][2].caption.size(), kMenuCaptionMax);
    EXPECT_EQ(d.menus[1][0].command, "NoSuchCommand");
    // menusRead counts the #Begin ... #End blocks, here two.
    EXPECT_EQ(d.menusRead, 2);
    EXPECT_EQ(d.launchers[0].folder, "/src");
    EXPECT_EQ(d.launchers[0].options, "-o");
    EXPECT_EQ(d.launchers[1].commandLine, "");
    EXPECT_EQ(d.launchers[1].folder, ".");     // the dot stays
    // Launcher fields keep a single blank as read, unlike the script menu text checked below,
    // which a blank leaves empty.
    EXPECT_EQ(d.launchers[1].comment, " ");    // the comment is taken as it is
    EXPECT_TRUE(d.scripts[0].inToolMenu);
    EXPECT_TRUE(d.scripts[0].resident);
    EXPECT_FALSE(d.scripts[1].inToolMenu);
    EXPECT_EQ(d.scripts[1].menuText, "");
    EXPECT_EQ(d.library[0].comment, "a library");
    EXPECT_EQ(d.favourites[0], "/home/u/");
    EXPECT_EQ(d.favourites[1], "");
    const std::string once = formatDataFile(d);
    EXPECT_EQ(formatDataFile(parseDataFile(once)), once);
}

TEST(DataFile, ValuesWithTabsOrLineEndsCannotShiftLaterFields) {
    DataFile d;
    d.launchers[0].commandLine = "evil\tcommand";
    d.launchers[1].commandLine = "ok";
    d.favourites[0] = "/a\nb";
    d.scripts[0].name = "/home/u/scripts/x.TNX";
    // A value holding a TAB or a line end cannot come back unchanged; these checks show it comes
    // back empty without moving later fields into other slots.
    DataFile back = parseDataFile(formatDataFile(d));
    EXPECT_EQ(back.launchers[0].commandLine, "");
    EXPECT_EQ(back.launchers[1].commandLine, "ok");
    // The "b" after the line end does not spill into the next favourite either.
    EXPECT_EQ(back.favourites[0], "");
    EXPECT_EQ(back.favourites[1], "");
    // Only the file name is kept from a script path, and its extension comes back as ".TNS".
    EXPECT_EQ(back.scripts[0].name, "x.TNS");
}

// The find options go to a pattern line without a TAB, and the folder fills an empty recent-folder
// list.
HistoryDefaults defaults() { return {"Ic", "/home/u/.config/tirn/", 72}; }

TEST(HistoryFile, FortyLinesLeaveBlocksThreeToSevenEmpty) {
    // The find block holds 32 lines: "pat", "one\tAb" and 30 empty ones.
    std::string text = "pat\n";
    text += "one\tAb\n";
    for (int i = 2; i < 32; ++i) text += "\n";
    text += "make all\n";
    // "make all" and seven empty lines give the second block only 8 of its lines, and the file
    // ends there.
    for (int i = 1; i < 8; ++i) text += "\n";
    HistoryData h = parseHistoryFile(text, defaults());
    // Empty lines are slots, not entries, so only two patterns are read.
    ASSERT_EQ(h.findPatterns.size(), 2u);
    EXPECT_EQ(h.findPatterns[0], (TextWithOptions{"pat", "Ic"}));   // no TAB: `FindOption`
    EXPECT_EQ(h.findPatterns[1], (TextWithOptions{"one", "Ab"}));
    ASSERT_EQ(h.runCommands.size(), 1u);
    // A run command without a TAB gets empty options rather than a default.
    EXPECT_EQ(h.runCommands[0].options, "");
    EXPECT_TRUE(h.grepFolders.empty());
    EXPECT_TRUE(h.files.records().empty());
    EXPECT_TRUE(h.replaceTexts.empty());
    // With no recent folder the user data folder is the only one.
    EXPECT_EQ(h.recentFolders.entries(), std::vector<std::string>{"/home/u/.config/tirn/"});
}

TEST(HistoryFile, FullFileRoundTripsAndKeepsBlocksAligned) {
    HistoryData h;
    // The pattern holding a TAB is dropped on reading, and "bar" still follows "foo".
    h.findPatterns = {{"foo", "I"}, {"bad\tpattern", ""}, {"bar", ""}};
    h.runCommands = {{"ls -l", "W"}};
    h.grepFolders = {"/src/", "/usr/include/"};
    h.recentFolders.push("/b/");
    // The folders come back newest first, and "/a" gains its trailing slash.
    h.recentFolders.push("/a");
    h.files.append({"/a/x.txt", 12, 5, 4, 80, 72, 0x01D0000012345678ull, 0x01D0000087654321ull, true, CodeChoice::Euc});
    // A path of 1100 characters is too long for its line and is not read back, leaving two file
    // records.
    h.files.append({std::string(1100, 'p'), 1, 1, 8, 80, 72, 0, 0, false, CodeChoice::None});   // too long for its line
    h.files.append({"/b/y.txt", 0, 0, 8, 0, 60, 0, 0, false, CodeChoice::None});
    h.replaceTexts = {"new"};
    const std::string once = formatHistoryFile(h);
    // Every block is padded to its fixed size whatever it holds: six blocks of 32 lines plus 100
    // file lines, 292 line ends.
    EXPECT_EQ(std::count(once.begin(), once.end(), '\n'), 32 * 6 + 100);
    HistoryData back = parseHistoryFile(once, defaults());
    EXPECT_EQ(back.findPatterns.size(), 2u);
    EXPECT_EQ(back.findPatterns[1].text, "bar");
    EXPECT_EQ(back.recentFolders.entries(), (std::vector<std::string>{"/a/", "/b/"}));
    ASSERT_EQ(back.files.records().size(), 2u);
    EXPECT_EQ(back.files.records()[0], h.files.records()[0]);
    EXPECT_EQ(back.files.records()[1].path, "/b/y.txt");
    EXPECT_EQ(back.replaceTexts, std::vector<std::string>{"new"});
    // Writing what was read must repeat the first output byte for byte.
    EXPECT_EQ(formatHistoryFile(back), once);
}

TEST(FileInfoLine, OpenTimeComesFirstAndMissingFieldsTakeDefaults) {
    // The record's seventh field (write time 5,6) and eighth (open time 7,8) are written open time
    // first; the false flag and Ansi end the line as 0,2.
    FileHistoryEntry r{"/a b/x.txt", 3, 4, 8, 80, 70, makeFileTime(5, 6), makeFileTime(7, 8), false, CodeChoice::Ansi};
    EXPECT_EQ(formatHistoryEntry(r), "/a b/x.txt\t3:4,8,80,70/7,8/5,6/0,2");
    // A line that gives only some fields takes 72 for the auto-format column, -1 for the code
    // choice and 0 for the write time.
    struct Case {
        const char* line;
        int caretLine, autoFormat, codeChoice;
        uint32_t writeHigh;
    } cases[] = {
        {"/f\t10:2", 10, 72, -1, 0},
        {"/f\t10:2,4,80,60/1,2/3,4/1,3", 10, 60, 3, 4},
        {"/f\t-5:x", 0, 72, -1, 0},                                 // negative caret clamps to 0
        {"/f\t99999999999999:1,1,1,1/99999999999,1/2,3/0,0", INT32_MAX, 1, 0, 3},  // huge values clamp
        {"/f\t", 0, 72, -1, 0},
    };
    for (const auto& c : cases) {
        // A path with an empty field list after its TAB is still a valid entry.
        auto got = parseHistoryEntry(c.line, 72);
        ASSERT_TRUE(got) << c.line;
        EXPECT_EQ(got->caretLine, c.caretLine) << c.line;
        EXPECT_EQ(got->autoFormatColumn, c.autoFormat) << c.line;
        EXPECT_EQ(storedNumber(got->codeChoice), c.codeChoice) << c.line;
        // The write pair's second number is the high part: "3,4" gives 4 and "2,3" gives 3.
        EXPECT_EQ(highPart(got->lastWriteTime), c.writeHigh) << c.line;
    }
    // A line without a TAB, or with an empty path before it, gives no entry.
    EXPECT_FALSE(parseHistoryEntry("no tab here", 72));
    EXPECT_FALSE(parseHistoryEntry("\t1:2", 72));
}

}  // namespace
}  // namespace tirn::userdata
