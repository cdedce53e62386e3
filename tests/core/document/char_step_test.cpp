// Stepping by whole characters in each memory form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/char_step.h"

namespace tirn {
namespace {

std::vector<size_t> steps(std::string_view s, MemoryForm form) {
    std::vector<size_t> out;
    for (size_t p = 0; p < s.size(); p += charLength(s, p, form)) out.push_back(charLength(s, p, form));
    return out;
}

TEST(CharStep, CharacterLengthsByForm) {
    struct Case { std::string text; MemoryForm form; std::vector<size_t> lengths; };
    const Case cases[] = {
        {"a\x82\xa0z", MemoryForm::ShiftJis, {1, 2, 1}},
        {"\x82", MemoryForm::ShiftJis, {1}},               // lone lead byte at the end
        {"\x82\n", MemoryForm::ShiftJis, {1, 1}},          // "\n" is never a trail byte
        {"\xb1\xdf", MemoryForm::ShiftJis, {1, 1}},        // half-width kana stand alone
        {"\x82\xa0", MemoryForm::SingleByte, {1, 1}},
        {"a\xc3\xa9\xe3\x81\x82\xf0\x9f\x98\x80", MemoryForm::Utf8, {1, 2, 3, 4}},  // emoji is one
        {"\xe3\x81z", MemoryForm::Utf8, {1, 1, 1}},        // broken sequence: bytes alone
        {"\x80\xbf", MemoryForm::Utf8, {1, 1}},            // stray continuation bytes
        {"\xf0\x9f\x98", MemoryForm::Utf8, {1, 1, 1}},     // cut off at the end
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steps(c.text, c.form), c.lengths) << c.text;
        // Stepping back visits the same boundaries.
        std::vector<size_t> back;
        for (size_t p = c.text.size(); p > 0;) {
            size_t q = prevCharStart(c.text, p, c.form);
            back.insert(back.begin(), p - q);
            p = q;
        }
        EXPECT_EQ(back, c.lengths) << c.text;
    }
    EXPECT_FALSE(isCharBoundary("\xf0\x9f\x98\x80", 2, MemoryForm::Utf8));
    EXPECT_TRUE(isCharBoundary("a\x82\xa0", 1, MemoryForm::ShiftJis));
    EXPECT_EQ(memoryFormFor(CharacterCode::Utf8, 932), MemoryForm::Utf8);
    EXPECT_EQ(memoryFormFor(CharacterCode::Euc, 932), MemoryForm::ShiftJis);
    EXPECT_EQ(memoryFormFor(CharacterCode::Ansi, 1252), MemoryForm::SingleByte);
}

}  // namespace
}  // namespace tirn
