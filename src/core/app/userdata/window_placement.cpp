// The 44-byte window placement the project and workspace files store for the
// main window and each document window: the Windows field order, kept here.
#include "core/app/userdata/window_placement.h"

#include "core/app/userdata/le_bytes.h"

namespace tirn::userdata {

WindowPlacement readPlacement(std::string_view b, size_t o) {
    WindowPlacement p;
    p.length = readU32(b, o + 0);
    p.flags = readU32(b, o + 4);
    p.showCmd = readI32(b, o + 8);
    p.minX = readI32(b, o + 12);
    p.minY = readI32(b, o + 16);
    p.maxX = readI32(b, o + 20);
    p.maxY = readI32(b, o + 24);
    p.left = readI32(b, o + 28);
    p.top = readI32(b, o + 32);
    p.right = readI32(b, o + 36);
    p.bottom = readI32(b, o + 40);
    return p;
}

void putPlacement(std::string& out, size_t o, const WindowPlacement& p) {
    putU32(out, o + 0, p.length);
    putU32(out, o + 4, p.flags);
    putI32(out, o + 8, p.showCmd);
    putI32(out, o + 12, p.minX);
    putI32(out, o + 16, p.minY);
    putI32(out, o + 20, p.maxX);
    putI32(out, o + 24, p.maxY);
    putI32(out, o + 28, p.left);
    putI32(out, o + 32, p.top);
    putI32(out, o + 36, p.right);
    putI32(out, o + 40, p.bottom);
}

}  // namespace tirn::userdata
