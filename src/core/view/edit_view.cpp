// The view's rows: layout parameters, row walking, the top row, scrolling.
#include "core/view/edit_view.h"

#include <algorithm>

namespace tirn::view {

EditView::EditView(Document& doc, ViewOptions options, bool japaneseCodePage)
    : doc_(doc), options_(std::move(options)), japaneseCodePage_(japaneseCodePage),
      converter_(std::in_place, doc.memoryForm()), autoSplitCol_(options_.autoSplitCol) {
    doc_.lines().addObserver(this);
    top_ = {doc_.lines().first(), 0, 0};
    const size_t startLine = std::min(doc_.lastCaretLine, doc_.lines().empty() ? 0 : doc_.lines().lineCount() - 1);
    caret_ = {doc_.lines().lineAt(startLine), startLine, 0};
    rebuildLayout();
    scrollCaretIntoView(false);
}

EditView::~EditView() { doc_.lines().removeObserver(this); }

void EditView::setOptions(const ViewOptions& options) {
    // A new AutoSplitCol setting becomes this view's auto-format column too.
    if (options.autoSplitCol != options_.autoSplitCol) autoSplitCol_ = options.autoSplitCol;
    options_ = options;
    rulesBuilt_ = false;
    rebuildLayout();
}

void EditView::setMetrics(const ViewMetrics& m) {
    metrics_ = m;
    metrics_.wideLine = options_.wideLine;
    rebuildLayout();
}

void EditView::resize(int clientWidth, int clientHeight) {
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    rebuildLayout();
}

// Recomputes the layout parameters; when the wrap width changes every line's
// row count becomes an estimate and the caret keeps its window row.
void EditView::rebuildLayout() {
    const TextForm form = doc_.memoryForm();
    if (!rulesBuilt_ || rulesForm_ != form) {
        rules_ = BreakRules::build(options_.charSets, form);
        rulesBuilt_ = true;
        rulesForm_ = form;
    }
    if (converter_->form() != form) converter_.emplace(form);
    ++generation_;
    layout_.form = form;
    layout_.rules = &rules_;
    layout_.tabWidth = std::max(1, doc_.editing.tabWidth);
    layout_.noWordWrap = doc_.editing.noWordWrap;
    visibleRows_ = visibleRowsFor(clientHeight_, metrics_);
    const int wrap = computeWrapWidth(doc_.editing.wrapColumn, clientWidth_, metrics_, autoSplitCol_,
                                      doc_.editing.inhibitAutoFormat, doc_.typeLetter);
    if (wrap != layout_.wrapWidth) {
        const int windowRow = caret_.line ? std::max(0, caretWindowRow()) : 0;
        layout_.wrapWidth = wrap;
        doc_.lines().estimateRowCounts(wrap);
        if (caret_.line) {
            top_ = caretRow();
            for (int i = 0; i < windowRow && prevRow(top_); ++i) {}
            topRowNumber_ = rowNumberOf(top_);
        }
    }
}

int EditView::visibleColumns() const {
    return std::max(1, (clientWidth_ - metrics_.textLeft()) / metrics_.charWidth);
}

// A row holds at most the wrap width, a hanging double-byte character (two
// columns) and the row-end mark: that is as far as the text can reach.
EditView::HorizontalRange EditView::horizontalRange() const {
    constexpr int kBeyondWrap = 3;
    HorizontalRange r;
    r.page = visibleColumns();
    // A scroll already further (RollLeft) stays reachable.
    r.maximum = std::max({0, layout_.wrapWidth + kBeyondWrap - r.page, hscroll_});
    return r;
}

void EditView::setHorizontalScroll(int columns) {
    hscroll_ = std::clamp(columns, 0, horizontalRange().maximum);
}

bool EditView::rulerClick(int x) {
    // Below the smallest auto-format column the formatter would split every
    // line into a few characters: such clicks are ignored.
    constexpr int kSmallestSplitColumn = 8;
    const int column = hscroll_ + columnForX(x);
    if (column >= layout_.wrapWidth || column < kSmallestSplitColumn) return false;
    setAutoSplitColumn(column);
    return true;
}

void EditView::setAutoSplitColumn(int column) {
    autoSplitCol_ = column;
    // A window-width wrap never falls below the auto-format column.
    rebuildLayout();
}

int EditView::xForColumn(int column) const {
    return (column - hscroll_) * metrics_.charWidth + metrics_.textLeft();
}

int EditView::columnForX(int x) const {
    // Nearest column boundary: the half-width rule.
    const int rel = x - metrics_.textLeft();
    if (rel <= 0) return 0;
    return (rel + metrics_.charWidth / 2) / metrics_.charWidth;
}

void EditView::ensureRowCount(Line* l) {
    if (l->rowCount() > 0) return;
    doc_.lines().setRowCount(l, rowCount(l->text(), layout_));
}

RowSpan EditView::spanOf(const RowPos& r) const { return layoutRow(r.line->text(), r.start, layout_); }

bool EditView::nextRow(RowPos& r) {
    const size_t next = spanOf(r).next;
    if (next != kNoRow) {
        r.start = next;
        return true;
    }
    Line* n = r.line->next();
    if (!n) return false;
    ensureRowCount(r.line);
    r = {n, r.lineNo + 1, 0};
    return true;
}

bool EditView::prevRow(RowPos& r) {
    if (r.start > 0) {
        r.start = rowIndexOf(r.line->text(), r.start - 1, layout_).start;
        return true;
    }
    Line* p = r.line->prev();
    if (!p) return false;
    ensureRowCount(p);
    r = {p, r.lineNo - 1, rowStartAt(p->text(), p->rowCount() - 1, layout_)};
    return true;
}

bool EditView::rowBefore(const RowPos& a, const RowPos& b) const {
    return a.lineNo < b.lineNo || (a.lineNo == b.lineNo && a.start < b.start);
}

int64_t EditView::rowNumberOf(const RowPos& r) {
    int64_t n = 0;
    for (Line* l = doc_.lines().first(); l && l != r.line; l = l->next()) n += rowWeight(l->rowCount());
    return n + rowIndexOf(r.line->text(), r.start, layout_).index;
}

bool EditView::rowsDown(int n) {
    int moved = 0;
    for (; moved < n; ++moved) {
        RowPos t = top_;
        RowPos c = caretRow();
        if (!nextRow(t) || !nextRow(c)) break;
        top_ = t;
        ++topRowNumber_;
        placeCaretInRow(c, desiredOrCurrentColumn());
    }
    return moved > 0;
}

bool EditView::rowsUp(int n) {
    int moved = 0;
    for (; moved < n; ++moved) {
        RowPos t = top_;
        RowPos c = caretRow();
        if (!prevRow(t) || !prevRow(c)) break;
        top_ = t;
        --topRowNumber_;
        placeCaretInRow(c, desiredOrCurrentColumn());
    }
    return moved > 0;
}

bool EditView::normalRollUp() { return rowsDown(1); }

bool EditView::normalRollDown() {
    if (rowsUp(1)) return true;
    // At the start of the document the caret still climbs towards the first row.
    if (caretWindowRow() > 0) {
        RowPos c = caretRow();
        if (prevRow(c)) {
            placeCaretInRow(c, desiredOrCurrentColumn());
            return true;
        }
    }
    return false;
}

int EditView::rollStep(bool fast) const {
    return rollStepRows(fast ? RollSpeed::Fast : RollSpeed::Plain, repeatCount_, options_.accell, options_.accRpt);
}

// The text moves while the caret stays on its text, as long as the caret stays
// clear of the window's top (RollUp) or bottom (RollDown) rows.
bool EditView::rollUp() {
    const int step = rollStep(false);
    bool any = false;
    for (int i = 0; i < step && caretWindowRow() > 1; ++i) {
        RowPos t = top_;
        if (!nextRow(t)) break;
        top_ = t;
        ++topRowNumber_;
        any = true;
    }
    return any;
}

bool EditView::rollDown() {
    const int step = rollStep(false);
    bool any = false;
    for (int i = 0; i < step && caretWindowRow() < visibleRows_ - 3; ++i) {
        RowPos t = top_;
        if (!prevRow(t)) break;
        top_ = t;
        --topRowNumber_;
        any = true;
    }
    return any;
}

// The skip and smooth styles of acceleration (AccMode) roll the same rows and
// differ only in how the window shifts on the way; the window is redrawn once.
bool EditView::fastRollUp() { return rowsDown(rollStep(true)); }

bool EditView::fastRollDown() {
    const bool rolled = rowsUp(rollStep(true));
    if (!rolled) {
        // At the start of the document the caret climbs instead.
        for (int i = 0; i < 2 && caretWindowRow() > 0; ++i) {
            RowPos c = caretRow();
            if (!prevRow(c)) break;
            placeCaretInRow(c, desiredOrCurrentColumn());
        }
    }
    return rolled;
}

bool EditView::lastRowVisible() {
    RowPos r = top_;
    for (int i = 0; i < visibleRows_ - 1; ++i)
        if (!nextRow(r)) return true;
    RowPos n = r;
    return !nextRow(n);
}

// Page and half-page counts follow the window: one row short of a full page.
bool EditView::pageDown() { return rowsUp(std::max(1, clientHeight_ / metrics_.rowHeight - 1)); }
bool EditView::pageUp() {
    if (lastRowVisible()) return false;
    return rowsDown(std::max(1, clientHeight_ / metrics_.rowHeight - 1));
}
bool EditView::halfPageDown() { return rowsUp(std::max(1, (clientHeight_ / metrics_.rowHeight - 1) / 2)); }
bool EditView::halfPageUp() {
    if (lastRowVisible()) return false;
    return rowsDown(std::max(1, (clientHeight_ / metrics_.rowHeight - 1) / 2));
}

bool EditView::rollLeft() {
    if (caretScreenColumn() <= 0) return false;
    ++hscroll_;
    return true;
}

bool EditView::rollRight() {
    if (hscroll_ <= 0) return false;
    --hscroll_;
    return true;
}

void EditView::wheel(int delta) {
    if (!revalidate()) return;
    const int rows = wheelSum_.add(delta);
    if (rows == 0) return;
    if (selection_.extending) selection_.extending = false;
    if (rows > 0) {
        rowsUp(rows);
    } else {
        for (int i = 0; i < -rows && !lastRowVisible(); ++i) rowsDown(1);
    }
}

void EditView::scrollToRowNumber(int64_t row) {
    if (!revalidate()) return;
    row = std::clamp<int64_t>(row, 0, std::max<int64_t>(0, totalRows() - 1));
    const int windowRow = caretWindowRow();
    int64_t before = 0;
    size_t lineNo = 0;
    Line* l = doc_.lines().first();
    while (l->next() && before + rowWeight(l->rowCount()) <= row) {
        before += rowWeight(l->rowCount());
        l = l->next();
        ++lineNo;
    }
    ensureRowCount(l);
    const int index = static_cast<int>(std::min<int64_t>(row - before, l->rowCount() - 1));
    top_ = {l, lineNo, rowStartAt(l->text(), index, layout_)};
    topRowNumber_ = before + index;
    // The caret keeps its window row.
    placeCaretAtWindowRow(std::max(0, windowRow), desiredOrCurrentColumn());
}

void EditView::lineUnlinking(const Line& line) {
    ++generation_;
    // Lines come and go next to the window (editing happens at the caret): keep
    // the top row and the caret where they are, on the line that takes the place
    // of the one leaving, and their numbers right.
    const int64_t weight = rowWeight(line.rowCount());
    auto follow = [&line](Line*& at, size_t& lineNo) {
        if (at == &line) {
            if (line.next()) {
                at = line.next();
            } else {
                at = line.prev();
                if (lineNo > 0) --lineNo;
            }
            return true;
        }
        if (at && at->prev() == &line && lineNo > 0) --lineNo;
        return false;
    };
    const bool aboveTop = top_.line && top_.line->prev() == &line;
    if (follow(top_.line, top_.lineNo)) top_.start = 0;
    else if (aboveTop) topRowNumber_ = std::max<int64_t>(0, topRowNumber_ - weight);
    if (follow(caret_.line, caret_.lineNo)) {
        caret_.offset = 0;
        selection_ = {};
    }
    if (!top_.line || !caret_.line) {
        top_ = {doc_.lines().first(), 0, 0};
        caret_ = {doc_.lines().first(), 0, 0};
        topRowNumber_ = 0;
        selection_ = {};
    }
}

void EditView::lineLinked(const Line& line) {
    ++generation_;
    // A line put in directly above the top row or the caret moves their numbers on.
    if (top_.line && line.next() == top_.line) {
        ++top_.lineNo;
        topRowNumber_ += rowWeight(line.rowCount());
    }
    if (caret_.line && line.next() == caret_.line) ++caret_.lineNo;
}

void EditView::allLinesReplaced() {
    ++generation_;
    top_ = {};
    caret_ = {};
    selection_ = {};
}

}  // namespace tirn::view
