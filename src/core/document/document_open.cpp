// Opening a file into a document, reading its marks file, and ReOpen.
#include <fstream>
#include <iterator>

#include "core/app/string_table.h"
#include "core/document/document.h"
#include "core/document/document_strings.h"
#include "core/document/edit_buffer.h"
#include "core/document/marks_file.h"
#include "core/document/open_decisions.h"
#include "core/document/status_code.h"
#include "core/document/text_reader.h"
#include "core/host.h"
#include "core/platform/file_source.h"

namespace tirn {

ReadOptions Document::readOptions(CodeChoice choice) const { return readOptionsFor(settings(), choice); }

bool Document::openDocument(const std::string& requestedPath, CodeChoice choice) {
    if (documentCount() > kMaxDocuments) {
        reportStatus(StatusRefused);
        messageBox(std::string(str(StrTooManyFiles)), MbOk | MbIconExclamation);
        return false;
    }
    std::string path = requestedPath;
    if (!runEvent(EventBeforeOpen, path)) return false;
    // What the last open said ("This is a new file") is about another file now.
    if (environment().showStatusText) environment().showStatusText({});

    FileFacts facts = fileFacts(path);
    if (!facts.exists || facts.isDirectory) {
        if (!newDocument()) return false;
        setPath(path, true);
        applyFileType();
        if (environment().showStatusText) environment().showStatusText(std::string(str(StrNewFile)));
        return true;
    }

    // Read into a list of its own: a failed read leaves the document as it was.
    LineList fresh;
    ReadOutcome read = readTextFile(path, readOptions(choice), fresh);
    if (!read.ok) {
        reportStatus(StatusError);
        std::string message = openFailureMessage(path, read);
        if (!message.empty()) messageBox(message, MbOk | MbIconExclamation);
        return false;
    }
    onFixedDrive = facts.fixedDrive;
    editBuffer().forgetDocument(*this);
    initialise();
    lines_.swapLines(fresh);

    characterCode = read.characterCode;
    // A file is written back with a byte-order mark only when it had one.
    writeBom = read.hadBom;
    if (!settings().saveRead && characterCode < CharacterCode::Unicode) saveCode = CharacterCode::Ansi;
    returnCode = openedReturnCode(settings(), read);
    lastCaretLine = 0;
    setPath(path, !openingTemplate);
    setModified(false);
    openedTime = nowNanoseconds();
    readMarks();
    applyFileType();

    cutOnRead = read.cutLines;
    lostOnRead = read.lostCharacters;
    if (opensReadOnly(read)) {
        // Saving such a file would change bytes the user never touched.
        setReadOnly(true);
        reportStatus(StatusCutLines);
        messageBox(openReadOnlyMessage(read), MbOk | MbIconInformation);
    } else {
        reportStatus(StatusDone);
    }
    return true;
}

void Document::readMarks() {
    std::ifstream in(marksFilePath(path_), std::ios::binary);
    if (!in) return;
    std::string bytes(kMarksFileMax, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    std::optional<ParsedMarks> marks = parseMarks(bytes);
    if (!marks) return;
    Line* line = lines_.first();
    size_t number = 1;
    for (uint32_t wanted : marks->lines) {
        while (line && number < wanted) line = line->next(), ++number;
        if (!line) break;
        line->flags |= LineBookmark;
    }
    marksChanged = true;
}

}  // namespace tirn
