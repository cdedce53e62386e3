// What a Pattern holds once compiled: the folder, the literal or the automaton,
// and the prefilters that pick the start positions worth trying.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/search/char_fold.h"
#include "core/search/pattern.h"
#include "core/search/regex_automaton.h"

namespace tirn::search {

struct CompiledPattern {
    CompiledPattern(MemoryForm memoryForm, const SearchOptions& o)
        : options(o), form(memoryForm), folder(memoryForm, o.ignoreCase, o.ignoreWidth) {}

    SearchOptions options;
    MemoryForm form;
    CharFolder folder;
    PatternError error = PatternError::None;
    std::string errorAt;
    bool empty = true;
    std::string prepared;

    // Plain mode: the folded codes to compare one by one.
    std::vector<uint32_t> literal;
    // Expression mode.
    Automaton automaton;

    // Prefilters. `needle`: the prepared bytes through the folder's byte map,
    // searched for byte-wise in the folded line when a plain pattern stays
    // inside a line (every real match is such a byte match; each is then
    // checked by the full comparison). Otherwise `canStart`: the first bytes a
    // match may start with, and `onlyStart` when that is a single byte.
    std::string needle;
    // The needle found on a character boundary is the match itself: no case,
    // word or line-end checks, and whole characters only.
    bool needleIsMatch = false;
    std::array<bool, 256> canStart{};
    int onlyStart = -1;
};

}  // namespace tirn::search
