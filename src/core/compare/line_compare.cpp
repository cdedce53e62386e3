// The comparison walk: equal lines pair off; after a difference the look-ahead
// searches both texts for the nearest place where they agree again.
#include "core/compare/line_compare.h"

#include <algorithm>
#include <optional>

namespace tirn::compare {

namespace {

using Lines = std::span<const std::string_view>;

enum class Agreement { Agree, Differ, End };

// Whether the lines from x in `xs` and from y in `ys` agree for `match`
// non-empty lines (empty lines are compared but not counted). Both texts
// ending together after equal lines is agreement too: a difference a few lines
// before the end would otherwise mark the equal tail in both texts.
Agreement agreeFrom(Lines xs, size_t x, Lines ys, size_t y, int match) {
    int counted = 0;
    for (;; ++x, ++y) {
        const bool xEnd = x >= xs.size(), yEnd = y >= ys.size();
        if (xEnd || yEnd) return xEnd && yEnd ? Agreement::Agree : Agreement::End;
        if (xs[x] != ys[y]) return Agreement::Differ;
        if (!xs[x].empty() && ++counted == match) return Agreement::Agree;
    }
}

// The distance from y to the first start point in `ys`, at most `range` lines
// on, whose lines agree with `xs` from x. Running into the end of a text during
// a check ends the search: every later start point would run into it too.
std::optional<size_t> lookAhead(Lines xs, size_t x, Lines ys, size_t y, const CompareLimits& limits) {
    for (size_t d = 0; d <= size_t(limits.range) && y + d < ys.size(); ++d) {
        switch (agreeFrom(xs, x, ys, y + d, limits.match)) {
        case Agreement::Agree: return d;
        case Agreement::End: return std::nullopt;
        case Agreement::Differ: break;
        }
    }
    return std::nullopt;
}

class Marker {
public:
    Marker(std::vector<uint8_t>& marks, size_t& count) : marks_(marks), count_(count) {}
    void mark(size_t from, size_t to) {
        std::fill(marks_.begin() + std::ptrdiff_t(from), marks_.begin() + std::ptrdiff_t(to), uint8_t(1));
        count_ += to - from;
    }
    // Marks the run of empty lines from `at` and returns the line after it.
    size_t markEmptyRun(Lines lines, size_t at) {
        size_t end = at;
        while (end < lines.size() && lines[end].empty()) ++end;
        mark(at, end);
        return end;
    }

private:
    std::vector<uint8_t>& marks_;
    size_t& count_;
};

}  // namespace

CompareLimits clampedLimits(int range, int match) {
    return {std::clamp(range, CompareLimits::kRangeMin, CompareLimits::kRangeMax),
            std::clamp(match, CompareLimits::kMatchMin, CompareLimits::kMatchMax)};
}

LineMarks compareLines(Lines as, Lines bs, CompareLimits limits) {
    limits = clampedLimits(limits.range, limits.match);
    LineMarks out;
    out.a.assign(as.size(), 0);
    out.b.assign(bs.size(), 0);
    Marker markA(out.a, out.markedA), markB(out.b, out.markedB);
    size_t a = 0, b = 0;
    while (a < as.size() && b < bs.size()) {
        if (as[a] == bs[b]) {
            ++a, ++b;
            continue;
        }
        // Blank lines put in or taken out are marked and passed over, so that
        // they never decide where the texts meet again.
        if (as[a].empty()) a = markA.markEmptyRun(as, a);
        b = markB.markEmptyRun(bs, b);
        if (a >= as.size() || b >= bs.size()) break;
        const std::optional<size_t> inB = lookAhead(as, a, bs, b, limits);
        const std::optional<size_t> inA = lookAhead(bs, b, as, a, limits);
        if (inB && (!inA || *inB < *inA || (*inB == *inA && bs[b + *inB].size() >= as[a + *inA].size()))) {
            markB.mark(b, b + *inB);   // lines only B has
            b += *inB;
        } else if (!inB && !inA) {
            markA.mark(a, a + 1);      // no meeting place in reach: the pair differs
            markB.mark(b, b + 1);
            ++a, ++b;
        } else {
            markA.mark(a, a + *inA);   // lines only A has
            a += *inA;
        }
    }
    markA.mark(a, as.size());
    markB.mark(b, bs.size());
    return out;
}

}  // namespace tirn::compare
