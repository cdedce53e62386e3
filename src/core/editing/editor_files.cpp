// Writing the selection to a file or appending it to one (through the same
// safe writer as saving), and pasting a file's bytes.
#include <cerrno>

#include "core/app/string_table.h"
#include "core/document/document_strings.h"
#include "core/document/status_code.h"
#include "core/editing/editor.h"
#include "core/platform/file_source.h"
#include "core/platform/safe_file_writer.h"

namespace tirn::editing {

namespace {

// A trailing mark is removed from an existing file before text is appended.
constexpr char kEofMark = 0x1A;

// error is nonzero on any failure. notRegular is set when the open was refused because the path is
// not a regular file.
struct FileBytes {
    std::string bytes;
    int error = 0;
    bool notRegular = false;
};

// A whole regular file; a folder or FIFO is refused rather than read.
FileBytes readWholeFile(const std::string& path) {
    FileBytes r;
    FileSource src;
    if (!src.open(path)) {
        // EIO is reported when the source gives no error code of its own.
        r.error = src.error() ? src.error() : EIO;
        r.notRegular = src.notRegular();
        return r;
    }
    // The file is read in 1 MiB fills, each appended whole. atEnd is read before consume, and the
    // loop stops once the last fill is taken.
    constexpr size_t kChunk = size_t(1) << 20;
    for (;;) {
        if (!src.fill(kChunk)) {
            r.error = src.error() ? src.error() : EIO;
            return r;
        }
        r.bytes.append(src.data(), src.available());
        const bool end = src.atEnd();
        src.consume(src.available());
        if (end) return r;
    }
}

std::string cannotAccess(const std::string& path, int error) {
    std::string text = fillIn(str(StrCannotAccessFile), {path});
    // Only the first "%d" in the message, if there is one, receives the error number.
    if (const size_t at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(error));
    return text;
}

}  // namespace

// The path is the given one, or else the host's prompt; a cancelled or empty path returns false
// with no message. A box selection's text has each row ending in '\n'.
bool Editor::writeSelectionToFile(FilePrompt kind, const std::string* given) {
    if (!selection_.active) return false;
    const std::string text = selectionText();
    Host* h = host();
    if (text.empty() || !h) return false;
    const std::optional<std::string> path = given ? std::optional<std::string>(*given) : h->promptFileName(kind);
    if (!path || path->empty()) return false;
    reportValues(kind == FilePrompt::Append ? CommandId::AppendFile : CommandId::CopyToFile, {*path});
    std::string bytes;
    // Appending to a file that does not exist leaves bytes empty, so the file is simply created
    // with the selection.
    if (kind == FilePrompt::Append && fileFacts(*path).exists) {
        // The file is written whole again: if that fails, it stays as it was.
        FileBytes old = readWholeFile(*path);
        if (old.error) {
            doc_.reportStatus(StatusError);
            doc_.messageBox(old.notRegular ? fillIn(str(StrNotRegularFile), {*path}) : cannotAccess(*path, old.error),
                            MbOk | MbIconExclamation);
            return false;
        }
        bytes = std::move(old.bytes);
        if (!bytes.empty() && bytes.back() == kEofMark) bytes.pop_back();  // the text goes over the EOF mark
    }
    bytes += text;
    SafeFileWriter writer;
    // Each stage runs only if the one before it succeeded. Any failure abandons the writer and
    // shows one write-failed message.
    if (!(writer.begin(*path) && writer.write(bytes) && writer.flushAndSync() && writer.commit())) {
        writer.abandon();
        doc_.reportStatus(StatusError);
        doc_.messageBox(std::string(str(StrWriteFailed)), MbOk | MbIconExclamation);
        return false;
    }
    doc_.reportStatus(StatusDone);
    return true;
}

// The named variants skip the prompt and use the path they are given.
bool Editor::copyToFile() { return writeSelectionToFile(FilePrompt::WriteCopy); }
bool Editor::copyToFileNamed(const std::string& path) { return writeSelectionToFile(FilePrompt::WriteCopy, &path); }
bool Editor::appendToFileNamed(const std::string& path) { return writeSelectionToFile(FilePrompt::Append, &path); }

bool Editor::appendToFile() { return writeSelectionToFile(FilePrompt::Append); }

bool Editor::pasteFromFile() { return pasteFile(nullptr); }
bool Editor::pasteFromFileNamed(const std::string& path) { return pasteFile(&path); }

// The prompt is shown only when no path is given and a host exists. Without either, the paste
// returns false.
bool Editor::pasteFile(const std::string* given) {
    if (!writable()) return false;
    Host* h = host();
    const std::optional<std::string> path =
        given ? std::optional<std::string>(*given) : h ? h->promptFileName(FilePrompt::Read) : std::nullopt;
    if (!path || path->empty()) return false;
    reportValues(CommandId::PasteFromFile, {*path});
    const FileBytes file = readWholeFile(*path);
    if (file.error) {
        doc_.reportStatus(StatusError);
        doc_.messageBox(file.notRegular ? fillIn(str(StrNotRegularFile), {*path}) : cannotAccess(*path, file.error),
                        MbOk | MbIconExclamation);
        return false;
    }
    // The bytes as they are, in this document's code; only the line ends are read as lines.
    return insertReplacingSelection(withNewlineEnds(file.bytes));
}

}  // namespace tirn::editing
