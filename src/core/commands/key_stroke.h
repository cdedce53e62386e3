// A key press as the command table stores it: a Windows virtual-key number and
// one modifier byte. Key texts ("Ctrl+K^L", "SAlt+PgDn") are read and written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirn::commands {

// Modifier byte values. Values 0x01..0x1F mean a two-stroke key whose key code is
// the prefix letter and whose modifier is the second letter minus 64.
enum ModifierByte : uint8_t {
    ModNone = 0xFF,
    ModCtrl = 0x20,
    ModShift = 0x40,
    ModShiftCtrl = 0x60,
    ModShiftAlt = 0xFD,
    ModAlt = 0xFE,
};

// Key codes with a meaning of their own.
enum SpecialKeyCode : uint8_t {
    KeyLButton = 1,
    KeyRButton = 2,
    KeyF1 = 112,  // F2..F24 follow
    KeyNone = 0xFF,
};

struct KeyStroke {
    uint8_t code = KeyNone;
    uint8_t mods = ModNone;

    bool isNone() const { return code == KeyNone; }
    bool isTwoStroke() const { return mods >= 0x01 && mods <= 0x1F; }
    // The second letter of a two-stroke key ("L" of Ctrl+K^L).
    char secondLetter() const { return char(mods + 64); }
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;

    static KeyStroke twoStroke(char prefix, char second) {
        return {uint8_t(prefix), uint8_t(second - 64)};
    }
};

inline constexpr KeyStroke kNoKey{};

// "Ctrl+K^L", "Shift+F3", "Enter"; the empty text for no key.
std::string formatKey(KeyStroke key);

// The inverse of formatKey, lenient the way key files always were: unknown
// names give no key with whatever modifier was read.
KeyStroke parseKey(std::string_view text);

// The name of a key code from the key-name table, or "" when it has none.
std::string_view keyName(uint8_t code);

// Folds a raw virtual-key number the way strokes are stored: 219..223 to
// 0x5B..0x5F, the Japanese backslash key 226 to 0x5F. `folded` tells whether
// the code came from one of those keys.
uint8_t foldKeyCode(int virtualKey, bool* folded = nullptr);

// Whether a key press takes part in command dispatch at all; letters only do
// while Ctrl is held or a two-stroke prefix waits.
bool isCommandKey(uint8_t code, bool foldedFromOem, bool ctrlHeld, bool prefixPending);

// Whether Shift counts in the modifier byte for this key while Shift-selection
// is on (it does not for the movement keys, which extend the selection instead).
bool shiftCountsWithShiftSelect(uint8_t code);

struct ModifierState {
    bool ctrl = false, shift = false, alt = false;
};

// The modifier byte of a key press. With `shiftSelect`, Shift counts only for
// the keys shiftCountsWithShiftSelect accepts.
uint8_t modifierByte(uint8_t code, ModifierState held, bool shiftSelect);

}  // namespace tirn::commands
