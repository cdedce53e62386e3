/*
 * Decides the folder that holds the editor's INI and data files, and names each file after the
 * program's base name plus a fixed extension. chooseDataFolder takes the environment lookup and a
 * file-exists test as functions and makes no system calls itself. findDataFolder supplies getenv
 * and access to it, then creates the chosen folder with makeFolders when needed.
 */
#include "core/app/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace tirn {

namespace {

// Indexed by int(DataFile), so this order must follow the enum.
constexpr const char* kExtensions[] = {"ini", "kwd", "dat", "hst", "prf"};

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string envText(const EnvLookup& env, const char* name) {
    const char* v = env(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

const char* dataFileExtension(DataFile f) { return kExtensions[int(f)]; }

std::string folderOfPath(const std::string& path) {
    size_t slash = path.rfind('/');
    // "/opt/tirn/tirn" gives "/opt/tirn/", and a bare "tirn" gives "./".
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string programBaseName(const std::string& programPath) {
    size_t slash = programPath.rfind('/');
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    size_t dot = name.rfind('.');
    // dot > 0 keeps a leading-dot name such as ".tirn" whole, while "tirn.bin" gives "tirn"; an
    // empty name (an empty path or one ending in "/") falls back to "tirn".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name.empty() ? "tirn" : name;
}

std::string dataFilePath(const std::string& dataFolder, const std::string& programPath, DataFile f) {
    return withSlash(dataFolder) + programBaseName(programPath) + "." + dataFileExtension(f);
}

DataFolderChoice chooseDataFolder(const EnvLookup& env, const std::string& programPath,
                                  const FileExists& exists) {
    // An empty TIRNHOME counts as unset.
    if (std::string home = envText(env, "TIRNHOME"); !home.empty()) return {withSlash(home), false};

    const std::string programFolder = folderOfPath(programPath);
    if (exists(dataFilePath(programFolder, programPath, DataFile::Ini))) return {programFolder, false};

    // The XDG rule: a relative XDG_CONFIG_HOME is invalid and ignored.
    std::string config = envText(env, "XDG_CONFIG_HOME");
    // A relative value such as "cfg" is treated like an unset one, and HOME is used instead.
    if (config.empty() || config.front() != '/') {
        std::string home = envText(env, "HOME");
        if (home.empty()) return {programFolder, false};
        config = withSlash(home) + ".config";
    }
    return {withSlash(config) + "tirn/", true};
}

bool makeFolders(const std::string& folder, std::string* error) {
    std::string path;
    size_t at = 0;
    // For "/a/b" this makes "/a" and then "/a/b"; the empty prefix before a leading slash is
    // skipped, and EEXIST on any step is not an error.
    while (at <= folder.size()) {
        size_t slash = folder.find('/', at);
        if (slash == std::string::npos) slash = folder.size();
        path = folder.substr(0, slash);
        at = slash + 1;
        if (path.empty()) continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            if (error) *error = path + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat st;
    // mkdir also reports EEXIST when a plain file has the name, so stat confirms the result is a
    // folder.
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (error) *error = folder + ": " + std::strerror(errno ? errno : ENOTDIR);
        return false;
    }
    return true;
}

std::string runningProgramPath() {
    std::vector<char> buf(4096);
    // readlink writes no terminator; the returned length builds the string, and a failure gives
    // "".
    ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    return n > 0 ? std::string(buf.data(), size_t(n)) : std::string();
}

DataFolderChoice findDataFolder(const std::string& programPath) {
    DataFolderChoice c = chooseDataFolder(
        [](const char* n) { return std::getenv(n); }, programPath,
        [](const std::string& p) { return ::access(p.c_str(), F_OK) == 0; });
    // The program's own folder is never created here, whether it was chosen for a portable copy or
    // as the fallback without HOME.
    const bool portable = !c.perUser && c.folder == folderOfPath(programPath);
    // Only a per-user folder that cannot be made falls back to the program's folder; a TIRNHOME
    // folder that fails is still returned.
    if (!portable && !makeFolders(c.folder) && c.perUser) return {folderOfPath(programPath), false};
    return c;
}

}  // namespace tirn
