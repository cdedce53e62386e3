// The edit view's logic without a window: the rows of a document in a window of a
// given size, the caret and the selection, the movement and scroll commands.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/commands/command_id.h"
#include "core/document/document.h"
#include "core/view/char_sets.h"
#include "core/view/code_convert.h"
#include "core/view/keywords.h"
#include "core/view/preedit.h"
#include "core/view/row_builder.h"
#include "core/view/row_layout.h"
#include "core/view/view_metrics.h"
#include "core/view/view_options.h"
#include "core/view/wheel_and_repeat.h"

namespace tirn::view {

using commands::CommandId;

// A position in the text: a line and a byte offset in it.
struct TextPos {
    Line* line = nullptr;
    size_t lineNo = 0;
    size_t offset = 0;
};

// A display row: its line and where in the line it starts.
struct RowPos {
    Line* line = nullptr;
    size_t lineNo = 0;
    size_t start = 0;
    bool operator==(const RowPos& o) const { return line == o.line && start == o.start; }
};

enum class SelectionKind { Stream = 0, Begun = 1, Box = 2 };

struct SelectionEnd {
    TextPos pos;
    int column = 0;   // column within its row, counting columns beyond the line end
};

struct Selection {
    bool active = false;
    bool extending = false;
    SelectionKind kind = SelectionKind::Stream;
    SelectionEnd anchor, other;
};

// One row of the window as painting needs it.
struct VisibleRow {
    RowPos pos;
    BuiltRow built;
    bool firstOfLine = true;
    bool caretRow = false;
    bool modified = false;
    std::string lineNumber;   // the 7-character line-number text
};

class EditView : public LineListObserver {
public:
    EditView(Document& doc, ViewOptions options, bool japaneseCodePage);
    ~EditView() override;
    EditView(const EditView&) = delete;
    EditView& operator=(const EditView&) = delete;

    Document& document() const { return doc_; }
    const ViewOptions& options() const { return options_; }
    void setOptions(const ViewOptions& options);
    void setKeywords(const Keywords* keywords) { keywords_ = keywords; }

    // --- geometry ---------------------------------------------------------------------
    void setMetrics(const ViewMetrics& m);
    const ViewMetrics& metrics() const { return metrics_; }
    // A new client size; a window-width wrap is recomputed and rows re-estimated.
    void resize(int clientWidth, int clientHeight);
    int wrapWidth() const { return layout_.wrapWidth; }
    const LayoutParams& layout() const { return layout_; }
    int visibleRows() const { return visibleRows_; }
    int horizontalScroll() const { return hscroll_; }
    // The horizontal scroll bar: columns a row can take (the wrap width and room
    // for a hanging character and the row-end mark) against the visible columns.
    struct HorizontalRange {
        int maximum = 0;   // the largest horizontal scroll
        int page = 1;      // visible columns
    };
    HorizontalRange horizontalRange() const;
    // The scroll bar moved: the text shifts, the caret stays on its text.
    void setHorizontalScroll(int columns);
    // The auto-format column of this view, shown as "[" on the ruler; a
    // window-width wrap is kept at least 2 columns beyond it. It starts at the
    // AutoSplitCol setting and follows that setting when it changes.
    int autoSplitColumn() const { return autoSplitCol_; }
    void setAutoSplitColumn(int column);
    // A click on the ruler at x: the nearest column boundary becomes the
    // auto-format column when it lies inside the row. True when it was set.
    bool rulerClick(int x);
    // Visible text columns right of the line numbers.
    int visibleColumns() const;
    // Window x of a column of a row (after the horizontal scroll) and back.
    int xForColumn(int column) const;
    int columnForX(int x) const;

    // --- rows -----------------------------------------------------------------------------
    RowPos topRow() const { return top_; }
    // The display-row number of the top row (exact rows above it, estimates where not laid out).
    int64_t topRowNumber() const { return topRowNumber_; }
    int64_t totalRows() const { return doc_.lines().rowTotal(); }
    bool nextRow(RowPos& r);
    bool prevRow(RowPos& r);
    RowSpan spanOf(const RowPos& r) const;
    // The rows of the window (up to visibleRows() of them), built for painting,
    // with up to `extraAbove` rows before the top row and `extraBelow` after the
    // window (for a window shifted by part of a row). Returns the rows built above.
    int buildVisibleRows(std::vector<VisibleRow>& out, int extraAbove = 0, int extraBelow = 0);
    // Scroll-bar jump: walks the cached row counts and lays out only the target line.
    void scrollToRowNumber(int64_t row);
    bool lastRowVisible();

    // --- caret ------------------------------------------------------------------------------
    TextPos caret() const { return caret_; }
    RowPos caretRow() const;
    int caretColumn() const;          // in its row, with a column beyond the line end
    int caretScreenColumn() const { return caretColumn() - hscroll_; }
    // The caret's row counted from the top of the window, or -1 when it is not in the window.
    int caretWindowRow() const;
    // Columns of the character under the caret (for the box caret), 1 or 2.
    int caretCharColumns() const;
    void goTo(size_t lineNo, size_t offset);
    void goToPoint(int x, int y, bool extend);
    // Scrolls so the caret row is the window's middle row (integer half of the
    // visible rows); the caret stays on its text. The command MakeMid.
    bool centreCaretRow();

    // --- commands (named as in the command table) --------------------------------------------
    bool csrUp();
    bool csrDown();
    bool csrLeft();
    bool csrRight();
    bool begLine();
    bool endLine();
    bool leftSide();
    bool rightSide();
    bool wordLeft();
    bool wordRight();
    bool selectBegin();
    bool boxBegin();
    bool selectEnd();
    bool selectAll();
    bool normalRollUp();     // roll forward one row
    bool normalRollDown();   // roll back one row
    bool rollUp();
    bool rollDown();
    bool fastRollUp();
    bool fastRollDown();
    bool pageDown();
    bool pageUp();
    bool halfPageDown();
    bool halfPageUp();
    bool rollLeft();
    bool rollRight();
    // Jumps (navigation_commands.cpp). Each saves the caret's place first, so
    // previousPosition() can come back.
    bool jumpToLine(uint64_t number, bool physical);   // from 1; 0 does nothing
    bool previousPosition();
    bool nextMark();
    bool prevMark();
    bool nextChanged();
    bool prevChanged();
    bool otherParen();
    bool textTop();
    bool textBottom();
    bool screenTop();
    bool screenBottom();
    bool makeTop();
    bool makeBottom();
    // Bookmarks on every caption line; off on every line, or the selection's lines.
    bool markCaptionLines();
    bool clearMarks();
    // Runs a command (view_commands.cpp); false when it is no view command or it failed.
    bool runCommand(CommandId id);
    static bool isViewCommand(CommandId id);

    // --- selection and mouse ------------------------------------------------------------------
    const Selection& selection() const { return selection_; }
    void clearSelection();
    // A stream selection from `anchor` to `caret` (line numbers and byte
    // offsets, snapped to characters), with the caret at `caret`: what an
    // editing command left selected.
    void selectRange(UndoPos anchor, UndoPos caret);
    // Shift with a movement key: start (if none) or keep extending a stream selection.
    void extendSelectionFromCaret();
    void mousePress(int x, int y, bool shift);
    void mouseDrag(int x, int y);
    void mouseRelease();
    void doubleClick(int x, int y);
    // The address a double click landed on (and selected); empty when none.
    // Taking it clears it: the GUI opens it when OpenURL is on.
    struct ClickedAddress {
        std::string text;
        bool email = false;
    };
    ClickedAddress takeClickedAddress() { return std::exchange(clickedAddress_, {}); }
    // The address (web or e-mail) under a point, without moving the caret; empty when none.
    ClickedAddress addressAtPoint(int x, int y);
    // The address the caret is on; empty when none.
    ClickedAddress addressAtCaret() const;
    // Selects the address at the caret as a double click would, without opening
    // it (the word there when there is no address). The URL popup's "&Select".
    bool selectAddressAtCaret();
    // The text of a stream selection within one line, in the document's memory
    // form; empty for none.
    std::string selectedLineText() const;
    void tripleClick(int x, int y);
    // The text position under a point, the caret staying where it is (drops,
    // middle-button pastes).
    TextPos positionAt(int x, int y);
    // Whether a point lies inside an active stream selection (a drag of the
    // selected text starts there).
    bool pointInSelection(int x, int y);
    // The line-number area was clicked: select the whole line.
    void selectLineAt(int y);
    // Wheel delta as the toolkit reports it (positive: away from the user).
    void wheel(int delta);

    // --- the input method's composition (view_preedit.cpp) ------------------------------------
    // The text the input method is composing, shown at the caret inside the
    // caret line until it is committed or cancelled; the document does not
    // change. The window scrolls so that the input method's cursor shows. An
    // empty text ends the composition.
    void setPreedit(Preedit preedit);
    void clearPreedit() { preedit_ = {}; }
    bool composing() const { return !preedit_.empty(); }
    const Preedit& preedit() const { return preedit_; }
    // Where the caret is drawn and the candidate window goes: the input
    // method's cursor while composing, else the caret. Row -1: outside the window.
    struct DisplayCaret {
        int windowRow = -1;
        int column = 0;
    };
    DisplayCaret displayCaret() const;
    // The input method replaces text around the caret (a reconversion): the
    // bytes [from, to) of the caret line, snapped to characters, become the
    // selection with the caret at its end; an empty range only moves the caret.
    void selectInCaretLine(size_t from, size_t to);

    // Key repeat count the acceleration rules read (0 when no key repeats).
    void setRepeatCount(int n) { repeatCount_ = n; }
    int repeatCount() const { return repeatCount_; }

    // Text changed: rows laid out for the window are laid out again.
    void textChanged() { ++generation_; }
    // The document's character code changed (perhaps its memory form with it):
    // break rules, the display converter and the rows follow.
    void documentCodeChanged() { rebuildLayout(); }

    // LineListObserver
    void lineUnlinking(const Line& line) override;
    void lineLinked(const Line& line) override;
    void allLinesReplaced() override;
    void linesChanged() override { textChanged(); }

private:
    std::string_view textOf(const Line* l) const { return l->text(); }
    void ensureRowCount(Line* l);
    void rebuildLayout();
    void afterMove(bool keepDesired);
    void followCaret();
    void scrollCaretIntoView(bool centre);
    bool rowsDown(int n);
    int rollStep(bool fast) const;
    bool rowsUp(int n);
    void placeCaretInRow(const RowPos& r, int column);
    void placeCaretAtWindowRow(int windowRow, int column);
    int64_t rowNumberOf(const RowPos& r);
    RowSelection rowSelection(const RowPos& r, const RowPos& boxTop, const RowPos& boxBottom) const;
    bool rowBefore(const RowPos& a, const RowPos& b) const;
    int desiredOrCurrentColumn() const;
    void selectWordAtCaret();
    // Selects the address at the caret, or else the word; returns the address.
    ClickedAddress selectAddressOrWord();
    TextPos positionAtPoint(int x, int y);
    void moveCaretTo(const TextPos& p);
    // After the document's lines were replaced: back to the first line. False
    // while the document has no lines at all (nothing to show or move through).
    bool revalidate();
    void savePosition();
    void landOnLine(size_t lineNo, size_t offset);
    bool jumpToFlaggedLine(uint8_t flag, bool forward);
    bool stepCharacter(TextPos& p, bool forward) const;
    int bottomWindowRow() const;
    bool placeCaretRowAt(int windowRow);
    // The caret line with the composition in it.
    PreeditSplice preeditSplice() const;
    // Fills one window row from a span of `text` (the line, or the composed line).
    void fillRow(VisibleRow& v, const RowPos& r, std::string_view text, const RowSpan& span, int64_t rowNumber,
                 const RowPos& boxTop, const RowPos& boxBottom, const PreeditSplice* splice);
    // The starts of the window's rows, laid out once per top row and width.
    const std::vector<RowPos>& windowRows() const;

    Document& doc_;
    ViewOptions options_;
    bool japaneseCodePage_;
    BreakRules rules_;
    bool rulesBuilt_ = false;
    TextForm rulesForm_ = TextForm::SingleByte;
    LayoutParams layout_;
    std::optional<DisplayConverter> converter_;  // rebuilt when the memory form changes
    const Keywords* keywords_ = nullptr;
    ViewMetrics metrics_;
    int clientWidth_ = 640, clientHeight_ = 480;
    int visibleRows_ = 20;
    int hscroll_ = 0;
    int autoSplitCol_ = 73;

    // The place the last jump left, for PrevPos (by number: lines come and go).
    struct SavedPosition {
        bool set = false;
        size_t lineNo = 0;
        size_t offset = 0;
        int windowRow = 0;
        int desiredColumn = -1;
    };
    SavedPosition savedPos_;

    RowPos top_;
    int64_t topRowNumber_ = 0;
    TextPos caret_;
    int desiredColumn_ = -1;    // the column vertical moves aim for, -1 none
    int virtualColumn_ = -1;    // shown column of a caret beyond the line end, -1 none
    Selection selection_;
    bool mouseSelecting_ = false;
    int repeatCount_ = 0;
    WheelAccumulator wheelSum_;
    ClickedAddress clickedAddress_;
    uint64_t generation_ = 0;
    mutable std::vector<RowPos> windowRows_;
    mutable RowPos windowRowsTop_;
    mutable int windowRowsWrap_ = -1;
    mutable int windowRowsCount_ = -1;
    mutable uint64_t windowRowsGeneration_ = 0;
    mutable const Line* caretRowLine_ = nullptr;   // the caret's row, remembered
    mutable size_t caretRowOffset_ = 0;
    mutable size_t caretRowStart_ = 0;
    mutable int caretRowWrap_ = -1;
    mutable uint64_t caretRowGeneration_ = 0;
    Preedit preedit_;
    std::vector<std::string> preeditStandIns_;   // each composed character in the memory form
};

}  // namespace tirn::view
