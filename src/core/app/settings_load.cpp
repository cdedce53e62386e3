/*
 * Turns INI text into AppSettings fields and back by walking the key table. loadSettings calls
 * loadKey for each key in table order; loadKey takes the stored text when usableText accepts it,
 * otherwise the key's default, then applies the key's repair rule. settingEntries and
 * settingDiffers serve the writing side: one gives the INI entries of a key, the other compares
 * two records key by key. A default taken from another key (defFromKey) reads that key's field in
 * the record being filled, so it relies on that key coming earlier in the table.
 */
#include "core/app/settings_load.h"

#include <algorithm>
#include <cstdio>

namespace tirn {

namespace {

// MulDiv as the font scaling always used: rounded, and a resolution below 1 counts as 96.
int mulDiv(int value, int num, int den) {
    if (den < 1) den = 96;
    long long p = (long long)value * num;
    // Rounds half away from zero before the truncating division: 10*3/4 is 7.5 and (30+2)/4 gives
    // 8, while -30 gives (-30-2)/4 = -8. The 64-bit product cannot overflow for int inputs, and
    // the clamp keeps the result within int.
    long long q = (p >= 0 ? p + den / 2 : p - den / 2) / den;
    return int(std::clamp<long long>(q, INT32_MIN, INT32_MAX));
}

// The stored text of a key when it is usable: present, not empty, not overlong.
std::optional<std::string_view> usableText(const IniFile& ini, const std::string& section,
                                           const std::string& key, size_t maxLength) {
    std::optional<std::string_view> v = ini.get(section, key);
    if (!v || v->empty() || v->size() > maxLength) return std::nullopt;
    // Text after a NUL byte never reached the program through the C string API.
    size_t nul = v->find('\0');
    // Cutting at the NUL can leave nothing, as with a value that starts with NUL, and the next
    // check treats that like an empty key.
    if (nul != std::string_view::npos) *v = v->substr(0, nul);
    if (v->empty()) return std::nullopt;
    return v;
}

int defaultInt(const AppSettings& s, const SettingKey& k, const SettingsEnvironment& env) {
    // When the named key is not in the table, the key's own code-page default is used instead.
    if (!k.defFromKey.empty())
        if (const SettingKey* from = findSettingKey(k.section, k.defFromKey))
            return intField(s, *from);
    return k.defaultInt(env);
}

int repairInt(int v, int def, const SettingKey& k) {
    switch (k.repair) {
    case Repair::Clamp: return std::clamp(v, k.min, k.max);
    // With min 1 and max 10, a stored 15 becomes 10 under Clamp and becomes the default under
    // DefaultIfOutside.
    case Repair::DefaultIfOutside: return v < k.min || v > k.max ? def : v;
    default: return v;
    }
}

Rgb repairColor(Rgb c, const SettingKey& k, const SettingsEnvironment& env) {
    if (k.repair == Repair::BlackIsSystemText && c == rgb(0, 0, 0)) return env.windowTextColor;
    if (k.repair == Repair::WhiteIsSystemWindow && c == rgb(255, 255, 255)) return env.windowColor;
    return c;
}

std::string readString(const IniFile& ini, const SettingKey& k, const std::string& key,
                       const SettingsEnvironment& env) {
    auto text = usableText(ini, k.section, key, k.maxLength);
    std::string v = text ? std::string(*text) : defaultText(k, env);
    // The slash is added to a default as well as to stored text; an empty folder stays empty.
    if (k.repair == Repair::FolderSlash && !v.empty() && v.back() != '/') v += '/';
    return v;
}

void loadKey(AppSettings& s, const IniFile& ini, const SettingKey& k, const SettingsEnvironment& env) {
    switch (k.slot.kind) {
    case ValueKind::Int: {
        const int def = defaultInt(s, k, env);
        auto text = usableText(ini, k.section, k.key, k.maxLength);
        // The repair runs only on a stored value, never on the default.
        intField(s, k) = text ? repairInt(iniAtoi(*text), def, k) : def;
        break;
    }
    case ValueKind::String:
        stringField(s, k) = readString(ini, k, k.key, env);
        break;
    case ValueKind::Color: {
        auto text = usableText(ini, k.section, k.key, k.maxLength);
        std::optional<Rgb> c = text ? parseColor(*text) : std::nullopt;
        // The colour repair runs on the default too, so a black default of a BlackIsSystemText key
        // becomes the desktop's text colour. Stored text that does not parse as three numbers
        // falls back to the default.
        colorField(s, k) = repairColor(c ? *c : Rgb(k.defaultInt(env)), k, env);
        break;
    }
    case ValueKind::Font: {
        FontSpec& f = fontField(s, k);
        f.face = readString(ini, k, k.key, env);
        auto height = usableText(ini, k.section, k.key + "Height", k.maxLength);
        // The stored height is at 96 dpi and is converted to screen units. A missing height takes
        // the key's integer default, converted the same way.
        f.height = fontHeightFromIni(height ? iniAtoi(*height) : k.defaultInt(env));
        auto charSet = usableText(ini, k.section, k.key + "CharSet", k.maxLength);
        // The character set is 1 when its key is absent or empty.
        f.charSet = charSet ? iniAtoi(*charSet) : 1;
        break;
    }
    }
}

}  // namespace

int fontHeightFromIni(int stored) { return mulDiv(stored, kScreenDpi, 96); }
int fontHeightToIni(int height) { return mulDiv(height, 96, kScreenDpi); }

std::optional<Rgb> parseColor(std::string_view text) {
    std::string z(text);
    int r = 0, g = 0, b = 0;
    if (std::sscanf(z.c_str(), "%3d %3d %3d", &r, &g, &b) != 3) return std::nullopt;
    return rgb(r, g, b);
}

std::string formatColor(Rgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d %03d %03d", rgbRed(c), rgbGreen(c), rgbBlue(c));
    return buf;
}

void loadSettings(AppSettings& s, const IniFile& ini, const SettingsEnvironment& env) {
    for (const SettingKey& k : settingKeys()) loadKey(s, ini, k, env);
    // C source never auto-formats; it has no key to say otherwise.
    s.type(FileType::CSource).NoWrap = 1;
}

// An empty IniFile makes every key absent, so each field takes its default with the same repairs
// as a real load.
void applyDefaults(AppSettings& s, const SettingsEnvironment& env) { loadSettings(s, IniFile{}, env); }

std::vector<IniChange> settingEntries(const AppSettings& s, const SettingKey& k) {
    switch (k.slot.kind) {
    case ValueKind::Int: return {{k.section, k.key, std::to_string(intField(s, k))}};
    case ValueKind::String: return {{k.section, k.key, stringField(s, k)}};
    case ValueKind::Color: return {{k.section, k.key, formatColor(colorField(s, k))}};
    case ValueKind::Font: {
        const FontSpec& f = fontField(s, k);
        // Heights go back to 96 dpi, so loading after this write yields the same height.
        return {{k.section, k.key, f.face},
                {k.section, k.key + "Height", std::to_string(fontHeightToIni(f.height))},
                {k.section, k.key + "CharSet", std::to_string(f.charSet)}};
    }
    }
    // Reached only for a kind outside the four listed.
    return {};
}

bool settingDiffers(const AppSettings& a, const AppSettings& b, const SettingKey& k) {
    switch (k.slot.kind) {
    case ValueKind::Int: return intField(a, k) != intField(b, k);
    case ValueKind::String: return stringField(a, k) != stringField(b, k);
    case ValueKind::Color: return colorField(a, k) != colorField(b, k);
    case ValueKind::Font: return fontField(a, k) != fontField(b, k);
    }
    return false;
}

}  // namespace tirn
