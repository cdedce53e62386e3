// The file dialogs' preview on fixtures of every code, on both code pages:
// conversion by the opening detection, the notes, the cut and binary files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/app/string_table.h"
#include "core/files/file_preview.h"
#include "tests/core/document/doc_test_support.h"

namespace tirn::files {
namespace {

const std::string kFixtures = std::string(TIRN_FIXTURES) + "/files/";
const std::string kFirstLine = "日本語のテキスト、漢字とかな。";

DocumentSettings japanese() {
    DocumentSettings s = DocumentSettings::defaults(932);
    s.eucRead = true;  // EUC-JP is a native code here
    return s;
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(FilePreview, EveryCodeOnCodePage932) {
    struct Case {
        const char* file;
        CodeChoice choice;
        const char* note;
    } cases[] = {
        {"sjis_crlf.txt", CodeChoice::Default, ""},       {"euc_lf.txt", CodeChoice::Default, "(EUC)"},
        {"euc_lf.txt", CodeChoice::Euc, "(EUC)"},         {"jis_lf.txt", CodeChoice::Default, "(JIS)"},
        {"jis_lf.txt", CodeChoice::Jis, "(JIS)"},         {"utf16le_bom.txt", CodeChoice::Default, "(UCS2)"},
        {"utf16be_bom.txt", CodeChoice::Default, "(UCS2)"}, {"utf8_bom.txt", CodeChoice::Default, "(UTF8)"},
        {"utf8_cr.txt", CodeChoice::Utf8, ""},            // forced by the list: no note
    };
    for (const Case& c : cases) {
        const std::string path = kFixtures + c.file;
        const Preview p = previewFile(path, c.choice, japanese());
        ASSERT_TRUE(p.readable) << c.file;
        EXPECT_EQ(firstLine(p.text), kFirstLine) << c.file;
        EXPECT_EQ(p.info, std::to_string(testing::readFile(path).size()) + " bytes " + c.note) << c.file;
    }
    // A choice that rules the file's code out leaves its bytes unconverted.
    EXPECT_NE(firstLine(previewFile(kFixtures + "euc_lf.txt", CodeChoice::Jis, japanese()).text), kFirstLine);
}

TEST(FilePreview, CodePage1252KeepsBytesButReadsUnicode) {
    const DocumentSettings western = DocumentSettings::defaults(1252);
    // Unicode files read as the document would hold them.
    EXPECT_EQ(firstLine(previewFile(kFixtures + "utf16le_bom.txt", CodeChoice::Default, western).text), kFirstLine);
    // EUC has no form of its own here: its bytes show as the code page's letters.
    const Preview euc = previewFile(kFixtures + "euc_lf.txt", CodeChoice::Default, western);
    EXPECT_EQ(euc.text.substr(0, 4), testing::iconvText("\xC6\xFC", "CP1252", "UTF-8"));
    EXPECT_EQ(euc.info.find("(EUC)"), std::string::npos);
}

TEST(FilePreview, ReadsAtMostWhatItShowsUpToTheLastLineEnd) {
    testing::ScratchDir dir;
    std::string big;
    while (big.size() < 5000) big += "0123456789 abcdefghij 0123456789 abcdefghij\n";  // 44 bytes a line
    big.resize(5000);
    testing::writeFile(dir / "big.txt", big);
    const Preview p = previewFile(dir / "big.txt", CodeChoice::Default, japanese());
    EXPECT_EQ(p.info, "5000 bytes ");
    const size_t lastLf = big.rfind('\n', kPreviewBytes - 1);
    EXPECT_EQ(p.text, big.substr(0, lastLf + 1));  // cut after the last line end among them

    // A short file without a final line end keeps its last line.
    testing::writeFile(dir / "short.txt", "one\ntwo");
    EXPECT_EQ(previewFile(dir / "short.txt", CodeChoice::Default, japanese()).text, "one\ntwo");
}

TEST(FilePreview, BinaryBytesEndTheTextAndOddFilesShowNothing) {
    testing::ScratchDir dir;
    testing::writeFile(dir / "bin", std::string("ELF\tok\n\x01\x02rest", 13));
    EXPECT_EQ(previewFile(dir / "bin", CodeChoice::Default, japanese()).text, "ELF\tok\n");
    testing::writeFile(dir / "ff", "ab\xFF" "cd");
    EXPECT_EQ(previewFile(dir / "ff", CodeChoice::Default, DocumentSettings::defaults(1252)).text, "ab");

    EXPECT_FALSE(previewFile(dir / "missing", CodeChoice::Default, japanese()).readable);
    EXPECT_FALSE(previewFile(dir.path(), CodeChoice::Default, japanese()).readable);  // a folder
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(previewFile(dir / "fifo", CodeChoice::Default, japanese()).readable);  // never blocks
    EXPECT_FALSE(previewFile("/dev/zero", CodeChoice::Default, japanese()).readable);
}

}  // namespace
}  // namespace tirn::files
