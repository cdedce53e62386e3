// Settings reloaded from the INI, keeping the keys written only at exit.
#include "core/frame/settings_reload.h"

#include "core/app/settings_store.h"

namespace tirn::frame {

void reloadSettings(SettingsStore& store, AppSettings& s, const SettingsEnvironment& env) {
    // The load goes into a copy, so s stays as it was until the single move at the end.
    AppSettings fresh = s;
    store.load(fresh, env);
    for (const SettingKey& k : settingKeys()) {
        // Only keys written at exit are copied back, each by its value kind, so the in-memory
        // value replaces the one just read from the file.
        if (k.when != WriteWhen::AtExit) continue;
        switch (k.slot.kind) {
        case ValueKind::Int: intField(fresh, k) = intField(s, k); break;
        case ValueKind::String: stringField(fresh, k) = stringField(s, k); break;
        case ValueKind::Color: colorField(fresh, k) = colorField(s, k); break;
        case ValueKind::Font: fontField(fresh, k) = fontField(s, k); break;
        }
    }
    s = std::move(fresh);
}

}  // namespace tirn::frame
