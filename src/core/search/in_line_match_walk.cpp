// The in-line match walk: pieces of text (runs of the file's bytes, or lines
// joined in blocks) are searched as they come; the guess of UTF-8 is checked
// against the form the read ends with.
#include "core/search/in_line_match_walk.h"

#include <cstring>

#include "core/document/line_scan.h"

namespace tirn::search {
namespace {

// Lines given one by one gather up to this before a search.
constexpr size_t kBlockBytes = size_t(256) << 10;
// Text kept while its form is a guess: a small file is searched again from
// memory when the guess proves wrong, a larger one read again (a copy of all
// of it would cost more than the read).
constexpr size_t kGuessBytes = size_t(1) << 20;

// How many lines end in text[from, to): every "\n", and every "\r" that is
// not the start of "\r\n" or "\r\r\n".
size_t countLineEnds(std::string_view text, size_t from, size_t to) {
    size_t ends = countJoinedLineEnds(text, from, to);
    const char* p = text.data();
    for (const char* cr = p + from; (cr = static_cast<const char*>(std::memchr(cr, '\r', size_t(p + to - cr))));
         ++cr) {
        const std::string_view after = text.substr(size_t(cr - p) + 1, 2);
        if (after.substr(0, 1) != "\n" && after != "\r\n") ++ends;
    }
    return ends;
}

bool samePatternForAsciiText(const Pattern* a, const Pattern* b) {
    if (!a || !b) return !a && !b;
    return a->prepared() == b->prepared() && !hasHighByte(a->prepared());
}

}  // namespace

InLineMatchWalk::InLineMatchWalk(PatternFor patternFor, bool countLines, Visit visit, std::function<void()> restarted)
    : patternFor_(std::move(patternFor)), countLines_(countLines), visit_(std::move(visit)),
      restarted_(std::move(restarted)) {}

void InLineMatchWalk::usePattern(MemoryForm form) {
    form_ = form;
    pattern_ = patternFor_(form);
    if (pattern_ && pattern_->empty()) pattern_ = nullptr;
    guessed_ = true;
}

bool InLineMatchWalk::line(std::string_view content) {
    if (secondRead_) return true;
    joined_.append(content);
    joined_ += '\n';
    if (joined_.size() >= kBlockBytes) flushJoined();
    return true;
}

bool InLineMatchWalk::rawLines(std::string_view bytes, bool) {
    if (secondRead_) return true;
    flushJoined();
    take(bytes);
    return true;
}

void InLineMatchWalk::flushJoined() {
    if (joined_.empty()) return;
    take(joined_);
    joined_.clear();
}

void InLineMatchWalk::take(std::string_view text) {
    if (!formSet_) {
        if (!guessed_) usePattern(MemoryForm::Utf8);
        if (heldAll_ && held_.size() + text.size() <= kGuessBytes) {
            held_.append(text);
        } else {
            heldAll_ = false;
            std::string().swap(held_);
        }
        asciiOnly_ = asciiOnly_ && !hasHighByte(text);
    }
    search(text);
}

void InLineMatchWalk::formKnown(MemoryForm form) {
    if (formSet_) return;
    formSet_ = true;
    if (!guessed_) {
        usePattern(form);
        return;
    }
    std::string held;
    held.swap(held_);
    if (form == form_) return;
    const Pattern* right = patternFor_(form);
    if (right && right->empty()) right = nullptr;
    if (asciiOnly_ && samePatternForAsciiText(pattern_, right)) {
        // ASCII text reads as the same characters in every form.
        form_ = form;
        pattern_ = right;
        return;
    }
    if (!heldAll_) {
        secondRead_ = true;
        joined_.clear();
        return;
    }
    if (restarted_) restarted_();
    lines_ = 0;
    usePattern(form);
    search(held);
}

void InLineMatchWalk::presetForm(MemoryForm form) {
    formKnown(form);
    preset_ = true;
}

void InLineMatchWalk::restart() {
    joined_.clear();
    std::string().swap(held_);
    heldAll_ = asciiOnly_ = true;
    secondRead_ = stopped_ = false;
    lines_ = 0;
    if (!preset_) formSet_ = guessed_ = false, pattern_ = nullptr;
    if (restarted_) restarted_();
}

void InLineMatchWalk::finish(MemoryForm form) {
    formKnown(form);
    if (!secondRead_) flushJoined();
}

void InLineMatchWalk::search(std::string_view text) {
    if (!pattern_ || stopped_) {
        if (countLines_) lines_ += countLineEnds(text, 0, text.size());
        return;
    }
    size_t pos = 0, counted = 0;
    cursor_ = InLineCursor();  // a new text, perhaps at the same address
    while (pos < text.size()) {
        const auto m = pattern_->findInLines(text, pos, cursor_);
        if (!m) break;
        if (countLines_) {
            lines_ += countLineEnds(text, counted, m->start);
            counted = m->start;
        }
        const Match match{text.substr(m->start, m->end - m->start), countLines_ ? lines_ : 0, m->length, form_};
        if (!visit_(match)) {
            stopped_ = true;
            break;
        }
        pos = m->end;  // never an empty match
    }
    if (countLines_) lines_ += countLineEnds(text, counted, text.size());
}

}  // namespace tirn::search
