// Finding lines by number and numbers of lines in documents of 10k to 4M lines:
// far-apart jumps both ways, a walk by consecutive numbers, and an edit before each jump.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "core/document/line_list.h"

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
