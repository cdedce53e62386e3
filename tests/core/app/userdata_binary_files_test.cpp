// The binary user data files (project/workspace, auto-save index): hand-made
// fixtures read as expected, hostile ones are clamped, round trips are exact.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/app/userdata/file_time.h"
#include "core/app/userdata/project_file.h"
#include "core/app/userdata/recovery_index.h"

namespace tirn::userdata {
namespace {

// Reads a fixture whole as raw bytes; a missing file gives an empty string.
std::string fixture(const char* name) {
    std::ifstream in(std::string(TIRN_FIXTURES) + "/userdata/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProjectFile, ReadsAHandMadeFileAndWritesTheSameBytes) {
    const std::string bytes = fixture("project_two.prf");
    // A 316-byte header plus 340 bytes per entry, so two entries make 996 bytes.
    ASSERT_EQ(bytes.size(), 316u + 2 * 340);
    ProjectReadResult r = parseProjectFile(bytes);
    ASSERT_TRUE(r.ok);
    const ProjectFile& p = r.project;
    EXPECT_EQ(p.mainPlacement.showCmd, kShowMaximized);
    EXPECT_EQ(p.mainPlacement.right, 810);
    EXPECT_EQ(p.mainPlacement.maxX, -8);
    EXPECT_EQ(p.currentFolder, "/home/u/docs");
    EXPECT_EQ(p.activeIndex, 1);
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].path, "/home/u/docs/a.txt");
    EXPECT_EQ(p.entries[0].caretLine, 41);
    EXPECT_EQ(p.entries[0].tab, 4);
    EXPECT_EQ(p.entries[0].autoIndent, 1);
    EXPECT_EQ(p.entries[0].placement.bottom, 300);
    // The UTF-8 bytes of the path come through unchanged.
    EXPECT_EQ(p.entries[1].path, "/home/u/docs/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E.txt");
    EXPECT_TRUE(p.entries[1].readOnly);
    EXPECT_EQ(p.entries[1].softTab, 1);
    const ProjectWriteResult w = formatProjectFile(p);
    // The writer reproduces the hand-made file byte for byte.
    EXPECT_EQ(w.bytes, bytes);
    EXPECT_EQ(w.skippedEntries, 0);
}

TEST(ProjectFile, HostileFileIsClampedNeverCut) {
    ProjectReadResult r = parseProjectFile(fixture("project_hostile.prf"));
    ASSERT_TRUE(r.ok);
    // Two whole entries are present of the 4 billion claimed; the first path has
    // no terminator and is skipped, the folder field too is forced to end.
    EXPECT_EQ(r.skippedEntries, 1);
    ASSERT_EQ(r.project.entries.size(), 1u);
    EXPECT_EQ(r.project.entries[0].path, "/ok.txt");
    EXPECT_EQ(r.project.entries[0].caretLine, 0);   // -9 clamps
    EXPECT_EQ(r.project.activeIndex, -1);           // 99 names no entry
    // 259 characters are kept, matching the writer, which rejects a 260-character path as too
    // long.
    EXPECT_EQ(r.project.currentFolder.size(), 259u);
    // One byte short of the 316-byte header is not a project.
    EXPECT_FALSE(parseProjectFile(std::string(315, '\0')).ok);
    const std::string huge(kProjectMaxBytes + 5000, '\x01');
    // Input beyond kProjectMaxBytes still parses, with its entries capped at kProjectMaxEntries.
    EXPECT_LE(parseProjectFile(huge).project.entries.size(), kProjectMaxEntries);
}

TEST(ProjectFile, WriterSkipsPathsTooLongForTheField) {
    ProjectFile p;
    p.currentFolder = std::string(300, 'f');
    ProjectEntry tooLong, plain;
    tooLong.path = std::string(260, 'a');
    plain.path = "/b.txt";
    p.entries.push_back(tooLong);
    p.entries.push_back(plain);
    p.activeIndex = 1;
    ProjectWriteResult w = formatProjectFile(p);
    // Both the 260-character path and the 300-character folder are left out, and the output holds
    // the header plus one 340-byte entry.
    EXPECT_EQ(w.skippedEntries, 1);
    EXPECT_TRUE(w.folderSkipped);
    EXPECT_EQ(w.bytes.size(), 316u + 340);
    ProjectFile back = parseProjectFile(w.bytes).project;
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].path, "/b.txt");
    // The active index moves from 1 to 0 because the entry before it was dropped.
    EXPECT_EQ(back.activeIndex, 0);
    // A parsed result formats back to the same bytes.
    EXPECT_EQ(formatProjectFile(back).bytes, w.bytes);
}

TEST(RecoveryIndex, ReadsAHandMadeIndexAndWritesTheSameBytes) {
    const std::string bytes = fixture("Tirn1A2B.REC");
    RecoveryReadResult r = parseRecoveryIndex(bytes);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_TRUE(r.entries[0].untitled);
    EXPECT_EQ(r.entries[0].name, "Untitled1.txt");
    EXPECT_EQ(r.entries[0].autName, "1A2B0000.AUT");
    ASSERT_TRUE(r.entries[0].coding);
    EXPECT_EQ(*r.entries[0].coding, (SavedCoding{CharacterCode::Utf8, true, ReturnCode::LF}));
    EXPECT_EQ(r.entries[1].name, "/home/u/a.txt");
    // coding is optional per entry; the second entry has none and still round-trips.
    EXPECT_FALSE(r.entries[1].coding);
    EXPECT_EQ(formatRecoveryIndex(r.entries), bytes);
}

TEST(RecoveryIndex, HostileIndexCannotNameOtherFiles) {
    RecoveryReadResult r = parseRecoveryIndex(fixture("hostile.REC"));
    EXPECT_EQ(r.rejected, 1);   // "../../x.AUT"
    ASSERT_EQ(r.entries.size(), 1u);
    // The 261-character name is kept whole; only the copy name is checked against the folder.
    EXPECT_EQ(r.entries[0].name, std::string(261, 'N'));
    EXPECT_TRUE(parseRecoveryIndex("").entries.empty());
    // Empty or three-byte input yields no entries instead of an error.
    EXPECT_TRUE(parseRecoveryIndex(std::string("\x05\0\0", 3)).entries.empty());
}

TEST(RecoveryIndex, FileNames) {
    EXPECT_EQ(recoveryIndexName(0x1a2b), "Tirn1A2B.REC");
    // The counter is written in decimal: 42 gives "0042".
    EXPECT_EQ(autoSaveFileName(0xBEEF, 42), "BEEF0042.AUT");
    EXPECT_EQ(instanceIdOfIndexName("Tirn00FF.REC"), 0xFFu);
    // Rejected: lower-case hex, three digits, a wrong prefix and trailing characters.
    for (const char* bad : {"Tirn00ff.REC", "Tirn00F.REC", "xirn00FF.REC", "Tirn00FF.REC~"})
        EXPECT_FALSE(instanceIdOfIndexName(bad)) << bad;
    // Copy names are refused if they hold a separator, lower-case or non-hex characters, or the
    // wrong digit count.
    for (const char* bad : {"../0000001.AUT", "ABCD00x1.AUT", "abcd0001.AUT", "ABCD0001.AUT/", "/ABCD001.AUT"})
        EXPECT_FALSE(isAutoSaveFileName(bad)) << bad;
}

TEST(FileTimes, LinuxTimesBecomeFileTimes) {
    // The Unix epoch maps to this tick count, and each second adds 10,000,000 ticks.
    EXPECT_EQ(fileTimeFromTimespec({0, 0}), 116444736000000000ull);
    timespec t{1700000000, 123456789};
    const FileTime ft = fileTimeFromTimespec(t);
    EXPECT_EQ(ft, 116444736000000000ull + 1700000000ull * 10000000 + 1234567);
    const timespec back = timespecFromFileTime(ft);
    EXPECT_EQ(back.tv_sec, t.tv_sec);
    // 123456789 ns is 1234567 ticks; the last two digits are lost, so the way back gives
    // 123456700.
    EXPECT_EQ(back.tv_nsec, 123456700);
    // The two 32-bit halves recombine into the same value.
    EXPECT_EQ(makeFileTime(lowPart(ft), highPart(ft)), ft);
}

}  // namespace
}  // namespace tirn::userdata
