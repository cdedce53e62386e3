// Box selections over 100,000 lines of mixed English and Japanese text: the
// box's text and a box delete with its undo, with the lines wrapped at 60
// columns (several rows a line) and unwrapped (one row a line, a 1,000-column wrap).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/view_sync.h"
#include "core/view/edit_view.h"

namespace {

using namespace tirn;

struct BoxSession {
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;
    std::unique_ptr<editing::Editor> editor;

    explicit BoxSession(int wrapColumn) {
        doc = std::make_unique<Document>();
        doc->initialise();
        doc->characterCode = CharacterCode::Utf8;
        doc->editing.wrapColumn = wrapColumn;
        const std::string english = "The quick brown fox jumps over the lazy dog, again and again. ";
        const std::string japanese = "日本語の文章を折り返して表示する、「行頭禁則」と行末の処理。";
        for (unsigned i = 0; i < 100000; ++i) doc->lines().appendText(i % 2 ? english + japanese : japanese + english);
        view = std::make_unique<view::EditView>(*doc, view::ViewOptions::defaults(true), true);
        view->setMetrics(view::ViewMetrics{});
        view->resize(64 + 8 * 120, 16 * 50);
        editing::EditorSettings settings;
        settings.undoLimitKb = 0;
        editor = std::make_unique<editing::Editor>(*doc, settings);
        // From column 10 of the first row to column 30 of the last line's last row.
        view->goTo(0, 0);
        for (int i = 0; i < 10; ++i) view->csrRight();
        view->boxBegin();
        view->goTo(doc->lines().lineCount() - 1, 0);
        view->endLine();
        while (view->caretColumn() > 30) view->csrLeft();
    }
};

void BM_BoxText(benchmark::State& state) {
    BoxSession s(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        editing::takeFromView(*s.editor, *s.view, false);
        bytes = s.editor->selectionText().size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_BoxText)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BoxDeleteAndUndo(benchmark::State& state) {
    BoxSession s(int(state.range(0)));
    for (auto _ : state) {
        editing::takeFromView(*s.editor, *s.view, false);
        if (!s.editor->deleteSelection() || !s.editor->undo()) state.SkipWithError("nothing deleted");
    }
}
BENCHMARK(BM_BoxDeleteAndUndo)->Arg(60)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
