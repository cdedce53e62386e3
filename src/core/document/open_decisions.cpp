// The decisions and messages shared by opening a document and detecting a file.
#include "core/document/open_decisions.h"

#include <cstdio>

#include "core/app/string_table.h"
#include "core/platform/character_code.h"
#include "core/document/document_strings.h"

namespace tirn {

namespace {

// Looks up the format string for `id` and measures the result with a first snprintf into no
// buffer. It then writes into n + 1 bytes to leave room for the terminator, and trims that
// terminator. A failed or empty format gives an empty string.
template <class... Args>
std::string format(int id, Args... args) {
    std::string f(str(id));
    int n = std::snprintf(nullptr, 0, f.c_str(), args...);
    if (n <= 0) return {};
    std::string out(size_t(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), f.c_str(), args...);
    out.resize(size_t(n));
    return out;
}

}  // namespace

ReadOptions readOptionsFor(const DocumentSettings& settings, CodeChoice codeChoice) {
    ReadOptions o;
    o.codeChoice = codeChoice;
    o.eucRead = settings.eucRead;
    o.jisRead = settings.jisRead;
    o.utf8Read = settings.utf8Read;
    o.ansiCodePage = settings.ansiCodePage;
    return o;
}

ReturnCode openedReturnCode(const DocumentSettings& settings, const ReadOutcome& read) {
    // Default lets the settings decide the return code instead of the file.
    return settings.keepReturnCode ? read.returnCode() : ReturnCode::Default;
}

std::string openFailureMessage(const std::string& path, const ReadOutcome& read) {
    // A file that is not regular is reported before any errno; a read with neither gives no
    // message.
    if (read.notRegular) return format(StrNotRegularFile, path.c_str());
    if (read.error) return format(StrCannotAccessFile, path.c_str(), read.error);
    return {};
}

std::string openReadOnlyMessage(const ReadOutcome& read) {
    // When characters were lost, that message takes precedence over the one for cut lines.
    return std::string(str(read.lostCharacters ? StrUnkeepableOnRead : StrCutLinesOnRead));
}

}  // namespace tirn
