// Fuzzes the INI reader and the settings loaded from it: any bytes parse,
// rewriting is stable, a written value reads back, loaded values stay in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/ini_file.h"
#include "core/app/settings_load.h"

using namespace tirn;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile ini = IniFile::parse(bytes);

    // A rewrite of a rewrite changes nothing.
    const std::string once = ini.serialize();
    check(IniFile::parse(once).serialize() == once);

    for (UiLanguage lang : {UiLanguage::English, UiLanguage::Japanese}) {
        AppSettings s;
        loadSettings(s, ini, SettingsEnvironment{lang == UiLanguage::Japanese ? 932 : 1252, lang});
        for (const SettingKey& k : settingKeys())
            if (k.slot.kind == ValueKind::Int && k.repair == Repair::Clamp)
                check(intField(s, k) >= k.min && intField(s, k) <= k.max);
        check(s.Language >= 0 && s.Language <= 2);
    }

    // The first line of the input as a value: what is written reads back,
    // up to the first line break or NUL, which a value cannot hold.
    std::string_view value = bytes.substr(0, bytes.find_first_of(std::string_view("\r\n\0", 3)));
    ini.set("Settings", "MRUFiles", value);
    ini.set("Fuzz New Section", "Key", value);
    IniFile again = IniFile::parse(ini.serialize());
    check(again.get("Settings", "MRUFiles") == value);
    check(again.get("Fuzz New Section", "Key") == value);
    return 0;
}
