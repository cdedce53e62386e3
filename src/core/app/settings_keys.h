// The table of every INI key: section, type, default, repair rule, when it is
// written, and the field of AppSettings it fills. Reading, writing and defaults all run from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/app/settings.h"
#include "core/app/string_table.h"

namespace tirn {

// What a setting's defaults and repairs depend on.
struct SettingsEnvironment {
    int ansiCodePage = 1252;                  // 932 gives the Japanese-system defaults
    UiLanguage language = UiLanguage::English;  // picks the string-table defaults
    Rgb windowTextColor = rgb(0, 0, 0);       // the desktop's window text colour
    Rgb windowColor = rgb(255, 255, 255);     // the desktop's window background
};

enum class ValueKind { Int, String, Color, Font };

// How a value read from the INI is put right before it is used.
enum class Repair {
    None,
    Clamp,              // to [min, max]: layout, undo and lists rely on these ranges
    DefaultIfOutside,   // a value outside [min, max] means the default
    FolderSlash,        // a folder that is not empty ends with "/"
    BlackIsSystemText,  // 000 000 000 means the desktop's window text colour
    WhiteIsSystemWindow,  // 255 255 255 means the desktop's window colour
};

// When a key goes to the INI besides a confirmed Preferences change.
enum class WriteWhen {
    OnChange,  // only when Preferences or a command changes it
    AtExit,    // written by the editor as it ends
    ReadOnly,  // never written by the editor
};

// Where a key's value lives in the record; made by the table, never by hand.
struct SettingSlot {
    void* (*locate)(AppSettings&, int index) = nullptr;
    int index = 0;
    ValueKind kind = ValueKind::Int;
};

struct SettingKey {
    std::string section;
    std::string key;  // for a font: the base name; its keys are key, key+"Height", key+"CharSet"
    SettingSlot slot;
    // Default: int, colour (as Rgb) or font height; the second value on a code-page-932 system.
    int defInt = 0, defInt932 = 0;
    // Default: string or font face; the second on a code-page-932 system.
    std::string defText, defText932;
    int defStringId = 0;     // non-zero: the default text is this string-table entry
    std::string defFromKey;  // not empty: the default is the value just read for this key
    Repair repair = Repair::None;
    int min = 0, max = 0;
    WriteWhen when = WriteWhen::OnChange;
    size_t maxLength = 2047;  // a longer stored text is ignored (the default is used)

    int defaultInt(const SettingsEnvironment& env) const {
        return env.ansiCodePage == 932 ? defInt932 : defInt;
    }
};

// Every key, in the order start-up reads them (a key named by defFromKey comes earlier).
const std::vector<SettingKey>& settingKeys();

// The key of a section and name, compared without regard to case; nullptr
// when unknown. A font is found by its base name.
const SettingKey* findSettingKey(std::string_view section, std::string_view key);

// The field a key fills. The kind must match (asserted).
int& intField(AppSettings& s, const SettingKey& k);
std::string& stringField(AppSettings& s, const SettingKey& k);
Rgb& colorField(AppSettings& s, const SettingKey& k);
FontSpec& fontField(AppSettings& s, const SettingKey& k);
inline const int& intField(const AppSettings& s, const SettingKey& k) {
    return intField(const_cast<AppSettings&>(s), k);
}
inline const std::string& stringField(const AppSettings& s, const SettingKey& k) {
    return stringField(const_cast<AppSettings&>(s), k);
}
inline const Rgb& colorField(const AppSettings& s, const SettingKey& k) {
    return colorField(const_cast<AppSettings&>(s), k);
}
inline const FontSpec& fontField(const AppSettings& s, const SettingKey& k) {
    return fontField(const_cast<AppSettings&>(s), k);
}

// The default text of a string key for an environment, in its ANSI code page.
std::string defaultText(const SettingKey& k, const SettingsEnvironment& env);

// Every field at its default for a system, as with no INI file at all.
AppSettings defaultSettings(const SettingsEnvironment& env);

}  // namespace tirn
