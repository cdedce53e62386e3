// The search of one file for find in files: the raw-byte pre-check, the read
// in the file's own code, the quick filter over blocks of lines, the result lines.
#include "core/search/file_search.h"

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "core/platform/file_source.h"
#include "core/search/grep_result.h"
#include "core/search/joined_text_search.h"

namespace tirn::search {
namespace {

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

    FileLineSearch(LineMatcher& matcher, const std::function<bool()>& stop, std::string& block)
        : matcher_(matcher), stop_(stop), block_(block) {
        block_.clear();
    }

    bool line(std::string_view content) override {
        if (stopped_) return false;
        block_.append(content);
        block_ += '\n';
        ++blockLines_;
        if (form_ && block_.size() >= kBlockBytes) searchBlock();
        // Lines of a form not yet known gather without a search: look up now and then.
        else if (blockLines_ % kPollLines == 0 && stop_()) stopped_ = true;
        return !stopped_;
    }
    void restart() override {
        block_.clear();
        blockLines_ = linesBefore_ = 0;
        form_.reset();
        found.clear();
    }
    void formKnown(MemoryForm form) override {
        if (!form_) form_ = form;
    }
    // After the read: the rest of the lines, in `form` unless the reader told it.
    void finish(MemoryForm form) {
        formKnown(form);
        searchBlock();
    }
    bool stopped() const { return stopped_; }
    MemoryForm form() const { return form_.value_or(MemoryForm::SingleByte); }

    std::vector<FoundLine> found;

private:
    static constexpr size_t kBlockBytes = size_t(256) << 10;
    static constexpr size_t kPollCandidates = 1000;
    static constexpr size_t kPollLines = 4096;

    void searchBlock() {
        const std::string_view text = block_;
        size_t lineStart = 0, countedTo = 0, lineNo = linesBefore_;
        size_t polled = 0;
        for (size_t pos = 0; pos < text.size();) {
            if (++polled == kPollCandidates) {
                polled = 0;
                if (stop_()) {
                    stopped_ = true;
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
    const std::function<bool()>& stop_;
    std::string& block_;
    size_t blockLines_ = 0, linesBefore_ = 0;
    std::optional<MemoryForm> form_;
    bool stopped_ = false;
};

// Bytes the matcher's quick look can judge: UTF-16 with its byte-order mark,
// or bytes that every code reads as themselves or as a multi-byte code without
// escapes (no zero byte, no escape: no UTF-16 without a mark and no JIS).
bool rawLookFits(std::string_view b) {
    if (b.size() >= 2 && ((b[0] == '\xFF' && b[1] == '\xFE') || (b[0] == '\xFE' && b[1] == '\xFF'))) return true;
    return b.find('\0') == std::string_view::npos && b.find('\x1B') == std::string_view::npos;
}

constexpr off_t kWholeFileLimit = off_t(64) << 20;
constexpr uint64_t kPollOpenLines = 1000;

}  // namespace

FileSearcher::FileSearcher(LineMatcher& matcher, const ReadOptions& read)
    : matcher_(matcher), read_(read), toUtf8_(read.ansiCodePage), sjisToUtf8_(932) {}

void FileSearcher::addResult(const std::string& name, uint64_t lineNo, std::string_view line, MemoryForm form,
                             FileFindings& out) {
    const std::string text = resultText(line, form);
    if (form == MemoryForm::Utf8) {
        out.results.push_back(resultLine(name, lineNo, text));
        return;
    }
    std::string utf8;
    (form == MemoryForm::ShiftJis ? sjisToUtf8_ : toUtf8_).toUtf8(text, utf8);
    out.results.push_back(resultLine(name, lineNo, utf8));
}

void FileSearcher::searchOpenText(const FileJob& job, const std::function<bool()>& stop, FileFindings& out) {
    const OpenText& open = *job.open;
    for (size_t i = 0; i < open.lines.size(); ++i) {
        if ((i + 1) % kPollOpenLines == 0 && stop()) {
            out.stopped = true;
            return;
        }
        if (matcher_.matchesLine(open.lines[i], open.form)) addResult(job.name, i + 1, open.lines[i], open.form, out);
    }
}

void FileSearcher::search(const FileJob& job, const std::function<bool()>& stop, FileFindings& out) {
    if (!job.note.empty()) {
        out.note = job.note;
        return;
    }
    if (job.open) {
        searchOpenText(job, stop, out);
        return;
    }
    FileLineSearch search(matcher_, stop, block_);
    ReadOutcome read;
    const int rawError = readRaw(job.path);
    if (rawError == 0) {
        // Most files hold no match: their bytes are looked at before they are decoded.
        if (rawLookFits(raw_) && !matcher_.mayMatchRaw(raw_)) return;
        MemorySource source(raw_);
        read = readTextLines(source, read_, search);
    } else if (rawError == EFBIG) {
        read = readTextFileLines(job.path, read_, search);   // streamed, not held twice
    } else {
        read.error = rawError;
    }
    if (search.stopped()) {
        out.stopped = true;
        return;
    }
    if (!read.ok) {
        if (read.error && read.error != ENOENT)
            out.note = "(" + job.path + ": " + std::strerror(read.error) + ")\n";
        return;
    }
    search.finish(memoryFormFor(read.characterCode, read_.ansiCodePage));
    if (search.stopped()) {
        out.stopped = true;
        return;
    }
    // A file read as empty still holds one empty line: nothing to find there.
    for (const FileLineSearch::FoundLine& line : search.found)
        addResult(job.name, line.number, line.text, search.form(), out);
}

// Reads a regular file whole into raw_: 0, an error number, or EFBIG for a
// file too large to hold twice.
int FileSearcher::readRaw(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st;
    int error = 0;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = EINVAL;
    else if (st.st_size > kWholeFileLimit) error = EFBIG;
    if (!error) {
        // Room for one byte more: a file that grew meanwhile shows in the read.
        raw_.resize(size_t(st.st_size) + 1);
        size_t got = 0;
        for (;;) {
            if (got == raw_.size()) raw_.resize(got + 65536);
            const ssize_t n = ::read(fd, raw_.data() + got, raw_.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) error = errno;
            if (n <= 0) break;
            got += size_t(n);
            if (got == size_t(st.st_size)) break;   // all of it: no read just to meet its end
        }
        raw_.resize(got);
    }
    ::close(fd);
    return error;
}

}  // namespace tirn::search
