// Key texts both ways, folding of key codes and the modifier byte.
#include <gtest/gtest.h>

#include "core/commands/key_stroke.h"

namespace tirn::commands {
namespace {

TEST(KeyStroke, ParseTable) {
    struct Case {
        const char* text;
        uint8_t code, mods;
    } cases[] = {
        {"", 0xFF, 0xFF},
        {"Up", 38, 0xFF},
        {"Ctrl+Left", 37, 0x20},
        {"Shift+F3", 114, 0x40},
        {"SCtrl+Del", 46, 0x60},
        {"SAlt+PgDn", 34, 0xFD},
        {"Alt+F4", 115, 0xFE},
        {"Ctrl+K^L", 'K', 0x0C},
        {"Shift+K^L", 'K', 0x0C},  // the prefix before a two-stroke text does not matter
        {"Ctrl+K^\\", 'K', 0x1C},
        {"Ctrl+1", 0x31, 0x20},    // one character: its code, name or not
        {"Ctrl+[", 0x5B, 0x20},
        {"F10", 121, 0xFF},
        {"F1", 112, 0xFF},
        {"En", 13, 0xFF},          // two characters match a longer name's start
        {"Enterprise", 0xFF, 0xFF},
        {"Ctrl+Bogus", 0xFF, 0x20},
        {"Meta+A", 0xFF, 0xFF},    // unknown modifier: the whole text is the name
        {"RBtn", 2, 0xFF},
        {"Ctrl+K^1", 0xFF, 0xFF},  // not a letter: no key rather than a stray modifier
    };
    for (const auto& c : cases) {
        KeyStroke k = parseKey(c.text);
        EXPECT_EQ(k.code, c.code) << c.text;
        EXPECT_EQ(k.mods, c.mods) << c.text;
    }
}

TEST(KeyStroke, FormatRoundTripsEveryNamedKeyUnderEveryModifier) {
    for (int code = 1; code < 255; ++code) {
        if (keyName(uint8_t(code)).empty()) continue;
        for (uint8_t mods : {0xFF, 0x20, 0x40, 0x60, 0xFD, 0xFE}) {
            KeyStroke k{uint8_t(code), mods};
            EXPECT_EQ(parseKey(formatKey(k)), k) << formatKey(k);
        }
    }
    EXPECT_EQ(formatKey(KeyStroke::twoStroke('K', 'L')), "Ctrl+K^L");
    EXPECT_EQ(formatKey({0x31, 0x20}), "Ctrl+1");
    EXPECT_EQ(parseKey("Ctrl+1"), (KeyStroke{0x31, 0x20}));
    EXPECT_EQ(formatKey(kNoKey), "");
}

TEST(KeyStroke, Folding) {
    bool folded = false;
    EXPECT_EQ(foldKeyCode(219, &folded), 0x5B);
    EXPECT_TRUE(folded);
    EXPECT_EQ(foldKeyCode(223), 0x5F);
    EXPECT_EQ(foldKeyCode(226, &folded), 0x5F);
    EXPECT_EQ(foldKeyCode(91, &folded), 91);
    EXPECT_FALSE(folded);
    // The Windows key (91) is a command key; "[" folded from 219 only with Ctrl.
    EXPECT_TRUE(isCommandKey(91, false, false, false));
    EXPECT_FALSE(isCommandKey(0x5B, true, false, false));
    EXPECT_TRUE(isCommandKey(0x5B, true, true, false));
    EXPECT_FALSE(isCommandKey('A', false, false, false));
    EXPECT_TRUE(isCommandKey('A', false, false, true));
    EXPECT_FALSE(isCommandKey('1', false, true, false));
}

TEST(KeyStroke, ModifierByte) {
    struct Case {
        uint8_t code;
        bool ctrl, shift, alt, shiftSelect;
        uint8_t mods;
    } cases[] = {
        {37, false, false, false, true, 0xFF},
        {37, true, false, true, true, 0xFE},     // Alt+Ctrl+Left looks up Alt+Left
        {34, true, true, true, false, 0xFD},     // Alt+Shift+Ctrl+PgDn: SAlt+PgDn
        {40, false, true, false, true, 0xFF},    // Shift+Down extends the selection
        {40, false, true, false, false, 0x40},
        {114, false, true, false, true, 0x40},   // Shift+F3 still counts
        {46, true, true, false, true, 0x60},
        {'K', true, false, false, true, 0x20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modifierByte(c.code, {c.ctrl, c.shift, c.alt}, c.shiftSelect), c.mods)
            << int(c.code) << c.ctrl << c.shift << c.alt << c.shiftSelect;
}

}  // namespace
}  // namespace tirn::commands
