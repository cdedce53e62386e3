// Find in files: the search of one file, read as opening it would (its code
// detected), into the result lines it gives. One searcher per thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/document/text_reader.h"
#include "core/platform/code_page.h"
#include "core/search/folder_walk.h"
#include "core/search/line_matcher.h"

namespace tirn::search {

// One step of the walk's output: a file to search, or a note for a folder left out.
struct FileJob {
    std::string path;               // the file to read
    std::string name;               // as the results write it
    std::optional<OpenText> open;   // the text open in the editor, searched instead of the file
    std::string note;               // a note to pass on instead of a search
};

struct FileFindings {
    std::vector<std::string> results;   // result lines in UTF-8, each ending in "\n"
    std::string note;                   // the file left out, for the output
    bool stopped = false;               // the search was cut short
};

class FileSearcher {
public:
    FileSearcher(LineMatcher& matcher, const ReadOptions& read);
    FileSearcher(const FileSearcher&) = delete;
    FileSearcher& operator=(const FileSearcher&) = delete;

    // Searches the file of `job`; `stop` is polled often and ends the search
    // when it turns true.
    void search(const FileJob& job, const std::function<bool()>& stop, FileFindings& out);

private:
    void searchOpenText(const FileJob& job, const std::function<bool()>& stop, FileFindings& out);
    void addResult(const std::string& name, uint64_t lineNo, std::string_view line, MemoryForm form,
                   FileFindings& out);
    int readRaw(const std::string& path);

    LineMatcher& matcher_;
    const ReadOptions read_;
    std::string raw_;     // the bytes of the file being searched, kept from file to file
    std::string block_;   // its lines, kept likewise: no allocation per file
    CodePageConverter toUtf8_;
    CodePageConverter sjisToUtf8_;
};

}  // namespace tirn::search
