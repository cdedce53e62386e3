// What the edit widget tells the input method: where the caret is (so the
// candidate window opens beside it), the font, and the caret line's text
// around the caret (for reconversion of text already typed).
#include <QVariant>

#include "core/document/char_step.h"
#include "core/view/code_convert.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {

// A line in the document's memory form as UTF-16.
QString lineText(std::string_view bytes, MemoryForm form) {
    if (form == MemoryForm::Utf8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const std::string utf8 = view::convertCodes(bytes, form == MemoryForm::ShiftJis ? "CP932" : "CP1252", "UTF-8");
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    const view::TextPos caret = view_.caret();
    const auto& m = view_.metrics();
    switch (query) {
    case Qt::ImEnabled:
        return !view_.document().readOnly();
    case Qt::ImFont:
        return font_;
    case Qt::ImCursorRectangle: {
        const int row = std::max(0, view_.caretWindowRow());
        const QRect r(view_.xForColumn(view_.caretColumn()), (row + m.rulerRows) * m.rowHeight, 2, m.rowHeight);
        return r.translated(viewport()->geometry().topLeft());
    }
    case Qt::ImSurroundingText:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        if (!caret.line) return {};
        const std::string_view content = caret.line->content();
        const MemoryForm form = view_.document().memoryForm();
        if (query == Qt::ImSurroundingText) return lineText(content, form);
        return int(lineText(content.substr(0, std::min(caret.offset, content.size())), form).size());
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

}  // namespace tirn::gui
