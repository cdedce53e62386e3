// Detection (scanText) must decide exactly what opening a file (readText)
// decides, and a consumer taking runs of the file's own bytes must get the
// same lines: every fixture and a set of awkward inputs, under every code choice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_reader.h"
#include "core/platform/file_source.h"

namespace tirn {
namespace {

// Reads the whole file in binary mode, so CR bytes, NULs and a final 0x1A arrive unchanged and the
// reader sees exactly the bytes on disk.
std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every combination of code choice, detection switches and code page.
std::vector<ReadOptions> allOptions() {
    // Builds 7 code choices × 8 switch patterns × 2 code pages, which gives 112 option sets; every
    // case below runs through all of them.
    std::vector<ReadOptions> all;
    for (int choice = 1; choice <= 7; ++choice)
        for (int bits = 0; bits < 8; ++bits)
            for (int cp : {932, 1252}) {
                ReadOptions o;
                o.codeChoice = fromStoredNumber<CodeChoice>(choice);
                // The three low bits of bits turn eucRead, jisRead and utf8Read on and off, so all
                // eight on/off combinations are covered.
                o.eucRead = bits & 1;
                o.jisRead = bits & 2;
                o.utf8Read = bits & 4;
                o.ansiCodePage = cp;
                all.push_back(o);
            }
    return all;
}

// Takes runs of the file's bytes where the reader hands them over and splits
// them by the rule it promises, so that its lines can be set beside a list's.
class RawSplitter : public LineConsumer {
public:
    // Collects lines from line() and rawLines() alike, so the final vector can be compared with
    // the LineList whichever way the reader handed them over.
    std::vector<std::string> lines;
    size_t runs = 0;
    bool line(std::string_view content) override {
        lines.emplace_back(content);
        return true;
    }
    // When the reader starts over, for example after a guessed code is proven wrong, the lines
    // from the abandoned pass are dropped, so only the final pass is compared.
    void restart() override { lines.clear(); }
    void formKnown(MemoryForm) override {}
    // Returning true asks the reader to pass runs of raw bytes to rawLines.
    bool takesRawLines() const override { return true; }
    // Each of CR LF, CR CR LF, a lone LF and a lone CR ends a line. For example, "a\r\r\nb\rc"
    // splits into "a", "b" and "c".
    bool rawLines(std::string_view bytes, bool last) override {
        ++runs;
        size_t start = 0;
        for (size_t i = 0; i < bytes.size();) {
            if (bytes[i] != '\n' && bytes[i] != '\r') {
                ++i;
                continue;
            }
            lines.emplace_back(bytes.substr(start, i - start));
            // CR LF is tested before CR CR LF, and only then is a single byte taken. At a CR
            // followed by CR LF, the two-byte test sees "\r\r" and fails, and the three-byte test
            // matches.
            i += bytes.substr(i, 2) == "\r\n" ? 2 : bytes.substr(i, 3) == "\r\r\n" ? 3 : 1;
            start = i;
        }
        // Only the last run keeps its tail after the final break as a line, even when that tail is
        // empty; so "abc\n" gives "abc" and then "".
        if (last) lines.emplace_back(bytes.substr(start));
        // Any other run must end just after a line break. Otherwise one line would be split across
        // two runs and counted as two.
        EXPECT_TRUE(last || start == bytes.size()) << "a run ends inside a line";
        return true;
    }
};
// Summed over every case and checked at the end of AwkwardInputs, so the test fails if the raw
// hand-over is never exercised.
size_t rawRuns = 0;  // over all cases: the hand-over is not left untried

void expectSameDecisions(const std::string& name, const std::string& bytes) {
    Document keepHeap;  // the line heap lives while a document does
    for (const ReadOptions& o : allOptions()) {
        // The trace names the input and the full option set, so a failure shows which of the 112
        // combinations disagreed.
        SCOPED_TRACE(name + " choice " + std::to_string(storedNumber(o.codeChoice)) + " euc " + std::to_string(o.eucRead) +
                     " jis " + std::to_string(o.jisRead) + " utf8 " + std::to_string(o.utf8Read) + " cp " +
                     std::to_string(o.ansiCodePage));
        LineList list;
        // Each pass gets its own source over the same bytes, so no pass starts where another one
        // stopped.
        MemorySource readSource(bytes), scanSource(bytes);
        ReadOutcome read = readText(readSource, o, list);
        // scanText fills no list, yet the lineCount it reports must equal the number of lines
        // readText actually stored.
        ReadOutcome scan = scanText(scanSource, o);
        ASSERT_TRUE(read.ok);
        ASSERT_TRUE(scan.ok);
        EXPECT_EQ(scan.characterCode, read.characterCode);
        EXPECT_EQ(scan.hadBom, read.hadBom);
        EXPECT_EQ(scan.crlfLines, read.crlfLines);
        EXPECT_EQ(scan.lfLines, read.lfLines);
        EXPECT_EQ(scan.crLines, read.crLines);
        EXPECT_EQ(scan.cutLines, read.cutLines);
        EXPECT_EQ(scan.lostCharacters, read.lostCharacters);
        EXPECT_EQ(scan.lineCount, list.lineCount());
        EXPECT_EQ(read.lineCount, list.lineCount());

        RawSplitter raw;
        MemorySource rawSource(bytes);
        // The same bytes go to a raw-taking consumer. Its code decision and its cut and lost
        // counts must match readText's.
        const ReadOutcome rawRead = readTextLines(rawSource, o, raw);
        ASSERT_TRUE(rawRead.ok);
        EXPECT_EQ(rawRead.characterCode, read.characterCode);
        EXPECT_EQ(rawRead.cutLines, read.cutLines);
        EXPECT_EQ(rawRead.lostCharacters, read.lostCharacters);
        std::vector<std::string> listed;
        for (size_t n = 0; n < list.lineCount(); ++n) listed.emplace_back(list.lineAt(n)->content());
        // On a mismatch the message shows both line counts, which is often enough to spot an extra
        // or missing empty line.
        EXPECT_TRUE(raw.lines == listed) << raw.lines.size() << " lines against " << listed.size();
        rawRuns += raw.runs;
    }
}

TEST(ScanMatchesRead, EveryFixture) {
    size_t files = 0;
    // TIRN_FIXTURES is a string literal joined at compile time with "/files".
    for (const auto& entry : std::filesystem::directory_iterator(TIRN_FIXTURES "/files")) {
        if (!entry.is_regular_file()) continue;
        expectSameDecisions(entry.path().filename().string(), slurp(entry.path()));
        ++files;
    }
    // Stops an empty fixture folder from letting the test pass without checking anything.
    EXPECT_GT(files, 0u);
}

TEST(ScanMatchesRead, AwkwardInputs) {
    const std::string longLine(70000, 'x');
    // 65533 single bytes followed by two double-byte pairs, so the pairs fall across the cut
    // length probed here.
    const std::string longKanji = std::string(65533, 'a') + "\x88\x9f\x88\x9f" + "\r\n";
    // Two characters that read as EUC, then FF FE FD, which end the early EUC guess on the second
    // line.
    const std::string eucThenBad = "\xa4\xa2\xa4\xa4\n\xff\xfe\xfd\n";
    // Holds the ISO-2022 escapes ESC $ B and ESC ( B around one character, then the SO and SI
    // shift bytes 0E and 0F.
    const std::string jis = "a\x1b$B$\"\x1b(B\r\nb\x0e\x31\x0f\n";
    std::string asciiLines;  // more than the reader's window
    while (asciiLines.size() < 300000) asciiLines += std::string(60, 'a') + "\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut line", longLine},
        {"line at the limit", std::string(65534, 'y') + "\n" + "z"},
        {"kanji across the limit", longKanji},
        {"EUC proved wrong early (re-read)", eucThenBad},
        {"EUC then valid", "\xa4\xa2\n\xa4\xa4\xa4\xa6\n\xb0\xa1\n"},
        {"EUC JIS X 0212", "\x8f\xb0\xa1\n\xa4\xa2\n"},
        {"JIS and shift bytes", jis},
        {"bad JIS escape", "\x1b$Zxx\n\x1b$B$\"\x1b(B\n"},
        {"CR CR LF and lone CR", "a\r\r\nb\rc\n\r"},
        {"EOF mark", "abc\n\x1a"},
        {"UTF-8 valid", "caf\xc3\xa9\n\xe6\x97\xa5\n"},
        {"UTF-8 then invalid", "caf\xc3\xa9\n\xc3\n"},
        {"UTF-16 LE odd byte", std::string("\xff\xfe" "a\0\n\0b", 7)},
        {"UTF-16 BE long", "\xfe\xff" + std::string(140000, '\x30')},
        {"NUL bytes", std::string("a\0b\n\0", 5)},
        {"vertical tab and form feed", "a\x0b\x0c\x1b\n\x0b"},
        {"UTF-8 four-byte character first", "\xf0\x9f\x98\x80 \xe6\x97\xa5\n\xe6\x97\xa5\xe6\x97\xa5\n"},
        {"ASCII then UTF-8", asciiLines + "\xe6\x97\xa5\n"},
        {"Shift_JIS after ASCII", asciiLines + "\x93\xfa\x96\x7b\r\nz"},
        {"EUC after ASCII", asciiLines + "\xa4\xa2\xa4\xa4\n"},
        {"JIS after ASCII", asciiLines + jis},
        {"lone CRs only", "a\rb\r\rc"},
        {"cut line after a window", std::string(300000, 'c') + "\n" + std::string(70000, 'd') + "\n"},
    };
    for (const auto& c : cases) expectSameDecisions(c.name, c.bytes);
    // At least one run must have reached rawLines over all the cases.
    EXPECT_GT(rawRuns, 0u);
}

}  // namespace
}  // namespace tirn
