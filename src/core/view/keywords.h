// Keyword sets for colouring: words with a colour, bold and case switches,
// looked up by the upper-cased first byte. Filled from the keyword files.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::view {

struct KeywordSet {
    std::vector<std::string> words;   // in the document's memory form
    uint32_t colour = 0;
    bool colourOn = true;
    bool bold = false;
    bool ignoreCase = false;
};

// A begin/end pair such as a block comment or a string; an empty end closes the
// block at the line end.
struct BlockPair {
    std::string begin, end;   // in the document's memory form
    int set = 0;              // the keyword set whose colour and file patterns it takes
    bool keywordsColoured = false;   // keywords inside get their own colour
    bool keywordsBold = false;       // keywords inside are bold
};

struct KeywordMatch {
    size_t length = 0;    // 0: no keyword here
    int set = -1;
};

class Keywords {
public:
    void addSet(KeywordSet set);
    bool empty() const { return sets_.empty(); }
    const KeywordSet& set(int i) const { return sets_[static_cast<size_t>(i)]; }

    // The keyword of the sets in `mask` that starts at text[pos], checking the
    // characters around it so that "if" is not found inside "elif".
    KeywordMatch matchAt(std::string_view text, size_t pos, uint16_t mask) const;

    void addPair(BlockPair pair);
    const BlockPair& pair(int i) const { return pairs_[static_cast<size_t>(i)]; }
    bool hasPairs() const { return !pairs_.empty(); }
    // The pair (of the sets in mask) whose begin string starts at pos, the longest
    // one winning; -1 when none. Only a character from "!" up that is not a letter,
    // a digit or a lead byte may begin a block.
    int blockBeginAt(std::string_view text, size_t pos, uint16_t mask) const;
    // Length of pair i's end string at pos, 0 when it does not end there.
    size_t blockEndAt(std::string_view text, size_t pos, int i) const;

private:
    struct Entry {
        uint16_t set;
        uint16_t word;
    };
    std::vector<KeywordSet> sets_;
    std::vector<BlockPair> pairs_;
    std::array<std::vector<Entry>, 256> byFirst_;
};

}  // namespace tirn::view
