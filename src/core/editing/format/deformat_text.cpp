// Joining wrapped lines for DeFormat.
#include "core/editing/format/deformat_text.h"

#include <algorithm>

namespace tirn::editing {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns the first index at or after i that is neither a space nor a tab, or text.size() when
// only blanks are left.
size_t skipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && isBlank(text[i])) ++i;
    return i;
}

bool multiByteAt(std::string_view text, size_t pos, MemoryForm form) { return charLength(text, pos, form) > 1; }
}  // namespace

// Copies the text one character at a time and decides at each line feed whether it ends the text,
// separates paragraphs or joins two lines. lineStarts gets one entry for each input line, pushed
// while the line feed before that line is handled.
std::string deformatSelectionText(std::string_view text, MemoryForm form, std::vector<size_t>* lineStarts) {
    std::string out;
    out.reserve(text.size());
    size_t outLine = 0;
    const auto nextLineOn = [&](size_t line) {
        if (lineStarts) lineStarts->push_back(line);
    };
    nextLineOn(0);
    size_t i = skipBlanks(text, 0);
    out.append(text.substr(0, i));  // the leading blanks stay
    size_t lastStart = std::string::npos;  // start of the last character written
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c != '\n') {
            // The max with 1 keeps the loop moving if charLength reports zero.
            const size_t len = std::max<size_t>(1, charLength(text, i, form));
            lastStart = out.size();
            out.append(text.substr(i, len));
            i += len;
            continue;
        }
        if (i + 1 >= text.size()) {
            out += '\n';  // a line end at the very end stays
            nextLineOn(outLine + 1);
            break;
        }
        // Only a truly empty line (LF LF, or LF CR LF) separates paragraphs. A line holding only
        // blanks is joined like any other line, and skipBlanks below drops its blanks.
        if (text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < text.size() && text[i + 2] == '\n')) {
            out += "\n\n";  // the empty line between paragraphs
            i += text[i + 1] == '\n' ? 2 : 3;
            // Two output lines begin here: the empty line and the first line of the next
            // paragraph.
            nextLineOn(++outLine);
            nextLineOn(++outLine);
            lastStart = std::string::npos;
            continue;
        }
        const size_t next = skipBlanks(text, i + 1);
        // A space goes in only between two single-byte characters. "ab", a line end, two blanks
        // and "cd" give "ab cd", but two double-byte characters meet with nothing between them.
        const bool wideBefore = lastStart != std::string::npos && multiByteAt(out, lastStart, form);
        const bool wideAfter = next < text.size() && multiByteAt(text, next, form);
        if (!wideBefore && !wideAfter && !out.empty() && out.back() != '\n' && next < text.size() && text[next] != '\n')
            out += ' ';
        nextLineOn(outLine);  // joined to the line before
        i = next;
    }
    return out;
}

std::string deformatParagraphText(std::string_view text, MemoryForm form) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r') {
            ++i;
        } else if (c == '\n') {
            i = skipBlanks(text, i + 1);
            // The next byte must be a single-byte character from '!' up, which leaves out blanks,
            // control bytes and a following line feed. Output that already ends in a space gets no
            // second one.
            const bool singleAfter = i < text.size() && uint8_t(text[i]) >= '!' && charLength(text, i, form) == 1;
            if (singleAfter && !out.empty() && out.back() != ' ') out += ' ';
        } else {
            const size_t len = std::max<size_t>(1, charLength(text, i, form));
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

}  // namespace tirn::editing
