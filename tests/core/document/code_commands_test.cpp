// The character-code and return-code commands and the Kanji-code check.
#include <gtest/gtest.h>

#include "core/document/document.h"
#include "doc_test_support.h"

namespace tirn {
namespace {

using testing::DocEnv;

// One ASCII line is moved through EUC, ANSI and UTF-8 in turn. Once the line holds "é" as the
// UTF-8 bytes C3 A9, the switch back to Ansi must be refused and the document must stay Utf8.
TEST(CodeCommands, CodeAndReturnCodeChanges) {
    DocEnv de;
    Document doc(de.env);
    doc.newDocument();
    doc.lines().setContent(doc.lines().first(), "ascii only");
    de.host.answers = {IdNo, IdNo, IdNo};  // no Kanji-code checks
    ASSERT_TRUE(doc.setCharacterCode(CharacterCode::Euc, true));
    EXPECT_EQ(doc.returnCode, ReturnCode::LF);            // "EUC-JP (EOL=LF)"
    ASSERT_TRUE(doc.setCharacterCode(CharacterCode::Ansi));
    EXPECT_EQ(doc.returnCode, ReturnCode::Default);           // leaving EUC drops its LF
    ASSERT_TRUE(doc.setCharacterCode(CharacterCode::Utf8));   // ASCII text may change family
    EXPECT_EQ(doc.memoryForm(), MemoryForm::Utf8);
    doc.lines().setContent(doc.lines().first(), "\xc3\xa9");
    EXPECT_FALSE(doc.setCharacterCode(CharacterCode::Ansi));
    EXPECT_EQ(doc.characterCode, CharacterCode::Utf8);
}

// Each pass uses its own folder and environment, so the two byte orders do not share a file or
// scripted answers.
TEST(CodeCommands, TurningATextIntoUtf16WritesAMarkSoItReadsBack) {
    using testing::ScratchDir;
    for (CharacterCode code : {CharacterCode::Unicode, CharacterCode::UnicodeBE}) {
        ScratchDir dir;
        DocEnv de;
        // A file with no mark opens as Utf8 with writeBom off. Only the code change can make the
        // save write a mark.
        testing::writeFile(dir / "a.txt", "caf\xc3\xa9\n");   // UTF-8 without a mark
        Document doc(de.env);
        ASSERT_TRUE(doc.openDocument(dir / "a.txt"));
        ASSERT_EQ(doc.characterCode, CharacterCode::Utf8);
        ASSERT_FALSE(doc.writeBom);
        ASSERT_TRUE(doc.setCharacterCode(code));
        ASSERT_TRUE(doc.saveDocument(dir / "a.txt"));
        // The expected mark follows the byte order: FF FE for Unicode, FE FF for UnicodeBE.
        const std::string mark = code == CharacterCode::Unicode ? "\xFF\xFE" : "\xFE\xFF";
        EXPECT_EQ(testing::readFile(dir / "a.txt").substr(0, 2), mark);
        // A second document reopens the saved file, so the code is found again from the mark and
        // the content comes back as the same UTF-8 bytes.
        Document again(de.env);
        ASSERT_TRUE(again.openDocument(dir / "a.txt"));
        EXPECT_EQ(again.characterCode, code);
        EXPECT_EQ(again.lines().first()->content(), "caf\xc3\xa9");
    }
}

TEST(CodeCommands, TheCodePickedAfterASaveIsTheCodeTheNextSaveWrites) {
    using testing::ScratchDir;
    ScratchDir dir;
    DocEnv de;
    de.env.settings = DocumentSettings::defaults(932);
    testing::writeFile(dir / "a.txt", "\x93\xfa\x96\x7b\r\n");   // 日本 in Shift_JIS
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "a.txt"));
    ASSERT_TRUE(doc.saveDocument(dir / "a.txt"));   // the first save fixes the save code
    de.host.answers = {IdNo};                        // no Kanji-code check
    // The expected file holds the two-byte pair between the ESC $ B and ESC ( B escapes and keeps
    // the CR LF the original line had.
    ASSERT_TRUE(doc.setCharacterCode(CharacterCode::Jis));
    ASSERT_TRUE(doc.saveDocument(dir / "a.txt"));
    EXPECT_EQ(testing::readFile(dir / "a.txt"), "\x1b$BF|K\\\x1b(B\r\n");
}

TEST(CodeCommands, KanjiCodeCheckFindsJisAndEucHeldAsBytes) {
    // For each case, text is the bytes put into the document, converted is the text expected after
    // the check, and found is the code name the message must quote. A null found means nothing
    // should change.
    struct Case { std::string text; std::string converted; const char* found; };
    const Case cases[] = {
        {"\x1b$BF|K\\\x1b(B\nabc", "\x93\xfa\x96\x7b\nabc", "\"JIS\""},
        {"\xc6\xfc\xcb\xdc", "\x93\xfa\x96\x7b", "\"EUC\""},
        {"\x93\xfa\x96\x7b", "", nullptr},  // already right
    };
    for (const Case& c : cases) {
        DocEnv de;
        Document doc(de.env);
        doc.newDocument();
        // With no "\n", find gives npos, so substr keeps the whole text as the only line.
        doc.lines().setContent(doc.lines().first(), c.text.substr(0, c.text.find('\n')));
        if (c.text.find('\n') != std::string::npos) doc.lines().appendText(c.text.substr(c.text.find('\n') + 1));
        // Both scripted Yes answers accept whatever the check asks, so a detected code is
        // converted.
        de.host.answers = {IdYes, IdYes};
        doc.checkKanjiCode();
        if (!c.found) {
            EXPECT_EQ(de.host.shown.back().text, "The Kanji code of this text should be correct.");
            continue;
        }
        EXPECT_NE(de.host.shown.back().text.find(c.found), std::string::npos);
        std::string all;
        // Lines are joined with "\n" only between them, matching how converted is written.
        for (Line* l = doc.lines().first(); l; l = l->next()) all += std::string(l->content()) + (l->next() ? "\n" : "");
        EXPECT_EQ(all, c.converted);
        EXPECT_TRUE(doc.modified());
    }
}

}  // namespace
}  // namespace tirn
