// The ".TNS"/".TNX" rules: extension, folder choice (user data folder first,
// then the program folder), freshness and version of the compiled file.
#include "core/script/prepare_script.h"

#include <strings.h>
#include <unistd.h>

#include "core/app/string_table.h"
#include "core/host.h"
#include "core/script/file_names.h"
#include "core/script/messages.h"
#include "core/script/opcodes.h"

namespace tirn::script {
namespace {

bool sameNoCase(const std::string& a, const char* b) { return ::strcasecmp(a.c_str(), b) == 0; }

std::string inFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool exists(const std::string& path) { return fileModTime(path).has_value(); }

// The compiled file is used only when it is at least as new as its source
// (or the source is gone) and was made by this compiler version.
std::optional<std::vector<uint8_t>> currentCompiled(const std::string& tnx, const std::string& tns) {
    auto tnxTime = fileModTime(tnx);
    if (!tnxTime) return std::nullopt;
    auto tnsTime = fileModTime(tns);
    if (tnsTime && *tnsTime > *tnxTime) return std::nullopt;
    auto bytes = readWholeFile(tnx);
    if (!bytes || bytes->size() < kHeaderSize) return std::nullopt;
    auto* p = reinterpret_cast<const uint8_t*>(bytes->data());
    if (int32_t(readLe32(p + kVersionOffset)) != kCompilerVersion) return std::nullopt;
    return std::vector<uint8_t>(p, p + bytes->size());
}

}  // namespace

void reportCompileError(const CompileError& error, Host& host) {
    host.showScriptError(error.file, error.line, error.text());
}

PreparedScript prepareScriptFile(const std::string& name, const ScriptFolders& folders, Host& host) {
    PreparedScript out;
    std::string requested = name;
    std::string ext = extensionOf(requested);
    if (ext.empty()) requested += ".TNS";
    bool wantCompiled = sameNoCase(extensionOf(requested), ".TNX");
    std::string source = replaceExtension(requested, ".TNS");

    std::string tns = source, tnx = requested;
    if (requested.find('/') == std::string::npos) {
        // A bare name: the user data folder when the file (or, for a compiled
        // file, its source) is there, else the program folder.
        std::string userReq = findFileNoCase(inFolder(folders.userData, requested));
        std::string userSrc = findFileNoCase(inFolder(folders.userData, source));
        bool useUser = !folders.userData.empty() &&
                       (exists(userReq) || (wantCompiled && exists(userSrc)));
        const std::string& folder = useUser ? folders.userData : folders.program;
        tnx = findFileNoCase(inFolder(folder, requested));
        tns = findFileNoCase(inFolder(folder, source));
    } else {
        tnx = findFileNoCase(requested);
        tns = findFileNoCase(source);
    }
    out.sourcePath = tns;

    if (wantCompiled) {
        if (auto image = currentCompiled(tnx, tns)) {
            out.image = std::move(*image);
            out.loadedCompiled = true;
            return out;
        }
    }
    CompileResult compiled = compileFile(tns);
    if (!compiled.ok()) {
        out.error = compiled.error;
        reportCompileError(*compiled.error, host);
        return out;
    }
    out.image = std::move(compiled.image);
    out.codeMap = std::move(compiled.codeMap);
    if (wantCompiled) {
        // An installed editor's program folder is not ours to write.
        std::string folder = folderOf(tnx);
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0)
            out.wroteCompiled = writeWholeFile(tnx, out.image);
    }
    return out;
}

}  // namespace tirn::script
