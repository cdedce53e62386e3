// The mark list's outline built over many caption lines, and the comparison of
// two large texts that differ in 1% of their lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/compare/line_compare.h"
#include "core/document/document.h"
#include "core/outline/outline_tree.h"

namespace {

// Captions at three numbered levels, ten body lines after each.
std::unique_ptr<tirn::Document> captionedDocument(int captions) {
    auto doc = std::make_unique<tirn::Document>();
    for (int c = 0; c < captions; ++c) {
        std::string caption;
        // With c counting from 0: c = 0, 3 and 6 give "1. Chapter heading", c = 9 gives "2."; c =
        // 1, 4 and 7 give "1.1", "1.4" and "1.7"; every third caption is the indented point.
        switch (c % 3) {
        case 0: caption = std::to_string(c / 9 + 1) + ". Chapter heading"; break;
        case 1: caption = "1." + std::to_string(c % 9) + " Section heading"; break;
        default: caption = "  a. a point of the section"; break;
        }
        // appendText returns the new line, and only caption lines get LineBookmark; the body lines
        // after them stay unflagged.
        doc->lines().appendText(caption)->flags |= tirn::LineBookmark;
        // Eleven lines per caption: 100,000 captions make 1,100,000 lines.
        for (int b = 0; b < 10; ++b) doc->lines().appendText("Body text of the section, an ordinary line of prose.");
    }
    return doc;
}

void BM_OutlineBuild(benchmark::State& state) {
    auto doc = captionedDocument(int(state.range(0)));
    tirn::outline::OutlineTree tree;
    for (auto _ : state) {
        // The tree is rebuilt over the same document each iteration, so every build starts from
        // the same text.
        tree.build(doc.get(), 8, false);
        benchmark::DoNotOptimize(tree.itemCount());
    }
    state.counters["items"] = double(tree.itemCount());
    tree.build(nullptr, 8, false);
}
BENCHMARK(BM_OutlineBuild)->Arg(100000)->Unit(benchmark::kMillisecond);

// Lines of about 60 bytes; B has 1% of A's lines replaced, inserted or removed.
struct TextPair {
    std::vector<std::string> a, b;
};
const TextPair& textPair() {
    static const TextPair pair = [] {
        TextPair p;
        unsigned seed = 7;
        // next advances the seed by a multiply and add and returns it; starting at 7, both texts
        // come out the same on every run.
        const auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        for (int i = 0; i < 400000; ++i)
            p.a.push_back("line " + std::to_string(i) + " of the text, " + std::to_string(next() % 100000) + " words");
        for (const std::string& line : p.a) {
            // Values 0, 1 and 2 each change one line, about 3 in 300, the 1% of the file's
            // comment; case 1 draws once more, which shifts the choices for later lines.
            switch (next() % 300) {
            case 0: p.b.push_back(line + " changed"); break;
            case 1: p.b.push_back("inserted " + std::to_string(next())); p.b.push_back(line); break;
            case 2: break;   // removed
            default: p.b.push_back(line); break;
            }
        }
        return p;
    }();
    return pair;
}

void BM_CompareLines(benchmark::State& state) {
    const TextPair& p = textPair();
    // Views into the static pair's strings, which live for the whole process, so each iteration
    // compares without copying the text.
    const std::vector<std::string_view> a(p.a.begin(), p.a.end()), b(p.b.begin(), p.b.end());
    size_t marked = 0;
    for (auto _ : state) {
        const tirn::compare::LineMarks m = tirn::compare::compareLines(a, b, {});
        // Only the last iteration's total is kept for the counter.
        marked = m.markedA + m.markedB;
        benchmark::DoNotOptimize(marked);
    }
    state.counters["lines"] = double(a.size());
    state.counters["marked"] = double(marked);
}
BENCHMARK(BM_CompareLines)->Unit(benchmark::kMillisecond);

}  // namespace
