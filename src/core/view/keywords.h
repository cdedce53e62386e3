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

private:
    struct Entry {
        uint16_t set;
        uint16_t word;
    };
    std::vector<KeywordSet> sets_;
    std::array<std::vector<Entry>, 256> byFirst_;
};

}  // namespace tirn::view
