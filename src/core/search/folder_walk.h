// Find in files: the walk through a folder (and its subfolders) in a fixed
// order, each matching file read as opening it would (its character code
// detected), and one result line per matching line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/document/text_reader.h"
#include "core/search/line_matcher.h"

namespace tirn::search {

struct GrepRequest {
    std::string folder;        // absolute, the start of the walk
    std::string masks = "*.*"; // ";"-separated
    bool subfolders = false;   // "U"
    bool fullPath = false;     // "P": full paths instead of names under the start folder
    ReadOptions read;          // how files are opened (code detection)
    // Threads that read and search files while the walk goes on (see
    // defaultGrepWorkers); with none, every file is searched on the caller's thread.
    unsigned workers = 0;
};

// A matcher of the same pattern for each worker thread (a matcher is used by
// one thread only).
using MatcherFactory = std::function<std::unique_ptr<LineMatcher>()>;

// The text of a file that is open in the editor: its lines (without line ends)
// in its memory form, searched instead of the file on disk.
struct OpenText {
    MemoryForm form = MemoryForm::Utf8;
    std::vector<std::string> lines;
};

// What the walk tells and asks its caller, always on the caller's thread and
// in the walk's order. Every member may be empty.
struct GrepSink {
    // A result line in UTF-8, ending in "\n", in the walk's order.
    std::function<void(const std::string& line)> result;
    // A file or folder left out (no permission, path too long): UTF-8 text for the output.
    std::function<void(const std::string& note)> skipped;
    // The file whose results come next (its name as written), for the status bar.
    std::function<void(const std::string& name)> searching;
    // True once the user asked to stop (Escape); polled often.
    std::function<bool()> stopRequested;
    // The text of a file open in the editor, when it is open.
    std::function<std::optional<OpenText>(const std::string& path)> openText;
};

struct GrepSummary {
    uint64_t files = 0;     // files searched
    uint64_t matches = 0;   // result lines written
    bool stopped = false;
};

// `matcher` searches on the caller's thread; `makeMatcher` gives the workers theirs.
GrepSummary runGrep(const GrepRequest& request, LineMatcher& matcher, const GrepSink& sink,
                    const MatcherFactory& makeMatcher = {});

}  // namespace tirn::search
