// The table from Qt keys to Windows virtual-key numbers, which stay the key
// file's format.
#include "gui/commands/qt_key_map.h"

#include <QKeyEvent>
#include <array>
#include <utility>

namespace tirn::gui {

namespace {

// Named keys. Punctuation is listed by the character produced: Shift+; gives
// ':' and Qt reports Key_Colon, which must still be the ";" key.
constexpr std::pair<int, int> kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Kana_Lock, 21},
    {Qt::Key_Kanji, 25}, {Qt::Key_Escape, 27}, {Qt::Key_Henkan, 28}, {Qt::Key_Muhenkan, 29},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Select, 41}, {Qt::Key_Printer, 42}, {Qt::Key_Execute, 43},
    {Qt::Key_Print, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Help, 47},
    {Qt::Key_Super_L, 91}, {Qt::Key_Meta, 91}, {Qt::Key_Super_R, 92}, {Qt::Key_Menu, 93},
    {Qt::Key_Sleep, 95}, {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Colon, 0xBA}, {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB}, {Qt::Key_Comma, 0xBC}, {Qt::Key_Less, 0xBC}, {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE}, {Qt::Key_Greater, 0xBE}, {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF}, {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_At, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC}, {Qt::Key_Bar, 0xDC}, {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD}, {Qt::Key_AsciiCircum, 0xDE}, {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE}, {Qt::Key_Underscore, 0xE2}, {Qt::Key_yen, 0xDC},
    {Qt::Key_Hiragana_Katakana, 0xF2}, {Qt::Key_Zenkaku_Hankaku, 0xF3},
    {Qt::Key_Zenkaku, 0xF3}, {Qt::Key_Hankaku, 0xF4}, {Qt::Key_Eisu_toggle, 0xF0},
    {Qt::Key_Hiragana, 0xF2}, {Qt::Key_Katakana, 0xF1}, {Qt::Key_Romaji, 0xF5},
};

// The number pad has codes of its own (VK_NUMPAD0.., VK_MULTIPLY..).
constexpr std::pair<int, int> kKeypadSymbols[] = {
    {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B}, {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E}, {Qt::Key_Comma, 0x6C}, {Qt::Key_Slash, 0x6F},
};

}  // namespace

int virtualKeyOf(int qtKey, bool keypad) {
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 0x60 + (qtKey - Qt::Key_0);
        for (const auto& [q, vk] : kKeypadSymbols)
            if (q == qtKey) return vk;
    }
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;  // same numbers
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    for (const auto& [q, vk] : kKeys)
        if (q == qtKey) return vk;
    return 0;
}

commands::ModifierState modifierStateOf(Qt::KeyboardModifiers mods) {
    commands::ModifierState held;
    held.shift = mods.testFlag(Qt::ShiftModifier);
    held.ctrl = mods.testFlag(Qt::ControlModifier);
    held.alt = mods.testFlag(Qt::AltModifier);
    // AltGr types characters; where the layout reports it as Ctrl+Alt too it
    // must still not look like a command chord.
    if (mods.testFlag(Qt::GroupSwitchModifier)) held.ctrl = held.alt = false;
    return held;
}

MappedKey mapKeyEvent(const QKeyEvent& event) {
    MappedKey m;
    m.held = modifierStateOf(event.modifiers());
    m.virtualKey = virtualKeyOf(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
    return m;
}

}  // namespace tirn::gui
