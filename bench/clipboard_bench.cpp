// Copy and paste of 1,000,000 lines (about 50 MB of mixed Japanese and ASCII
// held in Shift_JIS) within a document, and paste of the same text arriving
// as clipboard UTF-8 (into Shift_JIS and into UTF-8), against opening the same
// text as a file, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "core/document/document.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/host.h"

namespace {

using namespace tirn;

constexpr size_t kLines = 1000000;

// The host's clipboard is the base class's text in memory.
class BenchHost : public Host {
public:
    int messageBox(std::string_view, std::string_view, unsigned) override { return IdOk; }
};

bool fileMade = false;

const std::string& filePath() {
    static const std::string path = [] {
        fileMade = true;
        const std::string p = "/tmp/tirn_clipboard_bench_" + std::to_string(getpid()) + ".txt";
        std::ofstream out(p, std::ios::binary);
        // "日本語のテキスト" in Shift_JIS between runs of ASCII.
        const std::string japanese = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x83\x65\x83\x4c\x83\x58\x83\x67";
        const std::string ascii = "The quick brown fox jumps over the lazy dog. ";
        for (size_t i = 0; i < kLines; ++i) out << ascii.substr(0, 10 + i % 30) << japanese << i << '\n';
        return p;
    }();
    return path;
}

struct Fixture {
    BenchHost host;
    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<editing::Editor> editor;

    Fixture() {
        env.settings = DocumentSettings::defaults(932);
        env.host = &host;
    }
    void open(bool withFile) {
        editor.reset();
        doc = std::make_unique<Document>(env);
        if (withFile) doc->openDocument(filePath());
        else doc->newDocument();
        editing::EditorSettings settings;
        settings.undoLimitKb = 0;
        editor = std::make_unique<editing::Editor>(*doc, settings);
    }
};

void BM_OpenFile(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.open(true);
    state.counters["lines"] = double(f.doc->lines().lineCount());
}
BENCHMARK(BM_OpenFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// Select all, copy, and paste at the end: the text doubles.
void BM_CopyPasteWithin(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.open(true);
        editing::EditSelection& s = f.editor->selection();
        s.active = true;
        s.anchor = {0, 0};
        s.other = {f.doc->lines().lineCount() - 1, SIZE_MAX};
        state.ResumeTiming();
        f.editor->copy();
        s.active = false;
        f.editor->setCaret({f.doc->lines().lineCount() - 1, SIZE_MAX});
        f.editor->paste();
    }
    state.counters["lines"] = double(f.doc->lines().lineCount());
}
BENCHMARK(BM_CopyPasteWithin)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same text offered by the clipboard (UTF-8 with CR LF line ends, as other
// programs give it) pasted into an empty Shift_JIS document, or (argument 1)
// into an empty UTF-8 document, where no code conversion takes place.
void BM_PasteFromClipboard(benchmark::State& state) {
    const bool intoUtf8 = state.range(0) != 0;
    Fixture f;
    f.open(true);
    std::string utf8 = editing::toUtf8Text([&] {
        editing::EditSelection& s = f.editor->selection();
        s.active = true;
        s.anchor = {0, 0};
        s.other = {f.doc->lines().lineCount() - 1, SIZE_MAX};
        return f.editor->selectionText();
    }(), f.editor->heldForm());
    std::string crlf;
    crlf.reserve(utf8.size() + kLines);
    for (char c : utf8) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    for (auto _ : state) {
        state.PauseTiming();
        f.open(false);
        if (intoUtf8) {
            f.editor.reset();
            f.doc->characterCode = CharacterCode::Utf8;
            editing::EditorSettings settings;
            settings.undoLimitKb = 0;
            f.editor = std::make_unique<editing::Editor>(*f.doc, settings);
        }
        f.host.setClipboardText(crlf);
        state.ResumeTiming();
        f.editor->paste();
    }
    state.counters["lines"] = double(f.doc->lines().lineCount());
}
BENCHMARK(BM_PasteFromClipboard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

struct RemoveFile {
    ~RemoveFile() {
        if (fileMade) std::remove(filePath().c_str());
    }
} removeFile;

}  // namespace
