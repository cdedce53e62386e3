// The source file behind a script library slot.
#include "core/script/library_paths.h"

#include <strings.h>
#include <sys/stat.h>

#include "core/script/file_names.h"

namespace tirn::script {
namespace {

// Only a regular file counts, so a folder with the script's name is passed over.
bool isFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string inFolder(const std::string& folder, const std::string& leaf) {
    if (folder.empty()) return leaf;
    // Adds a "/" only when the folder lacks one at its end.
    return folder.back() == '/' ? folder + leaf : folder + "/" + leaf;
}

}  // namespace

std::string librarySourcePath(const std::string& name, const ScriptFolders& folders) {
    std::string source = name.empty() ? "Untitled" : name;
    const std::string ext = extensionOf(source);
    // The extension is compared without regard to case, so "tool.tnx" becomes "tool.TNS".
    if (ext.empty()) source += ".TNS";
    else if (::strcasecmp(ext.c_str(), ".TNX") == 0) source = replaceExtension(source, ".TNS");
    // A name that already has a folder is returned as given, with no search.
    if (source.find('/') != std::string::npos) return source;
    for (const std::string& folder : {folders.userData, folders.program}) {
        const std::string found = findFileNoCase(inFolder(folder, source));
        if (isFile(found)) return found;
    }
    return inFolder(folders.userData, source);
}

}  // namespace tirn::script
