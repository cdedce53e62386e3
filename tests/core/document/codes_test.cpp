// Conversions between Shift_JIS, EUC-JP, ISO-2022-JP, UTF-16 and UTF-8, checked
// against iconv and against the byte sequences the formats define.
#include <gtest/gtest.h>

#include <string>

#include "core/document/japanese_codes.h"
#include "core/document/unicode_codes.h"
#include "core/platform/code_page.h"
#include "doc_test_support.h"

namespace tirn {
namespace {

using testing::iconvText;

const char* kJapanese = "漢字とかなカナ、全角英数ＡＢＣ・記号①㈱〜ー";

TEST(Codes, ShiftJisEucAndJisAgreeWithIconv) {
    std::string sjis = iconvText(kJapanese, "UTF-8", "CP932");
    std::string euc, jis, back;
    // CP932's NEC rows (①, ㈱) have no EUC-JP form in iconv; compare on the JIS X 0208 part.
    std::string common = iconvText("漢字とかなカナ、全角英数ＡＢＣ・記号ー", "UTF-8", "CP932");
    ASSERT_EQ(sjisToEuc(common, euc), 1);
    EXPECT_EQ(euc, iconvText("漢字とかなカナ、全角英数ＡＢＣ・記号ー", "UTF-8", "EUC-JP"));
    ASSERT_EQ(eucToSjis(euc, back), 1);
    EXPECT_EQ(back, common);

    sjisToJis(common + "abc", jis);
    EXPECT_EQ(jis, iconvText("漢字とかなカナ、全角英数ＡＢＣ・記号ーabc", "UTF-8", "ISO-2022-JP"));
    back.clear();
    ASSERT_EQ(jisToSjis(jis, back), 1);
    EXPECT_EQ(back, common + "abc");
}

TEST(Codes, KanaTableMatchesTheCodePage) {
    // Every half-width kana alone maps to its full-width form, as CP932 names them.
    const char* half = "｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝ";
    const char* full = "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン";
    std::string h = iconvText(half, "UTF-8", "CP932");
    std::string f = iconvText(full, "UTF-8", "CP932");
    ASSERT_EQ(h.size() * 2, f.size());
    for (size_t i = 0; i < h.size(); ++i) {
        uint16_t want = uint16_t(static_cast<unsigned char>(f[2 * i]) << 8 | static_cast<unsigned char>(f[2 * i + 1]));
        EXPECT_EQ(halfToFullKana(static_cast<unsigned char>(h[i]), ' '), want) << i;
    }
    std::string voiced = iconvText("ｶﾞﾊﾟｳﾞ", "UTF-8", "CP932");
    EXPECT_EQ(halfToFullKana(voiced[0], voiced[1]), 0x834B);  // ガ
    EXPECT_EQ(halfToFullKana(voiced[2], voiced[3]), 0x8370);  // パ
    EXPECT_EQ(halfToFullKana(voiced[4], voiced[5]), 0x8394);  // ヴ
    EXPECT_EQ(fullToHalfKana(0x838E), "\xDC");                // ヮ has only ﾜ
}

TEST(Codes, JisWritingOfHalfWidthKanaAndOddBytes) {
    struct Case { std::string sjis, jis; };
    const Case cases[] = {
        {"\xB6\xDE", "\x1b$B%,\x1b(B"},        // ｶﾞ becomes ガ
        {"\xDE", "\x1b$B!m\x1b(B"},            // a lone ﾞ becomes ″ (0x818D)
        {"\xB1\xDE", "\x1b$B%\"\x1b(B"},       // ｱﾞ has no form: ア, the mark dropped
        {"a\x88\x9f" "b", "a\x1b$B0!\x1b(Bb"},
        {"\xFD", "\x0e\x7d\x0f"},              // not a character: shifted out as it was
        {"\x80\x81", "\x0e\x80\x81\x0f"},      // 0x80 takes the next high byte along; low values stay
    };
    for (const Case& c : cases) {
        std::string out;
        sjisToJis(c.sjis, out);
        EXPECT_EQ(out, c.jis) << c.sjis;
    }
}

TEST(Codes, InvalidInputIsRefusedWithoutReadingPastTheLine) {
    struct Case { std::string in; int euc, jis; };
    const Case cases[] = {
        {"abc", 0, 0},
        {"\x8e", -1, 0},             // kana prefix at the end
        {"\x8f\xb0", -1, 0},         // JIS X 0212 cut short
        {"\xa4", -1, 0},             // lead byte at the end
        {"\xa4\x20", -1, 0},         // second byte out of range
        {"\xb1" "a", -1, 0},          // a second byte without its top bit
        {"\x8e" "a", -1, 0},          // kana prefix before no kana
        {"\x1b$B!", 0, -1},          // odd byte in kanji mode
        {"\x1b$B\x1b(B", 0, 1},      // switched and back: JIS, nothing to convert
        {"\x1b(I1\x1b(B", 0, 1},     // kana mode sets the top bit
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(eucToSjis(c.in, out), c.euc) << c.in;
        out.clear();
        EXPECT_EQ(jisToSjis(c.in, out), c.jis) << c.in;
    }
    std::string out;
    jisToSjis("\x0e" "1\x0f", out);
    EXPECT_EQ(out, "\xb1");
    out.clear();
    EXPECT_EQ(sjisToEuc("\x82", out), -1);
    out.clear();
    EXPECT_EQ(sjisToEuc("\xb1", out), 0);
    EXPECT_EQ(out, "\x8e\xb1");
}

TEST(Codes, Utf16AndUtf8) {
    struct Case { std::u16string units; std::string utf8; };
    const Case cases[] = {
        {u"a\u00e9\u3042", "a\xc3\xa9\xe3\x81\x82"},
        {u"\U0001F600", "\xf0\x9f\x98\x80"},          // a pair is one character
        {std::u16string(1, char16_t(0xD800)), "\xed\xa0\x80"},  // a lone surrogate survives
    };
    for (const Case& c : cases) {
        std::string u8;
        utf16ToUtf8(c.units.data(), c.units.size(), u8);
        EXPECT_EQ(u8, c.utf8);
        std::u16string back;
        utf8ToUtf16(u8, back);
        EXPECT_EQ(back, c.units);
    }
    std::u16string out;
    utf8ToUtf16("\xe3\x81\n\x80\xfe" "b", out);  // cut short by "\n": U+FFFD, and the "\n" stays
    EXPECT_EQ(out, u"\uFFFD\nb");
    out.clear();
    utf8ToUtf16("\xf8\x88\x80\x80\x80", out);     // five bytes, 0x200000: U+FFFD
    EXPECT_EQ(out, u"\uFFFD");
    out.clear();
    utf8ToUtf16("\xf4\x90\x80\x80", out);         // 0x110000 still makes a pair
    EXPECT_EQ(out.size(), 2u);

    EXPECT_TRUE(utf8LineTest("\xe3\x81\x82"));
    EXPECT_FALSE(utf8LineTest("abc"));
    EXPECT_FALSE(utf8LineTest("\xe3\x81"));
    EXPECT_TRUE(utf8LineTest("\xe3\x81\x82\xe3\x81\x82\xff"));  // two three-byte sequences first
    EXPECT_FALSE(utf8LineTest("\xe3\x81\x82\xff"));
    EXPECT_TRUE(isValidUtf8("plain \xf0\x9f\x98\x80 \xc3\xa9"));
    EXPECT_FALSE(isValidUtf8("\xc0\x80"));
    EXPECT_FALSE(isValidUtf8("\xe3\x81"));
}

// The validator works on blocks of bytes: each sequence is tried at every place
// in and across a block, in ASCII text and at its very end.
TEST(Codes, Utf8ValidityAtEveryPlaceInABlock) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"\xc3\xa9", true},          {"\xe6\x97\xa5", true},     {"\xf0\x9f\x98\x80", true},
        {"\xed\xa0\x80", true},      // a surrogate: the editor writes them itself
        {"\xf4\x8f\xbf\xbf", true},  {"\xe0\xa0\x80", true},     {"\xf0\x90\x80\x80", true},
        {"\xc0\x80", false},         {"\xc1\xbf", false},         {"\xe0\x80\x80", false},
        {"\xf0\x80\x80\x80", false}, {"\xf4\x90\x80\x80", false}, {"\xf5\x80\x80\x80", false},
        {"\x80", false},              {"\xe3\x81", false},         {"\xe3\x81" "a", false},
        {"\xe3\x81\x82\x82", false},  {"\xff", false},              {"\xc2\xc2\x80", false},
        {"\xf0\x9f\x98", false},
    };
    for (const auto& c : cases)
        for (size_t before = 0; before < 34; ++before) {
            const std::string text = std::string(before, 'a') + c.bytes;
            EXPECT_EQ(isValidUtf8(text), c.valid) << "after " << before << ": " << c.bytes;
            EXPECT_EQ(isValidUtf8(text + "z" + std::string(before % 5, 'b')), c.valid) << "after " << before;
        }
}

TEST(Codes, CodePageConversionSubstitutesWhatItCannotHold) {
    CodePageConverter cp932(932);
    std::string out;
    EXPECT_EQ(cp932.fromUtf8("\\a\xe3\x81\x82\xf0\x9f\x98\x80", out), 1u);
    EXPECT_EQ(out, "\\a\x82\xa0?");   // 0x5C stays a backslash in CP932
    out.clear();
    EXPECT_EQ(cp932.toUtf8("\x82\xa0\x82", out), 1u);
    EXPECT_EQ(out, "\xe3\x81\x82?");
    CodePageConverter cp1252(1252);
    out.clear();
    EXPECT_EQ(cp1252.toUtf8("\xe9\x80", out), 0u);
    EXPECT_EQ(out, "\xc3\xa9\xe2\x82\xac");
}

}  // namespace
}  // namespace tirn
