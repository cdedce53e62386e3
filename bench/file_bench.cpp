// Throughput of the file layer on generated Shift_JIS text: reading, detection
// without a line store, UTF-8 validation, and writing in several codes.
#include <benchmark/benchmark.h>

#include <string>

#include "core/document/document.h"
#include "core/document/japanese_codes.h"
#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/document/text_writer.h"
#include "core/document/unicode_codes.h"
#include "core/platform/file_source.h"

namespace {

// About 8 MB of mixed Japanese and ASCII lines in Shift_JIS, CRLF.
const std::string& sampleSjis() {
    // The lambda runs only on the first call, so every benchmark here shares one copy of the text
    // and building it falls outside their timing.
    static const std::string text = [] {
        const char* words[] = {"\x93\xfa\x96\x7b\x8c\xea", "text", "\x83\x65\x83\x4c\x83\x58\x83\x67",
                               "editor", "\x8a\xbf\x8e\x9a", "12345", "\x82\xa9\x82\xc8", "ASCII words"};
        std::string s;
        unsigned seed = 1;
        // 8u << 20 is 8,388,608 bytes; the check runs only between lines, so the text ends with a
        // whole CRLF line a little past that size.
        while (s.size() < (8u << 20)) {
            // Each line holds 4 to 12 words (seed % 9 gives 0 to 8), using the seed left by the
            // line before; the first line, with seed 1, gets 5.
            int n = 4 + int(seed % 9);
            for (int i = 0; i < n; ++i) {
                seed = seed * 1103515245u + 12345u;
                // Shifting out the low bits of the seed picks one of the eight words; each word is
                // followed by a space, so every line ends in a space before its CRLF.
                s += words[(seed >> 16) % 8];
                s += ' ';
            }
            s += "\r\n";
        }
        return s;
    }();
    return text;
}

void BM_ReadShiftJis(benchmark::State& state) {
    tirn::Document keepHeap;
    const std::string& text = sampleSjis();
    tirn::ReadOptions opt;
    opt.ansiCodePage = 932;
    // Argument 1 reads the same Shift_JIS bytes with eucRead set; argument 0 leaves it off.
    opt.eucRead = state.range(0) != 0;
    for (auto _ : state) {
        // A new LineList and source each iteration, so every read starts from an empty store and
        // the first byte.
        tirn::LineList lines;
        tirn::MemorySource src(text);
        benchmark::DoNotOptimize(tirn::readText(src, opt, lines));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ReadShiftJis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Detection alone (what tirn-tool detect does): the same decisions, no line store.
void BM_ScanShiftJis(benchmark::State& state) {
    const std::string& text = sampleSjis();
    tirn::ReadOptions opt;
    opt.ansiCodePage = 932;
    opt.eucRead = state.range(0) != 0;
    for (auto _ : state) {
        tirn::MemorySource src(text);
        benchmark::DoNotOptimize(tirn::scanText(src, opt));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_ScanShiftJis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ValidUtf8(benchmark::State& state) {
    // 8 MiB of 'a', only single-byte ASCII.
    std::string ascii(8u << 20, 'a');
    for (auto _ : state) benchmark::DoNotOptimize(tirn::isValidUtf8(ascii));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(ascii.size()));
}
BENCHMARK(BM_ValidUtf8);

void BM_Encode(benchmark::State& state) {
    tirn::Document keepHeap;
    const std::string& text = sampleSjis();
    tirn::ReadOptions ro;
    ro.ansiCodePage = 932;
    tirn::LineList lines;
    tirn::MemorySource src(text);
    // The lines are read once before the loop, so only encoding is timed.
    tirn::readText(src, ro, lines);
    tirn::EncodeOptions eo;
    eo.saveCode = tirn::fromStoredNumber<tirn::CharacterCode>(int(state.range(0)));
    eo.form = tirn::MemoryForm::ShiftJis;
    eo.ansiCodePage = 932;
    for (auto _ : state) {
        tirn::TextEncoder enc(eo);
        std::string out;
        // Reserving twice the input size up front keeps appends from reallocating, as long as the
        // encoded text stays within that size.
        out.reserve(text.size() * 2);
        for (tirn::Line* l = lines.first(); l; l = l->next())
            enc.encodeLine(l->content(), l->flags, l->next() == nullptr, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
// Shift_JIS unchanged, EUC, JIS, UTF-16, UTF-8.
BENCHMARK(BM_Encode)->Arg(0)->Arg(1)->Arg(2)->Arg(10)->Arg(12)->Unit(benchmark::kMillisecond);

}  // namespace
