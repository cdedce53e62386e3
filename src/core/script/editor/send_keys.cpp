// The key sequences of SENDKEYS, turned into strokes.
#include "core/script/editor/send_keys.h"

#include <cctype>
#include <charconv>
#include <string>

#include "core/commands/key_stroke.h"

namespace tirn::script::editor {
namespace {

// The keys of the US layout's punctuation: unshifted and shifted character.
struct PunctuationKey {
    uint8_t virtualKey;
    char plain, shifted;
};
// keyForCharacter checks each entry's plain character before its shifted one and takes the first
// match.
constexpr PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'}, {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};
// The index is the digit whose key types the character with Shift, e.g. '@' at index 2 gives key
// '2' with Shift.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The key that types a character, with Shift when it needs it.
std::optional<KeyStroke> keyForCharacter(char c) {
    KeyStroke k;
    k.text = c;
    const auto u = static_cast<unsigned char>(c);
    // A letter's key is its capital, with Shift only for a capital: 'a' and 'A' share one key.
    if (std::isalpha(u)) {
        k.virtualKey = uint8_t(std::toupper(u));
        k.shift = std::isupper(u);
        return k;
    }
    if (std::isdigit(u) || c == ' ') {
        k.virtualKey = u;
        return k;
    }
    for (int d = 0; d < 10; ++d)
        if (kShiftedDigits[d] == c) return KeyStroke{uint8_t('0' + d), true, false, false, c};
    for (const PunctuationKey& p : kPunctuation) {
        if (p.plain == c) return KeyStroke{p.virtualKey, false, false, false, c};
        if (p.shifted == c) return KeyStroke{p.virtualKey, true, false, false, c};
    }
    // Other bytes (a character of the code page) are typed as text.
    if (u >= 0x80) return KeyStroke{0, false, false, false, c};
    // Control characters and other unmapped ASCII bytes make the whole sequence invalid.
    return std::nullopt;
}

// A name of the key-name table, compared without regard to case.
std::optional<uint8_t> namedKey(std::string_view name) {
    // Codes whose name is empty are skipped; the first code whose name matches wins.
    for (int code = 1; code < 256; ++code) {
        const std::string_view known = commands::keyName(uint8_t(code));
        if (known.size() != name.size() || known.empty()) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = std::toupper(static_cast<unsigned char>(name[i])) == std::toupper(static_cast<unsigned char>(known[i]));
        if (same) return uint8_t(code);
    }
    return std::nullopt;
}

struct Modifiers {
    bool shift = false, ctrl = false, alt = false;
};

class Parser {
public:
    explicit Parser(std::string_view keys) : keys_(keys) {}

    // Toggles flip modifiers that stay set until toggled again or a group closes; e.g. "+(ab)c":
    // '+' saves the unshifted state, '(' led by it pushes that state, a and b are shifted, ')'
    // restores it, so c is plain.
    std::optional<std::vector<KeyStroke>> run() {
        std::vector<Modifiers> groups;
        Modifiers mods;
        // The modifiers before the toggles just read: a group they lead ends with them undone.
        Modifiers beforeToggles;
        bool afterToggle = false;
        while (pos_ < keys_.size()) {
            const char c = keys_[pos_++];
            const bool toggle = c == '+' || c == '^' || c == '%';
            if (toggle && !afterToggle) beforeToggles = mods;
            // Whether the character just before was a toggle, so '(' knows to save the state from
            // before those toggles.
            const bool ledByToggle = afterToggle;
            afterToggle = toggle;
            switch (c) {
            case '+': mods.shift = !mods.shift; break;
            case '^': mods.ctrl = !mods.ctrl; break;
            case '%': mods.alt = !mods.alt; break;
            case '(': groups.push_back(ledByToggle ? beforeToggles : mods); break;
            case ')':
                if (groups.empty()) return std::nullopt;
                mods = groups.back();   // what a group toggled ends with it
                groups.pop_back();
                break;
            case '~':
                // '~' is the Enter key typing '\r'.
                if (!add(KeyStroke{13, false, false, false, '\r'}, mods, 1)) return std::nullopt;
                break;
            case '{':
                if (!braced(mods)) return std::nullopt;
                break;
            default: {
                const std::optional<KeyStroke> k = keyForCharacter(c);
                if (!k || !add(*k, mods, 1)) return std::nullopt;
            }
            }
        }
        // An unclosed '(' makes the sequence invalid, just as a stray ')' does.
        if (!groups.empty()) return std::nullopt;
        return std::move(out_);
    }

private:
    // "{name}", "{name n}", "{x}" and "{}}".
    bool braced(const Modifiers& mods) {
        // When the first character inside is '}', the search starts one later, so "{}}" reads '}'
        // as the key.
        size_t close = keys_.find('}', pos_ + (pos_ < keys_.size() && keys_[pos_] == '}' ? 1 : 0));
        if (close == std::string_view::npos) return false;
        std::string_view inside = keys_.substr(pos_, close - pos_);
        pos_ = close + 1;
        int repeat = 1;
        // The count follows the last space; a space at position 0 is the key itself, so "{ }"
        // types a space while "{name 3}" repeats name three times.
        if (const size_t space = inside.rfind(' '); space != std::string_view::npos && space > 0) {
            const std::string_view count = inside.substr(space + 1);
            const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), repeat);
            // The count must be all digits and positive.
            if (ec != std::errc() || end != count.data() + count.size() || repeat <= 0) return false;
            inside = inside.substr(0, space);
        }
        if (inside.empty()) return false;
        std::optional<KeyStroke> k;
        // A single character goes through keyForCharacter, so "{+}" types a plus sign instead of
        // toggling Shift.
        if (inside.size() == 1) {
            k = keyForCharacter(inside[0]);
        } else if (const std::optional<uint8_t> code = namedKey(inside)) {
            // Among named keys, only those typing carriage return, tab or space carry text.
            k = KeyStroke{*code, false, false, false, *code == 13 ? '\r' : *code == 9 ? '\t' : *code == 32 ? ' ' : '\0'};
        }
        return k && add(*k, mods, repeat);
    }

    bool add(KeyStroke k, const Modifiers& mods, int repeat) {
        // Held Shift inverts the key's own Shift: "+A" gives the 'A' key without Shift, and the
        // text becomes 'a'.
        k.shift = k.shift != mods.shift;
        k.ctrl = mods.ctrl;
        k.alt = mods.alt;
        if (k.ctrl || k.alt) k.text = 0;   // a command key types nothing
        else if (std::isalpha(static_cast<unsigned char>(k.text)))
            k.text = char(k.shift ? std::toupper(static_cast<unsigned char>(k.text))
                                  : std::tolower(static_cast<unsigned char>(k.text)));
        // Each stroke is a press and a release of the key and of each modifier held.
        const size_t events = 2 + 2 * (size_t(k.shift) + size_t(k.ctrl) + size_t(k.alt));
        for (int i = 0; i < repeat; ++i) {
            events_ += events;
            // The limit is checked on each repeat, so a huge count fails before out_ grows past
            // it.
            if (events_ > kMaxSendKeyEvents) return false;
            out_.push_back(k);
        }
        return true;
    }

    std::string_view keys_;
    size_t pos_ = 0;
    size_t events_ = 0;
    std::vector<KeyStroke> out_;
};

}  // namespace

// Each call gets a fresh Parser; a malformed sequence gives nothing at all, never some of its
// strokes.
std::optional<std::vector<KeyStroke>> parseSendKeys(std::string_view keys) { return Parser(keys).run(); }

}  // namespace tirn::script::editor
