// Find in files on worker threads: the output is the one the caller's thread
// alone gives (order, notes, open documents, every code, expressions), and a
// stop ends it with a prefix of that output.
#include "core/search/folder_walk.h"
#include "core/search/grep_matcher.h"
#include "core/search/grep_options.h"

#include <gtest/gtest.h>

#include "core/view/code_convert.h"
#include "temp_tree.h"

namespace tirn::search {
namespace {

using testing::TempTree;

// More files than the queue ahead of the output holds, in four codes, in
// folders; about a third of them match; one is open with unsaved text.
void makeTree(TempTree& t) {
    const std::string match = "\xE6\x97\xA5\xE6\x9C\xAC needle \xE8\xAA\x9E\n";   // 日本 needle 語
    const std::string other = "\xE3\x81\x8B\xE3\x81\xAA text\n";                   // かな text
    const char* codes[] = {"CP932", "EUC-JP", "UTF-8", "UTF-16LE"};
    for (int d = 0; d < 3; ++d) {
        const std::string folder = "d" + std::to_string(d);
        t.folder(folder);
        for (int i = 0; i < 40; ++i) {
            std::string text;
            for (int line = 0; line < 20; ++line) text += (i % 3 == 0 && line % 7 == i % 5) ? match : other;
            const char* code = codes[i % 4];
            std::string bytes = view::convertCodes(text, "UTF-8", code);
            if (i % 4 == 3) bytes = "\xFF\xFE" + bytes;
            t.file(folder + "/f" + std::to_string(100 + i) + ".txt", bytes);
        }
    }
}

struct WalkOutput {
    std::vector<std::string> lines;
    GrepSummary summary;
};

WalkOutput grepWith(const TempTree& t, unsigned workers, const std::string& pattern, const std::string& letters,
             size_t stopAfterFiles = 0) {
    GrepRequest req;
    req.folder = t.root;
    req.subfolders = true;
    req.read.ansiCodePage = 932;
    req.read.eucRead = true;
    req.workers = workers;
    const GrepOptions options = parseGrepOptions(letters);
    std::string error;
    const std::unique_ptr<LineMatcher> matcher = makeGrepMatcher(pattern, options, 932, error);
    WalkOutput r;
    GrepSink sink;
    sink.result = [&r](const std::string& line) { r.lines.push_back(line); };
    sink.skipped = [&r](const std::string& note) { r.lines.push_back("note " + note); };
    size_t announced = 0;
    sink.searching = [&announced](const std::string&) { ++announced; };
    if (stopAfterFiles) sink.stopRequested = [&] { return announced >= stopAfterFiles; };
    sink.openText = [&t](const std::string& path) -> std::optional<OpenText> {
        if (path != t.root + "d1/f101.txt") return std::nullopt;
        return OpenText{MemoryForm::Utf8, {"open", "unsaved needle"}};
    };
    r.summary = runGrep(req, *matcher, sink, grepMatcherFactory(pattern, options, 932));
    return r;
}

TEST(GrepWorkers, OutputIsTheSameWithAnyNumberOfWorkers) {
    TempTree t;
    makeTree(t);
    t.file("d2/unreadable.txt", "needle\n");
    ::chmod((t.root + "d2/unreadable.txt").c_str(), 0);   // noted, unless root reads it anyway
    for (const char* pattern : {"needle", "\xE6\x9C\xAC n[a-z]+dle"}) {   // a literal and an expression
        const std::string letters = pattern[0] == 'n' ? "" : "R";
        const WalkOutput alone = grepWith(t, 0, pattern, letters);
        EXPECT_EQ(alone.summary.files, 121u);
        EXPECT_GT(alone.lines.size(), 40u);
        if (letters.empty()) {
            EXPECT_NE(std::find(alone.lines.begin(), alone.lines.end(), "d1/f101.txt(2): unsaved needle\n"),
                      alone.lines.end());
        }
        for (unsigned workers : {1u, 3u}) {
            const WalkOutput pooled = grepWith(t, workers, pattern, letters);
            EXPECT_EQ(pooled.lines, alone.lines) << pattern << " " << workers;
            EXPECT_EQ(pooled.summary.files, alone.summary.files);
            EXPECT_EQ(pooled.summary.matches, alone.summary.matches);
        }
    }
}

TEST(GrepWorkers, AStopEndsTheOutputAfterTheFilesAlreadyAnnounced) {
    TempTree t;
    makeTree(t);
    const WalkOutput whole = grepWith(t, 0, "needle", "");
    for (unsigned workers : {0u, 2u}) {
        const WalkOutput stopped = grepWith(t, workers, "needle", "", 50);
        EXPECT_TRUE(stopped.summary.stopped);
        EXPECT_EQ(stopped.summary.files, 50u) << workers;
        ASSERT_LT(stopped.lines.size(), whole.lines.size());
        EXPECT_TRUE(std::equal(stopped.lines.begin(), stopped.lines.end(), whole.lines.begin())) << workers;
    }
}

}  // namespace
}  // namespace tirn::search
