// The re-wrap walk: one pass over the paragraph's text that writes each
// character again, breaking lines by the column and the line-head and
// line-end sets, and noting where each output byte came from on the line
// being written so that a break can move text and find where to stop.
#include "core/editing/format/rewrap_engine.h"

#include <algorithm>
#include <optional>

#include "core/document/line.h"

namespace tirn::editing {

namespace {
constexpr size_t kNoSrc = SIZE_MAX;
constexpr size_t npos = std::string::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Where each byte of the line being written came from in the input, kept as
// runs: the bytes of a run came one after another from its `src` on, or from
// nowhere (kNoSrc: an indent, an added space). Copying text adds a run only
// where the bytes stop coming one after another.
class LineSources {
public:
    size_t size() const { return size_; }
    void clear() {
        runs_.clear();
        size_ = 0;
    }
    // `bytes` more, the first of them from `src`.
    void append(size_t bytes, size_t src) {
        if (bytes == 0) return;
        if (runs_.empty() || !continues(runs_.back(), src)) runs_.push_back({size_, src});
        size_ += bytes;
    }
    void appendAll(const LineSources& other) {
        for (size_t r = 0; r < other.runs_.size(); ++r) append(other.runEnd(r) - other.runs_[r].at, other.runs_[r].src);
    }
    void truncate(size_t bytes) {
        while (!runs_.empty() && runs_.back().at >= bytes) runs_.pop_back();
        size_ = std::min(size_, bytes);
    }
    // The sources of the bytes from `from` on, counted from 0, into `out`.
    void tailInto(size_t from, LineSources& out) const {
        out.clear();
        for (size_t r = 0; r < runs_.size(); ++r) {
            const size_t end = runEnd(r);
            if (end <= from) continue;
            const size_t start = std::max(runs_[r].at, from);
            out.append(end - start, srcAt(r, start));
        }
    }
    // The source of the first byte that has one; kNoSrc when none has.
    size_t firstReal() const {
        for (const Run& run : runs_)
            if (run.src != kNoSrc) return run.src;
        return kNoSrc;
    }
    // The source of the last byte that has one; 0 when none has.
    size_t lastReal() const {
        for (size_t r = runs_.size(); r-- > 0;)
            if (runs_[r].src != kNoSrc) return srcAt(r, runEnd(r) - 1);
        return 0;
    }

private:
    struct Run {
        size_t at, src;
    };
    size_t runEnd(size_t r) const { return r + 1 < runs_.size() ? runs_[r + 1].at : size_; }
    size_t srcAt(size_t r, size_t at) const { return runs_[r].src == kNoSrc ? kNoSrc : runs_[r].src + (at - runs_[r].at); }
    bool continues(const Run& run, size_t src) const {
        return run.src == kNoSrc ? src == kNoSrc : src != kNoSrc && run.src + (size_ - run.at) == src;
    }

    std::vector<Run> runs_;
    size_t size_ = 0;
};

class Walker {
public:
    Walker(std::string_view firstLine, size_t caretOffset, WrapSource& rest, const FormatSets& sets,
           const WrapParams& p)
        : rest_(rest), sets_(sets), p_(p), form_(sets.form) {
        in_.reserve(p.expectedBytes);
        out_.reserve(p.expectedBytes + p.expectedBytes / 8);
        in_.assign(firstLine.substr(std::min(caretOffset, firstLine.size())));
        indent_ = continuationIndent(firstLine, sets, {IndentStyle::Rewrap, p.formatColumn, p.lineWidth, p.tabWidth,
                                                       p.autoIndent});
        col_ = p.startColumn;
        lineBytes_ = p.headBytes;
        const std::string_view head = firstLine.substr(0, std::min(caretOffset, firstLine.size()));
        headInk_ = head.find_first_not_of(" \t") != std::string_view::npos;
    }

    WrapResult run() {
        size_t i = 0;
        // The blanks at the caret stay as they are.
        while (i < in_.size() && isBlank(in_[i])) writeTab(i), ++i;
        lineFloor_ = headInk_ ? 0 : out_.size();
        restartLine(headInk_);
        while (!stopped_) {
            if (i >= in_.size() && !pull()) break;
            const char c = in_[i];
            if (c == '\r') {
                ++i;
            } else if (c == '\n') {
                i = lineEnd(i);
            } else if (c == '\t') {
                writeTab(i);
                ++i;
            } else if (c == ' ' && fresh_) {
                ++i;  // blanks that started an old line: the indent stands in for them
            } else {
                const size_t copied = fresh_ ? i : copyRun(i);
                if (copied != i) {
                    i = copied;
                    continue;
                }
                const size_t len = std::max<size_t>(1, charLength(in_, i, form_));
                writeChar(std::string_view(in_).substr(i, len), i);
                i += len;
            }
        }
        if (!stopped_) {
            consumed_ = in_.size();
            finishLine(kNoSrc - 1);
        }
        WrapResult r;
        r.changed = std::string_view(out_) != std::string_view(in_).substr(0, consumed_);
        r.output = std::move(out_);
        r.consumed = consumed_;
        r.input = std::move(in_);
        r.bookmarkLines = std::move(bookmarkLines_);
        return r;
    }

private:
    bool pull() {
        std::string_view content;
        bool bookmarked = false;
        if (!rest_.nextLine(content, bookmarked)) return false;
        const size_t start = in_.size() + 1;
        in_ += '\n';
        in_.append(content);
        if (!p_.forced) {
            size_t ink = start;
            while (ink < in_.size() && isBlank(in_[ink])) ++ink;
            starts_.push_back({ink, start});
        }
        if (bookmarked) bookmarks_.push_back(start);
        return true;
    }

    // The old soft line that starts its text at `src` with the indent a new line gets.
    std::optional<size_t> alignedLine(size_t src) const {
        if (p_.forced || src == kNoSrc) return std::nullopt;
        auto it = std::lower_bound(starts_.begin(), starts_.end(), std::pair<size_t, size_t>{src, 0});
        if (it == starts_.end() || it->first != src) return std::nullopt;
        if (std::string_view(in_).substr(it->second, it->first - it->second) != indent_.text) return std::nullopt;
        return it->second;
    }

    // The paragraphs before `start` (a line start) are final: the sink takes
    // them and the walk goes on in emptied buffers. A bookmark of an empty line
    // between them goes with the next paragraph's first line, as it would have.
    bool handOver(size_t start) {
        if (!p_.sink->paragraphDone(std::string_view(in_).substr(0, start), out_, bookmarkLines_)) return false;
        in_.erase(0, start);
        out_.clear();
        bookmarks_.erase(bookmarks_.begin(), bookmarks_.begin() + std::ptrdiff_t(nextBookmark_));
        for (size_t& b : bookmarks_) b = b > start ? b - start : 0;
        nextBookmark_ = 0;
        bookmarkLines_.clear();
        outLine_ = 0;
        return true;
    }

    void stopAt(size_t newlineInOut, size_t oldLineStart) {
        out_.resize(newlineInOut);
        consumed_ = oldLineStart - 1;  // the old line end and everything after it stay
        stopped_ = true;
    }

    // Bookmarks of pulled lines whose first written character is on the line being closed.
    void finishLine(size_t lastSrc) {
        // Once the walk has stopped, a bookmark of a line it did not take stays where it is.
        while (nextBookmark_ < bookmarks_.size() && bookmarks_[nextBookmark_] <= lastSrc &&
               (!stopped_ || bookmarks_[nextBookmark_] < consumed_)) {
            bookmarkLines_.push_back(outLine_);
            ++nextBookmark_;
        }
    }

    size_t lastRealSrc() const { return lineSrc_.lastReal(); }

    void put(std::string_view ch, size_t src, int columns) {
        if (fresh_ && !isBlank(ch[0])) {
            if (auto old = alignedLine(src)) {
                stopAt(lineBegin_ - 1, *old);
                return;
            }
        }
        const size_t at = out_.size();
        out_.append(ch);
        lineSrc_.append(ch.size(), src);
        col_ += columns;
        lineBytes_ += ch.size();
        lastLen_ = ch.size();
        if (!isBlank(ch[0])) fresh_ = false;
        noteChar(at, ch.size());
    }

    // Keeps the last break opportunity of the line up to date as characters come.
    void noteChar(size_t k, size_t len) {
        if (at_ >= lineFloor_ && at_ != npos && ink_) {
            if (isBlank(out_[at_]) && !isBlank(out_[k])) opportunity_ = k;
            else if (atLen_ > 1 && len > 1 && !isOida(at_, atLen_)) opportunity_ = k;
        }
        if (!isBlank(out_[k])) ink_ = true;
        at_ = k;
        atLen_ = len;
    }

    void restartLine(bool inkBefore) {
        opportunity_ = at_ = npos;
        atLen_ = 0;
        ink_ = inkBefore;
    }

    void writeTab(size_t i) {
        if (lineBytes_ + 1 > kMaxLineText && !fresh_) breakAt(out_.size(), false);
        const int tab = std::max(1, p_.tabWidth);
        const char c = in_[i];
        put(std::string_view(&c, 1), i, c == '\t' ? tab - col_ % tab : 1);
    }

    // The start of each character of the line being written, from its floor.
    template <typename F>
    void eachChar(F&& f) const {
        for (size_t k = lineFloor_; k < out_.size();) {
            const size_t len = std::max<size_t>(1, charLength(out_, k, form_));
            f(k, len);
            k += len;
        }
    }

    bool isOida(size_t k, size_t len) const { return len > 1 && sets_.mustNotEndLine(out_, k, len); }

    // The last place on the line being written where a break may go: after
    // blanks, or between two double-byte characters but not after a
    // character that must not end a line. npos when there is none.
    size_t lastOpportunity() const {
        if (ink_ && at_ != npos && isBlank(out_.back())) return out_.size();
        return opportunity_;
    }

    // Before a double-byte character: the end of the line, moved back over
    // characters that must not end a line; npos when no text would stay.
    size_t doubleByteBreak() const {
        std::vector<std::pair<size_t, size_t>>& chars = lineChars_;
        chars.clear();
        eachChar([&](size_t k, size_t len) { chars.emplace_back(k, len); });
        size_t p = out_.size();
        for (auto it = chars.rbegin(); it != chars.rend() && isOida(it->first, it->second); ++it) p = it->first;
        const auto inkBefore = [&](size_t at) {
            return (headInk_ && lineBegin_ == 0) ||
                   std::any_of(chars.begin(), chars.end(), [&](auto& c) { return c.first < at && !isBlank(out_[c.first]); });
        };
        if (inkBefore(p)) return p;
        return inkBefore(out_.size()) ? out_.size() : npos;
    }

    void breakAt(size_t p, bool trim = true) {
        size_t cut = p;
        if (trim) {
            while (cut > lineFloor_ && isBlank(out_[cut - 1])) --cut;
            // A single space after a full stop stays at the line end.
            if (cut < p && cut > lineBegin_ && out_[cut - 1] == '.' && out_[cut] == ' ') ++cut;
        }
        std::string& moved = moved_;
        moved.assign(out_, p);
        LineSources& movedSrc = movedSrc_;
        lineSrc_.tailInto(p - lineBegin_, movedSrc);
        lineSrc_.truncate(cut - lineBegin_);
        finishLine(lastRealSrc());
        out_.resize(cut);
        const size_t newline = out_.size();
        out_ += '\n';
        ++outLine_;
        lineBegin_ = out_.size();
        out_ += indent_.text;
        lineSrc_.clear();
        lineSrc_.append(indent_.text.size(), kNoSrc);
        lineFloor_ = out_.size();
        col_ = indent_.columns;
        lineBytes_ = out_.size() - lineBegin_;
        fresh_ = true;
        restartLine(false);
        if (moved.empty()) return;
        if (const size_t firstSrc = movedSrc.firstReal(); firstSrc != kNoSrc) {
            if (auto old = alignedLine(firstSrc)) {
                stopAt(newline, *old);
                return;
            }
        }
        const int tab = std::max(1, p_.tabWidth);
        const size_t base = out_.size();
        out_ += moved;
        for (size_t k = 0; k < moved.size();) {
            const size_t len = std::max<size_t>(1, charLength(moved, k, form_));
            col_ += moved[k] == '\t' ? tab - col_ % tab : (len > 1 ? 2 : 1);
            lastLen_ = len;
            noteChar(base + k, len);
            k += len;
        }
        lineSrc_.appendAll(movedSrc);
        lineBytes_ += moved.size();
        fresh_ = false;
    }

    // Copies the characters from `i` on that cannot end the line being written:
    // each neither a blank nor a control character and starting three columns
    // or more before the format column, where writeChar would only put it.
    // Break opportunities among them are noted as put would note them, but
    // only the last is looked for. Returns where the copy stopped (`i` when
    // it copied nothing). The line must have text (not fresh).
    size_t copyRun(size_t i) {
        constexpr size_t kMostChars = 64;
        uint8_t lens[kMostChars];
        const int stopCol = p_.formatColumn - 3;
        const size_t room = kMaxLineText - std::min(lineBytes_, kMaxLineText);
        size_t k = i, n = 0;
        int col = col_;
        while (n < kMostChars && col < stopCol && k < in_.size() && uint8_t(in_[k]) > ' ') {
            const size_t len = std::max<size_t>(1, charLength(in_, k, form_));
            if (k + len - i > room) break;
            lens[n++] = uint8_t(len);
            col += len > 1 ? 2 : 1;
            k += len;
        }
        if (n == 0) return i;
        const size_t at = out_.size();
        out_.append(in_, i, k - i);
        lineSrc_.append(k - i, i);
        col_ = col;
        lineBytes_ += k - i;
        lastLen_ = lens[n - 1];
        // The first character follows whatever came before it; the others follow one of their own.
        noteChar(at, lens[0]);
        size_t end = at + (k - i);
        for (size_t c = n; c-- > 1;) {
            const size_t start = end - lens[c];
            const size_t before = start - lens[c - 1];
            if (lens[c] > 1 && lens[c - 1] > 1 && !isOida(before, lens[c - 1])) {
                opportunity_ = start;
                break;
            }
            end = start;
        }
        if (n > 1) {
            at_ = at + (k - i) - lens[n - 1];
            atLen_ = lens[n - 1];
        }
        return k;
    }

    void writeChar(std::string_view ch, size_t src) {
        const int W = p_.formatColumn, L = p_.lineWidth;
        if (lineBytes_ + ch.size() > kMaxLineText && !fresh_) breakAt(out_.size(), false);
        if (ch.size() == 1) {
            const auto b = uint8_t(ch[0]);
            const bool space = b == ' ';
            if (col_ < W - 1 || ((space || sets_.ankBura.hasByte(b)) && col_ < L - 1)) return put(ch, src, 1);
            if (space) {
                if (!fresh_) breakAt(out_.size());
                return;  // the space is the break
            }
            if (col_ >= W) {
                const size_t p = lastOpportunity();
                if (p != npos) breakAt(p);
                if (stopped_) return;
            }
            return put(ch, src, 1);
        }
        // Only a character near the column can be pushed down: the others are not looked up.
        bool pushDown = false;
        if (col_ >= W - 3) {
            const uint32_t packed = view::packChar(ch, 0, ch.size());
            pushDown = sets_.dbcsOida.hasWide(packed) ||
                       (col_ >= W - 1 && !(sets_.dbcsBura.hasWide(packed) && col_ < L - 2));
        }
        if (pushDown && !fresh_) {
            const size_t p = doubleByteBreak();
            if (p != npos) breakAt(p);
            if (stopped_) return;
        }
        put(ch, src, 2);
    }

    // An old line end: an empty line after it starts a new paragraph; else the
    // lines join, with a space between single-byte words.
    size_t lineEnd(size_t i) {
        size_t j = i + 1;
        while (j < in_.size() && isBlank(in_[j])) ++j;
        if (j >= in_.size() && !pull()) {
            // A last line of blanks only: it stays a line of its own.
            out_ += '\n';
            out_.append(in_.substr(i + 1));
            ++outLine_;
            return in_.size();
        }
        if (in_[j] != '\n') {
            const auto next = uint8_t(in_[j]);
            const bool singleNext = charLength(in_, j, form_) == 1 && !isBlank(char(next));
            if (!fresh_ && col_ > 0 && lastLen_ == 1 && lineBytes_ > 0 && singleNext) {
                if (out_.back() != ' ') writeChar(" ", kNoSrc);
                if (!stopped_ && out_.size() >= 2 && out_.ends_with(". ")) writeChar(" ", kNoSrc);
            }
            return j;
        }
        // Paragraphs stay apart by one empty line; the next one gets its own indent.
        finishLine(lastRealSrc());
        out_ += "\n\n";
        outLine_ += 2;
        size_t start = j + 1;
        for (;;) {
            size_t ink = start;
            while (ink < in_.size() && isBlank(in_[ink])) ++ink;
            if (ink >= in_.size() && !pull()) {
                lineBegin_ = lineFloor_ = out_.size();
                lineSrc_.clear();
                return in_.size();
            }
            if (in_[ink] != '\n') break;
            start = ink + 1;
        }
        if (p_.sink) {
            if (!handOver(start)) {
                out_.clear();
                consumed_ = 0;
                stopped_ = true;
                return in_.size();
            }
            start = 0;
        }
        const size_t end = std::min(in_.find('\n', start), in_.size());
        indent_ = continuationIndent(std::string_view(in_).substr(start, end - start), sets_,
                                     {IndentStyle::Rewrap, p_.formatColumn, p_.lineWidth, p_.tabWidth, p_.autoIndent});
        lineBegin_ = out_.size();
        lineSrc_.clear();
        col_ = 0;
        lineBytes_ = 0;
        fresh_ = false;
        headInk_ = false;
        lineFloor_ = out_.size();
        restartLine(false);
        size_t k = start;
        while (k < in_.size() && isBlank(in_[k])) writeTab(k), ++k;
        lineFloor_ = out_.size();
        restartLine(false);
        return k;
    }

    WrapSource& rest_;
    const FormatSets& sets_;
    const WrapParams& p_;
    MemoryForm form_;
    ContinuationIndent indent_;

    std::string in_;
    std::vector<std::pair<size_t, size_t>> starts_;  // (first non-blank, line start) of each pulled line
    std::vector<size_t> bookmarks_;                   // starts of bookmarked pulled lines
    size_t nextBookmark_ = 0;

    std::string out_;
    LineSources lineSrc_;  // input position of each byte of the line being written
    // What a break moves down to the next line, kept between breaks so that no break allocates.
    std::string moved_;
    LineSources movedSrc_;
    size_t lineBegin_ = 0, lineFloor_ = 0, outLine_ = 0, lastLen_ = 0;
    size_t lineBytes_ = 0;
    int col_ = 0;
    bool fresh_ = false;    // the line holds only its indent
    bool headInk_ = false;  // the caret line has text before the caret
    bool stopped_ = false;
    size_t consumed_ = 0;
    // The line being written: its last character, its last break opportunity, whether it has text.
    size_t at_ = npos, atLen_ = 0, opportunity_ = npos;
    bool ink_ = false;
    std::vector<size_t> bookmarkLines_;
    // The characters (start, length) of the line being written, when a break looks for its place.
    mutable std::vector<std::pair<size_t, size_t>> lineChars_;
};
}  // namespace

WrapResult rewrapParagraph(std::string_view firstLine, size_t caretOffset, WrapSource& rest, const FormatSets& sets,
                           const WrapParams& params) {
    return Walker(firstLine, caretOffset, rest, sets, params).run();
}

}  // namespace tirn::editing
