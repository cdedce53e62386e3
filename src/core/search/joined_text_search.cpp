// The streamed match walk: lines gather in a buffer; once a block is there,
// the quick filter runs over all of it but the last lines, which stay as the
// text a match may run into, and the searched bytes are dropped.
#include "core/search/joined_text_search.h"

#include <cstdint>
#include <cstring>

namespace tirn::search {
namespace {

constexpr size_t npos = std::string_view::npos;
constexpr size_t kStopPollCandidates = 1000;
// Lines gathered before a search: large enough for the filter to run at full
// speed, small enough to stay in the cache.
constexpr size_t kBlockBytes = size_t(256) << 10;
// Lines kept while the form is unknown; beyond this a second read is cheaper
// than holding (and growing) the whole text.
constexpr size_t kUndecidedBytes = size_t(16) << 20;
// A match reads at most kMaxMatchChars + 1 characters and every line end is
// one: the lines after a searched line that must be at hand.
constexpr size_t kMarginLines = size_t(kMaxMatchChars) + 2;

}  // namespace

// Eight bytes at a time: a byte equal to "\n" is zero after the exclusive or,
// and each zero byte sets its top bit below.
size_t countJoinedLineEnds(std::string_view text, size_t from, size_t to) {
    const char* p = text.data();
    constexpr uint64_t kOnes = 0x0101010101010101ull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
    size_t lines = 0, i = from;
    for (; i + 8 <= to; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        const uint64_t x = w ^ (kOnes * '\n');
        // One bit per zero byte, at the bottom of its byte: their sum lands in the top byte.
        const uint64_t zeros = (~(((x & kLow7) + kLow7) | x | kLow7)) >> 7;
        lines += size_t((zeros * kOnes) >> 56);
    }
    for (; i < to; ++i) lines += p[i] == '\n';
    return lines;
}

size_t joinedLineEnd(std::string_view text, size_t at) {
    const void* nl = std::memchr(text.data() + at, '\n', text.size() - at);
    return nl ? size_t(static_cast<const char*>(nl) - text.data()) + 1 : text.size();
}

size_t joinedLineStart(std::string_view text, size_t known, size_t at) {
    if (at <= known) return known;
    const void* nl = memrchr(text.data() + known, '\n', at - known);
    return nl ? size_t(static_cast<const char*>(nl) - text.data()) + 1 : known;
}

bool JoinedFollowingLines::line(size_t k, std::string_view& out) const {
    size_t start = next_;
    for (size_t i = 1; i < k && start < text_.size(); ++i) start = joinedLineEnd(text_, start);
    if (start >= text_.size()) return false;
    out = text_.substr(start, joinedLineEnd(text_, start) - start);
    return true;
}

JoinedMatchWalk::JoinedMatchWalk(PatternFor patternFor, bool countLines, Visit visit,
                                 std::function<void()> restarted, StopCheck stop)
    : patternFor_(std::move(patternFor)), countLines_(countLines), visit_(std::move(visit)),
      restarted_(std::move(restarted)), stop_(std::move(stop)) {}

bool JoinedMatchWalk::line(std::string_view content) {
    if (ended_) return false;
    if ((formSet_ && !pattern_) || tooLarge_) return true;  // nothing to keep
    if (!formSet_ && buf_.size() >= kUndecidedBytes) {
        tooLarge_ = true;
        std::string().swap(buf_);
        return true;
    }
    buf_.append(content);
    buf_ += '\n';
    if (!formSet_ || buf_.size() < kBlockBytes) return true;
    // The start of the kMarginLines-th line from the end: every line before it
    // has its following lines at hand.
    size_t safe = buf_.size();
    for (size_t k = 0; k < kMarginLines && safe > 0; ++k) safe = joinedLineStart(buf_, 0, safe - 1);
    if (safe > pos_) {
        searchBefore(safe);
        dropSearched();
    }
    return !ended_;
}

void JoinedMatchWalk::restart() {
    buf_.clear();
    if (!preset_) pattern_ = nullptr, formSet_ = false;
    tooLarge_ = false;
    pos_ = lineStart_ = countedAt_ = linesBefore_ = 0;
    any_ = false;
    if (restarted_) restarted_();
}

void JoinedMatchWalk::presetForm(MemoryForm form) {
    formKnown(form);
    preset_ = true;
}

void JoinedMatchWalk::formKnown(MemoryForm form) {
    if (formSet_ || tooLarge_) return;
    formSet_ = true;
    pattern_ = patternFor_(form);
    if (pattern_ && pattern_->empty()) pattern_ = nullptr;
    if (!pattern_) buf_.clear(), pos_ = lineStart_ = 0;
}

SearchOutcome JoinedMatchWalk::finish(MemoryForm form) {
    if (tooLarge_) return SearchOutcome::NotFound;
    formKnown(form);
    if (!ended_ && pattern_) searchBefore(buf_.size());
    if (stopped_) return SearchOutcome::Stopped;
    return any_ ? SearchOutcome::Found : SearchOutcome::NotFound;
}

size_t JoinedMatchWalk::lineNumberOf(size_t at) {
    if (at > countedAt_) {
        linesBefore_ += countJoinedLineEnds(buf_, countedAt_, at);
        countedAt_ = at;
    }
    return linesBefore_;
}

void JoinedMatchWalk::dropSearched() {
    const size_t drop = lineStart_;
    if (drop == 0) return;
    if (countLines_) lineNumberOf(drop);
    buf_.erase(0, drop);
    pos_ -= drop;
    lineStart_ = 0;
    countedAt_ = countLines_ ? countedAt_ - drop : 0;
}

// The walk over the candidates before `limit`: a line start with the margin
// after it, or the end of the text.
void JoinedMatchWalk::searchBefore(size_t limit) {
    const std::string_view text = buf_;
    const std::string_view searched = text.substr(0, limit);
    const Pattern& pattern = *pattern_;
    while (pos_ < limit && !ended_) {
        if (++polled_ == kStopPollCandidates) {
            polled_ = 0;
            if (stop_ && stop_()) {
                ended_ = stopped_ = true;
                return;
            }
        }
        const size_t candidate = pattern.nextCandidate(searched, pos_);
        if (candidate == npos) {
            // No match starts before the limit: go on from there.
            pos_ = lineStart_ = limit;
            return;
        }
        lineStart_ = joinedLineStart(text, lineStart_, candidate);
        const size_t lineEnd = joinedLineEnd(text, candidate);
        const std::string_view line = text.substr(lineStart_, lineEnd - lineStart_);
        const JoinedFollowingLines more(text, lineEnd);
        const auto m = pattern.findNext(line, std::max(pos_, lineStart_) - lineStart_, &more);
        if (!m) {
            pos_ = lineStart_ = lineEnd;
            continue;
        }
        any_ = true;
        const size_t start = lineStart_ + m->start;
        size_t endLineStart = lineStart_;
        if (m->endLine > 0) {
            endLineStart = lineEnd;
            for (size_t k = 1; k < m->endLine; ++k) endLineStart = joinedLineEnd(text, endLineStart);
        }
        const size_t end = endLineStart + m->end;
        const Match match{text.substr(start, end - start), countLines_ ? lineNumberOf(lineStart_) : 0, m->length,
                           pattern.form()};
        if (!visit_(match)) {
            ended_ = true;
            return;
        }
        pos_ = end;
        if (m->empty()) {
            // One character on, over the line end; the end of the text ends the walk.
            if (m->start + 1 < line.size()) {
                pos_ += std::max<size_t>(1, charLength(line, m->start, pattern.form()));
            } else if (lineEnd < text.size()) {
                pos_ = lineEnd;
            } else {
                pos_ = text.size();
                break;
            }
        }
        lineStart_ = joinedLineStart(text, lineStart_, pos_);
    }
}

}  // namespace tirn::search
