// Laying the syntax tree out as a nondeterministic automaton and the subset
// construction of its deterministic states.
#include "core/search/regex_automaton.h"

#include <bitset>

namespace tirn::search {
namespace {

using StateSet = std::bitset<kMaxNfaStates>;

// `set` indexes the tree's character sets.
struct NfaEdge {
    int set;  // -1: an empty move
    int target;
};

// States are kept by creation index, while number_ gives each one the number it has in the
// finished automaton; those numbers fix the order buildAutomaton reads states in, and so which
// transition wins.
class NfaBuilder {
public:
    explicit NfaBuilder(const SyntaxTree& tree) : tree_(tree) {}

    // Lays the tree between a start state (0) and a final state (1); false when
    // more than kMaxNfaStates states are needed.
    bool build() {
        // Created first and numbered at once, the start gets number 0 and the final state number
        // 1, which buildAutomaton relies on.
        const int start = newState(true), final = newState(true);
        lay(tree_.root, start, final);
        return !overflow_;
    }

    // The edges of each state under its number, newest first.
    std::vector<std::vector<NfaEdge>> numberedEdges() const {
        // Call only after build succeeded: after an overflow a middle state can be left with
        // number -1.
        std::vector<std::vector<NfaEdge>> out(edges_.size());
        for (size_t s = 0; s < edges_.size(); ++s)
            for (auto e = edges_[s].rbegin(); e != edges_[s].rend(); ++e)
                out[size_t(number_[s])].push_back({e->set, number_[size_t(e->target)]});
        return out;
    }

private:
    // On overflow no state is made and 0 is returned; every caller checks overflow_ before laying
    // edges from it.
    int newState(bool numbered) {
        if (edges_.size() >= size_t(kMaxNfaStates)) {
            overflow_ = true;
            return 0;
        }
        edges_.emplace_back();
        number_.push_back(numbered ? nextNumber_++ : -1);
        return int(edges_.size() - 1);
    }
    void edge(int from, int set, int to) { edges_[size_t(from)].push_back({set, to}); }

    // Lays node `n` as a path of edges from `from` to `to`, adding states as needed.
    void lay(int n, int from, int to) {
        if (overflow_) return;
        const SyntaxNode& node = tree_.nodes[size_t(n)];
        switch (node.kind) {
        case SyntaxNode::Leaf: edge(from, node.set, to); break;
        case SyntaxNode::Concat: {
            // The middle state is numbered after the states of the left part:
            // the deterministic states then list a repetition's way out after
            // its way round, so `a.*b` and `[a-z]*x` match what they should.
            const int middle = newState(false);
            if (overflow_) return;
            lay(node.left, from, middle);
            number_[size_t(middle)] = nextNumber_++;
            lay(node.right, middle, to);
            break;
        }
        case SyntaxNode::Alternate:
            lay(node.left, from, to);
            lay(node.right, from, to);
            break;
        // Zero or more: for `a*` from 0 to 1, with p=2 and q=3, the edges are 0→2, 3→2 and 2→1
        // (empty moves) and 2→3 on `a`.
        case SyntaxNode::Repeat: {
            const int p = newState(true), q = newState(true);
            if (overflow_) return;
            edge(from, -1, p);
            edge(q, -1, p);
            edge(p, -1, to);
            lay(node.left, p, q);
            break;
        }
        case SyntaxNode::Empty: edge(from, -1, to); break;
        }
    }

    const SyntaxTree& tree_;
    std::vector<std::vector<NfaEdge>> edges_;  // by creation, oldest first
    std::vector<int> number_;
    int nextNumber_ = 0;
    bool overflow_ = false;
};

// A worklist follows empty moves; a state already in the set is never pushed again, so this ends
// even with empty-move cycles.
StateSet closure(StateSet set, const std::vector<std::vector<NfaEdge>>& edges) {
    std::vector<int> work;
    for (size_t s = 0; s < edges.size(); ++s)
        if (set[s]) work.push_back(int(s));
    while (!work.empty()) {
        const int s = work.back();
        work.pop_back();
        for (const NfaEdge& e : edges[size_t(s)])
            if (e.set < 0 && !set[size_t(e.target)]) {
                set.set(size_t(e.target));
                work.push_back(e.target);
            }
    }
    return set;
}

// Precomputes take, alternative and their target states for every byte code, so the match loop's
// fast path needs no set lookups.
void fillByteTables(const Automaton& a, DfaState& s) {
    for (uint32_t c = 0; c < 256; ++c) {
        const int t = a.take(s, c);
        s.take[c] = int16_t(t);
        s.alternative[c] = int16_t(t < 0 ? -1 : a.alternative(s, t, c));
        if (t >= 0) s.steps[c].next = int16_t(s.transitions[size_t(t)].target);
        if (s.alternative[c] >= 0) s.steps[c].alternative = int16_t(s.transitions[size_t(s.alternative[c])].target);
    }
}

}  // namespace

// The first transition in list order whose set holds the code wins, so list order is priority.
int Automaton::take(const DfaState& s, uint32_t code) const {
    for (size_t i = 0; i < s.transitions.size(); ++i)
        if (sets[size_t(s.transitions[i].set)].contains(code)) return int(i);
    return -1;
}

// The next transition after `taken` that also holds the code, preferring a dot set: with [a-z]
// taken and later [q] and dot both holding 'q', the dot one is returned. A taken dot offers none.
int Automaton::alternative(const DfaState& s, int taken, uint32_t code) const {
    if (sets[size_t(s.transitions[size_t(taken)].set)].isDot()) return -1;
    int any = -1;
    for (size_t i = size_t(taken) + 1; i < s.transitions.size(); ++i) {
        const CharSet& set = sets[size_t(s.transitions[i].set)];
        if (!set.contains(code)) continue;
        if (set.isDot()) return int(i);
        if (any < 0) any = int(i);
    }
    return any;
}

Automaton buildAutomaton(const SyntaxTree& tree) {
    Automaton a;
    a.sets = tree.sets;
    NfaBuilder builder(tree);
    if (!builder.build()) {
        a.error = PatternError::TooManyStates;
        return a;
    }
    const auto edges = builder.numberedEdges();
    const size_t finalState = 1;

    // members[d] is the NFA state set of deterministic state d; a.states grows alongside it.
    std::vector<StateSet> members;
    StateSet start;
    start.set(0);
    members.push_back(closure(start, edges));
    a.states.emplace_back();
    for (size_t d = 0; d < members.size(); ++d) {
        // Edges of the members in ascending order, each member's newest first,
        // grouped by equal sets in the order they first appear.
        std::vector<int> groupSets;
        std::vector<StateSet> groupTargets;
        for (size_t s = 0; s < edges.size(); ++s) {
            if (!members[d][s]) continue;
            for (const NfaEdge& e : edges[s]) {
                if (e.set < 0) continue;
                size_t g = 0;
                while (g < groupSets.size() && !(a.sets[size_t(groupSets[g])] == a.sets[size_t(e.set)])) ++g;
                if (g == groupSets.size()) {
                    groupSets.push_back(e.set);
                    groupTargets.emplace_back();
                }
                groupTargets[g].set(size_t(e.target));
            }
        }
        std::vector<DfaTransition> transitions;
        for (size_t g = 0; g < groupSets.size(); ++g) {
            const StateSet target = closure(groupTargets[g], edges);
            size_t t = 0;
            while (t < members.size() && members[t] != target) ++t;
            if (t == members.size()) {
                // Past kMaxDfaStates the states are cleared and only the error is returned.
                if (members.size() >= size_t(kMaxDfaStates)) {
                    a.error = PatternError::TooManyDfaStates;
                    a.states.clear();
                    return a;
                }
                members.push_back(target);
                a.states.emplace_back();
            }
            // Each group goes to the front of the list.
            transitions.insert(transitions.begin(), {groupSets[g], int(t)});
        }
        a.states[d].transitions = std::move(transitions);
        // Accepting when the NFA final state, number 1, is among the members.
        a.states[d].accepting = members[d][finalState];
    }
    // Filled after every state has its final transitions.
    for (DfaState& s : a.states) fillByteTables(a, s);
    return a;
}

}  // namespace tirn::search
