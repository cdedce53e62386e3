// tirn-tool find: the editor's search engine without a window. Walks each file
// from the top as Replace All does and prints every match, or their count.
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/code_page.h"
#include "core/search/in_line_match_walk.h"
#include "core/search/joined_text_search.h"
#include "core/search/pattern.h"
#include "core/search/pattern_text.h"
#include "src/tool/tool_command.h"
#include "src/tool/tool_document.h"

namespace tirn::tool {
namespace {

const char* kFindHelp =
    "usage: tirn-tool find [--options LETTERS] [--count] PATTERN FILE...\n"
    "\n"
    "Opens each FILE as the editor does and finds PATTERN (UTF-8) in it with\n"
    "the editor's search: each search starts where the previous match ended,\n"
    "an empty match moves on by one character. Prints one line per match:\n"
    "\n"
    "  FILE:LINE:MATCH     LINE from 1; a line end inside MATCH shows as \\n\n"
    "\n"
    "  --options LETTERS   R regular expression, I ignore case, Z ignore the\n"
    "                      width of double-byte characters, W whole words only,\n"
    "                      T at the top of a line, E at the end of a line\n"
    "                      (other option letters are accepted and ignored)\n"
    "  --count             one line FILE:N instead\n"
    "\n"
    "Exit status: 0 something matched, 1 nothing did, 2 a bad pattern, a file\n"
    "that cannot be read or a usage error.\n";

int usage(const std::string& problem) {
    std::fprintf(stderr, "tirn-tool find: %s\n\n%s", problem.c_str(), kFindHelp);
    return 2;
}

// The matched text in UTF-8 (converted from the code page by `cp` unless
// null), each line end written as \n.
std::string matchText(std::string_view bytes, CodePageConverter* cp) {
    std::string utf8;
    if (!cp) utf8 = std::string(bytes);
    else cp->toUtf8(bytes, utf8);
    std::string out;
    for (char c : utf8) {
        if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

int runFind(const std::vector<std::string>& args) {
    std::string letters;
    bool count = false;
    std::vector<std::string> rest;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--options") {
            if (i + 1 >= args.size()) return usage("--options needs a value");
            letters = args[++i];
        } else if (a == "--count") {
            count = true;
        } else if (a == "--") {
            rest.insert(rest.end(), args.begin() + long(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-' && rest.empty()) {
            return usage("unknown option '" + a + "'");
        } else {
            rest.push_back(a);
        }
    }
    if (rest.size() < 2) return usage("PATTERN and at least one FILE are needed");
    const std::string& pattern = rest[0];

    // Only the letters that decide what matches; the others steer the editor's windows.
    search::SearchOptions options = search::parseOptions(letters);
    search::SearchOptions used;
    used.regex = options.regex;
    used.ignoreCase = options.ignoreCase;
    used.ignoreWidth = options.ignoreWidth;
    used.wholeWord = options.wholeWord;
    used.lineTop = options.lineTop;
    used.lineEnd = options.lineEnd;

    // A bad pattern is reported once, before any file is read.
    if (const auto check = search::Pattern::compile(pattern, used, MemoryForm::Utf8); !check.ok()) {
        std::fprintf(stderr, "tirn-tool find: %s\n", check.errorMessage().c_str());
        return 2;
    }
    ToolDocuments documents;
    const int codePage = documents.env.settings.ansiCodePage;
    bool matched = false, failed = false;
    for (size_t f = 1; f < rest.size(); ++f) {
        const std::string& path = rest[f];
        // The pattern in each memory form the file may turn out to have; a form
        // that cannot write it finds nothing.
        std::array<std::optional<search::Pattern>, 3> compiled;
        std::string refused;
        auto patternFor = [&](MemoryForm form) -> const search::Pattern* {
            std::optional<search::Pattern>& p = compiled[size_t(form)];
            std::string inForm;
            if (!p && search::textInForm(pattern, form, codePage, inForm)) p = search::Pattern::compile(inForm, used, form);
            if (p && !p->ok()) refused = p->errorMessage();
            return p && p->ok() ? &*p : nullptr;
        };
        CodePageConverter cp(codePage == 932 ? 932 : 1252);
        MemoryForm form = MemoryForm::SingleByte;
        size_t found = 0;
        std::string out;  // printed once the read is over: a wrong guess of the code starts it again
        auto visit = [&](const search::JoinedMatchWalk::Match& m) {
            ++found;
            if (!count) {
                out += path;
                out += ':' + std::to_string(m.line + 1) + ':';
                out += matchText(m.text, m.form == MemoryForm::Utf8 ? nullptr : &cp);
                out += '\n';
            }
            return true;
        };
        // A pattern that stays in a line is looked for where the lines lie,
        // in the file's own bytes wherever the reader can hand them over.
        // (Only the form the file turns out to have may refuse the pattern.)
        bool inLine = true;
        for (const MemoryForm each : {MemoryForm::Utf8, codePage == 932 ? MemoryForm::ShiftJis : MemoryForm::SingleByte})
            if (const search::Pattern* p = patternFor(each); p && !p->staysInLine()) inLine = false;
        refused.clear();
        // A large file whose form shows only at its end (it may be UTF-8) is
        // read twice rather than held whole: the second time the form is known.
        bool readAgain = false;
        auto readAndSearch = [&]<class Walk>(Walk& walk, bool again) {
            if (again) walk.presetForm(form);
            if (!documents.readLines(path, walk, form, again)) return false;
            walk.finish(form);
            readAgain = walk.needsSecondRead();
            return true;
        };
        auto readOnce = [&](bool again) {
            const auto restarted = [&] { out.clear(), found = 0; };
            if (inLine) {
                search::InLineMatchWalk walk(patternFor, !count, visit, restarted);
                return readAndSearch(walk, again);
            }
            search::JoinedMatchWalk walk(patternFor, !count, visit, restarted);
            return readAndSearch(walk, again);
        };
        if (!readOnce(false) || (readAgain && !readOnce(true))) {
            failed = true;
            continue;
        }
        if (!refused.empty()) {
            std::fprintf(stderr, "tirn-tool find: %s\n", refused.c_str());
            return 2;
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
        if (count) std::printf("%s:%zu\n", path.c_str(), found);
        matched = matched || found > 0;
    }
    std::fflush(stdout);
    return failed ? 2 : matched ? 0 : 1;
}

ToolRegistration reg{{"find", "find [--options LETTERS] [--count] PATTERN FILE...",
                      "find a pattern in files with the editor's search", runFind, kFindHelp}};

}  // namespace
}  // namespace tirn::tool
