// Lookup by line number and line numbers of lines: random edits checked against
// a plain vector of the same lines, and the edges of an empty or swapped list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/line_list.h"

namespace tirn {
namespace {

// A list and the vector it must match. Lists of a few thousand lines make most
// lookups far from the ends and the last answer, so they go through the index.
struct Mirror {
    LineList& list;
    std::vector<Line*> lines;

    Line* fresh() { return list.makeLine("x"); }
    Line* at(size_t n) const { return n < lines.size() ? lines[n] : nullptr; }

    void insertBefore(size_t n, Line* l) {
        list.insertBefore(l, at(n));
        lines.insert(lines.begin() + std::ptrdiff_t(n), l);
    }
    void insertAfter(size_t n, Line* l) {  // n == 0: first; else after line n - 1
        list.insertAfter(l, n ? lines[n - 1] : nullptr);
        lines.insert(lines.begin() + std::ptrdiff_t(n), l);
    }
    void remove(size_t n) {
        Line* l = lines[n];
        list.unlink(l);
        list.freeLine(l);
        lines.erase(lines.begin() + std::ptrdiff_t(n));
    }
    void append(size_t count) {
        for (size_t i = 0; i < count; ++i) lines.push_back(list.appendText("y"));
    }
};

class LineNumbers : public ::testing::Test {
protected:
    Document doc;  // keeps the process-wide heap alive
    LineList side;
    Mirror shown{doc.lines(), {}};
    Mirror spare{side, {}};
    std::mt19937 rng{1};

    size_t pick(size_t bound) { return std::uniform_int_distribution<size_t>(0, bound - 1)(rng); }

    void checkSome(const Mirror& m, int lookups) {
        ASSERT_EQ(m.list.lineCount(), m.lines.size());
        ASSERT_EQ(m.list.first(), m.at(0));
        ASSERT_EQ(m.list.last(), m.lines.empty() ? nullptr : m.lines.back());
        ASSERT_EQ(m.list.lineAt(m.lines.size()), nullptr);
        if (m.lines.empty()) return;
        for (int i = 0; i < lookups; ++i) {
            const size_t n = pick(m.lines.size());
            ASSERT_EQ(m.list.lineAt(n), m.lines[n]) << "line " << n << " of " << m.lines.size();
            const size_t k = pick(m.lines.size());
            ASSERT_EQ(m.list.indexOf(m.lines[k]), k) << "line " << k << " of " << m.lines.size();
        }
    }

    // Every line both ways, in shuffled order so that no lookup is near the last.
    void checkAll(const Mirror& m) {
        std::vector<size_t> order(m.lines.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t n : order) {
            ASSERT_EQ(m.list.lineAt(n), m.lines[n]) << n;
            ASSERT_EQ(m.list.indexOf(m.lines[n]), n) << n;
        }
    }
};

TEST_F(LineNumbers, RandomEditsKeepNumbersRight) {
    // What editing does to a list: single lines anywhere, pastes of many lines at
    // one place, deleted ranges, a new file read in, a reload swapped in.
    const std::vector<std::pair<int, std::function<void()>>> operations = {
        {30, [&] { shown.insertBefore(pick(shown.lines.size() + 1), shown.fresh()); }},
        {20, [&] { shown.insertAfter(pick(shown.lines.size() + 1), shown.fresh()); }},
        {30, [&] { if (!shown.lines.empty()) shown.remove(pick(shown.lines.size())); }},
        {4, [&] {  // a paste above one line, as text is put in line by line
            const size_t n = pick(shown.lines.size() + 1);
            for (size_t k = pick(600); k > 0; --k) shown.insertBefore(n, shown.fresh());
        }},
        {4, [&] {  // a paste after a line, each new line after the one before
            size_t n = pick(shown.lines.size() + 1);
            for (size_t k = pick(600); k > 0; --k) shown.insertAfter(n++, shown.fresh());
        }},
        {4, [&] {  // a deleted range, line by line downwards
            if (shown.lines.empty()) return;
            const size_t n = pick(shown.lines.size());
            for (size_t k = std::min(pick(700), shown.lines.size() - n); k > 0; --k) shown.remove(n);
        }},
        {3, [&] {  // many edits before the next lookup
            for (int k = 0; k < 300; ++k) {
                if (pick(2) && !shown.lines.empty()) shown.remove(pick(shown.lines.size()));
                else shown.insertBefore(pick(shown.lines.size() + 1), shown.fresh());
            }
        }},
        {3, [&] {  // a replace-all that joins or splits lines all through the list
            const size_t stride = 60 + pick(140);
            for (size_t n = pick(stride); n < shown.lines.size(); n += stride) {
                if (pick(2)) shown.remove(n);
                else shown.insertBefore(n, shown.fresh());
            }
        }},
        {1, [&] {
            shown.list.freeAll();
            shown.lines.clear();
            checkSome(shown, 1);
            shown.append(pick(4000));
        }},
        {2, [&] {
            if (spare.lines.empty()) spare.append(pick(3000));
            shown.list.swapLines(spare.list);
            std::swap(shown.lines, spare.lines);
            checkSome(spare, 10);
        }},
    };
    int totalWeight = 0;
    for (const auto& op : operations) totalWeight += op.first;

    shown.append(3000);
    for (int round = 0; round < 3000; ++round) {
        int roll = int(pick(size_t(totalWeight)));
        size_t chosen = 0;
        while (roll >= operations[chosen].first) roll -= operations[chosen++].first;
        operations[chosen].second();
        ASSERT_NO_FATAL_FAILURE(checkSome(shown, 4)) << "round " << round << ", operation " << chosen;
        if (round % 500 == 0) {
            ASSERT_NO_FATAL_FAILURE(checkAll(shown)) << "round " << round;
        }
    }
    ASSERT_NO_FATAL_FAILURE(checkAll(shown));
}

TEST_F(LineNumbers, EdgesOfTheList) {
    EXPECT_EQ(shown.list.lineAt(0), nullptr);
    shown.append(5000);
    checkAll(shown);
    // The ends, after the index is built, as lines come and go there.
    shown.insertAfter(0, shown.fresh());
    shown.insertBefore(shown.lines.size(), shown.fresh());
    shown.remove(1);
    shown.remove(shown.lines.size() - 2);
    for (size_t n : {size_t(0), size_t(1), shown.lines.size() - 2, shown.lines.size() - 1}) {
        EXPECT_EQ(shown.list.lineAt(n), shown.lines[n]);
        EXPECT_EQ(shown.list.indexOf(shown.lines[n]), n);
    }
    // Numbering follows each set of lines across a swap, and survives emptying.
    spare.append(700);
    spare.list.lineAt(350);
    shown.list.swapLines(spare.list);
    std::swap(shown.lines, spare.lines);
    checkAll(shown);
    checkAll(spare);
    while (!spare.lines.empty()) spare.remove(spare.lines.size() / 2);
    EXPECT_EQ(spare.list.lineAt(0), nullptr);
    spare.append(3000);
    checkAll(spare);
}

}  // namespace
}  // namespace tirn
