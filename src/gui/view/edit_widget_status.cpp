// What the edit widget shows in the status bar: the document's character code
// and the code of the character (or line end) at the caret.
#include "core/app/settings.h"
#include "core/document/char_step.h"
#include "core/platform/character_code.h"
#include "core/view/caret_code.h"
#include "gui/app/qt_text.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

QString EditWidget::characterCodeName() const {
    struct Name { CharacterCode code; const char* text; };
    static constexpr Name kNames[] = {
        {CharacterCode::Euc, "EUC"}, {CharacterCode::Jis, "JIS"}, {CharacterCode::Unicode, "Unicode"},
        {CharacterCode::UnicodeBE, "Unicode(BE)"}, {CharacterCode::Utf8, "UTF8"},
    };
    // The code the next save writes.
    const CharacterCode code = view_.document().nextSaveCode();
    for (const Name& n : kNames)
        if (n.code == code) return QString::fromLatin1(n.text);
    return {};
}

QString EditWidget::caretCodeText() const {
    const view::TextPos caret = view_.caret();
    if (!caret.line) return {};
    const Document& doc = view_.document();
    const std::string_view text = caret.line->text();
    view::CaretCodeQuery q;
    q.characterCode = doc.characterCode;
    q.form = doc.memoryForm();
    if (caret.offset < text.size())
        q.character = text.substr(caret.offset, charLength(text, caret.offset, q.form));
    q.lastLine = caret.line->next() == nullptr;
    q.lineEnd = view::savedLineEnd(doc.returnCode, caret.line->returnBits(), doc.settings().textMode);
    return toQ(view::caretCodeText(q));
}

}  // namespace tirn::gui
