// Reading every setting again from the INI while the editor runs (another
// editor or the Preferences changed it), without losing the values this
// editor only writes as it ends.
#pragma once

#include "core/app/settings.h"
#include "core/app/settings_keys.h"

namespace tirn {
class SettingsStore;
}

namespace tirn::frame {

// Loads `s` afresh from the store; the keys written at exit (insert mode,
// placement, bar layout, current folder...) keep the values held in memory,
// which are newer than the file's.
void reloadSettings(SettingsStore& store, AppSettings& s, const SettingsEnvironment& env);

}  // namespace tirn::frame
