// The character-code commands of the Edit menu and the Kanji-code check.

#include "core/app/string_table.h"
#include "core/document/document.h"
#include "core/document/document_strings.h"
#include "core/document/edit_buffer.h"
#include "core/document/japanese_codes.h"
#include "core/document/status_code.h"
#include "core/document/text_writer.h"
#include "core/host.h"

namespace tirn {

bool Document::setCharacterCode(CharacterCode code, bool eucLf) {
    if (editBuffer().document() == this) editBuffer().commit();
    if (isUnicodeFamily(code) != isUnicodeFamily(characterCode)) {
        for (Line* l = lines_.first(); l; l = l->next()) {
            if (hasNonAscii(l->content())) {
                messageBox(std::string(str(StrFamilyChangeRefused)), MbOk | MbIconExclamation);
                return false;
            }
        }
    }
    const CharacterCode was = characterCode;
    characterCode = code;
    // The code the user picks is the code the next save writes, also after the
    // first save has fixed a save code.
    if (saveCode != CharacterCode::Unset) saveCode = code;
    // UTF-16 without its mark cannot be told from other text when the file is
    // opened again: a document turned into UTF-16 is written with one.
    if (code == CharacterCode::Unicode || code == CharacterCode::UnicodeBE) writeBom = true;
    if (code == CharacterCode::Euc && eucLf) returnCode = ReturnCode::LF;
    else if ((code == CharacterCode::Ansi || code == CharacterCode::Jis) && was == CharacterCode::Euc) returnCode = ReturnCode::Default;
    if (!isUnicodeFamily(code) && settings().ansiCodePage == 932) checkKanjiCode();
    return true;
}

void Document::checkKanjiCode() {
    if (messageBox(std::string(str(StrCheckKanjiCode)), MbYesNo | MbIconQuestion) != IdYes) return;
    if (editBuffer().document() == this) editBuffer().commit();
    std::string block;
    for (Line* l = lines_.first(); l; l = l->next()) {
        block.append(l->content());
        if (l->next()) block += '\n';
    }
    // The text is taken as one block: JIS first, then EUC, as detection does.
    std::string converted;
    const char* name = "JIS";
    std::string jisInput;
    int r = 0;
    {
        // JIS mode starts afresh on every line, as in a file.
        size_t start = 0;
        bool any = false, bad = false;
        while (start <= block.size()) {
            size_t end = block.find('\n', start);
            if (end == std::string::npos) end = block.size();
            std::string part;
            int lr = jisToSjis(std::string_view(block).substr(start, end - start), part);
            if (lr < 0) { bad = true; break; }
            any |= lr == 1;
            converted += part;
            if (end < block.size()) converted += '\n';
            start = end + 1;
        }
        r = bad ? -1 : any ? 1 : 0;
    }
    if (r != 1) {
        converted.clear();
        name = "EUC";
        if (eucToSjis(block, converted) != 1) {
            messageBox(std::string(str(StrKanjiCodeCorrect)), MbOk | MbIconInformation);
            return;
        }
    }
    if (messageBox(fillIn(str(StrKanjiCodeMustBe), {name}), MbYesNo | MbIconQuestion) != IdYes) return;
    if (environment().replaceAllText) {
        environment().replaceAllText(*this, converted);
        return;
    }
    // Without an undo-aware editor the lines are replaced in place.
    LineList fresh;
    size_t start = 0;
    while (start <= converted.size()) {
        size_t end = converted.find('\n', start);
        if (end == std::string::npos) end = converted.size();
        if (!fresh.appendText(std::string_view(converted).substr(start, end - start))) {
            reportStatus(StatusError);
            return;
        }
        start = end + 1;
    }
    editBuffer().forgetDocument(*this);
    lines_.swapLines(fresh);
    setModified(true);
}

}  // namespace tirn
