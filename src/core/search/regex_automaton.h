// The compiled form of an expression: a nondeterministic automaton of at most
// 128 states laid along the syntax tree, turned into at most 100 deterministic
// states whose transition lists the matcher scans in order.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/search/regex_syntax.h"

namespace tirn::search {

inline constexpr int kMaxNfaStates = 128;
inline constexpr int kMaxDfaStates = 100;

struct DfaTransition {
    int set;     // index into Automaton::sets
    int target;  // deterministic state
};

struct DfaState {
    bool accepting = false;
    std::vector<DfaTransition> transitions;  // scanned in this order
    // For codes below 256: the transition taken and the alternative remembered
    // beside it (indices into transitions, -1 for none).
    std::array<int16_t, 256> take{}, alternative{};
    // The same for codes below 256 as target states: where the taken
    // transition leads and where the remembered alternative does (-1: none).
    struct ByteStep {
        int16_t next = -1;
        int16_t alternative = -1;
    };
    std::array<ByteStep, 256> steps{};
};

struct Automaton {
    std::vector<CharSet> sets;
    std::vector<DfaState> states;  // state 0 is the start
    PatternError error = PatternError::None;

    // The transition the matcher takes for a code, and the alternative it
    // remembers: among the later transitions holding the code, the first dot,
    // else the first of any kind; none when the taken one is the dot.
    int take(const DfaState& s, uint32_t code) const;
    int alternative(const DfaState& s, int taken, uint32_t code) const;
};

Automaton buildAutomaton(const SyntaxTree& tree);

}  // namespace tirn::search
