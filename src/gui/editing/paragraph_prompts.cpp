// Showing the Add String and Sort dialogs with their remembered values.
#include "gui/editing/paragraph_prompts.h"

#include "core/app/ansi_text.h"
#include "core/app/settings.h"
#include "core/document/document.h"
#include "gui/app/qt_text.h"
#include "core/app/string_table.h"
#include "gui/dialogs/add_string_dialog.h"
#include "gui/dialogs/convert_dialog.h"
#include "gui/dialogs/sort_dialog.h"

namespace tirn::gui {

namespace {
// The sort order is remembered only while the program runs.
bool rememberedDescending = false;

// Returns the dialog's text as bytes in the document's form: UTF-8 when the document holds UTF-8,
// otherwise converted to the document's ANSI code page.
std::string inMemoryForm(const QString& text, const Document& doc) {
    const std::string utf8 = fromQ(text);
    return doc.memoryForm() == MemoryForm::Utf8 ? utf8 : utf8ToAnsi(utf8, doc.settings().ansiCodePage);
}
}  // namespace

editing::ParagraphPrompts paragraphPrompts(QWidget* owner, AppSettings& settings, const Document& doc) {
    editing::ParagraphPrompts p;
    // The remembered string is stored in the code page and shown as UTF-8. On cancel it returns
    // false and leaves both `params` and the settings untouched. On accept it stores the text back
    // in the code page and hands it to the command in memory form.
    p.addString = [owner, &settings, &doc](editing::AddStringParams& params) {
        const int cp = doc.settings().ansiCodePage;
        AddStringDialog dialog(toQ(ansiToUtf8(settings.AddStr, cp)), owner);
        if (dialog.exec() != QDialog::Accepted) return false;
        settings.AddStr = utf8ToAnsi(fromQ(dialog.text()), cp);
        params.text = inMemoryForm(dialog.text(), doc);
        params.position = dialog.position();
        return true;
    };
    p.sort = [owner, &settings, &doc](editing::SortParams& params, bool box) {
        const int cp = doc.settings().ansiCodePage;
        editing::SortParams current;
        // Descending comes from the process-wide variable, not the settings, so it starts
        // ascending after each restart.
        current.descending = rememberedDescending;
        current.ignoreCase = settings.SortIgnore != 0;
        current.entireLines = settings.SortBoxKey != 0;
        SortDialog dialog(current, toQ(ansiToUtf8(settings.SortString, cp)), settings.SortAfter != 0, box, owner);
        if (dialog.exec() != QDialog::Accepted) return false;
        params = dialog.params();
        // An empty `after` means compare-after is off, so it stays empty rather than being
        // converted.
        params.after = params.after.empty() ? std::string() : inMemoryForm(toQ(params.after), doc);
        rememberedDescending = params.descending;
        settings.SortIgnore = params.ignoreCase ? 1 : 0;
        // Only a box sort can clear the remembered entire-lines choice. For example, stored 1, a
        // non-box sort and the box unchecked still gives 1; a box sort with it unchecked gives 0.
        settings.SortBoxKey = dialog.params().entireLines || (!box && settings.SortBoxKey) ? 1 : 0;
        settings.SortAfter = dialog.compareAfter() ? 1 : 0;
        // The string is saved even when compare-after is off, so the dialog offers it again next
        // time.
        settings.SortString = utf8ToAnsi(fromQ(dialog.afterText()), cp);
        return true;
    };
    // Unlike the other two prompts, nothing is remembered here: the dialog opens fresh and nothing
    // is written back.
    p.convert = [owner](editing::ConvertParams& params) {
        // Width conversion is offered in the Japanese dialog only.
        ConvertDialog dialog(currentLanguage() == UiLanguage::Japanese, owner);
        if (dialog.exec() != QDialog::Accepted) return false;
        params = dialog.params();
        return true;
    };
    return p;
}

}  // namespace tirn::gui
