// The folder walk of find in files and the search of one file.
#include "core/search/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/platform/file_source.h"
#include "core/platform/code_page.h"
#include "core/search/file_masks.h"
#include "core/search/grep_result.h"
#include "core/search/joined_text_search.h"

namespace tirn::search {
namespace {

constexpr uint64_t kPollLines = 1000;

struct DirId {
    dev_t dev;
    ino_t ino;
    bool operator==(const DirId& o) const { return dev == o.dev && ino == o.ino; }
};

// One file's lines as the reader hands them over, gathered in blocks joined
// each with its "\n": only the lines the matcher's quick filter points at are
// matched. Matching lines wait in `found` until the read is over, since a wrong
// guess of the code starts the read again.
class FileLineSearch : public LineConsumer {
public:
    struct FoundLine {
        uint64_t number;   // from 1
        std::string text;  // without its line end, in the memory form
    };

    // `block` is the walk's buffer, kept from file to file: allocating one per
    // file would hand memory back and forth with the system all the time.
    FileLineSearch(LineMatcher& matcher, const std::function<bool()>& stopped, std::string& block)
        : matcher_(matcher), stopped_(stopped), block_(block) {
        block_.clear();
    }

    bool line(std::string_view content) override {
        if (stopped_hit_) return false;
        block_.append(content);
        block_ += '\n';
        ++blockLines_;
        if (form_ && block_.size() >= kBlockBytes) searchBlock();
        return !stopped_hit_;
    }
    void restart() override {
        block_.clear();
        blockLines_ = linesBefore_ = 0;
        form_.reset();
        found.clear();
    }
    void formKnown(MemoryForm form) override {
        if (form_) return;
        form_ = form;
    }
    // After the read: the rest of the lines, in `form` unless the reader told it.
    void finish(MemoryForm form) {
        formKnown(form);
        searchBlock();
    }
    bool stopped() const { return stopped_hit_; }
    MemoryForm form() const { return form_.value_or(MemoryForm::SingleByte); }

    std::vector<FoundLine> found;

private:
    static constexpr size_t kBlockBytes = size_t(256) << 10;
    static constexpr size_t kPollCandidates = 1000;

    void searchBlock() {
        const std::string_view text = block_;
        size_t lineStart = 0, countedTo = 0, lineNo = linesBefore_;
        size_t polled = 0;
        for (size_t pos = 0; pos < text.size();) {
            if (++polled == kPollCandidates) {
                polled = 0;
                if (stopped_ && stopped_()) {
                    stopped_hit_ = true;
                    return;
                }
            }
            const size_t candidate = matcher_.nextCandidate(text, pos, *form_);
            if (candidate == std::string_view::npos) break;
            lineStart = joinedLineStart(text, lineStart, candidate);
            const size_t lineEnd = joinedLineEnd(text, candidate);
            lineNo += countJoinedLineEnds(text, countedTo, lineStart);
            countedTo = lineStart;
            const std::string_view content = text.substr(lineStart, lineEnd - 1 - lineStart);
            if (matcher_.matchesLine(content, *form_)) found.push_back({lineNo + 1, std::string(content)});
            pos = lineStart = lineEnd;
        }
        linesBefore_ += blockLines_;
        blockLines_ = 0;
        block_.clear();
    }

    LineMatcher& matcher_;
    const std::function<bool()>& stopped_;
    std::string& block_;
    size_t blockLines_ = 0, linesBefore_ = 0;
    std::optional<MemoryForm> form_;
    bool stopped_hit_ = false;
};

class Walk {
public:
    Walk(const GrepRequest& r, LineMatcher& m, const GrepSink& s)
        : request_(r), matcher_(m), sink_(s), masks_(splitMasks(r.masks)), toUtf8_(r.read.ansiCodePage),
          sjisToUtf8_(932) {}

    GrepSummary run() {
        std::string start = request_.folder;
        if (start.empty() || start.back() != '/') start += '/';
        addOuterFolders(start);
        walkFolder(start, "");
        return summary_;
    }

private:
    bool stopped() {
        if (!summary_.stopped && sink_.stopRequested && sink_.stopRequested()) summary_.stopped = true;
        return summary_.stopped;
    }

    // The folders above the start folder: a link to one of them ("/" among
    // them) leads back into the tree and is never entered.
    void addOuterFolders(const std::string& start) {
        char* real = realpath(start.c_str(), nullptr);
        if (!real) return;
        std::string path = real;
        free(real);
        for (;;) {
            const size_t slash = path.find_last_of('/');
            if (slash == std::string::npos) break;
            path.resize(slash);
            struct stat st;
            if (stat(path.empty() ? "/" : path.c_str(), &st) == 0) ancestors_.push_back({st.st_dev, st.st_ino});
            if (path.empty()) break;
        }
    }

    void note(const std::string& path, int error) {
        if (sink_.skipped) sink_.skipped("(" + path + ": " + std::strerror(error) + ")\n");
    }

    void walkFolder(const std::string& folder, const std::string& prefix) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0) {
            note(folder, errno);
            return;
        }
        // A folder already being walked (a link back up the tree) is not entered again.
        const DirId id{st.st_dev, st.st_ino};
        if (std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end()) return;
        DIR* d = opendir(folder.c_str());
        if (!d) {
            note(folder, errno);
            return;
        }
        ancestors_.push_back(id);
        std::vector<std::string> files, folders;
        while (dirent* e = readdir(d)) {
            const char* name = e->d_name;
            if (name[0] == '.') continue;   // hidden, and "." and ".."
            struct stat es;
            if (stat((folder + name).c_str(), &es) != 0) continue;   // a dangling link
            if (S_ISDIR(es.st_mode)) folders.emplace_back(name);
            else if (S_ISREG(es.st_mode)) files.emplace_back(name);   // never a FIFO or device
        }
        closedir(d);
        // The file system lists in no fixed order: bytewise order makes the output repeatable.
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        // Files of each mask in turn, every file once.
        std::vector<bool> done(files.size(), false);
        for (const std::string& mask : masks_) {
            for (size_t i = 0; i < files.size() && !stopped(); ++i) {
                if (done[i] || !maskMatches(mask, files[i])) continue;
                done[i] = true;
                const std::string path = folder + files[i];
                searchFile(path, request_.fullPath ? path : prefix + files[i]);
            }
        }
        if (request_.subfolders) {
            for (const std::string& sub : folders) {
                if (stopped()) break;
                walkFolder(folder + sub + "/", prefix + sub + "/");
            }
        }
        ancestors_.pop_back();
    }

    // Line text of a memory form in UTF-8, for the result.
    std::string toUtf8(std::string_view text, MemoryForm form) {
        if (form == MemoryForm::Utf8) return std::string(text);
        std::string out;
        (form == MemoryForm::ShiftJis ? sjisToUtf8_ : toUtf8_).toUtf8(text, out);
        return out;
    }

    void emit(const std::string& name, uint64_t lineNo, std::string_view line, MemoryForm form) {
        ++summary_.matches;
        if (sink_.result) sink_.result(resultLine(name, lineNo, toUtf8(resultText(line, form), form)));
    }

    template <typename NextLine>
    void searchLines(const std::string& name, MemoryForm form, NextLine next) {
        uint64_t lineNo = 0;
        std::string_view line;
        while (next(line)) {
            ++lineNo;
            if (lineNo % kPollLines == 0 && stopped()) return;
            if (matcher_.matchesLine(line, form)) emit(name, lineNo, line, form);
        }
    }

    void searchFile(const std::string& path, const std::string& name) {
        if (sink_.searching) sink_.searching(name);
        ++summary_.files;
        if (sink_.openText) {
            if (std::optional<OpenText> open = sink_.openText(path)) {
                size_t i = 0;
                searchLines(name, open->form, [&](std::string_view& l) {
                    if (i >= open->lines.size()) return false;
                    l = open->lines[i++];
                    return true;
                });
                return;
            }
        }
        // Most files hold no match: their bytes are looked at before they are decoded.
        const std::function<bool()> stop = [this] { return stopped(); };
        FileLineSearch search(matcher_, stop, block_);
        ReadOutcome read;
        const int rawError = readRaw(path);
        if (rawError == 0) {
            if (plainBytes(raw_) && !matcher_.mayMatchRaw(raw_)) return;
            MemorySource source(raw_);
            read = readTextLines(source, request_.read, search);
        } else if (rawError == EFBIG) {
            read = readTextFileLines(path, request_.read, search);   // streamed, not held twice
        } else {
            read.error = rawError;
        }
        if (search.stopped()) return;
        if (!read.ok) {
            if (read.error && read.error != ENOENT) note(path, read.error);
            return;
        }
        search.finish(memoryFormFor(read.characterCode, request_.read.ansiCodePage));
        if (search.stopped()) return;
        // A file read as empty still holds one empty line: nothing to find there.
        for (const FileLineSearch::FoundLine& line : search.found) emit(name, line.number, line.text, search.form());
    }

    // Reads a regular file whole into raw_: 0, an error number, or EFBIG for a
    // file too large to hold twice.
    int readRaw(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) return errno;
        struct stat st;
        int error = 0;
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = EINVAL;
        else if (st.st_size > kWholeFileLimit) error = EFBIG;
        if (!error) {
            raw_.resize(size_t(st.st_size));
            size_t got = 0;
            for (;;) {
                if (got == raw_.size()) raw_.resize(got + 65536);   // it grew meanwhile
                const ssize_t n = ::read(fd, raw_.data() + got, raw_.size() - got);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) error = errno;
                if (n <= 0) break;
                got += size_t(n);
            }
            raw_.resize(got);
        }
        ::close(fd);
        return error;
    }

    // Bytes that every code reads as themselves or as a multi-byte code without
    // escapes: no byte-order mark, no zero byte (UTF-16) and no escape (JIS).
    static bool plainBytes(std::string_view b) {
        if (b.size() >= 2 && ((b[0] == '\xFF' && b[1] == '\xFE') || (b[0] == '\xFE' && b[1] == '\xFF'))) return false;
        return b.find('\0') == std::string_view::npos && b.find('\x1B') == std::string_view::npos;
    }

    static constexpr off_t kWholeFileLimit = off_t(64) << 20;
    std::string raw_;
    std::string block_;   // the lines of the file being searched
    const GrepRequest& request_;
    LineMatcher& matcher_;
    const GrepSink& sink_;
    std::vector<std::string> masks_;
    CodePageConverter toUtf8_;
    CodePageConverter sjisToUtf8_;
    std::vector<DirId> ancestors_;
    GrepSummary summary_;
};

}  // namespace

GrepSummary runGrep(const GrepRequest& request, LineMatcher& matcher, const GrepSink& sink) {
    return Walk(request, matcher, sink).run();
}

}  // namespace tirn::search
