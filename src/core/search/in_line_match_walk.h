// Searching a file while it is read, for a pattern whose matches stay inside
// a line: runs of the file's own bytes and joined lines are searched where
// they lie, with no margin kept and no line split that holds no candidate.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/document/text_reader.h"
#include "core/search/joined_text_search.h"
#include "core/search/pattern.h"

namespace tirn::search {

// Every match from the top, exactly as forEachMatch finds them in a document
// of the same lines, for patterns that stay in a line (Pattern::staysInLine
// in every form the file may turn out to have). Line numbers are counted only
// when asked for. While the form is unknown (a file that may be UTF-8) the
// text is searched as UTF-8 and the first megabyte is kept: when the form turns
// out otherwise it is searched again, or, past that, the file is to be read a
// second time; an all-ASCII text with an ASCII pattern needs neither.
class InLineMatchWalk : public LineConsumer {
public:
    using Match = JoinedMatchWalk::Match;
    using PatternFor = JoinedMatchWalk::PatternFor;
    using Visit = JoinedMatchWalk::Visit;

    InLineMatchWalk(PatternFor patternFor, bool countLines, Visit visit, std::function<void()> restarted = {});

    bool line(std::string_view content) override;
    bool takesRawLines() const override { return true; }
    bool rawLines(std::string_view bytes, bool last) override;
    void restart() override;
    void formKnown(MemoryForm form) override;

    // The form, known beforehand (from a first read of the same file).
    void presetForm(MemoryForm form);
    // After a read: searches what is left, in `form` unless the reader told it.
    void finish(MemoryForm form);
    // The text must be read again with presetForm (see above).
    bool needsSecondRead() const { return secondRead_; }

private:
    void take(std::string_view text);
    void search(std::string_view text);
    void flushJoined();
    void usePattern(MemoryForm form);

    PatternFor patternFor_;
    bool countLines_;
    Visit visit_;
    std::function<void()> restarted_;

    const Pattern* pattern_ = nullptr;
    MemoryForm form_ = MemoryForm::Utf8;
    bool formSet_ = false, preset_ = false, secondRead_ = false;
    bool guessed_ = false;     // a pattern was chosen, perhaps by a guess of the form
    bool stopped_ = false;     // the visit ended the walk
    std::string joined_;       // lines given one by one, each with its "\n", not searched yet
    std::string held_;         // what was searched while the form was a guess
    bool heldAll_ = true;      // held_ holds all of it
    bool asciiOnly_ = true;    // no byte of it was 0x80 or above
    InLineCursor cursor_;
    size_t lines_ = 0;         // line ends before the text being searched
};

}  // namespace tirn::search
