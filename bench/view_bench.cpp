// The edit view's core time on a 100 MB file: one screen laid out and built at
// the top, the middle and the end, a width change, 1,000 caret-downs, and the
// input method composing at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "core/document/document.h"
#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/view/edit_view.h"

namespace {

using namespace tirn;

// A 100 MB file of English and Japanese lines of many lengths, made once in /tmp.
std::string bigFile() {
    static const std::string path = "/tmp/tirn_view_bench_" + std::to_string(getpid()) + ".txt";
    static bool made = false;
    if (!made) {
        std::ofstream out(path, std::ios::binary);
        const std::string english = "The quick brown fox jumps over the lazy dog, again and again. ";
        const std::string japanese = "日本語の文章を折り返して表示する、「行頭禁則」と行末の処理。";
        size_t written = 0;
        for (unsigned i = 0; written < 100u * 1000 * 1000; ++i) {
            std::string line;
            const unsigned pieces = 1 + (i * 7919u) % 5;
            for (unsigned k = 0; k < pieces; ++k) line += (i + k) % 3 ? english : japanese;
            line += '\n';
            out << line;
            written += line.size();
        }
        made = true;
    }
    return path;
}

struct BigView {
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;

    BigView() {
        doc = std::make_unique<Document>();
        doc->initialise();
        ReadOptions options;
        const std::string path = bigFile();
        readTextFile(path, options, doc->lines());
        std::remove(path.c_str());
        doc->characterCode = CharacterCode::Utf8;
        doc->editing.wrapColumn = 0;
        view = std::make_unique<view::EditView>(*doc, view::ViewOptions::defaults(true), true);
        view->setMetrics(view::ViewMetrics{});
        view->resize(64 + 8 * 120, 16 * 50);   // 120 columns, 49 text rows
    }

    static BigView& get() {
        static BigView v;
        return v;
    }
};

void screenAt(benchmark::State& state, double where) {
    BigView& b = BigView::get();
    const size_t line = size_t(double(b.doc->lines().lineCount() - 1) * where);
    std::vector<view::VisibleRow> rows;
    for (auto _ : state) {
        b.view->goTo(line, 0);
        b.view->buildVisibleRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_ScreenTop(benchmark::State& s) { screenAt(s, 0.0); }
void BM_ScreenMiddle(benchmark::State& s) { screenAt(s, 0.5); }
void BM_ScreenEnd(benchmark::State& s) { screenAt(s, 1.0); }

void BM_WidthChange(benchmark::State& state) {
    BigView& b = BigView::get();
    b.view->goTo(b.doc->lines().lineCount() / 2, 0);
    std::vector<view::VisibleRow> rows;
    int width = 0;
    for (auto _ : state) {
        b.view->resize(64 + 8 * (width++ % 2 ? 120 : 100), 16 * 50);
        b.view->buildVisibleRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_ThousandCaretDowns(benchmark::State& state) {
    BigView& b = BigView::get();
    for (auto _ : state) {
        state.PauseTiming();
        b.view->goTo(b.doc->lines().lineCount() / 3, 0);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) b.view->csrDown();
    }
}

void BM_ScrollBarJumpToEnd(benchmark::State& state) {
    BigView& b = BigView::get();
    std::vector<view::VisibleRow> rows;
    for (auto _ : state) {
        b.view->scrollToRowNumber(b.view->totalRows() - 10);
        b.view->buildVisibleRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Opening at a remembered place near the end: go there, centre the caret row, build the screen.
void BM_CentreAtEnd(benchmark::State& state) {
    BigView& b = BigView::get();
    std::vector<view::VisibleRow> rows;
    const size_t line = b.doc->lines().lineCount() - 100;
    for (auto _ : state) {
        b.view->goTo(line, 0);
        b.view->centreCaretRow();
        b.view->buildVisibleRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}

// Each key of the input method at the end of the text: a new composition is
// set (Mozc sends the whole of it every time) and the screen is built.
void BM_ComposingAtEnd(benchmark::State& state) {
    BigView& b = BigView::get();
    const size_t last = b.doc->lines().lineCount() - 1;
    b.view->goTo(last, b.doc->lines().lineAt(last)->content().size());
    std::vector<view::VisibleRow> rows;
    const std::string kana = "にほんごのぶんしょうをにゅうりょくしています";
    size_t length = 0;
    for (auto _ : state) {
        length = length % kana.size() + 3;   // one more kana each time
        view::Preedit p;
        p.text = kana.substr(0, length);
        p.cursor = length;
        b.view->setPreedit(p);
        b.view->buildVisibleRows(rows);
        benchmark::DoNotOptimize(rows.data());
    }
    b.view->clearPreedit();
}

BENCHMARK(BM_ComposingAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidthChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandCaretDowns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollBarJumpToEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentreAtEnd)->Unit(benchmark::kMillisecond);

}  // namespace

// Finding lines by number and numbers of lines in documents of 10k to 4M lines:
// far-apart jumps both ways, a walk by consecutive numbers, and an edit before each jump.
namespace {

using namespace tirn;

// One list per size, made once and kept for the whole run (the heap is process-wide).
LineList& listOf(size_t lines) {
    static std::map<size_t, std::unique_ptr<LineList>> made;
    auto& list = made[lines];
    if (!list) {
        list = std::make_unique<LineList>();
        for (size_t i = 0; i < lines; ++i) list->appendText("a line of text");
    }
    return *list;
}

// The i-th jump lands alternately about a quarter and three quarters into the
// document, never twice on the same line: far from both ends and from the last answer.
size_t farNumber(size_t i, size_t lines) {
    const size_t tenth = lines / 10;
    const size_t within = (i * 7919) % tenth;
    return i % 2 ? lines / 4 + within : lines * 3 / 4 - within;
}

void BM_LineAtFar(benchmark::State& state) {
    LineList& list = listOf(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.lineAt(farNumber(i++, list.lineCount())));
}

void BM_IndexOfFar(benchmark::State& state) {
    LineList& list = listOf(size_t(state.range(0)));
    std::vector<const Line*> targets;
    for (size_t i = 0; i < 256; ++i) targets.push_back(list.lineAt(farNumber(i, list.lineCount())));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(list.indexOf(targets[i++ % targets.size()]));
}

// Scripts and comparison walk forward by number: each step must stay cheap.
void BM_LineAtNext(benchmark::State& state) {
    LineList& list = listOf(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.lineAt(i));
        if (++i == list.lineCount()) i = 0;
    }
}

// A user typing Enter and Backspace mid-document while a list of marks follows the
// caret: one line linked or unlinked near the middle, then one far jump each way.
void BM_EditThenFarLookup(benchmark::State& state) {
    LineList& list = listOf(size_t(state.range(0)));
    Line* middle = list.lineAt(list.lineCount() / 2);
    Line* typed = list.makeLine("typed");
    const Line* nearEnd = list.lineAt(list.lineCount() - 3);
    size_t i = 0;
    for (auto _ : state) {
        if (i % 2) list.unlink(typed);
        else list.insertBefore(typed, middle);
        benchmark::DoNotOptimize(list.lineAt(farNumber(i++, list.lineCount())));
        benchmark::DoNotOptimize(list.indexOf(nearEnd));
    }
    if (i % 2) list.unlink(typed);
    list.freeLine(typed);
}

void documentSizes(benchmark::internal::Benchmark* b) {
    for (int64_t lines : {10000, 100000, 1000000, 4000000}) b->Arg(lines);
}

BENCHMARK(BM_LineAtFar)->Apply(documentSizes);
BENCHMARK(BM_IndexOfFar)->Apply(documentSizes);
BENCHMARK(BM_LineAtNext)->Apply(documentSizes);
BENCHMARK(BM_EditThenFarLookup)->Apply(documentSizes);

}  // namespace
