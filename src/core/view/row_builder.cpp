// The cells of a row: marks, control codes, tabs, HTML tag, keyword and
// address colours, the selection.
#include "core/view/row_builder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/view/address_finder.h"

namespace tirn::view {
namespace {

// Only a wide unit can match: its bytes are compared with one fixed sequence for Shift JIS and one
// for UTF-8, and single-byte text never matches.
bool isIdeographicSpace(std::string_view t, size_t pos, const CharUnit& u, TextForm form) {
    if (!u.wide) return false;
    if (form == TextForm::ShiftJis) return t.substr(pos, 2) == "\x81\x40";
    if (form == TextForm::Utf8) return t.substr(pos, 3) == "\xE3\x80\x80";
    return false;
}

// Builds one row's cells in column order, with col_ advancing in add, then recolours them. The
// order matters: tags are coloured before words so keywords, blocks and addresses win over them.
// Sources are mapped back to line offsets only after colouring, because colouring scans the
// composed line. The selection is marked last, since it is given in line offsets.
class RowWriter {
public:
    RowWriter(const RowContext& c, BuiltRow& out) : c_(c), out_(out) {}

    void build() {
        const auto& o = *c_.options;
        base_ = c_.bookmarked ? o.colours.mark : o.colours.text;
        const std::string_view t = c_.line;
        const TextForm form = c_.layout->form;
        size_t pos = c_.row.start;
        while (pos < c_.row.end) {
            if (c_.splice && c_.splice->contains(pos)) {
                pos = addComposed(pos);
                continue;
            }
            const CharUnit u = charAt(form, t, pos);
            const auto b = static_cast<unsigned char>(t[pos]);
            if (b == '\t') {
                // The whole tab is one cell n columns wide, running from col_ to the stop
                // nextTabStop gives. It is drawn as n spaces, or as the tab mark when tabs are
                // shown.
                const int end = nextTabStop(col_, c_.layout->tabWidth);
                const int n = end - col_;
                if (c_.readOnly || !o.tabDisplay) add(CellKind::Tab, pos, n, std::string(size_t(n), ' '), base_);
                else add(CellKind::Tab, pos, n, tabMark(n), o.colours.tab | AttrMark);
            } else if (b < 0x20) {
                // A control byte is shown as the letter 64 above it, e.g. 0x01 as 'A' and 0x1B as
                // '['.
                add(CellKind::Control, pos, 1, std::string(1, char(b + 64)), o.colours.ctrl);
            } else if (isIdeographicSpace(t, pos, u, form) && c_.japaneseCodePage && !c_.readOnly &&
                       o.ideographicSpaceDisplay) {
                add(CellKind::IdeographicSpace, pos, 2, o.ideographicSpaceMark, o.colours.tab | AttrMark);
            } else {
                std::string s;
                c_.converter->append(t.substr(pos, u.length), s);
                add(CellKind::Text, pos, u.wide ? 2 : 1, s, base_);
            }
            pos += u.length;
        }
        // Each row ends with one extra cell at row.end: a wrap mark if the line continues on
        // another row, the end-of-file cell on the document's last line, otherwise the line-end
        // cell.
        if (c_.row.next != kNoRow) {
            add(CellKind::WrapMark, c_.row.end, 1, "<", o.colours.tab | AttrMark);
        } else if (c_.lastLine) {
            const bool show = o.eofDisplay && !c_.readOnly;
            add(CellKind::EndOfFile, c_.row.end, 1, show ? "<" : " ", o.colours.eof | AttrMark);
        } else {
            const bool show = o.crDisplay && !c_.readOnly;
            add(CellKind::LineEnd, c_.row.end, 1, show ? "" : " ", show ? (o.colours.cr | AttrMark) : base_);
        }
        out_.lastOfLine = c_.row.next == kNoRow;
        out_.softBreak = c_.softBreak;
        if (c_.htmlTags) colourTags();
        colourWords();
        // Every cell inside the splice collapses to the caret's offset. For example, with at=4 and
        // length=6, composed offset 7 maps to 4 and composed offset 12 maps to 6.
        if (c_.splice)
            for (Cell& cell : out_.cells) cell.source = static_cast<uint32_t>(c_.splice->lineOffsetOf(cell.source));
        // Composed cells are skipped here (AttrPreedit), so the selection never covers text that
        // is not yet committed.
        markSelection();
    }

private:
    // One cell of the splice: a padding space or a composed character, drawn
    // with the input method's style. A stand-in whose row began before it (a
    // two-letter stand-in split by the wrap) is skipped: its cell is on the
    // row above. Returns the position after it.
    size_t addComposed(size_t pos) {
        const PreeditSplice& s = *c_.splice;
        // Positions from at up to at+padding are the spaces that carry a caret beyond the line
        // end; each one is a single one-column cell.
        if (pos < s.at + s.padding) {
            add(CellKind::Preedit, pos, 1, " ", base_ | AttrPreedit);
            return pos + 1;
        }
        const PreeditSplice::Char* ch = s.charAt(pos);
        if (!ch) return pos + 1;
        const uint8_t style = c_.preedit->styleAt(ch->textPos);
        uint32_t attr = base_ | AttrPreedit;
        if (style & PreeditUnderline) attr |= AttrUnderline;
        if (style & PreeditHighlight) attr |= AttrSelected;
        if (style & PreeditBold) attr |= AttrBold;
        add(CellKind::Preedit, pos, ch->width, c_.preedit->text.substr(ch->textPos, ch->textLength), attr);
        return pos + ch->standInLength;
    }

    // Takes at most n bytes of the configured mark and pads the rest with '.'. For example, the
    // mark ">" with n=4 gives ">...".
    std::string tabMark(int n) const {
        const std::string& m = c_.options->tabMark;
        std::string s = m.substr(0, std::min<size_t>(size_t(n), m.size()));
        while (int(s.size()) < n) s += '.';
        return s;
    }

    // The width is clamped to 255 to fit the uint8_t field, but col_ still advances by the full
    // width. The cell's text is appended to out_.text, and the cell records where it lies there.
    void add(CellKind kind, size_t source, int width, const std::string& text, uint32_t attr) {
        Cell cell;
        cell.kind = kind;
        cell.column = col_;
        cell.width = static_cast<uint8_t>(std::min(width, 255));
        cell.source = static_cast<uint32_t>(source);
        cell.attr = attr;
        cell.textPos = static_cast<uint32_t>(out_.text.size());
        cell.textLen = static_cast<uint16_t>(text.size());
        out_.text += text;
        out_.cells.push_back(cell);
        col_ += width;
    }

    // Keywords and addresses are found on the whole line so that one reaching in
    // from the previous row is still coloured; only this row's cells change.
    void colourWords() {
        const std::string_view t = c_.line;
        const size_t rowStart = c_.row.start, rowEnd = c_.row.end;
        const bool lastRow = c_.row.next == kNoRow;
        // The block state is followed from the line start, and to the line end on
        // its last row so that the next line knows whether it starts in a block.
        const size_t scanEnd = lastRow ? t.size() : rowEnd;
        const TextForm form = c_.layout->form;
        // A zero mask turns keyword and block colouring off entirely. In that case addresses are
        // still coloured.
        const Keywords* kw = c_.keywords && c_.keywordMask ? c_.keywords : nullptr;
        const bool haveWords = kw && !kw->empty();
        // blockState is stored as 1 + pair index. Here it becomes the pair index, or -1 when the
        // line starts outside any block.
        int block = c_.blockState > 0 && kw && kw->hasPairs() ? c_.blockState - 1 : -1;
        for (size_t p = 0; p < scanEnd && p < t.size() && t[p] != '\n';) {
            if (block >= 0) {
                const BlockPair& bp = kw->pair(block);
                const uint32_t blockColour = kw->set(bp.set).colour;
                // Inside a block, the end string is checked before keywords, so an end string that
                // is also a keyword still closes the block.
                if (const size_t n = kw->blockEndAt(t, p, block)) {
                    paintBlock(p, p + n, blockColour, rowStart);
                    p += n;
                    block = -1;
                    continue;
                }
                // A keyword inside a block first takes the block colour. paint then overrides the
                // colour and/or sets bold as the pair asks.
                if (haveWords && (bp.keywordsColoured || bp.keywordsBold)) {
                    const KeywordMatch k = kw->matchAt(t, p, c_.keywordMask);
                    if (k.length) {
                        paintBlock(p, p + k.length, blockColour, rowStart);
                        paint(p, p + k.length, bp.keywordsColoured, kw->set(k.set).colour, bp.keywordsBold);
                        p += k.length;
                        continue;
                    }
                }
                const size_t n = charAt(form, t, p).length;
                paintBlock(p, p + n, blockColour, rowStart);
                p += n;
                continue;
            }
            // A block begin is tried before keywords and addresses, so a begin string takes
            // precedence at the same position.
            if (kw && kw->hasPairs()) {
                const int b = kw->blockBeginAt(t, p, c_.keywordMask);
                if (b >= 0) {
                    block = b;
                    const size_t n = kw->pair(b).begin.size();
                    paintBlock(p, p + n, kw->set(kw->pair(b).set).colour, rowStart);
                    p += n;
                    continue;
                }
            }
            if (haveWords) {
                const KeywordMatch k = kw->matchAt(t, p, c_.keywordMask);
                if (k.length) {
                    const KeywordSet& s = kw->set(k.set);
                    // Words that end before this row are skipped without painting. paint would
                    // find none of their cells anyway, because out_.cells holds only this row.
                    if (p + k.length > rowStart) paint(p, p + k.length, s.colourOn, s.colour, s.bold);
                    p += k.length;
                    continue;
                }
            }
            const AddressMatch a = addressAt(t, p);
            if (a.length) {
                if (p + a.length > rowStart) paint(p, p + a.length, true, c_.options->colours.url, false);
                p += a.length;
                continue;
            }
            p += charAt(form, t, p).length;
        }
        // A block without an end string closes at the line end.
        if (block >= 0 && kw->pair(block).end.empty()) block = -1;
        // blockAfter is written on every row, but it reflects the full line only on the last row,
        // where the scan reaches the line end.
        out_.blockAfter = block >= 0 ? static_cast<uint8_t>(block + 1) : 0;
    }

    // HTML tags, from "<" before a letter, "/", "!" or "?" to the next ">" on
    // the line (or the line end), before keywords, blocks and addresses,
    // which colour over them.
    void colourTags() {
        const std::string_view t = c_.line;
        const TextForm form = c_.layout->form;
        const auto opensTag = [&](size_t p) {
            if (t[p] != '<' || p + 1 >= t.size()) return false;
            const auto n = static_cast<unsigned char>(t[p + 1]);
            return std::isalpha(n) || n == '/' || n == '!' || n == '?';
        };
        size_t tag = std::string_view::npos;   // where the open tag began
        // Only tags starting before row.end matter. A tag still open at row.end, or at the line
        // end, is painted through to the end of the line.
        for (size_t p = 0; p < t.size() && p < c_.row.end && t[p] != '\n';) {
            if (tag == std::string_view::npos && opensTag(p)) tag = p;
            const size_t next = p + charAt(form, t, p).length;
            if (tag != std::string_view::npos && t[p] == '>') {
                paint(tag, next, true, c_.options->colours.html, false);
                tag = std::string_view::npos;
            }
            p = next;
        }
        if (tag != std::string_view::npos) paint(tag, t.size(), true, c_.options->colours.html, false);
    }

    // Unlike paint, this also sets AttrBlock. It leaves the whole row untouched when the span ends
    // at or before rowStart.
    void paintBlock(size_t from, size_t to, uint32_t colour, size_t rowStart) {
        if (to <= rowStart) return;
        for (Cell& cell : out_.cells) {
            if (cell.source < from || cell.source >= to || cell.kind != CellKind::Text) continue;
            cell.attr = (cell.attr & ~AttrColourMask) | (colour & AttrColourMask) | AttrBlock;
        }
    }

    // Only Text cells without AttrMark change, so tab, control and line-end symbols keep their own
    // colours.
    void paint(size_t from, size_t to, bool setColour, uint32_t colour, bool bold) {
        for (Cell& cell : out_.cells) {
            if (cell.source < from || cell.source >= to || (cell.attr & AttrMark) || cell.kind != CellKind::Text)
                continue;
            if (setColour) cell.attr = (cell.attr & ~AttrColourMask) | (colour & AttrColourMask);
            if (bold) cell.attr |= AttrBold;
        }
    }

    void markSelection() {
        const RowSelection& s = c_.selection;
        if (s.kind == RowSelection::None) return;
        for (Cell& cell : out_.cells) {
            if (cell.attr & AttrPreedit) continue;
            // A box takes a double-byte character or a tab its left column cuts,
            // and leaves out one its right column cuts, as the box commands do.
            const int end = cell.column + cell.width;
            // For example, with left=4 and right=10, a wide cell at column 3 ends at 5 and is
            // taken, while one at column 9 ends at 11 and is left out.
            const bool in = s.kind == RowSelection::Bytes
                                ? (cell.kind != CellKind::WrapMark && cell.source >= s.from && cell.source < s.to)
                                : (end > s.left && end <= s.right);
            if (in) cell.attr |= AttrSelected;
        }
    }

    const RowContext& c_;
    BuiltRow& out_;
    uint32_t base_ = 0;
    int col_ = 0;
};

}  // namespace

std::string BuiltRow::joined() const {
    std::string s;
    for (const Cell& c : cells) s += cellText(c);
    return s;
}

// out is cleared first, so one BuiltRow can be reused row after row.
void buildRow(const RowContext& ctx, BuiltRow& out) {
    out.text.clear();
    out.cells.clear();
    RowWriter(ctx, out).build();
}

std::string lineNumberText(uint64_t number, bool continuation) {
    if (continuation) return "      :";
    char buf[32];
    // The field is at least 11 characters wide, so the last 7 characters are six digits and the
    // colon. A number such as 1234567 shows as "234567:".
    std::snprintf(buf, sizeof buf, "%10llu:", static_cast<unsigned long long>(number));
    const std::string s = buf;
    return s.substr(s.size() - 7);
}

std::string rulerText(int horizontalScroll, int columns, int wrapWidth, int autoSplitCol) {
    static constexpr std::string_view kPattern =
        "----+----1----+----2----+----3----+----4----+----5----+----6----+----7----+----8----+----9----+----0";
    std::string s;
    // Each column takes pattern[c % 100]: column 4 gives '+' and column 9 gives '1'. The ruler
    // stops at the wrap width or after `columns` characters, whichever comes first.
    for (int c = horizontalScroll; c < wrapWidth && c - horizontalScroll < columns; ++c)
        s += c == autoSplitCol ? '[' : kPattern[size_t(c % 100)];
    return s;
}

std::string rulerHeadText(int wrapWidth) {
    char buf[32];
    // The width is right-aligned in four places, so 80 gives "  80=> ".
    std::snprintf(buf, sizeof buf, "%4d=> ", wrapWidth);
    return buf;
}

}  // namespace tirn::view
