// Turning INI text into settings values and back, for every key of the table:
// defaults for missing or empty keys, and the repairs of values that are not usable.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_file.h"
#include "core/app/settings_keys.h"

namespace tirn {

// Fills every field from an INI: a key that is absent, empty or longer than
// its limit takes its default; numbers read like atoi; ranges and colours are
// repaired by the key's rule.
void loadSettings(AppSettings& s, const IniFile& ini, const SettingsEnvironment& env);

// Every field at its default, as with an empty INI.
void applyDefaults(AppSettings& s, const SettingsEnvironment& env);

// Colours: written "%03d %03d %03d" (red green blue), read "%3d %3d %3d"
// keeping each component's low 8 bits; text without three numbers gives nullopt.
std::optional<Rgb> parseColor(std::string_view text);
std::string formatColor(Rgb c);

// The INI entries of one key as they are written: one for an integer, string
// or colour, three for a font (face, height, character set).
std::vector<IniChange> settingEntries(const AppSettings& s, const SettingKey& k);

// Whether two records differ in a key.
bool settingDiffers(const AppSettings& a, const AppSettings& b, const SettingKey& k);

// Font heights are kept at 96 dpi in the INI. Qt already scales by the
// screen's resolution, so the editor counts the screen as 96 dpi and the
// conversion is the identity; it stays so a different screen model is one change.
constexpr int kScreenDpi = 96;
int fontHeightFromIni(int stored);
int fontHeightToIni(int height);

}  // namespace tirn
