// The 44-byte window placement the project and workspace files store for the
// main window and each document window: the Windows field order, kept here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirn::userdata {

constexpr size_t kPlacementSize = 44;

// Show commands the placement uses (the Windows SW_* numbers the files hold).
enum ShowCommand : int32_t { kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3 };

struct WindowPlacement {
    uint32_t length = kPlacementSize;
    uint32_t flags = 0;
    int32_t showCmd = kShowNormal;
    int32_t minX = -1, minY = -1;      // minimised position
    int32_t maxX = -1, maxY = -1;      // maximised position
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // normal rectangle
    bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement readPlacement(std::string_view bytes, size_t offset);
void putPlacement(std::string& out, size_t offset, const WindowPlacement& p);

}  // namespace tirn::userdata
