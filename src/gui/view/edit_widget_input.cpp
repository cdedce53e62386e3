// The edit widget and the input method: the text being composed goes to the
// view to be drawn in the caret line, the committed text to the editor; the
// queries tell where the caret is (so the candidate window opens beside it),
// the font, and the caret line's text and selection (for reconversion).
#include <QGuiApplication>
#include <algorithm>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextCharFormat>
#include <QVariant>

#include "core/view/code_convert.h"
#include "gui/editing/view_editing.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {

// Text in the document's memory form as UTF-16.
QString toUtf16(std::string_view bytes, MemoryForm form) {
    if (form == MemoryForm::Utf8) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const std::string utf8 = view::convertCodes(bytes, form == MemoryForm::ShiftJis ? "CP932" : "CP1252", "UTF-8");
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The UTF-8 offset of each UTF-16 index of s (and of its end).
std::vector<size_t> utf8Offsets(const QString& s) {
    std::vector<size_t> at(size_t(s.size()) + 1, 0);
    size_t bytes = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        at[size_t(i)] = bytes;
        const char16_t u = s[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            at[size_t(i + 1)] = bytes;
            bytes += 4;
            ++i;
        } else {
            bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : 3;
        }
    }
    at[size_t(s.size())] = bytes;
    return at;
}

// What a format of the input method asks for, in the view's own terms: the
// view draws the text in its font and colours, underlined, highlighted as a
// selection (the clause being converted) or bold.
uint8_t styleOf(const QTextCharFormat& f) {
    uint8_t style = view::PreeditPlain;
    if (f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline) style |= view::PreeditUnderline;
    if (f.background().style() != Qt::NoBrush) style |= view::PreeditHighlight;
    if (f.fontWeight() >= QFont::DemiBold) style |= view::PreeditBold;
    return style;
}

view::Preedit preeditOf(const QInputMethodEvent& e) {
    view::Preedit p;
    const QString& text = e.preeditString();
    p.text = text.toUtf8().toStdString();
    p.cursor = p.text.size();
    const std::vector<size_t> at = utf8Offsets(text);
    auto offset = [&](qsizetype i) { return at[size_t(std::clamp<qsizetype>(i, 0, text.size()))]; };
    for (const QInputMethodEvent::Attribute& a : e.attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            p.cursor = offset(a.start);
            p.cursorVisible = a.length != 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat f = a.value.value<QTextFormat>().toCharFormat();
            p.spans.push_back({offset(a.start), offset(a.start + a.length), styleOf(f)});
        }
    }
    return p;
}

}  // namespace

void EditWidget::inputMethodEvent(QInputMethodEvent* e) {
    centrePending_ = false;
    e->accept();
    view_.clearPreedit();
    if (view_.document().readOnly()) {
        viewport()->update();
        return;
    }
    if (!e->commitString().isEmpty() || e->replacementLength() > 0) {
        if (e->replacementLength() > 0 || e->replacementStart() != 0) selectReplacement(*e);
        if (!e->commitString().isEmpty()) editing_->inputMethod(*e);
        else if (view_.selection().active) editing_->runCommand(commands::CommandId::DeleteChar);
    }
    view_.setPreedit(preeditOf(*e));
    viewport()->update();
    syncScrollBar();
    updateMicroFocus();
}

// The range the input method replaces counts UTF-16 units from the caret in
// the caret line: it becomes the selection that the commit then replaces.
void EditWidget::selectReplacement(const QInputMethodEvent& e) {
    const view::TextPos caret = view_.caret();
    if (!caret.line) return;
    const std::string_view text = caret.line->content();
    const MemoryForm form = view_.document().memoryForm();
    const qsizetype from = qsizetype(view::utf16Index(text, caret.offset, form)) + e.replacementStart();
    const qsizetype to = from + e.replacementLength();
    view_.selectInCaretLine(view::byteOffsetAtUtf16(text, size_t(std::max<qsizetype>(0, from)), form),
                            view::byteOffsetAtUtf16(text, size_t(std::max<qsizetype>(0, to)), form));
}

// As Qt's own text widgets do before a click, a scroll or a command: the input
// method is asked to commit what it composes, and a composition it leaves
// behind (an input method that does not answer) is dropped.
void EditWidget::commitPreedit() {
    if (!view_.composing()) return;
    QGuiApplication::inputMethod()->commit();
    if (view_.composing()) {
        view_.clearPreedit();
        QGuiApplication::inputMethod()->reset();
    }
    viewport()->update();
}

QVariant EditWidget::inputMethodQuery(Qt::InputMethodQuery query) const {
    const view::TextPos caret = view_.caret();
    const auto& m = view_.metrics();
    switch (query) {
    case Qt::ImEnabled:
        return !view_.document().readOnly() && testAttribute(Qt::WA_InputMethodEnabled);
    case Qt::ImFont:
        return font_;
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    case Qt::ImCursorRectangle: {
        const view::EditView::DisplayCaret d = view_.displayCaret();
        const int row = std::clamp(d.windowRow, 0, std::max(0, view_.visibleRows() - 1));
        const QRect r(view_.xForColumn(d.column), (row + m.rulerRows) * m.rowHeight, 2, m.rowHeight);
        return r.translated(viewport()->geometry().topLeft());
    }
    case Qt::ImSurroundingText:
    case Qt::ImCurrentSelection:
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: {
        if (!caret.line) return {};
        const std::string_view content = caret.line->content();
        const MemoryForm form = view_.document().memoryForm();
        if (query == Qt::ImSurroundingText) return toUtf16(content, form);
        if (query == Qt::ImCurrentSelection) return toUtf16(view_.selectedLineText(), form);
        // A selection within the caret line reaches from its anchor; any other
        // selection is not in the surrounding text.
        size_t offset = caret.offset;
        const view::Selection& s = view_.selection();
        if (query == Qt::ImAnchorPosition && s.active && s.kind != view::SelectionKind::Box &&
            s.anchor.pos.line == caret.line && s.other.pos.line == caret.line)
            offset = s.anchor.pos.offset == caret.offset ? s.other.pos.offset : s.anchor.pos.offset;
        return int(view::utf16Index(content, std::min(offset, content.size()), form));
    }
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

}  // namespace tirn::gui
