// The search engine in memory: counting matches of a literal and of an
// expression in a 100 MB document, and replace all of 100,000 matches in it
// through the replace command (each replacement its own undo step). The peer
// figures (grep, rg, sed) come from search_compare.sh.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/search/find_commands.h"

namespace {

using namespace tirn;

constexpr int kMegabytes = 100;

// About 100 MB of lines; every 16th line holds the word "needle" once: 100,000 matches.
void fill(Document& doc) {
    const std::string words = "The quick brown fox jumps over the lazy dog, again and again. ";
    size_t written = 0;
    for (unsigned i = 0; written < size_t(kMegabytes) * 1000 * 1000; ++i) {
        std::string line = words.substr(0, 10 + (i * 7919u) % 50);
        if (i % 16 == 0 && i / 16 < 100000) line += " needle";
        doc.lines().appendText(line);
        written += line.size() + 1;
    }
}

size_t countMatches(const Document& doc, const search::Pattern& p) {
    size_t n = 0;
    search::forEachMatch(doc.lines(), p, [&](const search::TextMatch&) { return ++n, true; });
    return n;
}

void BM_CountLiteral(benchmark::State& state) {
    Document doc;
    fill(doc);
    const auto p = search::Pattern::compile("needle", {}, MemoryForm::SingleByte);
    for (auto _ : state) benchmark::DoNotOptimize(countMatches(doc, p));
    state.SetBytesProcessed(int64_t(state.iterations()) * 100'000'000);
}
BENCHMARK(BM_CountLiteral)->Unit(benchmark::kMillisecond);

void BM_CountExpression(benchmark::State& state) {
    Document doc;
    fill(doc);
    search::SearchOptions o;
    o.regex = true;
    const auto p = search::Pattern::compile("n[a-z]*e", o, MemoryForm::SingleByte);
    for (auto _ : state) benchmark::DoNotOptimize(countMatches(doc, p));
    state.SetBytesProcessed(int64_t(state.iterations()) * 100'000'000);
}
BENCHMARK(BM_CountExpression)->Unit(benchmark::kMillisecond);

void BM_ReplaceAll100k(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        editing::editingShared() = editing::EditingShared{};
        auto doc = std::make_unique<Document>();
        fill(*doc);
        view::EditView view(*doc, view::ViewOptions{}, false);
        editing::EditorSettings settings;
        settings.undoLimitKb = 0;
        editing::Editor editor(*doc, settings);
        search::FindShared shared;
        search::applyReplaceRequest(shared, {"needle", "pin", "GN"});
        search::FindSettings fs;
        fs.quiet = true;
        search::FindCommands commands(view, editor, shared, fs);
        state.ResumeTiming();
        const int replaced = commands.replace();
        state.PauseTiming();
        if (replaced != 100000) state.SkipWithError("not every match was replaced");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
