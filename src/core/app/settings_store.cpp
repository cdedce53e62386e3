/*
 * Keeps the settings INI on disk and in memory. open reads the file into cache_, which serves
 * every read until endStartup drops it; after that, source parses the file again for each read.
 * Every write goes through write, which takes the lock file, reads the file fresh, applies the
 * changes, replaces the file atomically, and mirrors the changes into the cache if one is held.
 * The set*IfChanged helpers, saveChanges and writeAtExit all build IniChange lists for write.
 * Failures are recorded by reportFailure and shown to the host at most once.
 */
#include "core/app/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/app/settings_load.h"
#include "core/app/string_table.h"
#include "core/host.h"
#include "core/platform/atomic_write.h"

namespace tirn {

namespace {

// The whole file, or nullopt with the reason; a missing file is empty.
std::optional<std::string> readBytes(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not an error: it reads as empty, so every key takes its default and
        // the first write creates the file.
        if (errno == ENOENT) return std::string();
        if (error) *error = path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal is retried; any other error closes the file and reports
        // the reason.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            if (error) *error = path + ": " + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buf, size_t(n));
    }
    ::close(fd);
    return bytes;
}

// An exclusive lock on "<ini>.lock" for one read-change-replace of the INI.
// The INI itself cannot carry the lock: every write replaces its inode.
class IniLock {
public:
    explicit IniLock(const std::string& iniPath) {
        fd_ = ::open((iniPath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Without the lock file, fd_ stays -1 and the destructor has nothing to close.
        if (fd_ < 0) return;
        // Only an interrupted wait is retried; any other flock error leaves the loop.
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~IniLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    IniLock(const IniLock&) = delete;
    IniLock& operator=(const IniLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace

void SettingsStore::open(const std::string& iniPath) {
    path_ = iniPath;
    // A read error here is not reported; the cache is left empty and every key takes its default.
    std::optional<IniFile> file = readFile(nullptr);
    cache_ = file ? std::move(*file) : IniFile{};
}

std::optional<IniFile> SettingsStore::readFile(std::string* error) const {
    if (path_.empty()) return IniFile{};
    std::optional<std::string> bytes = readBytes(path_, error);
    if (!bytes) return std::nullopt;
    return IniFile::parse(*bytes);
}

const IniFile& SettingsStore::source(IniFile& scratch) const {
    // scratch belongs to the caller, so the returned reference stays valid while the caller's
    // scratch lives.
    if (cache_) return *cache_;
    std::optional<IniFile> file = readFile(nullptr);
    scratch = file ? std::move(*file) : IniFile{};
    return scratch;
}

int SettingsStore::getInt(std::string_view section, std::string_view key, int def) const {
    IniFile scratch;
    auto v = source(scratch).get(section, key);
    // An empty stored value counts as absent and gives def.
    return v && !v->empty() ? iniAtoi(*v) : def;
}

std::string SettingsStore::getString(std::string_view section, std::string_view key,
                                     std::string_view def) const {
    IniFile scratch;
    auto v = source(scratch).get(section, key);
    return std::string(v && !v->empty() ? *v : def);
}

bool SettingsStore::write(const std::vector<IniChange>& changes) {
    // With no changes there is no lock and no file access, and the call counts as success.
    if (changes.empty()) return true;
    if (path_.empty()) return false;
    // The lock is held from here until write returns, covering the read, the change and the
    // replacement.
    IniLock lock(path_);
    std::string error;
    // A file that exists but cannot be read is never replaced: its other keys would be lost.
    std::optional<IniFile> file = readFile(&error);
    if (!file) {
        reportFailure(error);
        return false;
    }
    file->apply(changes);
    WriteResult r = atomicWriteFile(path_, file->serialize());
    // The cache is updated even if the replacement then fails, so later start-up reads see the
    // values the editor is using.
    if (cache_) cache_->apply(changes);  // start-up reads see what was written
    if (!r) {
        reportFailure(r.error);
        return false;
    }
    return true;
}

bool SettingsStore::writeInt(std::string_view section, std::string_view key, int value) {
    return write({{std::string(section), std::string(key), std::to_string(value)}});
}

bool SettingsStore::writeString(std::string_view section, std::string_view key, std::string_view value) {
    return write({{std::string(section), std::string(key), std::string(value)}});
}

bool SettingsStore::setIntIfChanged(std::string_view section, std::string_view key, int& field, int value) {
    if (field == value) return false;
    field = value;
    // The write's result is not returned, so true only means the field changed; a failed write
    // shows through writeFailed.
    writeInt(section, key, value);
    return true;
}

bool SettingsStore::setStringIfChanged(std::string_view section, std::string_view key,
                                       std::string& field, std::string_view value) {
    if (field == value) return false;
    field = std::string(value);
    writeString(section, key, value);
    return true;
}

bool SettingsStore::setColorIfChanged(std::string_view section, std::string_view key, Rgb& field, Rgb value) {
    if (field == value) return false;
    field = value;
    writeString(section, key, formatColor(value));
    return true;
}

bool SettingsStore::setFontIfChanged(std::string_view section, std::string_view baseKey,
                                     FontSpec& field, const FontSpec& value) {
    if (field == value) return false;
    field = value;
    const std::string s(section), base(baseKey);
    write({{s, base, value.face},
           {s, base + "Height", std::to_string(fontHeightToIni(value.height))},
           {s, base + "CharSet", std::to_string(value.charSet)}});
    return true;
}

void SettingsStore::load(AppSettings& s, const SettingsEnvironment& env) const {
    IniFile scratch;
    loadSettings(s, source(scratch), env);
}

int SettingsStore::saveChanges(AppSettings& current, const AppSettings& edited) {
    std::vector<IniChange> changes;
    int changed = 0;
    for (const SettingKey& k : settingKeys()) {
        if (!settingDiffers(current, edited, k)) continue;
        ++changed;
        // Entries come from edited before current is overwritten. The count is per key, so a font
        // is one change with three entries.
        for (IniChange& c : settingEntries(edited, k)) changes.push_back(std::move(c));
        switch (k.slot.kind) {
        case ValueKind::Int: intField(current, k) = intField(edited, k); break;
        case ValueKind::String: stringField(current, k) = stringField(edited, k); break;
        case ValueKind::Color: colorField(current, k) = colorField(edited, k); break;
        case ValueKind::Font: fontField(current, k) = fontField(edited, k); break;
        }
    }
    // All changed keys go out in one locked write; with no differences, write returns at once.
    write(changes);
    return changed;
}

bool SettingsStore::writeAtExit(const AppSettings& s) {
    std::vector<IniChange> changes;
    for (const SettingKey& k : settingKeys()) {
        if (k.when != WriteWhen::AtExit) continue;
        // An integer key still at kNoStoredValue was never set, and writing it would store that
        // marker value in the INI.
        if (k.slot.kind == ValueKind::Int && intField(s, k) == kNoStoredValue) continue;
        for (IniChange& c : settingEntries(s, k)) changes.push_back(std::move(c));
    }
    return write(changes);
}

bool SettingsStore::checkWritable() {
    if (path_.empty()) return false;
    // The lock file needs what a write needs: a folder that takes new files.
    int fd = ::open((path_ + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        reportFailure(path_ + ": " + std::strerror(errno));
        return false;
    }
    ::close(fd);
    // A missing INI passes, since a write creates it; an existing one must be both readable and
    // writable.
    if (::access(path_.c_str(), F_OK) == 0 && ::access(path_.c_str(), R_OK | W_OK) != 0) {
        reportFailure(path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

void SettingsStore::reportFailure(std::string error) {
    lastError_ = std::move(error);
    // lastError_ always holds the latest failure, but the message box appears only for the first
    // one and never without a host.
    if (reported_ || !host_) return;
    reported_ = true;
    host_->messageBox(fillIn(str(90005), {path_, lastError_}), str(90001), MbOk | MbIconExclamation);
}

}  // namespace tirn
