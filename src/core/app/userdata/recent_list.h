// The rows, sort orders and column widths of the "Recently Used 100" list,
// made from the file history.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app/userdata/file_history.h"

namespace tirn::userdata {

struct RecentRow {
    std::string path, fileName, folder;
    FileTime lastOpen = 0, lastWrite = 0;
};

// One row per record, in history order (newest first), at most 100.
std::vector<RecentRow> recentRows(const std::vector<FileHistoryEntry>& records);
// Sort column 1..4: file name and folder ascending without regard to case
// (the folder column compares whole paths); the two times newest first.
void sortRecentRows(std::vector<RecentRow>& rows, int column);

// `MRUHead`: four widths in 96-dpi pixels; nothing when empty, short, or its
// fourth width is 0 (then the widths are computed from the list's width).
std::optional<std::array<int, 4>> parseColumnWidths(const std::string& text);
std::array<int, 4> defaultColumnWidths(int clientWidth);
std::string formatColumnWidths(const std::array<int, 4>& widths);

}  // namespace tirn::userdata
