// Saving a document: Save, Save As with its code choices, the writer loop with
// backups and the mirror copy, and the marks file.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "core/app/string_table.h"
#include "core/document/backup_files.h"
#include "core/document/document.h"
#include "core/document/document_strings.h"
#include "core/document/edit_buffer.h"
#include "core/document/marks_file.h"
#include "core/document/save_failure_text.h"
#include "core/document/status_code.h"
#include "core/document/text_writer.h"
#include "core/host.h"
#include "core/platform/atomic_write.h"
#include "core/platform/code_page.h"
#include "core/platform/file_source.h"
#include "core/platform/safe_file_writer.h"

namespace tirn {

namespace {

// Lines are gathered and handed to the writer in blocks this large.
constexpr size_t kFlushAt = size_t(1) << 20;

// Fills a table text with the path as its %s and n as the %d that follows, as StrCannotAccessFile
// takes them. Texts with only a %s ignore n. A negative snprintf result gives an empty string.
std::string formatText(int id, const std::string& a, int n = 0) {
    std::string f(str(id));
    std::string out(f.size() + a.size() + 32, '\0');
    int len = std::snprintf(out.data(), out.size(), f.c_str(), a.c_str(), n);
    out.resize(len > 0 ? size_t(len) : 0);
    return out;
}

// Names the code in the unmappable-characters warning. Ansi and any code not listed fall to
// "ANSI".
const char* codeName(CharacterCode code) {
    switch (code) {
    case CharacterCode::Euc: return "EUC";
    case CharacterCode::Jis: return "JIS";
    case CharacterCode::Unicode: return "Unicode";
    case CharacterCode::UnicodeBE: return "Unicode(BE)";
    case CharacterCode::Utf8: return "UTF8";
    default: return "ANSI";
    }
}

// Save code and return code of a Save As code choice (2..7).
struct ChoiceCodes { CharacterCode code; ReturnCode returnCode; };
// Indexed by storedNumber(c) - storedNumber(CodeChoice::Ansi), so the rows must follow CodeChoice
// from Ansi to Utf8. For example, Utf8 is row 5, giving {Utf8, Default}. Only EUC forces LF.
// Default leaves the return code to the settings' textMode when encoding.
constexpr ChoiceCodes kChoiceCodes[] = {
    {CharacterCode::Ansi, ReturnCode::Default}, {CharacterCode::Euc, ReturnCode::LF}, {CharacterCode::Jis, ReturnCode::Default},
    {CharacterCode::Unicode, ReturnCode::Default}, {CharacterCode::UnicodeBE, ReturnCode::Default}, {CharacterCode::Utf8, ReturnCode::Default},
};

// Strips spaces and tabs before the line end.
size_t trimmedLength(std::string_view content) {
    // For example, "ab \t" keeps 2 bytes and an all-blank line keeps 0.
    size_t n = content.size();
    while (n > 0 && (content[n - 1] == ' ' || content[n - 1] == '\t')) --n;
    return n;
}

}  // namespace

// Writes the lines to path, with backups and the mirror, and clears the lines' modified flags. It
// never changes path_ or the document's modified state; saveWithChoice does that after it returns
// true.
bool Document::saveDocument(const std::string& path) {
    const DocumentSettings& s = settings();
    // The line being edited lives in the edit buffer until committed; without this its newest
    // bytes would not be written.
    if (editBuffer().document() == this) editBuffer().commit();

    FileFacts facts = fileFacts(path);
    // Refused before any writer or backup exists. When access() fails with EROFS, the message
    // blames the mounted file system rather than the file's attribute.
    if (facts.exists && facts.isRegular && !facts.writable) {
        // A file system mounted read-only is no attribute of the file.
        const bool readOnlyMount = ::access(path.c_str(), W_OK) != 0 && errno == EROFS;
        reportStatus(StatusRefused);
        messageBox(readOnlyMount ? writeFailureText(EROFS) : std::string(str(StrReadOnlyAttribute)),
                   MbOk | MbIconExclamation);
        return false;
    }
    SafeFileWriter main;
    // When the writer cannot start, the message names a path that is not a regular file; otherwise
    // it gives the error number and the system's reason.
    if (!main.begin(path)) {
        reportStatus(StatusError);
        messageBox(main.notRegular() ? formatText(StrNotRegularFileSave, path)
                                     : formatText(StrCannotAccessFile, path, main.error()) + "\n(" +
                                           std::strerror(main.error()) + ")",
                   MbOk | MbIconExclamation);
        return false;
    }
    // Backups come before the new text. Replaced by a rename, the old file
    // itself becomes generation 1 once the new one is in place; otherwise
    // (in place, or into a backup folder) a complete copy is made first, and
    // in place it is also what a failed write is undone from.
    const bool oldFileIsGeneration = !main.inPlace() && s.backupPath.empty();
    // A copy is made only when there was an old file to lose. When the copy fails and the user
    // answers No, the save stops before a byte is written.
    if (main.targetExisted() && !oldFileIsGeneration) {
        BackupResult backup = makeBackupCopy(main.targetPath(), s.backupPath, s.createRelativeFolder, s.backupGenerations);
        if (!backup && !saveWithoutBackup(backup.path, backup.error)) {
            reportStatus(StatusError);
            return false;
        }
        // Registering the copy lets abandon() put the old bytes back after a failed in-place
        // write.
        if (backup && main.inPlace() && !backup.path.empty()) main.setRestoreCopy(backup.path);
    }

    std::unique_ptr<SafeFileWriter> mirror;
    if (s.mirroring && !s.mirrorPath.empty()) {
        mirror = std::make_unique<SafeFileWriter>();
        // A mirror that cannot start is dropped without a word; the main save goes on.
        if (!mirror->begin(copyBasePath(path, s.mirrorPath, s.createRelativeFolder))) mirror.reset();
    }
    bool mirrorFailed = false;
    // Returns only the main writer's result, so a mirror failure never fails the save. Clearing
    // bytes lets the same buffer gather the next block. mirrorFailed keeps the closing mirror
    // check from reporting the same failure twice.
    auto emit = [&](std::string& bytes) {
        bool ok = main.write(bytes);
        if (mirror && !mirror->write(bytes)) {
            // The mirror is a courtesy: say so once and let the save go on.
            messageBox(writeFailureText(mirror->error()), MbOk | MbIconExclamation);
            mirror->abandon();
            mirror.reset();
            mirrorFailed = true;
        }
        bytes.clear();
        return ok;
    };

    // Unset means the text is saved in the code it was read in. The assignment persists in the
    // document.
    if (saveCode == CharacterCode::Unset) saveCode = characterCode;
    EncodeOptions eo;
    eo.saveCode = saveCode;
    eo.characterCode = characterCode;
    eo.form = memoryForm();
    eo.ansiCodePage = s.ansiCodePage;
    eo.documentReturnCode = returnCode;
    eo.keepReturnCode = s.keepReturnCode;
    eo.textMode = s.textMode;
    eo.spaces = s.saveMode;
    eo.tabWidth = editing.tabWidth;
    TextEncoder encoder(eo);

    std::string out;
    if (writeBom) out = encoder.byteOrderMark();
    bool ok = true;
    bool trimmed = false;
    bool anyModified = false;
    // The loop stops at the first failed write. Output is handed over whenever it reaches kFlushAt
    // (1 MiB), so about 2.5 MiB of encoded text goes out as two blocks of just over 1 MiB, then
    // the tail after the loop.
    for (Line* line = lines_.first(); line && ok; line = line->next()) {
        anyModified |= line->modified();
        // Trimming edits the document's own lines, not just the bytes written, so the trimmed text
        // stays even when the save fails.
        if (s.deleteTrailingSpace) {
            size_t keep = trimmedLength(line->content());
            if (keep != line->content().size()) {
                lines_.setContent(line, line->content().substr(0, keep));
                trimmed = true;
            }
        }
        // The encoder is told which line is the last one.
        encoder.encodeLine(line->content(), line->flags, line->next() == nullptr, out);
        if (out.size() >= kFlushAt) ok = emit(out);
    }
    // Views lay the trimmed lines out again, whether or not the save goes on to succeed.
    if (trimmed) lines_.notifyLinesChanged();
    if (ok && s.addEof) out += encoder.eofMark();
    if (ok && !out.empty()) ok = emit(out);
    // The data is flushed and synced before the old file is kept or the new one committed.
    if (ok) ok = main.flushAndSync();
    // Applies only when the new file replaces the old by rename, no backup folder is set, the
    // target existed and generations are wanted.
    const bool keepOld = ok && oldFileIsGeneration && main.targetExisted() && s.backupGenerations > 0;
    if (keepOld) {
        int err = 0;
        // When the old file cannot be kept and the user declines to save without a backup, both
        // writers are dropped and nothing is replaced.
        if (!main.keepReplaced(&err) && !saveWithoutBackup(generationName(main.targetPath(), 1), err)) {
            main.abandon();
            if (mirror) mirror->abandon();
            reportStatus(StatusError);
            return false;
        }
    }
    // Commit runs only if every earlier step succeeded. Any failure, here or before, ends in the
    // one error path below.
    if (ok) ok = main.commit();
    if (!ok) {
        const int err = main.error();
        // The error number is read before abandoning. When putting the old text back also failed,
        // the message says where that text is kept.
        main.abandon();  // in place: the old bytes go back
        if (mirror) mirror->abandon();
        reportStatus(StatusError);
        std::string text = writeFailureText(err);
        if (main.restoreFailed()) text += "\n\n" + fillIn(str(StrRestoreFailed), {main.restoreCopyPath()});
        messageBox(text, MbOk | MbIconExclamation);
        return false;
    }
    // The new text is already in place here, so a failure to turn the replaced file into
    // generation 1 only warns.
    if (keepOld && !main.replacedName().empty()) {
        BackupResult kept = keepReplacedAsGeneration(main.replacedName(), main.targetPath(), s.backupGenerations);
        if (!kept)
            messageBox(fillIn(str(StrBackupFailedAfter), {kept.path, std::strerror(kept.error)}),
                       MbOk | MbIconExclamation);
    }
    main.releaseReplaced();
    // The mirror is finished only after the main file is committed. Its failure is reported unless
    // emit already did so.
    if (mirror && !(mirror->flushAndSync() && mirror->commit()) && !mirrorFailed) {
        messageBox(writeFailureText(mirror->error()), MbOk | MbIconExclamation);
        mirror->abandon();
    }
    // Flags are cleared only after a successful commit, so a failed save keeps every line marked
    // as modified.
    if (anyModified)
        for (Line* line = lines_.first(); line; line = line->next()) line->flags &= uint8_t(~LineModified);

    // codeChoice keeps EUC or JIS, from the save code first, then the read code. reOpen forces a
    // choice in the Ansi..Utf8 range and recordPosition stores it, so such a file is read back in
    // that code instead of being detected afresh.
    if (saveCode == CharacterCode::Euc || saveCode == CharacterCode::Jis) codeChoice = saveCode == CharacterCode::Euc ? CodeChoice::Euc : CodeChoice::Jis;
    else if (characterCode == CharacterCode::Euc || characterCode == CharacterCode::Jis)
        codeChoice = characterCode == CharacterCode::Euc ? CodeChoice::Euc : CodeChoice::Jis;
    // A file that did not exist before this save has no fact to take, so the previous fixed-drive
    // value stays. checkOutsideChange depends on this value.
    onFixedDrive = facts.exists ? facts.fixedDrive : onFixedDrive;
    return true;
}

// True only on Yes. The default button is No, so Enter cancels.
bool Document::saveWithoutBackup(const std::string& backupPath, int error) {
    return messageBox(fillIn(str(StrBackupFailedAsk), {backupPath, std::strerror(error)}),
                      MbYesNo | MbIconExclamation | MbDefButton2) == IdYes;
}

// Converts each line to the code page and counts lost characters. It stops after the first line
// that loses any. Returns true when nothing is lost or the user presses OK.
bool Document::warnUnmappable() {
    // Only text held as UTF-8 and written in the code page can lose characters.
    const CharacterCode code = saveCode == CharacterCode::Unset ? characterCode : saveCode;
    if (memoryForm() != MemoryForm::Utf8 || isUnicodeFamily(code)) return true;
    CodePageConverter cp(settings().ansiCodePage);
    size_t lost = 0;
    std::string scratch;
    for (Line* l = lines_.first(); l && !lost; l = l->next()) {
        scratch.clear();
        lost += cp.fromUtf8(l->content(), scratch);
    }
    if (!lost) return true;
    return messageBox(formatText(StrUnmappableOnSave, codeName(code)), MbOkCancel | MbIconExclamation) == IdOk;
}

// A null givenPath means the dialog chooses the path along with the code and byte-order mark. When
// there is no path yet, the title up to its first of " #%;/\*?" is suggested, so "notes #2"
// suggests "notes".
bool Document::saveWithDialog(const std::string* givenPath, bool replace) {
    if (editBuffer().document() == this) editBuffer().commit();
    std::string path;
    bool fromDialog = givenPath == nullptr;
    bool warned = false;
    if (givenPath) {
        path = *givenPath;
    } else {
        std::string suggested = path_;
        if (suggested.empty() && replace) {
            std::string t = title();
            suggested = t.substr(0, t.find_first_of(" #%;/\\*?"));
        }
        // Without a dialog hook there is no path to save to, so the save fails.
        if (!environment().askSaveAs) return false;
        std::optional<DocumentEnvironment::SaveAsAnswer> answer = environment().askSaveAs(*this, suggested);
        if (!answer) return false;
        path = answer->path;
        if (!applySaveAsChoice(answer->codeChoice, answer->insertBom, &warned)) return false;
    }
    return saveWithChoice(path, replace, fromDialog, warned);
}

// Crossing means moving between the Ansi..Jis codes and the Unicode family. After a confirmed
// crossing, characterCode keeps the held code so the encoder converts from it. Otherwise the held
// code becomes the save code. With Default, an EUC or JIS save or read code turns the choice into
// EUC or JIS, so that code sticks.
bool Document::applySaveAsChoice(CodeChoice c, bool insertBom, bool* warned) {
    *warned = false;
    writeBom = insertBom;
    bool crossing = (c >= CodeChoice::Ansi && c <= CodeChoice::Jis && isUnicodeFamily(characterCode)) ||
                    (c >= CodeChoice::Unicode && c <= CodeChoice::Utf8 && !isUnicodeFamily(characterCode));
    if (crossing) {
        if (messageBox(std::string(str(StrSaveAsConversionWarning)), MbOkCancel | MbIconExclamation) != IdOk)
            return false;
        *warned = true;
    }
    if (c >= CodeChoice::Ansi && c <= CodeChoice::Utf8) {
        saveCode = kChoiceCodes[storedNumber(c) - storedNumber(CodeChoice::Ansi)].code;
        returnCode = kChoiceCodes[storedNumber(c) - storedNumber(CodeChoice::Ansi)].returnCode;
        if (!*warned) characterCode = saveCode;
    } else if (c == CodeChoice::Default) {
        const CharacterCode code = saveCode == CharacterCode::Unset ? characterCode : saveCode;
        if (code == CharacterCode::Euc || characterCode == CharacterCode::Euc) c = CodeChoice::Euc;
        else if (code == CharacterCode::Jis || characterCode == CharacterCode::Jis) c = CodeChoice::Jis;
    }
    codeChoice = c;
    marksChanged = true;
    return true;
}

// The BeforeSave event may rewrite the path or cancel the save. The marks file follows the path
// actually saved to. path_ changes only when replace is set, and AfterSave receives the final
// path.
bool Document::saveWithChoice(const std::string& chosen, bool replace, bool fromDialog, bool warnedFamily) {
    std::string path = chosen;
    if (!runEvent(EventBeforeSave, path)) return false;
    (void)warnedFamily;  // the family warning is general; losses are named when there are any
    if (!warnUnmappable()) return false;
    if (!saveDocument(path)) return false;
    writeMarks(path);
    if (replace) {
        path_ = path;
        if (fromDialog && environment().addRecentFile) environment().addRecentFile(path);
    }
    setModified(false);
    updateTitle();
    if (settings().undoReset && environment().clearUndo) environment().clearUndo(*this);
    if (fromDialog) applyFileType();
    reportStatus(StatusDone);
    std::string after = path;
    runEvent(EventAfterSave, after);
    return true;
}

// The dialog is used when there is no path, the file is gone, or it is a regular file that cannot
// be written. Otherwise the document saves to path_ with no questions.
bool Document::save() {
    if (readOnly_) {
        reportStatus(StatusNoPathOrReadOnly);
        return false;
    }
    FileFacts facts = fileFacts(path_);
    if (path_.empty() || !facts.exists || (facts.isRegular && !facts.writable)) return saveWithDialog(nullptr, true);
    std::string path = path_;
    return saveWithDialog(&path, true);
}

bool Document::saveAs() {
    if (readOnly_) {
        reportStatus(StatusNoPathOrReadOnly);
        return false;
    }
    return saveWithDialog(nullptr, true);
}

// An unmodified document still rewrites its marks file, so bookmark changes survive a close
// without a save.
bool Document::saveForClose() {
    if (modified_) return save();
    if (!path_.empty()) writeMarks(path_);
    return true;
}

// True means the close may go on. Yes gives save()'s result, No gives true, and Cancel or any
// other answer gives false.
bool Document::askToSaveForClose() {
    if (!modified_) return true;
    if (editBuffer().document() == this) editBuffer().commit();
    reportStatus(StatusQuestion);
    switch (messageBox(fillIn(str(StrSaveChangesOnClose), {name()}), MbYesNoCancel | MbIconQuestion)) {
    case IdYes: return save();
    case IdNo: return true;
    default: return false;
    }
}

// Records 1-based numbers of bookmarked lines. With no bookmarks, the marks file and its mirror
// copy are deleted. Otherwise the old file's header is kept when it parses, and a default header
// is used when it does not. Only the main write's result is returned.
bool Document::writeMarks(const std::string& path) {
    const DocumentSettings& s = settings();
    if (!s.saveMarkInfo || path.empty()) return true;
    std::vector<uint32_t> numbers;
    uint32_t n = 1;
    for (Line* l = lines_.first(); l; l = l->next(), ++n)
        if (l->bookmarked()) numbers.push_back(n);
    std::string marksPath = marksFilePath(path);
    std::string mirrorMarks = s.mirroring && !s.mirrorPath.empty()
                                  ? copyBasePath(marksPath, s.mirrorPath, s.createRelativeFolder) : std::string();
    if (numbers.empty()) {
        ::unlink(marksPath.c_str());
        if (!mirrorMarks.empty()) ::unlink(mirrorMarks.c_str());
        return true;
    }
    MarksHeader header;
    std::ifstream in(marksPath, std::ios::binary);
    if (in) {
        std::string old(kMarksFileMax, '\0');
        in.read(old.data(), std::streamsize(old.size()));
        old.resize(size_t(in.gcount()));
        if (std::optional<ParsedMarks> parsed = parseMarks(old)) header = parsed->header;
    }
    std::string bytes = buildMarks(header, numbers);
    bool ok = bool(atomicWriteFile(marksPath, bytes));
    if (!mirrorMarks.empty()) atomicWriteFile(mirrorMarks, bytes);
    return ok;
}

}  // namespace tirn
