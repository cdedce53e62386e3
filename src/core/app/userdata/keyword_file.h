// The keyword file: sixteen colour groups with their file-type patterns, the
// comment blocks and the keywords the edit view colours, read and written.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::userdata {

constexpr int kKeywordGroups = 16;
constexpr size_t kKeywordLineLimit = 258;

struct KeywordGroup {
    std::string comment;    // the group's display name
    std::string patterns;   // file-type patterns, e.g. "*.c;*.h"
    bool caseInsensitive = false;
    bool coloured = true;
    bool bold = false;
};

struct CommentBlock {
    std::string begin;
    std::string end;        // empty: the block ends at the line end
    int group = 0;          // colour group 0..15
    bool keywordsColoured = false;
    bool keywordsBold = false;
};

struct Keyword {
    std::string word;
    int group = 0;
};

struct KeywordTables {
    std::array<KeywordGroup, kKeywordGroups> groups;
    std::vector<CommentBlock> commentBlocks;     // matched in this order
    // Keywords by their upper-cased first byte. Each list is kept so that of
    // two words with the same beginning the longer comes first, which lets a
    // first-match scan find the longest keyword.
    std::array<std::vector<Keyword>, 256> lists;

    // Adds a keyword; the same word in the same group is kept once.
    void addKeyword(std::string_view word, int group);
    size_t keywordCount() const;
};

// Reads the file's bytes; malformed lines are ignored, never guessed at.
KeywordTables parseKeywordFile(std::string_view bytes);
// The file's bytes: groups, comment blocks by decreasing begin length, then the
// keywords group by group. Values holding a TAB or a line end are left out.
std::string formatKeywordFile(const KeywordTables& tables);

}  // namespace tirn::userdata
