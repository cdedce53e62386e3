// The keyword file: sixteen colour groups with their file-type patterns, the
// comment blocks and the keywords the edit view colours, read and written.
#include "core/app/userdata/keyword_file.h"

#include <algorithm>
#include <cstdio>

#include "core/app/userdata/line_reader.h"
#include "core/app/userdata/number_text.h"

namespace tirn::userdata {
namespace {

// Only ASCII letters are upper-cased; every other byte is returned as is, so the result indexes
// the 256 lists.
unsigned char upperByte(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

// One hexadecimal group digit; -1 when it names no group.
int groupDigit(std::string_view field) {
    // Only the first character counts: "B7" gives 11.
    if (field.empty()) return -1;
    const char c = field[0];
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view trimLeadingBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The caller passes only lines whose first byte is 0x10..0x1F, so g is 0..15, e.g. 0x13 gives
// group 3. Fields are comment, patterns and flags; with fewer than two fields the group keeps its
// defaults.
void readGroupLine(KeywordTables& t, std::string_view line) {
    const int g = static_cast<unsigned char>(line[0]) - 0x10;
    Fields f = splitTabs(line.substr(1), 3);
    if (f.count < 2) return;
    KeywordGroup& group = t.groups[g];
    group.comment = std::string(f[0]);
    group.patterns = std::string(f[1]);
    // A missing flags field means coloured only. Bits: 1 case-insensitive, 2 coloured, 4 bold, so
    // "5" is case-insensitive and bold but not coloured.
    const int flags = f.count >= 3 ? clampedInt(f[2]) : 2;
    group.caseInsensitive = flags & 1;
    group.coloured = flags & 2;
    group.bold = flags & 4;
}

void readCommentBlockLine(KeywordTables& t, std::string_view line) {
    // Drops the leading space that marks a comment block line; all five fields are required.
    Fields f = splitTabs(line.substr(1), 5);
    if (f.count < 5) return;
    CommentBlock b;
    b.begin = std::string(trimLeadingBlanks(f[0]));
    b.group = groupDigit(f[1]);
    b.end = std::string(trimLeadingBlanks(f[2]));
    b.keywordsColoured = clampedInt(f[3]) != 0;
    b.keywordsBold = clampedInt(f[4]) != 0;
    if (b.begin.empty() || b.group < 0) return;  // would match everywhere / no colour
    t.commentBlocks.push_back(std::move(b));
}

void readKeywordLine(KeywordTables& t, std::string_view line) {
    // A keyword line is the word, a TAB and a group digit; capping the split at two fields leaves
    // any text after the digit in the digit field, where only its first character is read.
    Fields f = splitTabs(line, 2);
    if (f.count < 2 || f[0].empty()) return;
    const int g = groupDigit(f[1]);
    if (g < 0) return;
    t.addKeyword(f[0], g);
}

}  // namespace

void KeywordTables::addKeyword(std::string_view word, int group) {
    if (word.empty() || group < 0 || group >= kKeywordGroups) return;
    // Lists are keyed by the upper-cased first byte, so "Abc" and "abc" share a list yet stay
    // distinct words.
    auto& list = lists[upperByte(static_cast<unsigned char>(word[0]))];
    // Descending byte order puts "abc" before "ab"; ties go by group.
    auto before = [](const Keyword& a, std::string_view w, int g) {
        return a.word > w || (a.word == w && a.group < g);
    };
    // Finds the first entry not ordered before the new word, which is both the insertion point and
    // the only place a duplicate can sit. With ["abc"], adding "ab" lands after it; adding "ab"
    // group 1 before an existing "ab" group 2 gives ab1, ab2.
    auto it = std::find_if_not(list.begin(), list.end(),
                               [&](const Keyword& k) { return before(k, word, group); });
    if (it != list.end() && it->word == word && it->group == group) return;
    list.insert(it, Keyword{std::string(word), group});
}

size_t KeywordTables::keywordCount() const {
    size_t n = 0;
    for (const auto& l : lists) n += l.size();
    return n;
}

KeywordTables parseKeywordFile(std::string_view bytes) {
    KeywordTables t;
    LineReader reader(bytes);
    while (auto line = reader.next(kKeywordLineLimit)) {
        if (line->empty()) continue;
        const unsigned char first = static_cast<unsigned char>((*line)[0]);
        // The ' ' test must come before the >= 0x20 test, since a space is 0x20.
        if (first >= 0x10 && first <= 0x1F) readGroupLine(t, *line);
        else if (first == ' ') readCommentBlockLine(t, *line);
        else if (first >= 0x20) readKeywordLine(t, *line);
        // Other control bytes would be group lines of a group that does not exist.
    }
    return t;
}

std::string formatKeywordFile(const KeywordTables& t) {
    std::string out;
    char num[64];
    for (int g = 0; g < kKeywordGroups; ++g) {
        const KeywordGroup& group = t.groups[g];
        // A line the reader would cut is not written; the group keeps defaults.
        const bool ok = fitsField(group.comment) && fitsField(group.patterns) &&
                        group.comment.size() + group.patterns.size() + 8 < kKeywordLineLimit;
        out += static_cast<char>(0x10 + g);
        out += ok ? group.comment : std::string();
        out += '\t';
        // Empty patterns are written as "*.*", so they read back as "*.*", not empty.
        out += (!ok || group.patterns.empty()) ? std::string("*.*") : group.patterns;
        std::snprintf(num, sizeof num, "\t%d\n",
                      (group.caseInsensitive ? 1 : 0) | (group.coloured ? 2 : 0) | (group.bold ? 4 : 0));
        out += num;
    }
    std::vector<const CommentBlock*> blocks;
    for (const auto& b : t.commentBlocks)
        if (!b.begin.empty() && fitsField(b.begin) && fitsField(b.end) && b.begin[0] != ' ' &&
            (b.end.empty() || b.end[0] != ' ') && b.group >= 0 && b.group < kKeywordGroups &&
            b.begin.size() + b.end.size() + 10 < kKeywordLineLimit)
            blocks.push_back(&b);
    std::stable_sort(blocks.begin(), blocks.end(), [](const CommentBlock* a, const CommentBlock* b) {
        return a->begin.size() > b->begin.size();
    });
    for (const CommentBlock* b : blocks) {
        // The group is one upper-case hex digit, e.g. 11 becomes "B", which groupDigit reads back.
        std::snprintf(num, sizeof num, "\t%X\t", b->group);
        out += ' ' + b->begin + num + b->end;
        std::snprintf(num, sizeof num, "\t%d\t%d\n", b->keywordsColoured ? 1 : 0, b->keywordsBold ? 1 : 0);
        out += num;
    }
    // Keywords come out group by group, each group scanning all 256 lists; the reader re-sorts
    // them through addKeyword.
    for (int g = 0; g < kKeywordGroups; ++g)
        for (const auto& list : t.lists)
            for (const Keyword& k : list) {
                // Word, TAB and digit must fit in the 257 bytes the reader keeps, so words of up
                // to 255 bytes are written.
                if (k.group != g || !fitsField(k.word) || k.word.size() + 3 > kKeywordLineLimit) continue;
                const unsigned char first = static_cast<unsigned char>(k.word[0]);
                if (first <= 0x20) continue;  // would read back as another kind of line
                out += k.word;
                out += '\t';
                out += "0123456789ABCDEF"[g];
                out += '\n';
            }
    return out;
}

}  // namespace tirn::userdata
