/*
 * Maps file types to one-letter codes through a string indexed by FileType. A new settings record
 * gets its defaults for a default-constructed environment.
 */
#include "core/app/settings.h"

#include "core/app/settings_load.h"

namespace tirn {

namespace {
// Position i holds the letter of FileType i; the extra element is the literal's terminating null,
// which the lookups never reach.
constexpr char kTypeLetters[kFileTypeCount + 1] = " CH123456789:";
}  // namespace

char fileTypeLetter(FileType t) { return kTypeLetters[size_t(t)]; }

int fileTypeIndex(char letter) {
    for (int i = 0; i < kFileTypeCount; ++i)
        if (kTypeLetters[i] == letter) return i;
    return -1;
}

AppSettings::AppSettings() { applyDefaults(*this, SettingsEnvironment{}); }

FileTypeSettings& AppSettings::typeOfLetter(char letter) {
    int i = fileTypeIndex(letter);
    // An unknown letter gives -1, which falls back to index 0, the generic set.
    return types[size_t(i < 0 ? 0 : i)];
}

const FileTypeSettings& AppSettings::typeOfLetter(char letter) const {
    return const_cast<AppSettings*>(this)->typeOfLetter(letter);
}

}  // namespace tirn
