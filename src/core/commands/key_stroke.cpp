// Key names, key texts and the folding of key codes and modifiers.
#include "core/commands/key_stroke.h"

#include <array>

namespace tirn::commands {

namespace {

struct KeyNameEntry {
    std::string_view name;
    uint8_t code;
};

// Searched in this order by both directions, so the mouse buttons and the
// one-character names come before the named keys.
constexpr std::array<KeyNameEntry, 73> kKeyNames{{
    {"RBtn", 2}, {"LBtn", 1}, {"@", 0x40},
    {"A", 0x41}, {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45}, {"F", 0x46},
    {"G", 0x47}, {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C},
    {"M", 0x4D}, {"N", 0x4E}, {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52},
    {"S", 0x53}, {"T", 0x54}, {"U", 0x55}, {"V", 0x56}, {"W", 0x57}, {"X", 0x58},
    {"Y", 0x59}, {"Z", 0x5A},
    {"[", 0x5B}, {"\\", 0x5C}, {"]", 0x5D}, {"^", 0x5E}, {"_", 0x5F},
    {"BS", 8}, {"Tab", 9}, {"Enter", 13}, {"ESC", 27}, {"Space", 32},
    {"PgUp", 33}, {"PgDn", 34}, {"End", 35}, {"Home", 36},
    {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40}, {"Ins", 45}, {"Del", 46},
    {"F1", 112}, {"F2", 113}, {"F3", 114}, {"F4", 115}, {"F5", 116}, {"F6", 117},
    {"F7", 118}, {"F8", 119}, {"F9", 120}, {"F10", 121}, {"F11", 122}, {"F12", 123},
    {"F13", 124}, {"F14", 125}, {"F15", 126}, {"F16", 127}, {"F17", 128}, {"F18", 129},
    {"F19", 130}, {"F20", 131}, {"F21", 132}, {"F22", 133}, {"F23", 134}, {"F24", 135},
}};

struct ModifierPrefix {
    std::string_view text;
    uint8_t mods;
};

// "SCtrl+" before "Ctrl+" is not needed for a leading match, but keeps the
// table readable in the order the texts are usually seen.
constexpr std::array<ModifierPrefix, 5> kModifierPrefixes{{
    {"Ctrl+", ModCtrl}, {"Shift+", ModShift}, {"SCtrl+", ModShiftCtrl},
    {"SAlt+", ModShiftAlt}, {"Alt+", ModAlt},
}};

bool isPrefixLetter(unsigned char c) { return c >= 0x40 && c <= 0x5F; }

}  // namespace

std::string_view keyName(uint8_t code) {
    for (const auto& e : kKeyNames)
        if (e.code == code) return e.name;
    return {};
}

std::string formatKey(KeyStroke key) {
    if (key.isNone()) return {};
    if (key.isTwoStroke()) {
        return std::string("Ctrl+") + char(key.code) + '^' + key.secondLetter();
    }
    std::string out;
    for (const auto& p : kModifierPrefixes)
        if (p.mods == key.mods) out = p.text;
    std::string_view name = keyName(key.code);
    if (!name.empty()) {
        out += name;
    } else if (key.code > 0x20 && key.code < 0x7F) {
        // A key without a name (Ctrl+1) is written as its character, which
        // parseKey reads back; writing "Ctrl+" alone would lose the assignment.
        out += char(key.code);
    } else {
        // No text reads back as this key; a bare modifier would come back as
        // a different stroke, so the key is written as none.
        return {};
    }
    return out;
}

KeyStroke parseKey(std::string_view text) {
    KeyStroke key;
    if (text.empty()) return key;
    std::string_view rest = text;
    if (rest.find('+') != std::string_view::npos) {
        for (const auto& p : kModifierPrefixes) {
            if (rest.substr(0, p.text.size()) == p.text) {
                key.mods = p.mods;
                rest.remove_prefix(p.text.size());
                break;
            }
        }
    }
    if (rest.size() == 3 && rest[1] == '^') {
        // Only a prefix letter and a letter give a two-stroke key; anything else
        // would make a modifier byte outside 0x01..0x1F.
        const auto first = static_cast<unsigned char>(rest[0]);
        const auto second = static_cast<unsigned char>(rest[2]);
        if (isPrefixLetter(first) && second >= 0x41 && second <= 0x5F)
            return KeyStroke::twoStroke(char(first), char(second));
        return kNoKey;
    }
    if (rest.size() == 1) {
        key.code = static_cast<unsigned char>(rest[0]);
        return key;
    }
    key.code = KeyNone;
    if (rest.size() < 2) return key;
    for (const auto& e : kKeyNames) {
        if (e.name.size() < 2 || e.name.substr(0, 2) != rest.substr(0, 2)) continue;
        if (rest.size() >= 3 && e.name.substr(2) != rest.substr(2)) continue;
        key.code = e.code;
        break;
    }
    return key;
}

uint8_t foldKeyCode(int virtualKey, bool* folded) {
    bool f = false;
    int code = virtualKey & 0xFF;
    if (code >= 219 && code <= 223) {
        code &= 0x7F;
        f = true;
    } else if (code == 226) {
        code = 0x5F;
        f = true;
    }
    if (folded) *folded = f;
    return uint8_t(code);
}

bool isCommandKey(uint8_t code, bool foldedFromOem, bool ctrlHeld, bool prefixPending) {
    if (code >= 3 && code <= 46) return true;
    if (code >= 112 && code <= 135) return true;
    if (code >= 91 && code <= 93 && !foldedFromOem) return true;
    if (code >= 65 && code <= 95) return ctrlHeld || prefixPending;
    return false;
}

bool shiftCountsWithShiftSelect(uint8_t code) {
    return (code >= 8 && code <= 32) || code == 45 || code == 46 ||
           (code >= 112 && code <= 135) || (code >= 65 && code <= 95);
}

uint8_t modifierByte(uint8_t code, ModifierState held, bool shiftSelect) {
    uint8_t mods = 0;
    if (held.ctrl) mods |= ModCtrl;
    if (held.shift && (!shiftSelect || shiftCountsWithShiftSelect(code))) mods |= ModShift;
    if (held.alt) return (mods & ModShift) ? ModShiftAlt : ModAlt;
    return mods == 0 ? uint8_t(ModNone) : mods;
}

}  // namespace tirn::commands
