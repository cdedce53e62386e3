// The preview of the extended file dialog and of the found-files list: the
// first 2,048 bytes of a regular file, read and converted by the same detection
// as opening it, so the preview and the opened document agree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/document/document_settings.h"
#include "core/platform/character_code.h"

namespace tirn::files {

inline constexpr size_t kPreviewBytes = 2048;

struct Preview {
    bool readable = false;   // false: a missing, unreadable or not regular file; nothing to show
    std::string text;        // UTF-8, lines ended by "\n"
    std::string info;        // "5000 bytes (EUC)"; empty when not readable
    int64_t size = 0;
};

// The preview of a file's first bytes. `codeChoice` is the dialog's character
// code: Default and EUC let EUC-JP be found, Default and JIS let JIS be found,
// the others force their code as opening would. `withInfo` false leaves the
// information line empty (the found-files list shows none).
Preview previewFile(const std::string& path, CodeChoice codeChoice, const DocumentSettings& settings,
                    bool withInfo = true);

// The preview of bytes already read (`wholeFile` when nothing follows them).
Preview previewBytes(std::string_view bytes, bool wholeFile, int64_t fileSize, CodeChoice codeChoice,
                     const DocumentSettings& settings, bool withInfo = true);

}  // namespace tirn::files
