// Columns, white space, WordPaste escapes, time stamps and slow-scroll keys.
#include "core/editing/text_helpers.h"

#include <locale.h>

#include <algorithm>
#include <cctype>

#include "core/document/line.h"
#include "core/document/line_scan.h"

namespace tirn::editing {

// The form is checked first and the backward walk runs only when the last byte can be a lead byte;
// the byte stands alone when the character that holds it starts at that byte itself, so a line
// ending in a whole two-byte character gives a distance of 2 and false.
bool endsInLoneLead(std::string_view line, MemoryForm form) {
    return form == MemoryForm::ShiftJis && !line.empty() && isSjisLead(uint8_t(line.back())) &&
           line.size() - prevCharStart(line, line.size(), form) == 1;
}

// The first call sets both `first` and `last`; from the third call on, the previous `last` has
// become an inner line and is checked against the limit. For example, add(3), add(900), add(5)
// checks 900 on the third call.
void LineShape::add(size_t length) {
    if (lines == 0) first = length;
    else if (lines >= 2 && last > kMaxLineText) innerWithin = false;
    last = length;
    ++lines;
}

bool LineShape::fits(size_t head, size_t tail) const {
    // With one line, the head and tail sit on the same line as the text, so all three lengths add
    // up.
    if (lines <= 1) return head + first + tail <= kMaxLineText;
    return head + first <= kMaxLineText && innerWithin && last + tail <= kMaxLineText;
}

// Only `lines` at 1 or at least 2 matters to fits(), so the count stops at 2.
LineShape LineShape::of(std::string_view text) {
    LineShape shape;
    const size_t firstEnd = findNewline(text.data(), text.size());
    shape.first = firstEnd;
    shape.lines = 1;
    if (firstEnd == text.size()) return shape;
    const size_t lastStart = text.rfind('\n') + 1;
    shape.last = text.size() - lastStart;
    shape.lines = 2;  // at least; only first, last and the lines between count
    // For "ab\ncd\nef", firstEnd is 2 and lastStart is 6, so the three bytes "cd\n" are checked;
    // for "ab\nef" the span is empty.
    shape.innerWithin = newlineLinesWithin(text.data() + firstEnd + 1, lastStart - firstEnd - 1, kMaxLineText);
    return shape;
}

namespace {
int columnAfter(std::string_view line, size_t pos, size_t len, int col, int tabWidth) {
    // A tab moves to the next multiple of tabWidth, so with width 4 and col 5 the result is 8; a
    // width of 0 or less makes a tab count as one column. Every multi-byte character counts two,
    // whatever its byte length.
    if (line[pos] == '\t') return tabWidth > 0 ? col + (tabWidth - col % tabWidth) : col + 1;
    return col + (len > 1 ? 2 : 1);
}
}  // namespace

int columnAt(std::string_view line, size_t offset, MemoryForm form, int tabWidth) {
    int col = 0;
    for (size_t pos = 0; pos < offset && pos < line.size();) {
        // The max with 1 makes sure the walk always advances, even where charLength gives 0.
        const size_t len = std::max<size_t>(1, charLength(line, pos, form));
        col = columnAfter(line, pos, len, col, tabWidth);
        pos += len;
    }
    return col;
}

size_t offsetAtColumn(std::string_view line, int column, MemoryForm form, int tabWidth) {
    int col = 0;
    size_t pos = 0;
    while (pos < line.size()) {
        const size_t len = std::max<size_t>(1, charLength(line, pos, form));
        const int next = columnAfter(line, pos, len, col, tabWidth);
        // For "a\tb" with tab width 8 and column 4, the tab would end at column 8, so the walk
        // stops at offset 1.
        if (next > column) break;
        col = next;
        pos += len;
    }
    return pos;
}

std::string_view ideographicSpace(MemoryForm form) {
    switch (form) {
    case MemoryForm::ShiftJis: return "\x81\x40";
    case MemoryForm::Utf8: return "\xE3\x80\x80";
    // Other forms have no ideographic space, so whitespaceAt then finds only space and tab.
    default: return {};
    }
}

size_t whitespaceAt(std::string_view text, size_t pos, MemoryForm form) {
    if (pos >= text.size()) return 0;
    if (text[pos] == ' ' || text[pos] == '\t') return 1;
    const std::string_view wide = ideographicSpace(form);
    return !wide.empty() && text.substr(pos, wide.size()) == wide ? wide.size() : 0;
}

namespace {
struct Escape {
    char letter;
    char byte;
};
constexpr Escape kEscapes[] = {{'a', 7}, {'b', 8}, {'e', 27}, {'f', 12}, {'n', 10},
                               {'r', 13}, {'t', 9}, {'v', 11}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}
}  // namespace

std::string decodeWordPaste(std::string_view text, MemoryForm form) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t len = std::max<size_t>(1, charLength(text, i, form));
        // Only a single-byte backslash starts an escape; a backslash byte inside a double-byte
        // character is copied as it is.
        if (len > 1 || text[i] != '\\') {
            out.append(text.substr(i, len));  // double-byte characters whole
            i += len;
            continue;
        }
        if (++i >= text.size()) break;  // a backslash at the very end is dropped
        const size_t escLen = std::max<size_t>(1, charLength(text, i, form));
        // A backslash before a double-byte character is dropped and the character is kept.
        if (escLen > 1) {
            out.append(text.substr(i, escLen));
            i += escLen;
            continue;
        }
        // Letters are lowered first, so "\N" gives a line feed and an unknown "\Q" gives "q".
        const char c = char(std::tolower(static_cast<unsigned char>(text[i++])));
        if (c == '0') break;  // a zero byte ends the text
        if (c == 'x') {
            if (text.size() - i < 2) {
                out += 'x';
                continue;
            }
            int value = -1;
            for (size_t k = 0; k < 2; ++k) {
                const int d = hexDigit(text[i + k]);
                if (d < 0) break;
                // For "\x41", the digits 4 and 1 give 4*16+1 = 65.
                value = (value < 0 ? 0 : value * 16) + d;
            }
            i += 2;
            if (value < 0) {
                out += 'x';
                continue;
            }
            if (value == 0) break;  // a zero byte ends the text, as \0 does
            out += char(value);
            continue;
        }
        const auto* e = std::find_if(std::begin(kEscapes), std::end(kEscapes),
                                     [c](const Escape& x) { return x.letter == c; });
        // A letter not in kEscapes, and any other escaped byte, goes out as itself.
        out += e != std::end(kEscapes) ? e->byte : c;
    }
    return out;
}

std::string formatTimeStamp(std::time_t when, bool yearFirst) {
    std::tm local{};
    localtime_r(&when, &local);
    char buf[32];
    const char* format = yearFirst ? "%Y/%m/%d(%a) %H:%M:%S" : "%m/%d/%Y(%a) %H:%M:%S";
    // Day names in the C locale: a user locale could put UTF-8 bytes into code-page text.
    locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // When the C locale cannot be made, the current locale's day names are used instead.
    size_t n = c ? strftime_l(buf, sizeof buf, format, &local, c) : strftime(buf, sizeof buf, format, &local);
    if (c) freelocale(c);
    // strftime returns 0 when the text does not fit in buf, which gives an empty string.
    return std::string(buf, std::min<size_t>(n, 30));
}

std::optional<int> slowScrollInterval(int key, int currentMs) {
    static constexpr int kDigitIntervals[] = {1, 11, 21, 41, 61, 101, 151, 201, 301, 501};
    // The steps are 10 ms, and the interval stays within 1 to 501; from 495, '+' gives 501.
    if (key == '+') return std::min(currentMs + 10, 501);
    if (key == '-') return std::max(currentMs - 10, 1);
    if (key >= '0' && key <= '9') return kDigitIntervals[key - '0'];
    return std::nullopt;
}

}  // namespace tirn::editing
