// EUC-JP, ISO-2022-JP and Shift_JIS line conversions and the katakana table.
#include "core/document/japanese_codes.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/document/char_step.h"

namespace tirn {

namespace {

// half[1] is ' ' for a lone kana and the voicing mark byte otherwise; full holds the Shift_JIS
// lead byte in its high half.
struct KanaEntry {
    unsigned char half[2];
    uint16_t full;
};

// Half-width keys and their full-width Shift_JIS codes; the first match wins, so
// the second ﾜ, ｲ, ｴ, ｦ, ｶ and ｹ serve only the full-to-half direction.
constexpr std::array<KanaEntry, 95> kKana = {{
    // ｱ..ﾝ: the 46 plain kana.
    {{0xB1, ' '}, 0x8341}, {{0xB2, ' '}, 0x8343}, {{0xB3, ' '}, 0x8345}, {{0xB4, ' '}, 0x8347},
    {{0xB5, ' '}, 0x8349}, {{0xB6, ' '}, 0x834A}, {{0xB7, ' '}, 0x834C}, {{0xB8, ' '}, 0x834E},
    {{0xB9, ' '}, 0x8350}, {{0xBA, ' '}, 0x8352}, {{0xBB, ' '}, 0x8354}, {{0xBC, ' '}, 0x8356},
    {{0xBD, ' '}, 0x8358}, {{0xBE, ' '}, 0x835A}, {{0xBF, ' '}, 0x835C}, {{0xC0, ' '}, 0x835E},
    {{0xC1, ' '}, 0x8360}, {{0xC2, ' '}, 0x8363}, {{0xC3, ' '}, 0x8365}, {{0xC4, ' '}, 0x8367},
    {{0xC5, ' '}, 0x8369}, {{0xC6, ' '}, 0x836A}, {{0xC7, ' '}, 0x836B}, {{0xC8, ' '}, 0x836C},
    {{0xC9, ' '}, 0x836D}, {{0xCA, ' '}, 0x836E}, {{0xCB, ' '}, 0x8371}, {{0xCC, ' '}, 0x8374},
    {{0xCD, ' '}, 0x8377}, {{0xCE, ' '}, 0x837A}, {{0xCF, ' '}, 0x837D}, {{0xD0, ' '}, 0x837E},
    {{0xD1, ' '}, 0x8380}, {{0xD2, ' '}, 0x8381}, {{0xD3, ' '}, 0x8382}, {{0xD4, ' '}, 0x8384},
    {{0xD5, ' '}, 0x8386}, {{0xD6, ' '}, 0x8388}, {{0xD7, ' '}, 0x8389}, {{0xD8, ' '}, 0x838A},
    {{0xD9, ' '}, 0x838B}, {{0xDA, ' '}, 0x838C}, {{0xDB, ' '}, 0x838D}, {{0xDC, ' '}, 0x838F},
    {{0xA6, ' '}, 0x8392}, {{0xDD, ' '}, 0x8393},
    // ｶﾞ..ｺﾞ, ｻﾞ..ｿﾞ, ﾀﾞ..ﾄﾞ, ﾊﾞ..ﾎﾞ
    {{0xB6, 0xDE}, 0x834B}, {{0xB7, 0xDE}, 0x834D}, {{0xB8, 0xDE}, 0x834F}, {{0xB9, 0xDE}, 0x8351},
    {{0xBA, 0xDE}, 0x8353}, {{0xBB, 0xDE}, 0x8355}, {{0xBC, 0xDE}, 0x8357}, {{0xBD, 0xDE}, 0x8359},
    {{0xBE, 0xDE}, 0x835B}, {{0xBF, 0xDE}, 0x835D}, {{0xC0, 0xDE}, 0x835F}, {{0xC1, 0xDE}, 0x8361},
    {{0xC2, 0xDE}, 0x8364}, {{0xC3, 0xDE}, 0x8366}, {{0xC4, 0xDE}, 0x8368}, {{0xCA, 0xDE}, 0x836F},
    {{0xCB, 0xDE}, 0x8372}, {{0xCC, 0xDE}, 0x8375}, {{0xCD, 0xDE}, 0x8378}, {{0xCE, 0xDE}, 0x837B},
    // ﾊﾟ..ﾎﾟ
    {{0xCA, 0xDF}, 0x8370}, {{0xCB, 0xDF}, 0x8373}, {{0xCC, 0xDF}, 0x8376}, {{0xCD, 0xDF}, 0x8379},
    {{0xCE, 0xDF}, 0x837C},
    // ｧｨｩｪｫｯｬｭｮ
    {{0xA7, ' '}, 0x8340}, {{0xA8, ' '}, 0x8342}, {{0xA9, ' '}, 0x8344}, {{0xAA, ' '}, 0x8346},
    {{0xAB, ' '}, 0x8348}, {{0xAF, ' '}, 0x8362}, {{0xAC, ' '}, 0x8383}, {{0xAD, ' '}, 0x8385},
    {{0xAE, ' '}, 0x8387},
    // ﾜｲｴｦ for ヮヰヱヲ, ｳﾞ for ヴ, ｶｹ for ヵヶ
    {{0xDC, ' '}, 0x838E}, {{0xB2, ' '}, 0x8390}, {{0xB4, ' '}, 0x8391}, {{0xA6, ' '}, 0x8392},
    {{0xB3, 0xDE}, 0x8394}, {{0xB6, ' '}, 0x8395}, {{0xB9, ' '}, 0x8396},
    // ｰ､｡｢｣･ﾟﾞ
    {{0xB0, ' '}, 0x815B}, {{0xA4, ' '}, 0x8141}, {{0xA1, ' '}, 0x8142}, {{0xA2, ' '}, 0x8175},
    {{0xA3, ' '}, 0x8176}, {{0xA5, ' '}, 0x8145}, {{0xDF, ' '}, 0x818B}, {{0xDE, ' '}, 0x818D},
}};

// ESC opens a three-byte designation, and SO and SI switch kana mode on and off, as jisToSjis
// reads them and sjisToJis writes them.
constexpr unsigned char ESC = 0x1B, SO = 0x0E, SI = 0x0F;

// The 94 values that each byte of a 7-bit JIS X 0208 pair must take.
bool inJisRange(unsigned b) { return b >= 0x21 && b <= 0x7E; }
// The bytes of an EUC-JP character: 0xA1-0xFE, and after 0x8E the half-width
// katakana 0xA1-0xDF (the same bytes Shift_JIS uses for them).
bool isEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
bool isEucKana(unsigned char b) { return b >= 0xA1 && b <= 0xDF; }
bool isHalfKana(unsigned char c) { return c >= 0xA1 && c <= 0xDF; }

}  // namespace

// A linear search of the 95 entries where the first matching key wins; 0 when the pair is no key,
// as for a kana with a mark it cannot take.
uint16_t halfToFullKana(unsigned char first, unsigned char second) {
    for (const KanaEntry& e : kKana)
        if (e.half[0] == first && e.half[1] == second) return e.full;
    return 0;
}

// The key's placeholder space is dropped, so the result is one byte, or two with a voicing mark.
std::string fullToHalfKana(uint16_t sjis) {
    for (const KanaEntry& e : kKana)
        if (e.full == sjis) {
            std::string s(1, char(e.half[0]));
            if (e.half[1] != ' ') s += char(e.half[1]);
            return s;
        }
    return {};
}

void sjisPairToJis(unsigned lead, unsigned trail, unsigned& j1, unsigned& j2) {
    // Each lead byte covers two JIS rows and the trail picks which: lead 0x81 with trail 0x40
    // gives 0x21, 0x21, and lead 0x88 with trail 0x9F gives 0x30, 0x21. Out-of-range input is only
    // masked to a byte, for the caller to check.
    j1 = (2 * (lead - (lead < 0xA0 ? 0x70 : 0xB0)) - (trail < 0x9F ? 1 : 0)) & 0xFF;
    j2 = (trail - (trail >= 0x9F ? 0x7E : trail >= 0x80 ? 0x20 : 0x1F)) & 0xFF;
}

void jisPairToSjis(unsigned j1, unsigned j2, unsigned& lead, unsigned& trail) {
    // The inverse: 0x21, 0x21 gives lead (0x22 >> 1) + 0x70 = 0x81 and, the row being odd, trail
    // 0x21 + 0x1F = 0x40; rows from 0x5F on give leads from 0xE0 up.
    lead = ((j1 + 1) >> 1) + (j1 < 0x5F ? 0x70 : 0xB0);
    trail = j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
}

int eucToSjis(std::string_view line, std::string& out, bool* lost) {
    bool converted = false;
    const size_t n = line.size();
    // The Shift_JIS form is never longer: write into room made at once.
    const size_t base = out.size();
    out.resize(base + n);
    char* o = out.data() + base;
    size_t w = 0;
    int result = 0;
    const char* p = line.data();
    for (size_t i = 0; i < n; ++i) {
        // Runs of ASCII eight bytes at a time, and pairs before anything rarer.
        uint64_t eight;
        // Eight bytes with no top bit set are copied in one step, and memcpy keeps the read and
        // the write free of alignment needs.
        while (i + 8 <= n && (std::memcpy(&eight, p + i, 8), (eight & 0x8080808080808080ull) == 0)) {
            std::memcpy(o + w, &eight, 8);
            i += 8, w += 8;
        }
        if (i >= n) break;
        auto c = static_cast<unsigned char>(line[i]);
        // Two bytes in 0xA1-0xFE form a pair whose top bits dropped give the JIS row and cell;
        // 0x8E and 0x8F lie below that range and never take this branch.
        if (isEucByte(c) && i + 1 < n && isEucByte(static_cast<unsigned char>(line[i + 1]))) {
            unsigned lead, trail;
            jisPairToSjis(c & 0x7F, static_cast<unsigned char>(line[++i]) & 0x7F, lead, trail);
            o[w++] = char(lead);
            o[w++] = char(trail);
            converted = true;
        } else if (c < 0x80) {
            o[w++] = char(c);
        } else if (c == 0x8E) {  // half-width katakana
            // A 0x8E at the end of the line or before a byte outside the kana range makes the line
            // invalid.
            if (i + 1 >= n || !isEucKana(static_cast<unsigned char>(line[i + 1]))) {
                result = -1;
                break;
            }
            o[w++] = line[++i];
            converted = true;
        } else if (c == 0x8F) {  // JIS X 0212: no Shift_JIS form
            // Both bytes after 0x8F must be on the line and lie in 0xA1-0xFE.
            if (i + 2 >= n || !isEucByte(static_cast<unsigned char>(line[i + 1])) ||
                !isEucByte(static_cast<unsigned char>(line[i + 2]))) {
                result = -1;
                break;
            }
            i += 2;
            // This is the replacement pair the header names; *lost is only ever set here, never
            // cleared, so the caller starts it false.
            o[w++] = '\x81';
            o[w++] = '\x48';
            if (lost) *lost = true;
        } else {
            // Both bytes of a pair carry the top bit: a Shift_JIS half-width
            // katakana before a letter or digit is no EUC pair.
            result = -1;
            break;
        }
    }
    // The string is cut to the bytes written even on failure, so none of the room made at the
    // start is left over.
    out.resize(base + w);
    if (result < 0) return result;
    return converted ? 1 : 0;
}

bool mayBeShiftJisKana(std::string_view line) {
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && !isEucKana(c)) return false;
    }
    return true;
}

int jisToSjis(std::string_view line, std::string& out) {
    // The mode carries from byte to byte within a line but not across calls, so each line must
    // state its own designations.
    enum class Mode { Ascii, Kanji, Kana } mode = Mode::Ascii;
    bool seen = false;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        // A designation needs both its bytes on the line; an unknown or cut one leaves ESC to the
        // current mode, which copies it in ASCII or kana mode and fails in kanji mode.
        if (c == ESC && i + 2 < n) {
            char a = line[i + 1], b = line[i + 2];
            if (a == '$' && (b == 'B' || b == '@')) { mode = Mode::Kanji; seen = true; i += 2; continue; }
            if (a == '(' && (b == 'B' || b == 'J')) { mode = Mode::Ascii; i += 2; continue; }
            if (a == '(' && b == 'I') { mode = Mode::Kana; seen = true; i += 2; continue; }
        }
        // SO and SI switch modes without setting seen, which only the kanji and kana designations
        // set.
        if (c == SO) { mode = Mode::Kana; continue; }
        if (c == SI) { mode = Mode::Ascii; continue; }
        switch (mode) {
        case Mode::Kanji: {
            // Kanji mode takes two bytes, both in 0x21-0x7E, so a lone byte at the end of the line
            // fails.
            if (!inJisRange(c) || i + 1 >= n) return -1;
            auto c2 = static_cast<unsigned char>(line[i + 1]);
            if (!inJisRange(c2)) return -1;
            unsigned lead, trail;
            jisPairToSjis(c, c2, lead, trail);
            out += char(lead);
            out += char(trail);
            ++i;
            break;
        }
        case Mode::Kana:
            // Bytes 0x21-0x5F gain the top bit and land on 0xA1-0xDF, the Shift_JIS half-width
            // kana; other bytes pass unchanged.
            out += char(c >= 0x21 && c <= 0x5F ? c | 0x80 : c);
            break;
        case Mode::Ascii:
            out += char(c);
            break;
        }
    }
    // The line end itself would be a byte in kanji mode: invalid.
    if (mode == Mode::Kanji) return -1;
    return seen ? 1 : 0;
}

int sjisToEuc(std::string_view line, std::string& out) {
    bool converted = false;
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        if (c < 0x80) {
            out += char(c);
        } else if (isSjisLead(c)) {
            // A lead byte at the end of the line has no trail and fails.
            if (i + 1 >= n) return -1;
            unsigned j1, j2;
            sjisPairToJis(c, static_cast<unsigned char>(line[++i]), j1, j2);
            // A pair whose row or cell falls outside 0x21-0x7E has no EUC form.
            if (!inJisRange(j1) || !inJisRange(j2)) return -1;
            out += char(j1 | 0x80);
            out += char(j2 | 0x80);
            converted = true;
        } else if (isHalfKana(c)) {
            out += char(0x8E);
            out += char(c);
        } else {
            return -1;
        }
    }
    return converted ? 1 : 0;
}

void sjisToJis(std::string_view line, std::string& out) {
    bool kanji = false;
    // A designation is written only when the mode changes, so a run of kanji shares one ESC $ B.
    auto enterKanji = [&] { if (!kanji) out += "\x1B$B", kanji = true; };
    auto leaveKanji = [&] { if (kanji) out += "\x1B(B", kanji = false; };
    auto writeShifted = [&](unsigned char b) {
        unsigned char low = b & 0x7F;
        // A byte whose low seven bits are 30 or less keeps its top bit: 0x80 stays 0x80, while
        // 0xFD becomes 0x7D.
        out += char(low <= 30 ? b : low);
    };
    auto writeKanji = [&](unsigned lead, unsigned trail) {
        unsigned j1, j2;
        sjisPairToJis(lead, trail, j1, j2);
        enterKanji();
        out += char(j1);
        out += char(j2);
    };
    const size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(line[i]);
        // Past the end this gives 0, which is neither a voicing mark nor a byte of 0x80 or more.
        auto next = [&]() -> unsigned { return i + 1 < n ? static_cast<unsigned char>(line[i + 1]) : 0u; };
        if (c < 0x80) {
            leaveKanji();
            out += char(c);
        } else if (isHalfKana(c)) {
            unsigned char second = ' ';
            // The listed bytes never take a mark; any other kana followed by 0xDE or 0xDF uses
            // that mark as the key's second byte.
            bool voicing = !(c <= 0xA5 || c == 0xB0 || c == 0xDE || c == 0xDF) &&
                           (next() == 0xDE || next() == 0xDF);
            if (voicing) second = static_cast<unsigned char>(line[++i]);
            uint16_t full = halfToFullKana(c, second);
            // Every single half-width kana is in the table; a kana with a voicing
            // mark it cannot take falls back to the kana alone.
            if (!full) full = halfToFullKana(c, ' ');
            // The table's code is split back into lead and trail and turned into JIS like any
            // kanji; a mark used for a key that failed is not written again.
            writeKanji(full >> 8, full & 0xFF);
        } else if (isSjisLead(c) && i + 1 < n) {
            unsigned trail = next();
            unsigned j1, j2;
            sjisPairToJis(c, trail, j1, j2);
            // Only a pair whose masked row and cell both stay below 0x80 is written as kanji.
            if (j1 < 0x80 && j2 < 0x80) {
                writeKanji(c, trail);
                ++i;
            } else {
                // Not a JIS X 0208 character: shifted out as bytes, as it came.
                leaveKanji();
                out += char(SO);
                writeShifted(c);
                // The trail is shifted out with its lead only when it has its top bit; a lower
                // trail is read on the next pass as an ASCII byte.
                if (trail >= 0x80) writeShifted(static_cast<unsigned char>(line[++i]));
                out += char(SI);
            }
        } else {
            // 0x80, 0xA0, 0xFD-0xFF or a lead byte at the end of the line.
            leaveKanji();
            out += char(SO);
            writeShifted(c);
            // A following byte of 0x80 or more is shifted out along with this one.
            if (next() >= 0x80) writeShifted(static_cast<unsigned char>(line[++i]));
            out += char(SI);
        }
    }
    // Each converted line ends back in ASCII mode, which jisToSjis requires of a valid line.
    leaveKanji();
}

}  // namespace tirn
