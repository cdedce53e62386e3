// Copying, cutting and pasting through the host's clipboard in both memory
// forms, appending, deleting selections and the undo steps they make.
#include <random>

#include "core/editing/code_page_tables.h"
#include "core/platform/code_page.h"
#include "editing_fixture.h"
#include "tests/support/fake_host.h"

namespace tirn::editing {
namespace {

class ClipboardTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        env.host = &host;
        hooks.beep = [this] { host.beep(); };
    }
    void select(UndoPos a, UndoPos b) {
        ed->selection() = {};
        ed->selection().active = true;
        ed->selection().anchor = a;
        ed->selection().other = b;
        ed->setCaret(b);
    }
    std::string clip() { return host.clipboardText().value_or("<none>"); }

    testing::FakeHost host;
};

// "あいう" in Shift_JIS and in UTF-8.
const std::string kSjis = "\x82\xa0\x82\xa2\x82\xa4";
const std::string kUtf8 = "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86";

TEST_F(ClipboardTest, CopyGivesUtf8WithNewlinesInBothForms) {
    struct Case {
        std::vector<std::string> lines;
        int codePage;
        bool utf8;
    };
    const Case cases[] = {{{"x" + kSjis, "yz"}, 932, false}, {{"x" + kUtf8, "yz"}, 932, true}};
    for (const Case& c : cases) {
        open(c.lines, c.codePage);
        if (c.utf8) doc->characterCode = CharacterCode::Utf8;
        select({0, 1}, {1, 1});
        EXPECT_TRUE(ed->copy());
        // The copy offers its bytes: their UTF-8 is made when first read.
        EXPECT_FALSE(host.Host::clipboardOffer()->made());
        EXPECT_EQ(clip(), kUtf8 + "\ny");
        EXPECT_TRUE(ed->selection().active);  // copying keeps the selection
    }
}

TEST_F(ClipboardTest, PasteConvertsLineEndsAndLeavesOutWhatTheCodePageLacks) {
    open({"ab"}, 932);
    ed->setCaret({0, 1});
    host.setClipboardText(kUtf8 + "\r\n1\r2\n\xe2\x82\xac");  // the euro sign has no Shift_JIS form
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "a" + kSjis + "\n1\n2\nb");
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(ed->caret(), (UndoPos{3, 0}));
    ed->undo();
    EXPECT_EQ(text(), "ab");
    EXPECT_FALSE(doc->modified());
}

std::string utf8Of(uint32_t cp) {
    std::string u;
    if (cp < 0x80) {
        u += char(cp);
    } else if (cp < 0x800) {
        u += char(0xC0 | cp >> 6);
        u += char(0x80 | (cp & 0x3F));
    } else {
        u += char(0xE0 | cp >> 12);
        u += char(0x80 | (cp >> 6 & 0x3F));
        u += char(0x80 | (cp & 0x3F));
    }
    return u;
}

// The clipboard's tables convert every character exactly as iconv does, and
// leave out (rather than "?") what the code page lacks.
TEST(CodePageTablesTest, EveryCharacterConvertsAsIconvDoes) {
    for (const int codePage : {932, 1252}) {
        const CodePageTables& tables = CodePageTables::of(codePage);
        CodePageConverter conv(codePage);
        std::vector<std::string> codes;
        for (int b = 0; b < 256; ++b) codes.push_back(std::string(1, char(b)));
        if (codePage == 932)
            for (int lead = 0x81; lead <= 0xFC; ++lead)
                for (int trail = 0x40; trail <= 0xFC; ++trail) codes.push_back({char(lead), char(trail)});
        for (const std::string& code : codes) {
            std::string mine, theirs;
            tables.toUtf8(code, mine);
            conv.toUtf8(code, theirs);
            ASSERT_EQ(mine, theirs) << codePage << " " << int(uint8_t(code[0]));
        }
        for (uint32_t cp = 1; cp < 0x10000; ++cp) {
            if (cp >= 0xD800 && cp <= 0xDFFF) continue;
            const std::string utf8 = utf8Of(cp);
            std::string mine, theirs;
            const size_t lost = tables.fromUtf8(utf8, mine);
            if (conv.fromUtf8(utf8, theirs) == 0) {
                EXPECT_EQ(lost, 0u) << codePage << " U+" << std::hex << cp;
                EXPECT_EQ(mine, theirs) << codePage << " U+" << std::hex << cp;
            } else {
                EXPECT_EQ(lost, 1u) << codePage << " U+" << std::hex << cp;
                EXPECT_EQ(mine, "") << codePage << " U+" << std::hex << cp;
            }
        }
        // Bytes that are not UTF-8 are left out and counted too.
        std::string out;
        EXPECT_EQ(tables.fromUtf8("a\xC3" "b\xE3\x81", out), 3u);
        EXPECT_EQ(out, "ab");
    }
}

// Whether the UTF-8 of a code-page text converts back to exactly its bytes:
// what decides if a copy may be pasted without the round trip.
TEST(CodePageTablesTest, ToUtf8TellsWhetherTheTextComesBackExactly) {
    struct Case {
        int codePage;
        std::string bytes;
        bool reversible;
    };
    const Case cases[] = {
        {932, "abc" + kSjis + "\xb1", true},  // ASCII, pairs and a half-width kana
        {932, "a\x82", false},                 // a lead byte without its trail
        {932, "\xed\x40", false},             // a duplicate code: it comes back as its twin
        {932, "\x85\x40", false},             // a pair that decodes to nothing
        {1252, "caf\xe9 \x80", true},
        {1252, "\x81", false},                 // undefined in 1252
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(CodePageTables::of(c.codePage).toUtf8(c.bytes, out), c.reversible) << c.codePage << " " << c.bytes;
        std::string back;
        CodePageTables::of(c.codePage).fromUtf8(out, back);
        EXPECT_EQ(back == c.bytes, c.reversible) << c.codePage << " " << c.bytes;
    }
}

// The check a copy makes without converting says what the conversion would:
// random texts of ASCII runs (past an SSE width), CRs, lead and trail bytes,
// duplicate and undefined codes, in both code pages, with and without CRs
// counting against the round trip.
TEST(CodePageTablesTest, RoundTripCheckAgreesWithTheConversion) {
    const std::string pieces[] = {"a",  "abcdefghijklmnopqrstu", "\r", "\n", kSjis, "\xb1", "\x82",
                                  "\xed\x40", "\x85\x40", "\x81", "\xe9", "\x80", "\xfd", "\x40", "\x82\x0a"};
    std::mt19937 random(7);
    int irreversible = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string bytes;
        const int count = int(random() % 12);
        for (int k = 0; k < count; ++k) bytes += pieces[random() % std::size(pieces)];
        for (const int codePage : {932, 1252})
            for (const bool crMended : {false, true}) {
                std::string ignored;
                const bool converted = CodePageTables::of(codePage).toUtf8(bytes, ignored, crMended);
                EXPECT_EQ(CodePageTables::of(codePage).roundTrips(bytes, crMended), converted)
                    << codePage << " " << crMended << " " << bytes;
                irreversible += !converted;
            }
    }
    EXPECT_GT(irreversible, 1000);  // the mix reaches both answers
}

// The conversions a character at a time through iconv: what the tables give
// for long texts, where runs of ASCII, blocks and line ends go their own ways.
std::string referenceToUtf8(CodePageConverter& conv, std::string_view bytes, MemoryForm form) {
    std::string out;
    for (size_t i = 0; i < bytes.size();) {
        const size_t len = std::max<size_t>(1, charLength(bytes, i, form));
        conv.toUtf8(bytes.substr(i, len), out);
        i += len;
    }
    return out;
}

size_t referenceFromUtf8(CodePageConverter& conv, std::string_view utf8, std::string& out) {
    size_t dropped = 0;
    for (size_t i = 0; i < utf8.size();) {
        const size_t len = std::max<size_t>(1, charLength(utf8, i, MemoryForm::Utf8));
        std::string one;
        if (conv.fromUtf8(utf8.substr(i, len), one) == 0) out += one;
        else ++dropped;
        i += len;
    }
    return dropped;
}

// Where two long texts first differ (npos when they are the same): a failure
// names a place rather than printing megabytes.
size_t firstDifference(std::string_view a, std::string_view b) {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return ia == a.end() && ib == b.end() ? std::string_view::npos : size_t(ia - a.begin());
}

// Between the characters: runs of ASCII below 0x40 (never a trail byte) of
// every length from none to past two SSE widths, some with line ends.
std::string filler(size_t k) {
    static const std::string kRun = "0123456789 !\"#$%&'()*+,-./:;<=>?0123456789";
    std::string run = kRun.substr(0, k % 37);
    if (k % 11 == 3) run += "\r\n";
    if (k % 13 == 5) run += "\r";
    if (k % 17 == 7) run += "\n\r\r\n";
    return run;
}

TEST(CodePageTablesTest, LongTextsConvertAsTheirCharactersDo) {
    for (const int codePage : {932, 1252}) {
        SCOPED_TRACE(codePage);
        const CodePageTables& tables = CodePageTables::of(codePage);
        CodePageConverter conv(codePage);
        const MemoryForm form = codePage == 932 ? MemoryForm::ShiftJis : MemoryForm::SingleByte;

        // Every byte and every double-byte code (defined or not), a lead byte at the end.
        std::string bytes;
        size_t k = 0;
        for (int b = 1; b < 256; ++b) bytes += char(b) + filler(k++);
        if (codePage == 932)
            for (int lead = 0x81; lead <= 0xFC; ++lead)
                for (int trail = 0x40; trail <= 0xFC; ++trail) bytes += std::string{char(lead), char(trail)} + filler(k++);
        bytes += codePage == 932 ? "\x82" : "\x81";
        std::string mine;
        EXPECT_FALSE(tables.toUtf8(bytes, mine, true));  // CRs, unmapped codes, the lone lead
        EXPECT_EQ(firstDifference(mine, referenceToUtf8(conv, bytes, form)), std::string_view::npos);

        // Every character of the Basic Multilingual Plane (surrogates encoded
        // as if they were characters), U+FFFD, NUL, one beyond it, and
        // ill-formed UTF-8, with CR LF and lone CRs mended on the way.
        std::string utf8;
        k = 0;
        for (uint32_t cp = 0; cp < 0x10000; ++cp) utf8 += utf8Of(cp) + filler(k++);
        for (const char* bad : {"\xef\xbf\xbd", "\xf0\x9f\x98\x80", "\xc3", "\xe3\x81", "\xc0\x80", "\xe0\x80\x80",
                                "\x80", "\xff", "\xe3\x81\r\n", "\xf8\x88\x80\x80\x80"})
            utf8 += bad + filler(k++);
        utf8 += std::string("\0\xe3\x81", 3);  // a character cut off at the end
        std::string expected;
        const size_t expectedDropped = referenceFromUtf8(conv, withNewlineEnds(utf8), expected);
        mine.clear();
        EXPECT_EQ(tables.fromUtf8(utf8, mine, true), expectedDropped);
        EXPECT_EQ(firstDifference(mine, expected), std::string_view::npos);
        // Without mending the CRs go through as they are.
        expected.clear();
        mine.clear();
        EXPECT_EQ(tables.fromUtf8(utf8, mine), referenceFromUtf8(conv, utf8, expected));
        EXPECT_EQ(firstDifference(mine, expected), std::string_view::npos);
    }
}

// Line ends mended, in place or into a new string: CR LF and lone CRs anywhere
// in long texts, at the edges of sixteen-byte steps and at the very end.
TEST(ClipboardTextTest, LineEndsAreMendedInLongTexts) {
    const auto reference = [](std::string_view in) {
        std::string out;
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '\r') out += in[i];
            else if (out += '\n'; i + 1 < in.size() && in[i + 1] == '\n') ++i;
        }
        return out;
    };
    for (size_t k = 0; k < 40; ++k) {
        std::string text;
        for (size_t i = 0; i < 200; ++i) text += filler(k + i) + char('a' + i % 26);
        text += k % 2 ? "\r" : "\r\r\n";
        std::string mended = text;
        mendNewlineEnds(mended);
        EXPECT_EQ(mended, reference(text)) << k;
        EXPECT_EQ(withNewlineEnds(text), mended) << k;  // the same into a new string
    }
}

// Held bytes on the clipboard compare with a text a block at a time, as
// their UTF-8 would, without making it: pairs cut by the block's end, a
// difference at the very end, texts one character shorter or longer.
TEST(ClipboardTextTest, HeldTextComparesWithoutMakingItsUtf8) {
    std::string bytes, utf8;
    for (int k = 0; bytes.size() < 200000; ++k) {
        bytes += k % 3 ? kSjis : "a" + kSjis;  // an odd step now and then: pairs land across block ends
        utf8 += k % 3 ? kUtf8 : "a" + kUtf8;
    }
    const HeldForm sjis{MemoryForm::ShiftJis, 932};
    const HeldTextOffer offer(std::make_shared<const std::string>(bytes), sjis, true);
    std::string lastDiffers = utf8;
    lastDiffers.back() = '\x87';  // "う" -> "ぇ"
    const std::pair<std::string, bool> cases[] = {
        {utf8, true}, {lastDiffers, false}, {utf8.substr(0, utf8.size() - 3), false}, {utf8 + "a", false},
        {"x" + utf8.substr(1), false}, {"", false}};
    for (const auto& [text, same] : cases) EXPECT_EQ(offer.sameText(text), same) << text.size();
    EXPECT_FALSE(offer.made());
    EXPECT_EQ(firstDifference(offer.utf8(), utf8), std::string_view::npos);
}

// Two offers hold the same text when their UTF-8 is the same, whatever it was
// made from: bytes that come back whole compare as bytes, others as text.
TEST(ClipboardTextTest, OffersOfTheSameTextAreTheSame) {
    const auto held = [](std::string bytes, int codePage) {
        const HeldForm form{codePage == 932 ? MemoryForm::ShiftJis : MemoryForm::SingleByte, codePage};
        const bool reversible = roundTripsThroughUtf8(bytes, form);
        return std::make_shared<HeldTextOffer>(std::make_shared<const std::string>(std::move(bytes)), form, reversible);
    };
    const auto ready = [](std::string utf8) { return ClipboardOffer::ready(std::move(utf8)); };
    struct Case {
        std::shared_ptr<const ClipboardOffer> a, b;
        bool same;
    };
    const Case cases[] = {
        {held("x" + kSjis, 932), held("x" + kSjis, 932), true},
        {held("x" + kSjis, 932), held("x" + kSjis + "y", 932), false},
        {held("x" + kSjis, 932), ready("x" + kUtf8), true},
        {ready("x" + kUtf8), held("x" + kSjis, 932), true},
        {held("abc", 932), held("abc", 1252), true},
        {held("\x85\x40", 932), held("\x85\x41", 932), true},  // two undefined codes: both "?"
        {held("\x85\x40", 932), ready("?"), true},
        {held("caf\xe9", 1252), ready("caf\xc3\xa9"), true},
        {held("caf\xe9", 1252), held("cafe", 1252), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.a->sameText(*c.b), c.same) << c.a->utf8() << " / " << c.b->utf8();
}

// A paste takes this process's own copy in its held form (no reading and
// converting of the clipboard) only while the clipboard still holds that copy
// and the forms agree; the text is always what the clipboard holds.
TEST_F(ClipboardTest, PasteTakesTheHeldCopyOnlyWhileTheClipboardHoldsIt) {
    open({"x" + kSjis, "yz"}, 932);
    select({0, 0}, {1, 2});
    EXPECT_TRUE(ed->copy());
    ed->selection().active = false;
    ed->setCaret({1, 2});
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "x" + kSjis + "\nyzx" + kSjis + "\nyz");
    EXPECT_EQ(host.clipboardReads, 0);
    ed->undo();
    EXPECT_EQ(text(), "x" + kSjis + "\nyz");

    open({"ab"}, 932);  // another document of the same form
    ed->setCaret({0, 1});
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "ax" + kSjis + "\nyzb");
    EXPECT_EQ(host.clipboardReads, 0);

    open({""}, 932);  // a UTF-8 document reads the clipboard's UTF-8
    doc->characterCode = CharacterCode::Utf8;
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "x" + kUtf8 + "\nyz");
    EXPECT_EQ(host.clipboardReads, 1);

    open({""}, 932);  // another program changed the clipboard since
    host.setClipboardText("other");
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "other");
    EXPECT_EQ(host.clipboardReads, 2);

    open({"a\x81" "b"}, 1252);  // a byte with no character: the clipboard has "?"
    select({0, 0}, {0, 3});
    EXPECT_TRUE(ed->copy());
    ed->selection().active = false;
    ed->setCaret({0, 3});
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "a\x81" "ba?b");
    EXPECT_EQ(host.clipboardReads, 3);

    open({"a\xff"}, 932);  // not UTF-8 in a UTF-8 document: the clipboard's own text is read
    doc->characterCode = CharacterCode::Utf8;
    select({0, 0}, {0, 2});
    EXPECT_TRUE(ed->copy());
    ed->selection().active = false;
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(host.clipboardReads, 4);
}

// A paste of the held copy (shared with its undo record, or mended where the
// caret's line needs it) gives exactly what pasting the clipboard's text gives,
// and undoes and redoes the same way.
TEST_F(ClipboardTest, HeldCopyPastesAsTheClipboardTextWould) {
    const std::string longLine(kMaxLineText - 3, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        UndoPos from, to;          // the copy
        UndoPos pasteFrom, at;     // the paste (a selection when they differ)
    };
    const Case cases[] = {
        {"lines into a line", {"ab" + kSjis, "cd", "ef"}, {0, 1}, {2, 1}, {1, 1}, {1, 1}},
        {"over a selection", {"ab" + kSjis, "cd", "ef"}, {0, 0}, {1, 2}, {2, 0}, {2, 2}},
        {"a line end alone", {"ab", "cd"}, {0, 2}, {1, 0}, {0, 1}, {0, 1}},
        {"past the line limit", {"abcdef", longLine}, {0, 0}, {0, 6}, {1, 10}, {1, 10}},
        {"last line past it", {"ab", "cdefghijkl", longLine}, {0, 1}, {1, 10}, {2, 5}, {2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string pasted[2];
        for (const bool held : {true, false}) {
            open(c.lines, 932);
            const std::string before = text();
            select(c.from, c.to);
            ASSERT_TRUE(ed->copy());
            if (!held) host.setClipboardText(clip());  // the same text, no longer this copy
            const int reads = host.clipboardReads;
            if (c.pasteFrom == c.at) {
                ed->selection().active = false;
                ed->setCaret(c.at);
            } else {
                select(c.pasteFrom, c.at);
            }
            ASSERT_TRUE(ed->paste());
            EXPECT_EQ(host.clipboardReads, reads + (held ? 0 : 1));
            pasted[held] = text();
            ed->undo();
            EXPECT_EQ(text(), before);
            ed->redo();
            EXPECT_EQ(text(), pasted[held]);
        }
        EXPECT_EQ(pasted[true], pasted[false]);
    }
}

TEST_F(ClipboardTest, PasteReplacesTheSelectionInOneStep) {
    open({"hello world"});
    select({0, 0}, {0, 5});
    host.setClipboardText("bye");
    EXPECT_TRUE(ed->paste());
    EXPECT_EQ(text(), "bye world");
    ed->undo();
    EXPECT_EQ(text(), "hello world");
}

TEST_F(ClipboardTest, PasteRefusalsChangeNothing) {
    open({"ab"});
    EXPECT_FALSE(ed->paste());  // nothing on the clipboard: a beep
    EXPECT_EQ(host.beeps, 1);
    EXPECT_FALSE(ed->canPaste());
    host.setClipboardText("x");
    doc->setReadOnly(true);
    EXPECT_FALSE(ed->canPaste());
    EXPECT_FALSE(ed->paste());
    EXPECT_EQ(text(), "ab");
}

TEST_F(ClipboardTest, PasteSplitsALineOverTheLimitAndKeepsNulBytes) {
    open({""});
    host.setClipboardText(std::string(70000, 'a') + std::string("\0b", 2));
    EXPECT_TRUE(ed->paste());
    ASSERT_GE(doc->lines().lineCount(), 2u);
    EXPECT_LE(doc->lines().first()->content().size(), kMaxLineText);
    EXPECT_EQ(text().size(), 70002u + doc->lines().lineCount() - 1);
    EXPECT_NE(text().find(std::string("\0b", 2)), std::string::npos);
    ed->undo();
    EXPECT_EQ(text(), "");
}

TEST_F(ClipboardTest, CutDeletesAndUndoRestores) {
    open({"one", "two", "three"});
    select({0, 1}, {2, 2});
    EXPECT_TRUE(ed->cut());
    EXPECT_EQ(clip(), "ne\ntwo\nth");
    EXPECT_EQ(text(), "oree");
    EXPECT_EQ(ed->caret(), (UndoPos{0, 1}));
    ed->undo();
    EXPECT_EQ(text(), "one\ntwo\nthree");
    doc->setReadOnly(true);
    select({0, 0}, {0, 2});
    EXPECT_FALSE(ed->cut());
    EXPECT_TRUE(ed->copy());  // a read-only view still copies
}

TEST_F(ClipboardTest, AppendCopyPutsSelectionsBackToBack) {
    open({"abc", "def"});
    host.setClipboardText("0");
    select({0, 0}, {0, 2});
    EXPECT_TRUE(ed->copyAppend());
    select({1, 1}, {1, 3});
    EXPECT_TRUE(ed->cutAppend());
    EXPECT_EQ(clip(), "0abef");
    EXPECT_EQ(text(), "abc\nd");
    ed->selection().active = false;
    EXPECT_FALSE(ed->copyAppend());
    EXPECT_FALSE(ed->commandEnabled(CommandId::EditCopy));
}

TEST_F(ClipboardTest, StreamDeleteOverTheLineLimitRecordsNothing) {
    open({std::string(40000, 'a'), "x", std::string(30000, 'b')});
    ed->insertString("z");  // something to undo
    select({0, 40000}, {2, 0});
    EXPECT_FALSE(ed->deleteSelection());
    EXPECT_EQ(doc->lines().lineCount(), 3u);
    EXPECT_TRUE(ed->selection().active);
    ed->undo();  // undoes the typing, not a refused delete
    EXPECT_EQ(doc->lines().first()->content().size(), 40000u);
}

TEST_F(ClipboardTest, JoinedLineTakesTheLastLinesSoftBreak) {
    open({"ab", "cd", "ef"});
    doc->lines().first()->flags |= LineSoftBreak;
    select({0, 1}, {1, 1});
    EXPECT_TRUE(ed->deleteSelection());
    EXPECT_EQ(text(), "ad\nef");
    EXPECT_FALSE(doc->lines().first()->flags & LineSoftBreak);
}

TEST_F(ClipboardTest, DropMovesTextInOneStepAndRefusesItsOwnSelection) {
    struct Case {
        UndoPos at;
        const char* expected;
    };
    const Case cases[] = {{{0, 0}, "bcadef\nghi"}, {{1, 2}, "adef\nghbci"}, {{0, 5}, "adebcf\nghi"}};
    for (const Case& c : cases) {
        open({"abcdef", "ghi"});
        select({0, 1}, {0, 3});
        EXPECT_TRUE(ed->dropText(c.at, "bc", ed->heldForm(), true));
        EXPECT_EQ(text(), c.expected);
        ed->undo();
        EXPECT_EQ(text(), "abcdef\nghi");
    }
    open({"abcdef"});
    select({0, 1}, {0, 3});
    EXPECT_FALSE(ed->dropText({0, 2}, "bc", ed->heldForm(), true));
    EXPECT_TRUE(ed->dropText({0, 6}, "bc", ed->heldForm(), false));  // a copy keeps the source
    EXPECT_EQ(text(), "abcdefbc");
}

TEST_F(ClipboardTest, DropBetweenFormsGoesThroughUnicode) {
    open({"x"}, 932);
    EXPECT_TRUE(ed->dropText({0, 1}, kUtf8, {MemoryForm::Utf8, 932}, false));
    EXPECT_EQ(text(), "x" + kSjis);
    // A move of text with a character this document cannot hold (the euro
    // sign) keeps the selection it came from, and says what it left out.
    open({"abcdef"}, 932);
    select({0, 1}, {0, 3});
    size_t leftOut = 0;
    EXPECT_TRUE(ed->dropText({0, 5}, "\xe2\x82\xac" "bc", {MemoryForm::Utf8, 932}, true, &leftOut));
    EXPECT_EQ(leftOut, 1u);
    EXPECT_EQ(text(), "abcdebcf");
    EXPECT_EQ(host.beeps, 1);
}

}  // namespace
}  // namespace tirn::editing
