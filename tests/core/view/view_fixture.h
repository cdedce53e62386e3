// A document with given lines shown in a view of a fixed size, for the caret,
// selection, scrolling and row tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/view/edit_view.h"
#include "layout_test_support.h"

namespace tirn::view::testing {

struct ViewFixture {
    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<EditView> view;
    TextForm form;

    // Lines in UTF-8; form ShiftJis keeps them in code page 932.
    ViewFixture(const std::vector<std::string>& lines, TextForm textForm = TextForm::ShiftJis, int wrap = 40,
                ViewOptions options = ViewOptions::defaults(true), int rows = 10)
        : form(textForm) {
        env.settings.ansiCodePage = textForm == TextForm::SingleByte ? 1252 : 932;
        doc = std::make_unique<Document>(env);
        doc->initialise();
        if (textForm == TextForm::Utf8) doc->characterCode = CharacterCode::Utf8;
        doc->editing.wrapColumn = wrap;
        doc->editing.tabWidth = 8;
        for (const std::string& l : lines) doc->lines().appendText(toForm(l, textForm));
        view = std::make_unique<EditView>(*doc, options, textForm != TextForm::SingleByte);
        ViewMetrics m;   // 8-pixel columns, 16-pixel rows, ruler and line numbers
        view->setMetrics(m);
        view->resize(m.textLeft() + 8 * (wrap + 4), (rows + 1) * 16);
    }

    int column() const { return view->caretColumn(); }
    size_t offset() const { return view->caret().offset; }
    size_t lineNo() const { return view->caret().lineNo; }
    // The caret's offset counted in characters of the UTF-8 text.
    std::string beforeCaret() const {
        const std::string bytes(view->caret().line->text().substr(0, offset()));
        return fromForm(bytes, form);
    }
};

// The window's rows as painting builds them.
inline std::vector<VisibleRow> rowsOf(ViewFixture& f) {
    std::vector<VisibleRow> rows;
    f.view->buildVisibleRows(rows);
    return rows;
}

// n lines "line 0" .. "line n-1".
inline std::vector<std::string> manyLines(int n) {
    std::vector<std::string> lines;
    for (int i = 0; i < n; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

}  // namespace tirn::view::testing
