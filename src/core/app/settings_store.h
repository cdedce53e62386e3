// The INI file behind the settings: the start-up cache, reading and writing
// single keys, the Preferences' write-when-changed helpers, and loading AppSettings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/ini_file.h"
#include "core/app/settings_keys.h"

namespace tirn {

class Host;

class SettingsStore {
public:
    // Names the INI and reads all of it into the start-up cache. A missing
    // file reads as empty, so every key takes its default.
    void open(const std::string& iniPath);
    const std::string& path() const { return path_; }

    // Start-up reads come from the cache; after endStartup() every read goes
    // to the file, so keys another running editor wrote are seen.
    void endStartup() { cache_.reset(); }
    bool startupCacheActive() const { return cache_.has_value(); }

    // One key: the stored text, or `def` when absent or empty. getInt reads
    // the text like atoi ("12abc" is 12, "abc" is 0).
    int getInt(std::string_view section, std::string_view key, int def) const;
    std::string getString(std::string_view section, std::string_view key, std::string_view def) const;

    // Writes keys now: the file is read again, changed and replaced whole
    // under a lock, so two editors never drop each other's keys and a crash
    // never leaves half a file. False when the file could not be written.
    bool writeInt(std::string_view section, std::string_view key, int value);
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool write(const std::vector<IniChange>& changes);

    // The Preferences' confirm step: when the new value differs from the
    // field, write the key(s) and store it in the field. True when it differed.
    // A font counts as changed when face, height or character set differ.
    bool setIntIfChanged(std::string_view section, std::string_view key, int& field, int value);
    bool setStringIfChanged(std::string_view section, std::string_view key, std::string& field,
                            std::string_view value);
    bool setColorIfChanged(std::string_view section, std::string_view key, Rgb& field, Rgb value);
    bool setFontIfChanged(std::string_view section, std::string_view baseKey, FontSpec& field,
                          const FontSpec& value);

    // Fills every field from the cache (or the file), with defaults and repairs.
    void load(AppSettings& s, const SettingsEnvironment& env) const;

    // Every key in which `edited` differs from `current` is written in one go
    // and copied into `current`; keys that did not change are never written.
    // Returns the number of keys that differed.
    int saveChanges(AppSettings& current, const AppSettings& edited);

    // The keys the editor writes as it ends (RollTimer, InsertMode, AutoSplit,
    // window placement, InitialDir, ShowMarkList, the bar layout), in one go.
    // A placement key never set (kNoStoredValue) is left out.
    bool writeAtExit(const AppSettings& s);

    // Whether the INI can be written, asked once at start so that a folder
    // that refuses writes is reported before any change is made; a failure
    // is reported like a failed write.
    bool checkWritable();

    // The first failed write tells the host once (string 90005); the editor
    // goes on with the values in memory. Without a host nothing is shown.
    void setHost(Host* host) { host_ = host; }
    bool writeFailed() const { return !lastError_.empty(); }
    const std::string& lastError() const { return lastError_; }

private:
    std::optional<IniFile> readFile(std::string* error) const;
    const IniFile& source(IniFile& scratch) const;
    void reportFailure(std::string error);

    std::string path_;
    std::optional<IniFile> cache_;
    Host* host_ = nullptr;
    bool reported_ = false;
    std::string lastError_;
};

}  // namespace tirn
