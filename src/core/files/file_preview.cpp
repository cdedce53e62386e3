// The file dialogs' preview: a bounded read of a regular file, cut at a line
// end, converted as opening would convert it, and stopped at binary bytes.
#include "core/files/file_preview.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/app/string_table.h"
#include "core/document/char_step.h"
#include "core/document/line_list.h"
#include "core/document/open_decisions.h"
#include "core/document/text_reader.h"
#include "core/files/files_strings.h"
#include "core/platform/code_page.h"
#include "core/platform/file_source.h"

namespace tirn::files {

namespace {

// Bytes that end a preview: control characters other than tab, line feed,
// form feed, carriage return, EOF mark and escape, and bytes no text holds.
bool endsPreview(unsigned char c) {
    return c <= 0x08 || c == 0x0B || (c >= 0x0E && c <= 0x19) || (c >= 0x1C && c <= 0x1F) || c >= 0xFD;
}

// Where the bytes are cut: after the last line feed, keeping whole UTF-16 units.
size_t cutAfterLastLineFeed(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        for (size_t i = n & ~size_t(1); i >= 4; i -= 2)
            if (p[i - 2] == 0x0A && p[i - 1] == 0x00) return i;
        return n;
    }
    if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) {
        for (size_t i = n & ~size_t(1); i >= 4; i -= 2)
            if (p[i - 2] == 0x00 && p[i - 1] == 0x0A) return i;
        return n;
    }
    const size_t lf = bytes.rfind('\n');
    return lf == std::string_view::npos ? n : lf + 1;
}

// The note of the information line: how the text was found to be written.
// A code forced by the list is the user's own choice and gets none.
const char* codeNote(const ReadOutcome& read, CodeChoice choice) {
    if (choice >= CodeChoice::Unicode) return "";
    switch (read.characterCode) {
    case CharacterCode::Euc: return "(EUC)";
    case CharacterCode::Jis: return "(JIS)";
    case CharacterCode::Unicode:
    case CharacterCode::UnicodeBE: return "(UCS2)";
    case CharacterCode::Utf8: return "(UTF8)";
    default: return "";
    }
}

}  // namespace

Preview previewBytes(std::string_view bytes, bool wholeFile, int64_t fileSize, CodeChoice codeChoice,
                     const DocumentSettings& settings, bool withInfo) {
    Preview out;
    out.readable = true;
    out.size = fileSize;
    if (!wholeFile) bytes = bytes.substr(0, cutAfterLastLineFeed(bytes));
    MemorySource source(bytes);
    LineList lines;
    const ReadOutcome read = readText(source, readOptionsFor(settings, codeChoice), lines);
    std::string memory;
    for (const Line* l = lines.first(); l; l = l->next()) {
        if (l != lines.first()) memory += '\n';
        memory += l->content();
    }
    for (size_t i = 0; i < memory.size(); ++i)
        if (endsPreview(static_cast<unsigned char>(memory[i]))) {
            memory.resize(i);
            break;
        }
    if (memoryFormFor(read.characterCode, settings.ansiCodePage) == MemoryForm::Utf8) {
        out.text = std::move(memory);
    } else {
        CodePageConverter converter(settings.ansiCodePage);
        converter.toUtf8(memory, out.text);
    }
    if (withInfo) out.info = fillIn(str(StrPreviewSize), {std::to_string(fileSize)}) + codeNote(read, codeChoice);
    return out;
}

Preview previewFile(const std::string& path, CodeChoice codeChoice, const DocumentSettings& settings,
                    bool withInfo) {
    // Non-blocking, so that a FIFO named here can never hold the dialog; only a
    // regular file is read, and never more than is shown.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {};
    }
    std::string bytes(kPreviewBytes, '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            ::close(fd);
            return {};
        }
        if (r == 0) break;
        got += size_t(r);
    }
    ::close(fd);
    bytes.resize(got);
    const bool whole = int64_t(got) >= int64_t(st.st_size);
    return previewBytes(bytes, whole, int64_t(st.st_size), codeChoice, settings, withInfo);
}

}  // namespace tirn::files
