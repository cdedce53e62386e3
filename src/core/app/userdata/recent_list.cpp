// The rows, sort orders and column widths of the "Recently Used 100" list,
// made from the file history.
#include "core/app/userdata/recent_list.h"

#include <algorithm>
#include <cstdio>

#include "core/app/userdata/number_text.h"

namespace tirn::userdata {
namespace {

// Byte-wise comparison with ASCII letters folded, so multibyte names keep
// their order and "a.txt" sorts beside "A.txt".
bool lessFolded(const std::string& a, const std::string& b) {
    // Only A-Z are folded to lower case and bytes compare unsigned, so bytes of 0x80 and above
    // sort after ASCII. "a.txt" and "A.txt" compare equal, and the stable sort keeps their earlier
    // order.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto f = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
        return f(static_cast<unsigned char>(x)) < f(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<RecentRow> recentRows(const std::vector<FileHistoryEntry>& records) {
    std::vector<RecentRow> rows;
    for (const FileHistoryEntry& r : records) {
        if (rows.size() >= kFileHistoryMax) break;
        // Split at the last '/': "/home/u/a.txt" gives name "a.txt" and folder "/home/u/"; with no
        // slash the whole path is the name and the folder is empty.
        const size_t slash = r.path.find_last_of('/');
        RecentRow row;
        row.path = r.path;
        row.fileName = slash == std::string::npos ? r.path : r.path.substr(slash + 1);
        row.folder = slash == std::string::npos ? std::string() : r.path.substr(0, slash + 1);
        row.lastOpen = r.lastOpenTime;
        row.lastWrite = r.lastWriteTime;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Column 1 sorts by name, 2 by path, 3 and 4 newest first by last open or last write; any other
// value leaves the order. The sort is stable, so ties keep the previous order.
void sortRecentRows(std::vector<RecentRow>& rows, int column) {
    auto by = [&](auto less) { std::stable_sort(rows.begin(), rows.end(), less); };
    switch (column) {
    case 1: by([](const RecentRow& a, const RecentRow& b) { return lessFolded(a.fileName, b.fileName); }); break;
    case 2: by([](const RecentRow& a, const RecentRow& b) { return lessFolded(a.path, b.path); }); break;
    case 3: by([](const RecentRow& a, const RecentRow& b) { return a.lastOpen > b.lastOpen; }); break;
    case 4: by([](const RecentRow& a, const RecentRow& b) { return a.lastWrite > b.lastWrite; }); break;
    default: break;
    }
}

std::optional<std::array<int, 4>> parseColumnWidths(const std::string& text) {
    std::array<int, 4> w{};
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        // The digit test looks at the whole rest, not just this field, so "x,1,2,3" gives a first
        // width of 0 instead of failing.
        if (rest.empty() || rest.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
        w[i] = std::clamp(clampedInt(rest), 0, 4000);
        const size_t comma = rest.find(',');
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        // Fewer than three commas fails; text after the fourth width is ignored.
        if (i < 3 && comma == std::string_view::npos) return std::nullopt;
    }
    // A zero last width rejects the whole text, e.g. "120,80,,0".
    if (w[3] == 0) return std::nullopt;
    return w;
}

// The four widths always sum to w: for 800, t = 266, first = 199, third = 167, last = 168.
std::array<int, 4> defaultColumnWidths(int w) {
    const int t = w / 3;
    const int first = 3 * t / 4;
    const int third = (w - t - first) / 2;
    return {first, t, third, w - first - t - third};
}

std::string formatColumnWidths(const std::array<int, 4>& w) {
    char buf[64];
    // Written as the four comma-separated numbers parseColumnWidths reads.
    std::snprintf(buf, sizeof buf, "%d,%d,%d,%d", w[0], w[1], w[2], w[3]);
    return buf;
}

}  // namespace tirn::userdata
