// Converting case, tabs and spaces and width character by character, keeping
// the column and the line-start and word-start states.
#include "core/editing/paragraph/convert_text.h"

#include <algorithm>

#include "core/editing/paragraph/width_tables.h"

namespace tirn::editing {

namespace {
// The caseMode, tabSpace and width fields of ConvertParams are compared against these values.
enum CaseMode { CaseNone, CaseUpper, CaseLower, CaseLineTop, CaseWordTop };
enum TabMode { TabNone, TabToSpace, SpaceToTab };
enum WidthMode { WidthNone, ToHalf, ToFull };

bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Only ASCII letters change, by clearing or setting bit 0x20: 'a' (0x61) becomes 'A' (0x41).
// CaseLineTop and CaseWordTop lowercase every letter that is not at a line or word start.
char caseOf(char c, int mode, bool lineStart, bool wordStart) {
    if (!isAsciiAlpha(c)) return c;
    bool upper = false;
    switch (mode) {
        case CaseUpper: upper = true; break;
        case CaseLower: upper = false; break;
        case CaseLineTop: upper = lineStart; break;
        case CaseWordTop: upper = wordStart; break;
        default: return c;
    }
    return upper ? char(c & ~0x20) : char(c | 0x20);
}

// Full-width digits and Latin letters count as letters for the word state.
bool isWideAlnum(std::string_view ch, const WidthTables& t) {
    const char a = t.asciiOf(ch);
    return (a >= '0' && a <= '9') || isAsciiAlpha(a);
}

// A tab runs to the next stop: at column 5 with width 8 it takes 3 columns. Any multi-byte
// character counts as 2 columns.
int columnsOf(std::string_view ch, int col, int tab) {
    if (ch == "\t") return tab - col % tab;
    return ch.size() > 1 ? 2 : 1;
}
}  // namespace

// widthTarget picks which characters a width change touches. 0 means letters and digits only, 1
// means kana only, and any other value means both.
std::string convertText(std::string_view text, const ConvertParams& p, MemoryForm form, const ConvertStart& start) {
    const WidthTables& t = WidthTables::of(form);
    const int tab = std::clamp(start.tabWidth, 1, 16);
    const bool alnum = p.widthTarget != 1, kana = p.widthTarget != 0;
    std::string out;
    out.reserve(text.size());
    int col = start.column;
    bool lineStart = start.atLineStart, wordStart = true;
    // len is at least 1, so the loop advances even where charLength returns 0.
    for (size_t i = 0; i < text.size();) {
        const size_t len = std::max<size_t>(1, charLength(text, i, form));
        std::string ch(text.substr(i, len));
        i += len;
        // A line end resets the column and both states, and is never converted.
        if (ch == "\n") {
            out += '\n';
            col = 0;
            lineStart = wordStart = true;
            continue;
        }
        // Width.
        if (p.width == ToHalf && len > 1) {
            // Only multi-byte characters narrow. The ASCII form is tried first, then the
            // half-width kana.
            const char a = alnum ? t.asciiOf(ch) : 0;
            if (a) ch.assign(1, a);
            else if (kana && !t.halfOf(ch).empty()) ch = t.halfOf(ch);
        } else if (p.width == ToFull) {
            // Printable ASCII from 0x21 to 0x7E, so the space is never widened.
            if (len == 1 && uint8_t(ch[0]) >= 0x21 && uint8_t(ch[0]) <= 0x7E) {
                if (alnum && !t.wideAscii[size_t(ch[0])].empty()) ch = t.wideAscii[size_t(ch[0])];
            } else if (kana) {
                // With a following voicing mark first: ｶﾞ is one character, ガ.
                const size_t next = std::max<size_t>(1, charLength(text, i, form));
                const std::string withMark = ch + std::string(text.substr(i, next));
                if (i < text.size() && !t.fullOf(withMark).empty()) {
                    ch = t.fullOf(withMark);
                    i += next;
                } else if (!t.fullOf(ch).empty()) {
                    ch = t.fullOf(ch);
                }
            }
        }
        // Tabs and spaces.
        const int toStop = tab - col % tab;
        if (p.tabSpace == TabToSpace && ch == "\t") {
            out.append(size_t(toStop), ' ');
            col += toStop;
            continue;
        }
        // Spaces that reach the tab stop become one tab. Spaces followed by a tab before the stop
        // merge into that tab. At column 4 with width 8, "  \t" gives one tab, col 8 and i past
        // the tab. Because toStop must exceed 1, a lone space just before a stop stays.
        if (p.tabSpace == SpaceToTab && ch == " " && toStop > 1) {
            size_t k = i;
            int n = 1;
            while (n < toStop && k < text.size() && text[k] == ' ') ++k, ++n;
            const bool tabEnds = n < toStop && k < text.size() && text[k] == '\t';
            if (n == toStop || tabEnds) {
                out += '\t';
                col += toStop;
                i = tabEnds ? k + 1 : k;
                continue;
            }
        }
        // Case, then the states.
        if (ch.size() == 1) ch[0] = caseOf(ch[0], p.caseMode, lineStart, wordStart);
        const bool blank = ch == " " || ch == "\t";
        if (!blank) lineStart = wordStart = false;
        // An ASCII digit starts a new word, but a full-width digit does not. So under CaseWordTop
        // "2nd" becomes "2Nd".
        if (!blank && !(ch.size() == 1 && isAsciiAlpha(ch[0])) && !(ch.size() > 1 && isWideAlnum(ch, t))) wordStart = true;
        if (blank) wordStart = true;
        col += columnsOf(ch, col, tab);
        out += ch;
    }
    return out;
}

}  // namespace tirn::editing
