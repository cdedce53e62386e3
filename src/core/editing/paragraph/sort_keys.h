// The orders EditSort puts lines and box rows in, as pure functions of their
// keys: the line sort's prefix-equal comparison with its selection-sort
// outcome, and the box sort's plain, stable one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"

namespace tirn::editing {

// Compares two keys over the shorter one's length, bytes unsigned: a key and
// its own prefix are equal; an empty key is smaller than any other.
int compareLineKeys(std::string_view a, std::string_view b);

// The key in lower case for comparisons that ignore case: single-byte letters
// only, so a trail byte never changes.
std::string foldKeyCase(std::string_view key, MemoryForm form);

// The part of a key after the first occurrence of `after` (found on
// character boundaries); empty when it does not occur.
std::string_view keyAfter(std::string_view key, std::string_view after, MemoryForm form);

struct LineSortOutcome {
    std::vector<size_t> order;  // order[i]: the original index of the line that ends at position i
    std::vector<bool> moved;    // by original index: the line took part in a swap
    bool interrupted = false;
};

// Orders the keys as a selection sort does: at each position the smallest
// (largest) remaining key, the earliest in the scan among equal ones, swapped
// in. `interrupted` is asked every 100 positions of the slow path.
LineSortOutcome sortLineKeys(const std::vector<std::string_view>& keys, bool descending,
                             const std::function<bool()>& interrupted = {});
LineSortOutcome sortLineKeys(const std::vector<std::string>& keys, bool descending,
                             const std::function<bool()>& interrupted = {});

// The box rows' order: whole strings, stable.
std::vector<size_t> sortBoxRows(const std::vector<std::string>& rows, bool descending);

}  // namespace tirn::editing
