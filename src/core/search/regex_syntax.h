// The expression dialect's character sets and syntax tree, and the lexer and
// parser that build them from a prepared pattern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/search/char_fold.h"
#include "core/search/pattern_error.h"

namespace tirn::search {

// The dot: any character except the line end.
inline constexpr uint32_t kDot = 0xFFFFFFFDu;

struct CharSet {
    enum Kind : uint8_t { One, List, NotList, Range, NotRange };
    Kind kind = One;
    uint32_t low = 0, high = 0;                         // One: low (or kDot); ranges: low..high
    std::vector<std::pair<uint32_t, uint32_t>> spans;   // lists: sorted, merged code spans

    bool isDot() const { return kind == One && low == kDot; }
    bool contains(uint32_t code) const;
    bool operator==(const CharSet&) const = default;
};

struct SyntaxNode {
    enum Kind : uint8_t { Leaf, Concat, Alternate, Repeat, Empty };
    Kind kind = Empty;
    int left = -1, right = -1;  // child nodes (Repeat: left)
    int set = -1;               // Leaf: index into the sets
};

struct SyntaxTree {
    std::vector<CharSet> sets;
    std::vector<SyntaxNode> nodes;
    int root = -1;
    PatternError error = PatternError::None;
    std::string errorAt;  // the text where the parse stopped
};

// Parses a prepared expression (already case- and width-folded). Escapes are
// decoded here and the characters they give folded by `folder`.
SyntaxTree parseExpression(std::string_view prepared, const CharFolder& folder);

// Decodes the escape after a backslash at text[pos] (pos just past the
// backslash): \a \b \e \f \n \r \t \v, \xHH, any other character in lower case
// (a multi-byte character as it is). Returns the code and moves pos past it;
// 0 for \0 and \x00.
uint32_t decodeEscape(std::string_view text, size_t& pos, MemoryForm form);

}  // namespace tirn::search
