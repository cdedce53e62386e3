// Sorting keys as EditSort does. The selection sort the line sort is defined
// by is quadratic; its outcome is computed in O(n log n) when equal keys are
// identical (groups of equal keys are walked with their positions), and only
// keys related as prefixes, whose "equal" is not transitive, take the slow walk.
#include "core/editing/paragraph/sort_keys.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <set>

namespace tirn::editing {

int compareLineKeys(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
    const int c = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size()));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string foldKeyCase(std::string_view key, MemoryForm form) {
    std::string out(key);
    for (size_t i = 0; i < out.size();) {
        const size_t len = std::max<size_t>(1, charLength(out, i, form));
        if (len == 1 && out[i] >= 'A' && out[i] <= 'Z') out[i] = char(out[i] - 'A' + 'a');
        i += len;
    }
    return out;
}

std::string_view keyAfter(std::string_view key, std::string_view after, MemoryForm form) {
    if (after.empty()) return key;
    for (size_t i = 0; i + after.size() <= key.size();) {
        if (key.compare(i, after.size(), after) == 0) return key.substr(i + after.size());
        i += std::max<size_t>(1, charLength(key, i, form));
    }
    return {};
}

namespace {
using Keys = std::vector<std::string_view>;

// Byte order, bytes unsigned (what memcmp gives).
bool plainLess(std::string_view a, std::string_view b) { return a.compare(b) < 0; }

// The first eight bytes of a key as one number that orders as they do.
uint64_t headOf(std::string_view key) {
    uint64_t head = 0;
    for (size_t i = 0; i < 8; ++i) head = head << 8 | (i < key.size() ? uint8_t(key[i]) : 0);
    return head;
}

// The indices of the keys in plain order, equal keys by index: sorted by
// their heads first, so that most comparisons never leave the array.
std::vector<size_t> plainOrder(const Keys& keys) {
    struct Item {
        uint64_t head;
        size_t index;
    };
    std::vector<Item> items(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) items[i] = {headOf(keys[i]), i};
    std::sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
        if (a.head != b.head) return a.head < b.head;
        const int c = keys[a.index].compare(keys[b.index]);
        return c != 0 ? c < 0 : a.index < b.index;
    });
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) order[i] = items[i].index;
    return order;
}

// The selection sort itself, for keys related as prefixes.
LineSortOutcome selectionSort(const Keys& keys, bool descending, const std::function<bool()>& interrupted) {
    LineSortOutcome r;
    const size_t n = keys.size();
    r.order.resize(n);
    std::iota(r.order.begin(), r.order.end(), 0);
    r.moved.assign(n, false);
    for (size_t i = 0; i + 1 < n; ++i) {
        if (i % 100 == 99 && interrupted && interrupted()) {
            r.interrupted = true;
            break;
        }
        size_t best = i;
        for (size_t j = i + 1; j < n; ++j) {
            const int c = compareLineKeys(keys[r.order[j]], keys[r.order[best]]);
            if (descending ? c > 0 : c < 0) best = j;
        }
        if (best != i) {
            r.moved[r.order[i]] = r.moved[r.order[best]] = true;
            std::swap(r.order[i], r.order[best]);
        }
    }
    return r;
}
}  // namespace

LineSortOutcome sortLineKeys(const std::vector<std::string>& keys, bool descending,
                             const std::function<bool()>& interrupted) {
    return sortLineKeys(Keys(keys.begin(), keys.end()), descending, interrupted);
}

LineSortOutcome sortLineKeys(const std::vector<std::string_view>& keys, bool descending,
                             const std::function<bool()>& interrupted) {
    const size_t n = keys.size();
    std::vector<size_t> sorted = plainOrder(keys);
    // Keys related as prefixes sit next to each other in plain order.
    for (size_t i = 0; i + 1 < n; ++i) {
        const std::string_view a = keys[sorted[i]];
        const std::string_view b = keys[sorted[i + 1]];
        if (a != b && compareLineKeys(a, b) == 0) return selectionSort(keys, descending, interrupted);
    }
    bool distinct = true;
    for (size_t i = 0; i + 1 < n && distinct; ++i) distinct = keys[sorted[i]] != keys[sorted[i + 1]];
    if (distinct) {
        // No two keys equal: the order is the plain one; the swaps that reach it are replayed.
        if (descending) std::reverse(sorted.begin(), sorted.end());
        LineSortOutcome r;
        r.order.resize(n);
        std::iota(r.order.begin(), r.order.end(), 0);
        r.moved.assign(n, false);
        std::vector<size_t> where(n);
        std::iota(where.begin(), where.end(), 0);
        for (size_t i = 0; i < n; ++i) {
            const size_t at = where[sorted[i]];
            if (at == i) continue;
            const size_t there = r.order[i];
            r.moved[there] = r.moved[sorted[i]] = true;
            std::swap(r.order[i], r.order[at]);
            where[there] = at;
            where[sorted[i]] = i;
        }
        return r;
    }
    // Groups of identical keys in the order the positions are filled.
    std::vector<size_t> groupOf(n);
    std::vector<std::set<size_t>> positions;
    for (size_t i = 0; i < n; ++i) {
        if (i == 0 || keys[sorted[i]] != keys[sorted[i - 1]]) positions.emplace_back();
        groupOf[sorted[i]] = positions.size() - 1;
        positions.back().insert(sorted[i]);
    }
    if (descending) std::reverse(positions.begin(), positions.end());
    if (descending)
        for (size_t& g : groupOf) g = positions.size() - 1 - g;
    LineSortOutcome r;
    r.order.resize(n);
    std::iota(r.order.begin(), r.order.end(), 0);
    r.moved.assign(n, false);
    size_t group = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        while (positions[group].empty()) ++group;
        // The earliest remaining line of the smallest key comes to position i.
        const size_t at = *positions[group].begin();
        positions[group].erase(positions[group].begin());
        if (at != i) {
            const size_t there = r.order[i];
            auto& others = positions[groupOf[there]];
            others.erase(i);
            others.insert(at);
            r.moved[there] = r.moved[r.order[at]] = true;
            std::swap(r.order[i], r.order[at]);
        }
    }
    return r;
}

std::vector<size_t> sortBoxRows(const std::vector<std::string>& rows, bool descending) {
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return descending ? plainLess(rows[b], rows[a]) : plainLess(rows[a], rows[b]);
    });
    return order;
}

}  // namespace tirn::editing
