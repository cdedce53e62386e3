// Auto-formatting and sort in the editing core: ReFormat of a 10 MB Japanese
// text at column 40, sorting 1,000,000 lines, and one typed key at the start of
// a 100,000-character paragraph in auto-formatting mode. bench/format_compare.sh
// runs the first two beside fmt and sort on the same files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/view/char_sets.h"

namespace {

using namespace tirn;

// The file named by an environment variable, or text made here.
std::string fileOr(const char* variable, std::string (*make)()) {
    if (const char* path = std::getenv(variable)) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    return make();
}

std::string makeJapanese() {
    std::mt19937 random(7);
    const char* words[] = {"日本語", "の", "文章", "を", "折り返す", "。", "、", "「引用」", "テキスト", "エディタ"};
    std::string out;
    while (out.size() < 10'000'000) {
        for (int i = 0; i < 60; ++i) out += words[random() % 10];
        out += random() % 4 ? "\n" : "\n\n";
    }
    return out;
}

std::string makeLines() {
    std::mt19937 random(11);
    std::string out;
    for (int i = 0; i < 1'000'000; ++i) {
        for (int k = 0; k < 12; ++k) out += char('a' + random() % 26);
        out += '\n';
    }
    return out;
}

struct Session {
    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<editing::Editor> editor;

    Session(const std::string& text, bool utf8, bool autoFormat, int column, size_t undoLimitKb = 1024) {
        editing::editingShared() = {};
        env.settings = DocumentSettings::defaults(932);
        doc = std::make_unique<Document>(env);
        size_t from = 0;
        for (size_t nl; (nl = text.find('\n', from)) != std::string::npos; from = nl + 1)
            doc->lines().appendText(std::string_view(text).substr(from, nl - from));
        doc->lines().appendText(std::string_view(text).substr(from));
        if (utf8) doc->characterCode = CharacterCode::Utf8;
        doc->editing.autoIndent = true;
        editing::EditorSettings settings;
        settings.autoFormat = autoFormat;
        settings.undoLimitKb = undoLimitKb;
        settings.charSets = view::defaultCharSetTexts(true);
        editor = std::make_unique<editing::Editor>(*doc, settings);
        editor->setFormatWidths(column, 200);
    }
    void selectAll() {
        editor->selection() = {true, false, {0, 0}, {doc->lines().lineCount() - 1, 0}};
    }
};

// With the default undo limit (1,024 KB) the step is too large to keep and the
// history is cleared; with no limit (0) the old text and the output are kept.
void reFormatJapanese(benchmark::State& state, size_t undoLimitKb) {
    const std::string text = fileOr("TIRN_BENCH_JAPANESE", makeJapanese);
    for (auto _ : state) {
        state.PauseTiming();
        Session s(text, true, false, 40, undoLimitKb);
        s.selectAll();
        // The program asks after each paragraph whether Escape was pressed: a clock read.
        s.editor->hooks().interrupted = [] {
            return std::chrono::steady_clock::now() == std::chrono::steady_clock::time_point::max();
        };
        state.ResumeTiming();
        s.editor->reFormat();
        benchmark::DoNotOptimize(s.doc->lines().lineCount());
        state.PauseTiming();
        s.editor.reset();
        s.doc.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
void ReFormatJapanese10MB(benchmark::State& state) { reFormatJapanese(state, 1024); }
void ReFormatJapanese10MBKeepingUndo(benchmark::State& state) { reFormatJapanese(state, 0); }
BENCHMARK(ReFormatJapanese10MB)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReFormatJapanese10MBKeepingUndo)->Unit(benchmark::kMillisecond)->Iterations(1);

void SortMillionLines(benchmark::State& state) {
    const std::string text = fileOr("TIRN_BENCH_LINES", makeLines);
    for (auto _ : state) {
        state.PauseTiming();
        Session s(text, false, false, 73);
        s.selectAll();
        state.ResumeTiming();
        s.editor->sortLinesWith({});
        benchmark::DoNotOptimize(s.doc->lines().lineCount());
        state.PauseTiming();
        s.editor.reset();
        s.doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(SortMillionLines)->Unit(benchmark::kMillisecond)->Iterations(1);

// One key at the start of a long wrapped paragraph: the re-wrap settles after
// the few lines the key moves, whatever the paragraph's length.
void TypeAtParagraphStart(benchmark::State& state) {
    std::string words;
    std::mt19937 random(3);
    while (words.size() < size_t(state.range(0))) {
        words += std::string(size_t(2 + random() % 8), char('a' + random() % 26));
        words += ' ';
    }
    Session s(words, false, true, 73);
    s.editor->reFormat();
    for (auto _ : state) {
        s.editor->setCaret({0, 0});
        s.editor->typeCharacter('x');
        // Back to the same paragraph for the next key: the character and its re-wrap.
        state.PauseTiming();
        s.editor->undo();
        s.editor->undo();
        state.ResumeTiming();
    }
}
BENCHMARK(TypeAtParagraphStart)->Arg(1000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

}  // namespace
