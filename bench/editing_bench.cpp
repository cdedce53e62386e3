// Editing core time at the end of a 100 MB file: 10,000 typed characters and
// 1,000 Enters, one keystroke per iteration, then undoing all of them; the same
// on a one-line document shows whether a keystroke's cost depends on file size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"

namespace {

using namespace tirn;

// A file of about `megabytes` MB of mixed-length lines, made in /tmp and read back.
std::string makeFile(int megabytes) {
    const std::string path = "/tmp/tirn_editing_bench_" + std::to_string(getpid()) + ".txt";
    std::ofstream out(path, std::ios::binary);
    const std::string words = "The quick brown fox jumps over the lazy dog, again and again. ";
    size_t written = 0;
    for (unsigned i = 0; written < size_t(megabytes) * 1000 * 1000; ++i) {
        std::string line = words.substr(0, 10 + (i * 7919u) % 50);
        line += '\n';
        out << line;
        written += line.size();
    }
    return path;
}

struct Session {
    std::unique_ptr<Document> doc;
    std::unique_ptr<editing::Editor> editor;
    size_t keystrokes = 0;

    explicit Session(int megabytes) {
        doc = std::make_unique<Document>();
        doc->newDocument();
        if (megabytes > 0) {
            const std::string path = makeFile(megabytes);
            doc->openDocument(path);
            std::remove(path.c_str());
        }
        editing::EditorSettings settings;
        settings.undoLimitKb = 0;  // keep every step so that all of them can be undone
        editor = std::make_unique<editing::Editor>(*doc, settings);
        editor->setCaret({doc->lines().lineCount() - 1, SIZE_MAX});
    }

    static Session& get(int megabytes) {
        static Session big(100), small(0);
        return megabytes ? big : small;
    }
};

// One keystroke per iteration: ten characters, then an Enter, 11,000 in all.
void BM_TypeAtEnd(benchmark::State& state) {
    Session& s = Session::get(int(state.range(0)));
    for (auto _ : state) {
        if (++s.keystrokes % 11 == 0) s.editor->splitLine();
        else s.editor->typeCharacter('a' + int(s.keystrokes % 26));
    }
    state.counters["lines"] = double(s.doc->lines().lineCount());
}
BENCHMARK(BM_TypeAtEnd)->Arg(100)->Arg(0)->Iterations(11000)->Unit(benchmark::kMicrosecond);

// Undoes every step made above, one step per iteration.
void BM_UndoAll(benchmark::State& state) {
    Session& s = Session::get(int(state.range(0)));
    size_t steps = 0;
    for (auto _ : state) {
        if (s.editor->undo()) ++steps;
    }
    state.counters["steps"] = double(steps);
    state.counters["modified"] = s.doc->modified() ? 1 : 0;
}
BENCHMARK(BM_UndoAll)->Arg(100)->Arg(0)->Iterations(11000)->Unit(benchmark::kMicrosecond);

}  // namespace
