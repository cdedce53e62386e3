// Every code x every return code x byte-order mark or not x final line end or
// not: a file read and written back with the default choices is unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "doc_test_support.h"

namespace tirn {
namespace {

using testing::DocEnv;
using testing::iconvText;
using testing::readFile;
using testing::ScratchDir;
using testing::writeFile;

struct CodeCase {
    const char* name;
    const char* iconvName;  // how the file's text is made
    int code;               // what the editor must find (its stored number)
    const char* bom;        // the code's byte-order mark, or null
};

const CodeCase kCodes[] = {
    {"sjis", "CP932", 0, nullptr},
    {"euc", "EUC-JP", 1, nullptr},
    {"jis", "ISO-2022-JP", 2, nullptr},
    {"utf16le", "UTF-16LE", 10, "\xFF\xFE"},
    {"utf16be", "UTF-16BE", 11, "\xFE\xFF"},
    {"utf8", "UTF-8", 12, "\xEF\xBB\xBF"},
};

const char* kEols[] = {"\r\n", "\n", "\r"};

// Japanese and ASCII, an empty line, a surrogate pair for the Unicode codes.
std::vector<std::string> linesFor(const CodeCase& c) {
    std::vector<std::string> lines = {"日本語のテキスト、漢字とかな。", "plain ASCII line", "",
                                      "混在 mixed テキスト 123"};
    if (c.code >= 10) lines.push_back("emoji \xF0\x9F\x98\x80 and é");
    return lines;
}

TEST(RoundTrip, EveryCodeReturnCodeBomAndFinalLineEndComesBackByteForByte) {
    ScratchDir dir;
    DocEnv de;
    de.env.settings.eucRead = true;  // EUC is recognised only when asked for
    int cases = 0;
    for (const CodeCase& c : kCodes) {
        for (const char* eol : kEols) {
            for (bool bom : {false, true}) {
                if (bom && !c.bom) continue;
                for (bool finalEol : {false, true}) {
                    std::string text;
                    std::vector<std::string> lines = linesFor(c);
                    for (size_t i = 0; i < lines.size(); ++i) {
                        text += lines[i];
                        if (i + 1 < lines.size() || finalEol) text += eol;
                    }
                    std::string bytes = (bom ? std::string(c.bom) : "") + iconvText(text, "UTF-8", c.iconvName);
                    std::string label = std::string(c.name) + (bom ? " bom" : "") +
                                        (finalEol ? " final-eol " : " ") + (eol[0] == '\n' ? "LF" : eol[1] ? "CRLF" : "CR");
                    std::string in = dir / "in.txt", out = dir / "out.txt";
                    writeFile(in, bytes);
                    Document doc(de.env);
                    // UTF-16 without a mark cannot be recognised: the open dialog names it.
                    const CodeChoice choice = !bom && c.code == 10 ? CodeChoice::Unicode : !bom && c.code == 11 ? CodeChoice::UnicodeBE : CodeChoice::Default;
                    ASSERT_TRUE(doc.openDocument(in, choice)) << label;
                    EXPECT_EQ(storedNumber(doc.characterCode), c.code) << label;
                    EXPECT_EQ(doc.writeBom, bom) << label;
                    EXPECT_FALSE(doc.readOnly()) << label;
                    ASSERT_TRUE(doc.saveDocument(out)) << label;
                    EXPECT_EQ(readFile(out), bytes) << label;
                    ++cases;
                }
            }
        }
    }
    EXPECT_EQ(cases, 6 * 3 * 2 + 3 * 3 * 2);
}

TEST(RoundTrip, EndOfFileMarkAndEdgeFiles) {
    ScratchDir dir;
    DocEnv de;
    struct Case { std::string bytes; bool addEof; };
    const Case cases[] = {
        {"", false},
        {"a\r\nb", false},
        {"a\r\n", false},
        {"\r\n\r\n", false},
        {"a\nb\rc\n\rd", false},      // LF and CR mixed: each line keeps its own
        {"a\r\nb\x1A", true},         // the EOF mark comes back with AddEOF
        {"a\x1A" "b\n", false},        // a 0x1A inside the text is an ordinary byte
        {std::string("nul\0byte\n", 9), false},
        {"\x82\xa0\x82\n\x82", false},  // lone lead bytes stay as they were
        {"\xff\xfe", false},           // only a byte-order mark: UTF-16 with no text
    };
    for (const Case& c : cases) {
        de.env.settings.addEof = c.addEof;
        std::string in = dir / "edge.txt", out = dir / "edge.out";
        writeFile(in, c.bytes);
        Document doc(de.env);
        ASSERT_TRUE(doc.openDocument(in));
        ASSERT_TRUE(doc.saveDocument(out));
        EXPECT_EQ(readFile(out), c.bytes);
    }
    // A file with any CRLF line is a CRLF file: its stray LF lines are written with CRLF.
    writeFile(dir / "mixed.txt", "a\nb\r\nc");
    Document doc(de.env);
    ASSERT_TRUE(doc.openDocument(dir / "mixed.txt"));
    EXPECT_EQ(doc.returnCode, ReturnCode::CRLF);
    ASSERT_TRUE(doc.saveDocument(dir / "mixed.out"));
    EXPECT_EQ(readFile(dir / "mixed.out"), "a\r\nb\r\nc");
}

}  // namespace
}  // namespace tirn
