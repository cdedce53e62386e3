// Line-by-line comparison of two texts that resynchronises after a difference
// by looking ahead for a run of equal lines; it says which lines have no counterpart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tirn::compare {

// How far the look-ahead scans for the next start point, and how many
// non-empty equal lines decide that two places match again.
struct CompareLimits {
    static constexpr int kRangeMin = 10, kRangeMax = 10000, kRangeDefault = 100;
    static constexpr int kMatchMin = 1, kMatchMax = 10, kMatchDefault = 3;
    int range = kRangeDefault;
    int match = kMatchDefault;
};

// The limits kept inside their ranges (CmpRange 10..10000, CmpMatch 1..10):
// a hand-edited INI cannot make the look-ahead never agree or scan without end.
CompareLimits clampedLimits(int range, int match);

// Which lines of each text are marked: 1 for a line without a counterpart.
struct LineMarks {
    std::vector<uint8_t> a, b;
    size_t markedA = 0, markedB = 0;
    bool any() const { return markedA + markedB != 0; }
};

// Compares two texts given as their lines without line ends (an empty line is
// an empty view). Two lines are equal when their bytes are.
LineMarks compareLines(std::span<const std::string_view> a, std::span<const std::string_view> b,
                       CompareLimits limits);

}  // namespace tirn::compare
