// The user data lists the application owns (keywords, user menus and the rest of
// the data file, dialog histories, recent folders, file history) and their files.
#include "core/app/userdata/user_data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/atomic_write.h"

namespace tirn::userdata {

bool readSmallFile(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[65536];
    bool ok = true;
    while (out.size() < maxBytes) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        out.append(buf, std::min<size_t>(static_cast<size_t>(n), maxBytes - out.size()));
    }
    ::close(fd);
    return ok;
}

bool loadKeywords(const std::string& path, KeywordTables& out) {
    std::string bytes;
    if (!readSmallFile(path, bytes)) return false;
    out = parseKeywordFile(bytes);
    return true;
}

bool saveKeywords(const std::string& path, const KeywordTables& tables) {
    return atomicWriteFile(path, formatKeywordFile(tables)).ok;
}

bool loadDataFile(const std::string& path, DataFile& out) {
    std::string bytes;
    if (!readSmallFile(path, bytes)) return false;
    out = parseDataFile(bytes);
    return true;
}

bool saveDataFile(const std::string& path, const DataFile& data) {
    return atomicWriteFile(path, formatDataFile(data)).ok;
}

bool loadHistory(const std::string& path, const HistoryDefaults& defaults, HistoryData& out) {
    std::string bytes;
    const bool ok = readSmallFile(path, bytes);
    // Even without a file the recent-folder list starts with the data folder.
    out = parseHistoryFile(ok ? bytes : std::string(), defaults);
    return ok;
}

bool saveHistory(const std::string& path, const HistoryData& history) {
    return atomicWriteFile(path, formatHistoryFile(history)).ok;
}

bool copyDefaultIfMissing(const std::string& defaultPath, const std::string& target) {
    if (::access(target.c_str(), F_OK) == 0) return true;
    std::string bytes;
    if (!readSmallFile(defaultPath, bytes)) return false;
    // O_EXCL: a file that appeared meanwhile (another editor starting) is kept.
    int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    const bool ok = done == bytes.size() && closed;
    if (!ok) ::unlink(target.c_str());
    return ok;
}

}  // namespace tirn::userdata
