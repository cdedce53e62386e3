// The message a second start sends to the running editor: its current folder
// and its arguments, each kept whole (never joined into one command string).
#include "core/app/startup/handover_message.h"

#include <cstdio>

namespace tirn::startup {
namespace {

// Every message starts with these 16 bytes, followed by 8 lowercase hex digits for the body length
// and a newline, making 25 bytes of header in all.
constexpr std::string_view kMagic = "TIRN-HANDOVER 1\n";
constexpr size_t kLengthDigits = 8;
constexpr size_t kHeaderSize = kMagic.size() + kLengthDigits + 1;

}  // namespace

std::string encodeHandOver(const HandOver& h) {
    std::string body = h.folder;
    body += '\0';
    for (const auto& a : h.args) {
        body += a;
        body += '\0';
    }
    char len[16];
    // Each field ends in NUL, so folder "/tmp" with argument "a" gives the body "/tmp\0a\0", 7
    // bytes long, and the length line "00000007".
    std::snprintf(len, sizeof len, "%08zx\n", body.size());
    return std::string(kMagic) + len + body;
}

std::optional<HandOver> decodeHandOver(std::string_view bytes, bool* malformed) {
    auto bad = [&]() -> std::optional<HandOver> {
        if (malformed) *malformed = true;
        return std::nullopt;
    };
    if (malformed) *malformed = false;
    const size_t known = std::min(bytes.size(), kMagic.size());
    // Only the bytes received so far are compared, so a partial message that still matches the
    // magic can wait for more input.
    if (bytes.substr(0, known) != kMagic.substr(0, known)) return bad();
    // Returning nullopt with malformed false means more bytes are needed, unlike bad().
    if (bytes.size() < kHeaderSize) return std::nullopt;
    size_t length = 0;
    for (size_t i = 0; i < kLengthDigits; ++i) {
        const char c = bytes[kMagic.size() + i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return bad();
        length = length * 16 + static_cast<size_t>(d);
    }
    // A zero length is rejected because the body holds at least the folder's NUL.
    if (bytes[kHeaderSize - 1] != '\n' || length == 0 || length > kHandOverMaxBytes - kHeaderSize) return bad();
    if (bytes.size() < kHeaderSize + length) return std::nullopt;
    // Bytes beyond the stated length make the message malformed rather than being ignored.
    if (bytes.size() > kHeaderSize + length) return bad();
    std::string_view body = bytes.substr(kHeaderSize, length);
    // The final NUL guarantees that find below always locates a terminator for each field.
    if (body.back() != '\0') return bad();
    HandOver h;
    size_t start = 0;
    bool first = true;
    while (start < body.size()) {
        const size_t nul = body.find('\0', start);
        std::string_view field = body.substr(start, nul - start);
        if (first) {
            // The folder must be an absolute path.
            if (field.empty() || field[0] != '/') return bad();
            h.folder = std::string(field);
            first = false;
        } else {
            if (h.args.size() >= kHandOverMaxArgs) return bad();
            h.args.emplace_back(field);
        }
        start = nul + 1;
    }
    return h;
}

}  // namespace tirn::startup
