// Searching the lines of a file as the reader hands them over, without a
// document: the match walk of replace all over a bounded buffer of lines,
// each joined with its "\n".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/document/text_reader.h"
#include "core/search/document_search.h"
#include "core/search/pattern.h"

namespace tirn::search {

// The lines after the one ending just before `next` in joined text.
class JoinedFollowingLines : public FollowingLines {
public:
    JoinedFollowingLines(std::string_view text, size_t next) : text_(text), next_(next) {}
    bool line(size_t k, std::string_view& out) const override;

private:
    std::string_view text_;
    size_t next_;
};

// Just past the "\n" that ends the line holding `at` in joined text.
size_t joinedLineEnd(std::string_view text, size_t at);
// The start of the line holding `at`, no earlier than `known` (a line start).
size_t joinedLineStart(std::string_view text, size_t known, size_t at);

// How many "\n" lie in text[from, to).
size_t countJoinedLineEnds(std::string_view text, size_t from, size_t to);

// Every match from the top, exactly as forEachMatch finds them in a document
// of the same lines (each search starts where the previous match ended, an
// empty match moves on by one character), found while the file is read: the
// pattern's quick filter runs over large blocks of lines, and only the lines
// it points at are searched. Memory stays bounded (bar very long lines) until
// the memory form is known, which for a file that may be UTF-8 is at its end.
class JoinedMatchWalk : public LineConsumer {
public:
    struct Match {
        std::string_view text;  // the matched bytes, "\n" at a line end; valid during the visit
        size_t line = 0;        // 0-based line of the start (0 unless lines are counted)
        int length = 0;         // characters
        MemoryForm form = MemoryForm::SingleByte;  // of the text
    };
    // The pattern for a memory form, or null when it cannot be written in it (nothing matches).
    using PatternFor = std::function<const Pattern*(MemoryForm)>;
    // Returns false to end the walk (and the read) early.
    using Visit = std::function<bool(const Match&)>;

    JoinedMatchWalk(PatternFor patternFor, bool countLines, Visit visit,
                    std::function<void()> restarted = {}, StopCheck stop = {});

    bool line(std::string_view content) override;
    void restart() override;
    void formKnown(MemoryForm form) override;

    // The form, known beforehand (from a first read of the same file): the
    // lines are searched as they come, whatever the reader tells.
    void presetForm(MemoryForm form);
    // After a read: searches what is left, in `form` unless the reader told it.
    SearchOutcome finish(MemoryForm form);
    // More lines came than are kept while the form is unknown (a large file
    // that may be UTF-8): nothing was searched, and the file is to be read a
    // second time with presetForm(the form the first read found).
    bool needsSecondRead() const { return tooLarge_; }
    // The visit or the stop check ended the walk: the read was cut short on purpose.
    bool ended() const { return ended_; }

private:
    void searchBefore(size_t limit);
    void dropSearched();
    size_t lineNumberOf(size_t at);

    PatternFor patternFor_;
    bool countLines_;
    Visit visit_;
    std::function<void()> restarted_;
    StopCheck stop_;

    std::string buf_;             // lines not searched yet, and a margin for matches running on
    const Pattern* pattern_ = nullptr;
    bool formSet_ = false;
    size_t pos_ = 0;              // where the next search starts (a character boundary)
    size_t lineStart_ = 0;        // the start of the line holding pos_
    size_t countedAt_ = 0;        // line ends before this offset are counted in linesBefore_
    size_t linesBefore_ = 0;
    bool any_ = false, ended_ = false, stopped_ = false;
    bool preset_ = false, tooLarge_ = false;
    size_t polled_ = 0;
};

}  // namespace tirn::search
