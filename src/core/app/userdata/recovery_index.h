// The auto-save index (".REC") and the names of the ".AUT" files it lists: what
// a crashed editor left behind for the next start to recover.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/character_code.h"

namespace tirn::userdata {

constexpr size_t kRecoveryEntrySize = 288;
constexpr size_t kRecoveryNameField = 262;
constexpr size_t kRecoveryAutField = 22;
constexpr size_t kRecoveryMaxEntries = 100;
constexpr size_t kRecoveryMaxBytes = 4 + kRecoveryEntrySize * kRecoveryMaxEntries;

// How a document's file was coded, kept with its entry so recovery writes the
// file back the same way without guessing from the work text.
struct SavedCoding {
    CharacterCode characterCode = CharacterCode::Ansi;
    bool bom = false;
    ReturnCode returnCode = ReturnCode::Default;
    bool operator==(const SavedCoding&) const = default;
};

struct RecoveryEntry {
    bool untitled = false;
    std::string name;       // the path, or the untitled document's title
    std::string autName;    // "HHHHNNNN.AUT" in the same folder
    std::optional<SavedCoding> coding;   // absent in indexes without it
    bool operator==(const RecoveryEntry&) const = default;
};

struct RecoveryReadResult {
    std::vector<RecoveryEntry> entries;
    int rejected = 0;   // entries whose ".AUT" name is not one this program makes
};

// Reads at most kRecoveryMaxBytes; the count is clamped to what was read and
// both strings end at their field's last byte at the latest.
RecoveryReadResult parseRecoveryIndex(std::string_view bytes);
// Entries whose name or ".AUT" name does not fit are left out.
std::string formatRecoveryIndex(const std::vector<RecoveryEntry>& entries);

// "Tirn%04X.REC" and "%04X%04d.AUT".
std::string recoveryIndexName(unsigned instanceId);
std::string autoSaveFileName(unsigned instanceId, unsigned number);
// The instance id of an index file name, when it is one.
std::optional<unsigned> instanceIdOfIndexName(std::string_view fileName);
// Whether `name` is an ".AUT" name this program makes: recovery deletes the
// files an index lists, so an index must not be able to name any other file.
bool isAutoSaveFileName(std::string_view name);

}  // namespace tirn::userdata
