// The settings record read into ViewOptions.
#include "core/view/view_settings.h"

#include "core/view/code_convert.h"

namespace tirn::view {

// Starts from the language's defaults, so fields the settings do not cover (tab mark,
// ideographic-space mark) keep them. Colours are copied unchanged.
ViewOptions viewOptionsFrom(const AppSettings& s, int ansiCodePage, bool japaneseUi) {
    ViewOptions o = ViewOptions::defaults(japaneseUi);
    ViewColours& c = o.colours;
    c.text = s.TextColor;
    c.back = s.BackColor;
    c.mark = s.MarkColor;
    c.eof = s.EOFColor;
    c.cr = s.CRColor;
    c.tab = s.TABColor;
    c.ctrl = s.CtrlColor;
    c.lineNumber = s.LnumColor;
    c.lineNumberBack = s.LBakColor;
    c.ruler = s.GaugColor;
    c.rulerBack = s.GbakColor;
    c.underline = s.UlinColor;
    c.changed = s.ChngColor;
    c.url = s.URLColor;
    c.html = s.HTMLColor;
    // Reads the first 16 entries of KeyColor, one for each keyword colour.
    for (size_t i = 0; i < c.keyword.size(); ++i) c.keyword[i] = s.KeyColor[i];

    o.tabDisplay = s.TabDisplay;
    o.ideographicSpaceDisplay = s.DSpcDisplay;
    o.crDisplay = s.CRDisplay;
    o.eofDisplay = s.EOFDisplay;
    o.lineNumber = s.LineNumber;
    o.nonLogicalLine = s.NonLogicalLine;
    o.columnGauge = s.ColumnGauge;
    o.underLine = s.UnderLine;
    o.showChange = s.ShowChange;
    o.linePointer = s.LinePointer;
    o.boxCursor = s.BoxCursor;
    o.hScrollBar = s.HScrollBar;
    o.vScrollBar = s.VScrollBar;
    o.eolOverCaret = s.EOLOverCsr;
    o.freeCursor = s.FreeCursor;
    o.openUrl = s.OpenURL;
    o.dragDrop = s.DragDrop;
    // Stored program texts are CP932 when the system code page is 932. Every other code page is
    // read as CP1252.
    o.urlProgram = convertCodes(s.URLPrg, ansiCodePage == 932 ? "CP932" : "CP1252", "UTF-8");
    o.mailProgram = convertCodes(s.MailPrg, ansiCodePage == 932 ? "CP932" : "CP1252", "UTF-8");
    o.wideLine = s.WideLine;
    o.autoSplitCol = s.AutoSplitCol;
    o.accMode = s.AccMode;
    o.accRpt = s.AccRpt;
    o.accell = s.Accell;
    // Any nonzero AccCsr turns the view's own repeat on.
    o.cursorRepeat = s.AccCsr != 0;
    o.csrBegin = s.CsrBegin;
    o.csrInt = s.CsrInt;
    o.rollTimer = s.RollTimer;
    o.jumpCenter = s.JumpCenter;

    // The language defaults chosen above are the fallback for any set left empty.
    o.charSets = charSetTextsFrom(s, ansiCodePage, o.charSets);
    return o;
}

// Each of the eight sets is taken on its own: a stored text replaces its default only when it is
// not empty.
CharSetTexts charSetTextsFrom(const AppSettings& s, int ansiCodePage, const CharSetTexts& defaults) {
    CharSetTexts t = defaults;
    const char* codes = ansiCodePage == 932 ? "CP932" : "CP1252";
    // An empty set keeps the built-in one.
    auto take = [codes](std::string& into, const std::string& stored) {
        // codes points at a string literal, so the capture stays valid for the call.
        if (!stored.empty()) into = convertCodes(stored, codes, "UTF-8");
    };
    take(t.ankDelimiter, s.ANKDelimiter);
    take(t.dbcsDelimiter, s.DBCSDelimiter);
    take(t.ankOida, s.ANKOida);
    take(t.ankBura, s.ANKBura);
    take(t.dbcsOida, s.DBCSOida);
    take(t.dbcsBura, s.DBCSBura);
    take(t.ankTitle, s.ANKTitle);
    take(t.dbcsTitle, s.DBCSTitle);
    return t;
}

}  // namespace tirn::view
