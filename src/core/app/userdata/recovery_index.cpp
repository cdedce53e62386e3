// The auto-save index (".REC") and the names of the ".AUT" files it lists: what
// a crashed editor left behind for the next start to recover.
#include "core/app/userdata/recovery_index.h"

#include <algorithm>
#include <cstdio>

#include "core/app/userdata/le_bytes.h"

namespace tirn::userdata {
namespace {

// Each entry starts with a 4-byte untitled flag, then the name field (262 bytes at offset 4), then
// the ".AUT" field (22 bytes at offset 266): 4 + 262 + 22 = 288, the entry size.
constexpr size_t kNameAt = 4, kAutAt = 4 + kRecoveryNameField;
// The coding sits in the spare bytes after the 12-character ".AUT" name and
// its terminator; a marker byte tells it from the zeros older indexes hold.
constexpr size_t kCodingAt = 14, kCodingMarker = 'T';

// Only uppercase hex digits count, the same ones the %04X names written below use, so
// "Tirn00ff.REC" is not an index name.
bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string recoveryIndexName(unsigned id) {
    char buf[32];
    // The mask keeps the id to four hex digits: id 0x12345 gives "Tirn2345.REC".
    std::snprintf(buf, sizeof buf, "Tirn%04X.REC", id & 0xFFFF);
    return buf;
}

std::string autoSaveFileName(unsigned id, unsigned number) {
    char buf[32];
    // The id keeps four hex digits and the number keeps four decimal digits: id 0x1A with number
    // 12345 gives "001A2345.AUT".
    std::snprintf(buf, sizeof buf, "%04X%04u.AUT", id & 0xFFFF, number % 10000);
    return buf;
}

std::optional<unsigned> instanceIdOfIndexName(std::string_view n) {
    if (n.size() != 12 || n.substr(0, 4) != "Tirn" || n.substr(8) != ".REC") return std::nullopt;
    unsigned id = 0;
    for (char c : n.substr(4, 4)) {
        if (!isHex(c)) return std::nullopt;
        // Builds the id from left to right: "Tirn00FF.REC" gives 0, 0, 0x0F, then 0xFF = 255.
        id = id * 16 + (isDigit(c) ? c - '0' : c - 'A' + 10);
    }
    return id;
}

bool isAutoSaveFileName(std::string_view n) {
    if (n.size() != 12 || n.substr(8) != ".AUT") return false;
    // Four uppercase hex digits, four decimal digits and ".AUT", the only shape autoSaveFileName
    // produces, so a listed name cannot lead outside the folder or to another file.
    return std::all_of(n.begin(), n.begin() + 4, isHex) && std::all_of(n.begin() + 4, n.begin() + 8, isDigit);
}

RecoveryReadResult parseRecoveryIndex(std::string_view bytes) {
    RecoveryReadResult r;
    if (bytes.size() > kRecoveryMaxBytes) bytes = bytes.substr(0, kRecoveryMaxBytes);
    if (bytes.size() < 4) return r;
    // The count is the smallest of the stored count, the entries read whole and 100. A stored
    // count of 5 with 4 + 288 * 3 + 10 bytes gives 3, so every entry read below lies fully inside
    // `bytes`.
    const size_t count =
        std::min<size_t>({readU32(bytes, 0), (bytes.size() - 4) / kRecoveryEntrySize, kRecoveryMaxEntries});
    for (size_t i = 0; i < count; ++i) {
        const size_t o = 4 + i * kRecoveryEntrySize;
        RecoveryEntry e;
        e.untitled = readU32(bytes, o) != 0;
        e.name = readFixedString(bytes, o + kNameAt, kRecoveryNameField);
        e.autName = readFixedString(bytes, o + kAutAt, kRecoveryAutField);
        // A rejected entry is counted and skipped, so `entries` may be shorter than `count`.
        if (!isAutoSaveFileName(e.autName)) {
            ++r.rejected;
            continue;
        }
        // This is o + 280. The marker and its three bytes end at o + 283, inside the entry's 288
        // bytes.
        const size_t c = o + kAutAt + kCodingAt;
        if (static_cast<unsigned char>(bytes[c]) == kCodingMarker) {
            SavedCoding coding;
            coding.characterCode = fromStoredNumber<CharacterCode>(static_cast<signed char>(bytes[c + 1]));
            coding.bom = bytes[c + 2] != 0;
            // The stored return code is clamped to -1..2 before conversion, the same range the
            // writer clamps to.
            coding.returnCode = fromStoredNumber<ReturnCode>(std::clamp<int>(static_cast<signed char>(bytes[c + 3]), -1, 2));
            e.coding = coding;
        }
        r.entries.push_back(std::move(e));
    }
    return r;
}

std::string formatRecoveryIndex(const std::vector<RecoveryEntry>& entries) {
    std::vector<const RecoveryEntry*> kept;
    // A name must leave room for its terminator and hold no NUL, or it would read back shorter.
    // Entries past the 100th are dropped.
    for (const auto& e : entries)
        if (kept.size() < kRecoveryMaxEntries && isAutoSaveFileName(e.autName) &&
            e.name.size() < kRecoveryNameField && e.name.find('\0') == std::string::npos)
            kept.push_back(&e);
    // The zero fill leaves the unused field bytes zero, and with no coding the marker byte stays
    // 0, which the reader takes as absent.
    std::string out(4 + kRecoveryEntrySize * kept.size(), '\0');
    putU32(out, 0, static_cast<uint32_t>(kept.size()));
    for (size_t i = 0; i < kept.size(); ++i) {
        const RecoveryEntry& e = *kept[i];
        const size_t o = 4 + i * kRecoveryEntrySize;
        putU32(out, o, e.untitled ? 1 : 0);
        putFixedString(out, o + kNameAt, kRecoveryNameField, e.name);
        putFixedString(out, o + kAutAt, kRecoveryAutField, e.autName);
        if (e.coding) {
            const size_t c = o + kAutAt + kCodingAt;
            out[c] = static_cast<char>(kCodingMarker);
            // The character code is clamped into a signed byte; the reader sign-extends it back.
            out[c + 1] = static_cast<char>(static_cast<signed char>(std::clamp(storedNumber(e.coding->characterCode), -128, 127)));
            out[c + 2] = e.coding->bom ? 1 : 0;
            out[c + 3] = static_cast<char>(static_cast<signed char>(std::clamp(storedNumber(e.coding->returnCode), -1, 2)));
        }
    }
    return out;
}

}  // namespace tirn::userdata
