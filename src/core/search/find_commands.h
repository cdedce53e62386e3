// The find and replace commands of one edit view: find with its direction,
// mark all and wrap-around, find next and previous, the replace engine with
// confirmation or replace all (in the whole text or inside a selection), and
// taking the word at the caret as the search string.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/editing/editor.h"
#include "core/search/document_search.h"
#include "core/search/find_shared.h"
#include "core/view/edit_view.h"

namespace tirn::search {

enum class ReplaceAnswer { Yes, No, All, Cancel };

// What the commands ask of the window around them. Every member may be empty.
// What a search that ran out of matches with "in all windows" on hands on to
// another edit window: find (and mark all) forwards or backwards, or replace.
enum class Continuation { FindForward, FindBackward, Replace };

struct FindHooks {
    std::function<bool()> stopRequested;                  // Escape or Ctrl+Break, polled
    std::function<ReplaceAnswer()> confirmReplace;        // "Replace?" with the match selected
    std::function<void(std::string_view utf8)> status;    // the status-bar text; empty clears it
    std::function<void(std::string_view utf8)> information;
    std::function<void(std::string_view utf8)> error;
    std::function<void()> beep;
    std::function<void()> repaint;                        // while a long replace runs
    // "In all windows": hands the search on to the next edit window (the
    // previous one for a backward find; for replace the next writable one)
    // when that shows another document than the start document, to continue
    // there from the top of its text (the end, backward). False when there is
    // no such window: every window has been searched.
    std::function<bool(Continuation)> continueElsewhere;
};

struct FindSettings {
    bool jumpCenter = true;   // JumpCenter: a found line comes to the middle of the window
    bool selectFind = true;   // SelectFind: the match is selected
    int ansiCodePage = 1252;
    bool quiet = false;       // inside a macro or script: no count message, no beep
};

class FindCommands {
public:
    FindCommands(view::EditView& view, editing::Editor& editor, FindShared& shared, FindSettings settings,
                 FindHooks hooks = {});

    // Find with the find object (its direction and mark all). False when nothing was found.
    bool find();
    // SearchNext (forward) and SearchPrev.
    bool findNext(bool forward);
    // The replace engine with the replace object; the number of replacements.
    int replace();
    // A find (mark all included) or a replacement handed on from another
    // window: from the top of this window's text (the end, backward), keeping
    // the start document, and handing on again at the end.
    bool continueFind(bool forward);
    int continueReplace();
    // GetWord: the word at the caret (or the selection) becomes the search
    // string of both objects, regular expression off; it stays selected.
    bool getWord(const std::string& savedFindOption, const std::string& savedReplOption);
    // What the find dialogs start with: the selection within a line, or the
    // word at the caret, in UTF-8 with control characters written as escapes.
    std::string patternFromView() const;

private:
    size_t wordEndAtCaret() const;
    bool compileFor(const std::string& utf8, const SearchOptions& options, Pattern& out) const;
    SearchOutcome search(const Pattern& p, TextPosition from, bool forward, TextMatch& m) const;
    TextPosition caret() const;
    void placeCaret(TextPosition at, bool centre);
    void selectMatch(const TextMatch& m, bool centre);
    bool stepRight(TextPosition& at) const;
    bool stepLeft(TextPosition& at) const;
    TextPosition endOfText() const;
    void markLine(size_t line);
    void notFound();
    bool handOn(Continuation next);
    bool replaceOne(const TextMatch& m, const std::string& replacement, TextPosition& after);

    view::EditView& view_;
    editing::Editor& editor_;
    FindShared& shared_;
    FindSettings settings_;
    FindHooks hooks_;
    bool continuing_ = false;  // running continueFind or continueReplace
    bool continueForward_ = true;
};

}  // namespace tirn::search
