// Outline levels from indentation and numbering prefixes, in the code page
// (1252 and Shift_JIS) and in UTF-8, with full-width digits and "§".
#include <gtest/gtest.h>

#include <string>

#include "core/outline/outline_level.h"

namespace tirn::outline {
namespace {

struct LevelCase {
    const char* line;
    int level;
    MemoryForm form = MemoryForm::SingleByte;
    bool japanese = false;
};

TEST(OutlineLevel, IndentationAndNumberingPrefixes) {
    const LevelCase cases[] = {
        {"a word", 0},
        {"1. Introduction", 1},
        {"1.2 Scope", 2},
        {"1.2.3. Details", 3},
        {"  a. item", 3},
        {"1 apple", 0},
        {"AB.", 0},
        {"\tindented", 8},
        {"  \tmixed", 8},
        {"12.", 1},
        {"1.2", 1},                 // no blank after the last number
        {"   ", 3},                 // nothing but blanks
        {"", 0},
        {"a.b.c. deep", 3},
        // Shift_JIS: "１．概要", "１．２　本文", "§１．２ x", "第１章"
        {"\x82\x50\x81\x44\x8a\x54\x97\x76", 1, MemoryForm::ShiftJis, true},
        {"\x82\x50\x81\x44\x82\x51\x81\x40\x96\x7b", 2, MemoryForm::ShiftJis, true},
        {"\x81\x98\x82\x50\x81\x44\x82\x51 x", 2, MemoryForm::ShiftJis, true},
        {"\x81\x98\x81\x98" "3. x", 1, MemoryForm::ShiftJis, true},
        {"\x91\xe6\x82\x50\x8f\xcd", 0, MemoryForm::ShiftJis, true},
        {"\x82\x60\x81\x44 x", 1, MemoryForm::ShiftJis, true},       // "Ａ．"
        // "§" counts only on a Japanese system; 0xA7 is a plain "§" of 1252.
        {"\xa7" "1. x", 0},
        // UTF-8: "２．３　本文" and "§1.2 x"
        {"\xef\xbc\x92\xef\xbc\x8e\xef\xbc\x93\xe3\x80\x80\xe6\x9c\xac", 2, MemoryForm::Utf8, true},
        {"\xc2\xa7" "1.2 x", 2, MemoryForm::Utf8, true},
        {"\xc2\xa7" "1.2 x", 0, MemoryForm::Utf8, false},
    };
    for (const LevelCase& c : cases)
        EXPECT_EQ(outlineLevel(c.line, 8, c.form, c.japanese), c.level) << c.line;
    EXPECT_EQ(outlineLevel("\tx", 4, MemoryForm::SingleByte, false), 4);
    EXPECT_EQ(outlineLevel("\tx", 0, MemoryForm::SingleByte, false), 1);   // a nonsense tab width
}

TEST(OutlineLevel, LongLinesDoNotOverflow) {
    EXPECT_EQ(outlineLevel(std::string(65534, '\t'), 8, MemoryForm::SingleByte, false), 65534 * 8);
    std::string dotted;
    while (dotted.size() < 65530) dotted += "1.";
    EXPECT_EQ(outlineLevel(dotted, 8, MemoryForm::SingleByte, false), int(dotted.size() / 2));
}

}  // namespace
}  // namespace tirn::outline
