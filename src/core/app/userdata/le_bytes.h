// Little-endian fields of the binary data files, read with bounds checks so a
// short or hostile file can never make a reader step past its buffer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tirn::userdata {

inline uint32_t readU32(std::string_view bytes, size_t offset) {
    if (offset + 4 > bytes.size()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline int32_t readI32(std::string_view bytes, size_t offset) { return static_cast<int32_t>(readU32(bytes, offset)); }

inline void putU32(std::string& out, size_t offset, uint32_t v) {
    if (offset + 4 > out.size()) return;
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
inline void putI32(std::string& out, size_t offset, int32_t v) { putU32(out, offset, static_cast<uint32_t>(v)); }

// A zero-terminated string in a field of `size` bytes. `terminated` tells
// whether the field held its terminator; without one the text is the field
// minus its last byte (the readers force the terminator there).
inline std::string readFixedString(std::string_view bytes, size_t offset, size_t size, bool* terminated = nullptr) {
    if (offset >= bytes.size()) {
        if (terminated) *terminated = true;
        return {};
    }
    std::string_view field = bytes.substr(offset, size);
    size_t nul = field.find('\0');
    if (terminated) *terminated = nul != std::string_view::npos;
    if (nul == std::string_view::npos) nul = field.size() < size ? field.size() : size - 1;
    return std::string(field.substr(0, nul));
}

// Writes `text` and its terminator into a zeroed field; false when it does not fit.
inline bool putFixedString(std::string& out, size_t offset, size_t size, std::string_view text) {
    if (text.size() >= size || text.find('\0') != std::string_view::npos || offset + size > out.size()) return false;
    std::memcpy(out.data() + offset, text.data(), text.size());
    return true;
}

}  // namespace tirn::userdata
